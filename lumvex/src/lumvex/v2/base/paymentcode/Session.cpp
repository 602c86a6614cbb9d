#include "lumvex/v2/base/paymentcode/Session.hpp"

#include <lumvex/protobuf/PaymentCode.pb.h>

#include <exception>
#include <stdexcept>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/base/PaymentCode.internal.hpp"
#include "lumvex/v2/base/paymentcode/Factory.hpp"
#include "lumvex/v2/base/paymentcode/PaymentCodePrivate.hpp"
#include "lumvex/v2/crypto/hd/Path.internal.hpp"

namespace lumvex::factory
{
auto NymIDFromPaymentCode(
    const api::Session& session,
    std::string_view text) noexcept -> base::identifier::Nym
{
    auto alloc =
        util::alloc::Strategy{util::alloc::System(), util::alloc::System()};
    // Only the id is needed: the code's key is not made.
    const auto code = PaymentCode(
        session.Crypto(), session.Internal().SessionFactory(), text,
        alloc.result);

    if (0 == code.Version()) { return base::identifier::Nym{}; }

    return base::identifier::Nym{code.ID()};
}

auto PaymentCode(
    const api::Session& session,
    const protobuf::PaymentCode& record,
    const crypto::hd::Seed& seed,
    const crypto::hd::Path& path,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false) -> base::PaymentCode
{
    auto out = PaymentCode(session, record, alloc);

    if (false == out.IsValid()) {
        throw std::invalid_argument{"unable deserialize payment code"};
    }

    if (false == seed.IsValid()) {
        throw std::invalid_argument{"unable to load seed"};
    }

    auto* imp = dynamic_cast<base::PaymentCodePrivate*>(&out.Internal());

    if ((nullptr == imp) ||
        (false == imp->AddPrivateKeys(session, seed, path, reason))) {
        throw std::invalid_argument{"unable to load private keys"};
    }

    return out;
}

auto PaymentCode(
    const api::Session& session,
    const crypto::hd::Seed& seed,
    crypto::hd::Index index,
    blockchain::Type chain,
    base::PaymentCode::VersionNumber version,
    bool bitmessage,
    std::uint8_t bitmessageVersion,
    std::uint8_t bitmessageStream,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept -> base::PaymentCode
{
    try {
        const auto root = seed.MakePath(
            base::internal::PaymentCode::HDAlgorithm(version), alloc);
        const auto path = crypto::hd::Path{
            root.Internal().PaymentCodeFromRoot(
                chain, version, index, alloc.result),
            alloc.result};

        return PaymentCode(
            session, seed, path, version, bitmessage, bitmessageVersion,
            bitmessageStream, reason, alloc.result);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {base::PaymentCode::Null(), alloc.result};
    }
}

auto PaymentCodeFromProtobuf(
    const api::Session& session,
    ReadView bytes,
    util::alloc::Strategy& alloc) noexcept -> base::PaymentCode
{
    auto record = protobuf::PaymentCode{};

    if (false ==
        record.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
        util::LogError()(LVX_LOC)("invalid serialized payment code").Flush();
    }

    return PaymentCode(session, record, alloc);
}
}  // namespace lumvex::factory
