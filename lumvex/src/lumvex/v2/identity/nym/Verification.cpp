// The session factory's verification makers (api/session/VerificationMakers
// .hpp): the verifier comes from the session's wallet, the verification from
// the verification library. A verifier the wallet does not hold is a blank
// nym, which the verification makers refuse with "failed to load verifier
// nym".

#include <lumvex/protobuf/Verification.pb.h>
#include <lumvex/protobuf/VerificationItem.pb.h>

#include <chrono>

#include "lumvex/api/Session.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/identity/Nym.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/api/session/VerificationMakers.hpp"
#include "lumvex/v2/api/session/Wallet.internal.hpp"
#include "lumvex/v2/base/web_of_trust/Verification.internal.hpp"
#include "lumvex/v2/base/web_of_trust/imp/verification/Factory.hpp"

namespace lumvex::identity::nym
{
namespace
{
using namespace std::chrono_literals;
using Makers = api::session::internal::VerificationMakers;

// The wallet's nym of id, never waiting; blank when it holds none.
auto verifier_of(
    const api::Session& api,
    const base::identifier::Nym& id) noexcept -> identity::Nym
{
    static const auto wallet = api::session::wallet::Shared{};

    return wallet.Nym(api, id, 0ms);
}

auto by_id(
    const api::Session& api,
    const base::identifier::Nym& verifier,
    const PasswordPrompt& reason,
    const Makers::ClaimID& claim,
    Makers::Type value,
    Makers::Time start,
    Makers::Time end,
    Makers::Superscedes superscedes,
    util::alloc::Strategy alloc) noexcept -> Makers::Pointer
{
    return factory::Verification(
        api, verifier_of(api, verifier), reason, claim, value, start, end,
        superscedes, alloc);
}

auto by_nym(
    const api::Session& api,
    const identity::Nym& verifier,
    const PasswordPrompt& reason,
    const Makers::ClaimID& claim,
    Makers::Type value,
    Makers::Time start,
    Makers::Time end,
    Makers::Superscedes superscedes,
    util::alloc::Strategy alloc) noexcept -> Makers::Pointer
{
    return factory::Verification(
        api, verifier, reason, claim, value, start, end, superscedes, alloc);
}

auto from_record(
    const api::Session& api,
    const protobuf::Verification& record,
    util::alloc::Strategy alloc) noexcept -> Makers::Pointer
{
    // An absent verifier reads as the empty identifier, which no nym has.
    const auto id =
        api.Internal().SessionFactory().NymID(record.verifier(), alloc.work);

    return factory::Verification(api, verifier_of(api, id), record, alloc);
}

auto from_item(
    const api::Session& api,
    const base::identifier::Nym& verifier,
    const protobuf::VerificationItem& item,
    util::alloc::Strategy alloc) noexcept -> Makers::Pointer
{
    return factory::Verification(api, verifier_of(api, verifier), item, alloc);
}

constexpr auto makers_ = Makers{&by_id, &by_nym, &from_record, &from_item};

const auto installed_ = [] {
    api::session::internal::verification_makers_.store(&makers_);

    return true;
}();
}  // namespace
}  // namespace lumvex::identity::nym

// What a program linking this library is made to need (CMakeLists.txt), so
// that the linker keeps this file and its initialiser even when the session
// factory is the only caller of the verification makers.
extern "C"
{
    extern const bool lumvex_identity_nym_verification_makers;
    const bool lumvex_identity_nym_verification_makers = true;
}
