#include "lumvex/v2/base/paymentcode/Factory.hpp"

#include <lumvex/protobuf/HDPath.pb.h>
#include <lumvex/protobuf/PaymentCode.pb.h>

#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/crypto/asymmetric/key/HD.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"
#include "lumvex/v2/base/paymentcode/PaymentCodePrivate.Versions.hpp"
#include "lumvex/v2/base/paymentcode/Text.hpp"

namespace lumvex::factory
{
namespace
{
using base::PaymentCodePrivate;
using Fields = PaymentCodePrivate::Fields;

auto unsupported(unsigned int version) -> std::invalid_argument
{
    return std::invalid_argument{
        "unsupported version " + std::to_string(version)};
}

auto no_bitmessage(unsigned int version) -> std::invalid_argument
{
    return std::invalid_argument{
        "bitmessage not supported for version " + std::to_string(version)};
}

// The object of the fields' version, its id set, in a handle on alloc.
auto make(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Fields& fields,
    util::alloc::Default alloc) noexcept(false) -> base::PaymentCode
{
    auto imp = [&]() -> util::pmr::unique_ptr<PaymentCodePrivate> {
        using P = util::pmr::unique_ptr<PaymentCodePrivate>;
        switch (fields.version) {
        case 1: {
            return P{util::pmr::construct<PaymentCodePrivate::V1>(
                alloc, crypto, factory, fields, alloc)};
        }
        case 2: {
            return P{util::pmr::construct<PaymentCodePrivate::V2>(
                alloc, crypto, factory, fields, alloc)};
        }
        case 3: {
            return P{util::pmr::construct<PaymentCodePrivate::V3>(
                alloc, crypto, factory, fields, alloc)};
        }
        case 5: {
            return P{util::pmr::construct<PaymentCodePrivate::V5>(
                alloc, crypto, factory, fields, alloc)};
        }
        default: {
            throw unsupported(fields.version);
        }
        }
    }();
    imp->Init(crypto, factory);

    return {
        util::pmr::unique_ptr<base::internal::PaymentCode>{imp.release()},
        alloc};
}
}  // namespace

auto PaymentCode(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    std::string_view text,
    util::alloc::Default alloc) noexcept -> base::PaymentCode
{
    try {
        const auto preimage = base::paymentcode::ParseBase58(crypto, text);
        const auto& binary = preimage.Binary();
        const auto version = binary.Version();
        auto fields = Fields{
            .version = version,
            .key = binary.Xpub().Key(version),
            .text = text,
        };

        switch (version) {
        case 1: {
            fields.chaincode = binary.Xpub().Chaincode(version);

            if (binary.HaveBitmessage()) {
                fields.bitmessage = true;
                fields.bitmessageVersion = binary.BitmessageVersion();
                fields.bitmessageStream = binary.BitmessageStream();
            }
        } break;
        case 2: {
            // A version 2 code has no bitmessage, whatever its features
            // byte says.
            fields.chaincode = binary.Xpub().Chaincode(version);
        } break;
        case 3: {
            if (binary.HaveBitmessage()) { throw no_bitmessage(version); }

            fields.chaincode = binary.Xpub().Chaincode(version);
        } break;
        case 5: {
            if (binary.HaveBitmessage()) { throw no_bitmessage(version); }
        } break;
        default: {
            throw unsupported(version);
        }
        }

        return make(crypto, factory, fields, alloc);
    } catch (const std::exception& e) {
        util::LogTrace()(LVX_LOC)(e.what()).Flush();

        return {base::PaymentCode::Null(), alloc};
    }
}

auto PaymentCode(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const protobuf::PaymentCode& record,
    util::alloc::Default alloc) noexcept -> base::PaymentCode
{
    try {
        constexpr auto newest = 5U;
        const auto version = record.version();

        if ((0U == version) || (4U == version) || (newest < version)) {
            throw unsupported(version);
        }

        auto fields = Fields{
            .version = static_cast<base::paymentcode::Version>(version),
            .key = record.key(),
            .chaincode = record.chaincode(),
        };

        if (record.has_bitmessage()) {
            fields.bitmessage = record.bitmessage();
        }

        if (record.has_bitmessageversion()) {
            fields.bitmessageVersion =
                static_cast<std::uint8_t>(record.bitmessageversion());
        }

        if (record.has_bitmessagestream()) {
            fields.bitmessageStream =
                static_cast<std::uint8_t>(record.bitmessagestream());
        }

        auto strategy = util::alloc::Strategy{alloc};
        const auto path = [&]() -> std::optional<crypto::hd::Path> {
            if (false == record.has_path()) { return std::nullopt; }

            return HDPath(factory.Self(), record.path(), strategy);
        }();

        if (path.has_value()) { fields.path = &*path; }

        return make(crypto, factory, fields, alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {base::PaymentCode::Null(), alloc};
    }
}

auto PaymentCode(
    const api::Session& session,
    const crypto::hd::Seed& seed,
    const crypto::hd::Path& path,
    base::PaymentCode::VersionNumber version,
    bool bitmessage,
    std::uint8_t bitmessageVersion,
    std::uint8_t bitmessageStream,
    const PasswordPrompt& reason,
    util::alloc::Default alloc) noexcept -> base::PaymentCode
{
    try {
        switch (version) {
        case 1:
        case 2: {
        } break;
        case 3:
        case 5: {
            if (bitmessage) { throw no_bitmessage(version); }
        } break;
        default: {
            throw unsupported(version);
        }
        }

        const auto key = seed.DerivePaymentCode(session, path, version, reason);

        if (false == key.IsValid()) {
            throw std::runtime_error{"failed to derive payment code key"};
        }

        constexpr auto ed25519 = base::PaymentCode::VersionNumber{5};
        auto fields = Fields{
            .privateKey = &key,
            .path = &path,
            .version = version,
            .key = key.PublicKey(),
        };

        if (ed25519 != version) {
            fields.chaincode = key.Internal().Chaincode(reason);
        }

        if (bitmessage) {
            fields.bitmessage = true;
            fields.bitmessageVersion = bitmessageVersion;
            fields.bitmessageStream = bitmessageStream;
        }

        return make(
            session.Crypto(), session.Internal().SessionFactory(), fields,
            alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {base::PaymentCode::Null(), alloc};
    }
}

auto PaymentCode(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const base::paymentcode::BinaryPreimage& preimage,
    util::alloc::Default alloc) noexcept -> base::PaymentCode
{
    try {
        const auto version = preimage.Version();
        auto fields = Fields{
            .version = version,
            .key = preimage.Xpub().Key(version),
        };

        switch (version) {
        case 1:
        case 2: {
            fields.chaincode = preimage.Xpub().Chaincode(version);
            fields.bitmessage = preimage.HaveBitmessage();
            fields.bitmessageVersion = preimage.BitmessageVersion();
            fields.bitmessageStream = preimage.BitmessageStream();
        } break;
        case 3: {
            if (preimage.HaveBitmessage()) { throw no_bitmessage(version); }

            fields.chaincode = preimage.Xpub().Chaincode(version);
        } break;
        case 5: {
            if (preimage.HaveBitmessage()) { throw no_bitmessage(version); }
        } break;
        default: {
            throw unsupported(version);
        }
        }

        return make(crypto, factory, fields, alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {base::PaymentCode::Null(), alloc};
    }
}

auto PaymentCode(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const base::paymentcode::BinaryPreimage_3& preimage,
    ReadView chaincode,
    util::alloc::Default alloc) noexcept -> base::PaymentCode
{
    try {
        const auto version = preimage.Version();
        auto fields = Fields{
            .version = version,
            .key = preimage.Key(),
            .chaincode = chaincode,
        };

        switch (version) {
        case 1:
        case 2:
        case 3: {
        } break;
        case 5: {
            fields.chaincode = {};
        } break;
        default: {
            throw unsupported(version);
        }
        }

        return make(crypto, factory, fields, alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {base::PaymentCode::Null(), alloc};
    }
}
}  // namespace lumvex::factory
