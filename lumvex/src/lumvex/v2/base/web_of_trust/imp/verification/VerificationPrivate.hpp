#pragma once

// A real verification: one item, bound to its verifier (the signer of the
// signed-record base) and signed by it over the signing form.

#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/web_of_trust/verification/Item.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/base/Signable.internal.hpp"
#include "lumvex/v2/base/web_of_trust/Verification.internal.hpp"

namespace lumvex::base::web_of_trust
{
class VerificationPrivate final
    : public internal::Verification
    , public base::internal::Signable<base::Identifier>
{
public:
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<internal::Verification> final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    [[nodiscard]] auto ID() const noexcept -> const VerificationID& final;
    [[nodiscard]] auto IsNull() const noexcept -> bool final { return false; }
    [[nodiscard]] auto Item() const noexcept -> const verification::Item& final
    {
        return item_;
    }
    [[nodiscard]] auto Serialize(Writer&& out) const noexcept -> bool final;
    auto Serialize(protobuf::Verification& out) const noexcept(false)
        -> void final;
    [[nodiscard]] auto Verifier() const noexcept
        -> const base::identifier::Nym& final;

    // Signs and validates; false when either fails.
    auto Finish(const PasswordPrompt& reason) noexcept -> bool;

    // A new verification of item by signer, its id calculated.
    VerificationPrivate(
        const api::Session& api,
        const identity::Nym& signer,
        VersionNumber version,
        verification::Item item,
        allocator_type alloc) noexcept(false);
    // Read from a stored item of signer; the item's own id and this one are
    // checked against their contents.
    VerificationPrivate(
        const api::Session& api,
        const identity::Nym& signer,
        VersionNumber version,
        const protobuf::VerificationItem& item,
        allocator_type alloc) noexcept(false);
    VerificationPrivate(
        const VerificationPrivate& rhs,
        allocator_type alloc) noexcept(false);
    VerificationPrivate(const VerificationPrivate&) = delete;
    VerificationPrivate(VerificationPrivate&&) = delete;
    auto operator=(const VerificationPrivate&) -> VerificationPrivate& = delete;
    auto operator=(VerificationPrivate&&) -> VerificationPrivate& = delete;

    ~VerificationPrivate() final;

private:
    using Base = base::internal::Signable<base::Identifier>;

    const verification::Item item_;

    auto calculate_id() const noexcept(false) -> base::Identifier final;
    // What validate answers; throws what the steps throw.
    auto check() const noexcept(false) -> bool;
    auto final_form() const noexcept(false) -> protobuf::Verification;
    auto update_signature(const PasswordPrompt& reason) noexcept(false)
        -> bool final;
    auto validate() const noexcept -> bool final;
    auto verify_signature(const protobuf::Signature& signature) const
        noexcept(false) -> bool final;
};
}  // namespace lumvex::base::web_of_trust
