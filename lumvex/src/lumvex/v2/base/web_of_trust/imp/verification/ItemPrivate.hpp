#pragma once

// A real verification item. The verifier's nym id is not kept: it enters
// the id (and, for a new item, the signature) at construction and is named
// again by whoever checks the signature.

#include <span>
#include <vector>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/web_of_trust/verification/Types.hpp"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/base/web_of_trust/verification/Item.internal.hpp"

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::base
{
class PaymentCode;
}  // namespace lumvex::base

namespace lumvex::identity
{
class Nym;
}  // namespace lumvex::identity

namespace lumvex::base::web_of_trust::verification
{
class ItemPrivate final : public internal::Item
{
public:
    // The item's record with id (the signing form) and without signature.
    static auto sig_form(
        const VerificationID& id,
        const ClaimID& claim,
        VersionNumber version,
        Type value,
        Time start,
        Time end,
        std::span<const VerificationID> superscedes,
        protobuf::VerificationItem& record) noexcept(false) -> void;

    [[nodiscard]] auto Begin() const noexcept -> Time final { return start_; }
    [[nodiscard]] auto Claim() const noexcept -> const ClaimID& final
    {
        return claim_;
    }
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<internal::Item> final;
    [[nodiscard]] auto End() const noexcept -> Time final { return end_; }
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    [[nodiscard]] auto ID() const noexcept -> const VerificationID& final
    {
        return id_;
    }
    [[nodiscard]] auto IsNull() const noexcept -> bool final { return false; }
    auto Serialize(bool withID, protobuf::VerificationItem& record) const
        noexcept(false) -> void final;
    [[nodiscard]] auto Signature() const noexcept
        -> const protobuf::Signature& final
    {
        return signature_;
    }
    [[nodiscard]] auto SigningCredential(
        const api::Session& api,
        util::alloc::Strategy alloc) const noexcept(false)
        -> base::Identifier final;
    [[nodiscard]] auto Superscedes() const noexcept
        -> std::span<const VerificationID> final
    {
        return superscedes_;
    }
    [[nodiscard]] auto Value() const noexcept -> Type final { return value_; }
    auto Verify(
        const base::identifier::Nym& verifier,
        const crypto::asymmetric::Key& key,
        util::alloc::Strategy alloc) const noexcept(false) -> void final;
    [[nodiscard]] auto Version() const noexcept -> VersionNumber final
    {
        return version_;
    }

    // Signed by signer, whose id is the verifier.
    ItemPrivate(
        const api::Session& api,
        const ClaimID& claim,
        const identity::Nym& signer,
        const PasswordPrompt& reason,
        Type value,
        Time start,
        Time end,
        VersionNumber version,
        std::span<const VerificationID> superscedes,
        util::alloc::Strategy alloc,
        allocator_type self) noexcept(false);
    // Signed with the code's key on behalf of verifier.
    ItemPrivate(
        const api::Session& api,
        const base::identifier::Nym& verifier,
        const ClaimID& claim,
        const base::PaymentCode& code,
        const PasswordPrompt& reason,
        Type value,
        Time start,
        Time end,
        VersionNumber version,
        util::alloc::Strategy alloc,
        allocator_type self) noexcept(false);
    // Read from a record made by verifier.
    ItemPrivate(
        const api::Session& api,
        const base::identifier::Nym& verifier,
        const protobuf::VerificationItem& record,
        util::alloc::Strategy alloc,
        allocator_type self) noexcept(false);
    ItemPrivate(const ItemPrivate& rhs, allocator_type alloc) noexcept(false);
    ItemPrivate(const ItemPrivate&) = delete;
    ItemPrivate(ItemPrivate&&) = delete;
    auto operator=(const ItemPrivate&) -> ItemPrivate& = delete;
    auto operator=(ItemPrivate&&) -> ItemPrivate& = delete;

    ~ItemPrivate() final;

private:
    using IDs = std::pmr::vector<VerificationID>;

    // Set by the constructors, never changed afterwards.
    VersionNumber version_;
    ClaimID claim_;
    Type value_;
    Time start_;
    Time end_;
    IDs superscedes_;
    VerificationID id_;
    protobuf::Signature signature_;

    // Stores the fields other than the id and signature.
    ItemPrivate(
        VersionNumber version,
        const ClaimID& claim,
        Type value,
        Time start,
        Time end,
        std::span<const VerificationID> superscedes,
        allocator_type self) noexcept(false);
};
}  // namespace lumvex::base::web_of_trust::verification
