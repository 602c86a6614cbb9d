#pragma once

// The makers behind a session factory's verification forms. Verifications
// and the nyms that sign them lie above the session library: the nym
// library, which also looks nyms up in the session's wallet, installs these
// makers while the program starts (every program linking it keeps that
// file). Until then the verification forms log an error and give the blank
// verification: without nyms there is no verifier to load.

#include <atomic>
#include <span>

#include "lumvex/base/web_of_trust/verification/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::base::identifier
{
class Nym;
}  // namespace lumvex::base::identifier

namespace lumvex::base::web_of_trust::internal
{
class Verification;
}  // namespace lumvex::base::web_of_trust::internal

namespace lumvex::identity
{
class Nym;
}  // namespace lumvex::identity

namespace lumvex::protobuf
{
class Verification;
class VerificationItem;
}  // namespace lumvex::protobuf

namespace lumvex::api::session::internal
{
// Each maker answers a new implementation on the strategy's result
// allocator, never null: the blank verification, after an error line, when
// the verifier is unknown to the session's wallet or the verification does
// not build or check.
struct VerificationMakers
{
    using ClaimID = base::web_of_trust::ClaimID;
    using Pointer =
        util::pmr::unique_ptr<base::web_of_trust::internal::Verification>;
    using Superscedes = std::span<const base::web_of_trust::VerificationID>;
    using Time = base::web_of_trust::Time;
    using Type = base::web_of_trust::verification::Type;

    // Issues and signs a verification by the wallet's nym of verifier.
    auto(*by_id_)(
        const api::Session& api,
        const base::identifier::Nym& verifier,
        const PasswordPrompt& reason,
        const ClaimID& claim,
        Type value,
        Time start,
        Time end,
        Superscedes superscedes,
        util::alloc::Strategy alloc) noexcept -> Pointer;
    // Issues and signs a verification by verifier.
    auto(*by_nym_)(
        const api::Session& api,
        const identity::Nym& verifier,
        const PasswordPrompt& reason,
        const ClaimID& claim,
        Type value,
        Time start,
        Time end,
        Superscedes superscedes,
        util::alloc::Strategy alloc) noexcept -> Pointer;
    // Rebuilds and checks a verification record, its verifier looked up in
    // the wallet.
    auto(*record_)(
        const api::Session& api,
        const protobuf::Verification& record,
        util::alloc::Strategy alloc) noexcept -> Pointer;
    // Rebuilds and checks a stored item of the wallet's nym of verifier.
    auto(*item_)(
        const api::Session& api,
        const base::identifier::Nym& verifier,
        const protobuf::VerificationItem& item,
        util::alloc::Strategy alloc) noexcept -> Pointer;
};

extern std::atomic<const VerificationMakers*> verification_makers_;
}  // namespace lumvex::api::session::internal
