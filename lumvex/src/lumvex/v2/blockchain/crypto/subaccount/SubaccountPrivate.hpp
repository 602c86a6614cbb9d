#pragma once

// What every kind of subaccount shares: identity, names, description,
// birth dates, the recursive lock over the kind's elements and state, the
// element operations every kind forwards to its elements, registration in
// the session's account cache and the common part of the stored record.

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <span>
#include <string>

#include "lumvex/blockchain/crypto/Account.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/v2/blockchain/crypto/Subaccount.internal.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::protobuf
{
class BlockchainAccountData;
}  // namespace lumvex::protobuf

namespace lumvex::blockchain::crypto
{
class SubaccountPrivate : virtual public internal::Subaccount
{
public:
    using rLock = std::unique_lock<std::recursive_mutex>;
    using BirthDateMap = std::map<crypto::Subchain, Height>;
    using SerializedType = protobuf::BlockchainAccountData;

    using internal::Subaccount::AsNotification;
    [[nodiscard]] auto AsNotification() noexcept
        -> internal::Notification& override;
    [[nodiscard]] auto BirthDate(crypto::Subchain type) const noexcept
        -> Height final;
    [[nodiscard]] auto DisplayName() const noexcept -> std::string_view final;
    [[nodiscard]] auto Describe() const noexcept -> std::string_view final;
    [[nodiscard]] auto ID() const noexcept
        -> const base::identifier::Account& final;
    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }
    [[nodiscard]] auto Parent() const noexcept -> const crypto::Account& final;
    [[nodiscard]] auto Source() const noexcept -> const base::Identifier& final;
    [[nodiscard]] auto SourceDescription() const noexcept
        -> std::string_view final;
    [[nodiscard]] auto Type() const noexcept -> SubaccountType final;
    auto Confirm(
        crypto::Subchain type,
        Index index,
        const transaction::Hash& tx) noexcept -> bool final;
    auto SetBirthDate(crypto::Subchain type, Height height) noexcept
        -> Height final;
    auto SetContact(
        crypto::Subchain type,
        Index index,
        const base::Identifier& contact,
        util::alloc::Strategy alloc) noexcept -> bool final;
    auto SetLabel(
        crypto::Subchain type,
        Index index,
        std::string_view label,
        util::alloc::Strategy alloc) noexcept -> bool final;
    auto UpdateElement(std::span<const std::string_view> data) const noexcept
        -> void final;
    auto Unconfirm(
        crypto::Subchain type,
        Index index,
        const transaction::Hash& tx,
        std::chrono::time_point<
            std::chrono::system_clock,
            std::chrono::microseconds> time) noexcept -> bool final;
    auto Unreserve(crypto::Subchain type, Index index) noexcept -> bool final;

    SubaccountPrivate(const SubaccountPrivate&) = delete;
    SubaccountPrivate(SubaccountPrivate&&) = delete;
    auto operator=(const SubaccountPrivate&) -> SubaccountPrivate& = delete;
    auto operator=(SubaccountPrivate&&) -> SubaccountPrivate& = delete;

    ~SubaccountPrivate() override;

protected:
    const api::Session& api_;
    const crypto::Account parent_;
    const crypto::Target target_;
    const SubaccountType type_;
    const lumvex::crypto::asymmetric::Algorithm key_algorithm_;
    const base::identifier::Account id_;
    const base::Identifier source_;
    const std::string source_description_;
    const std::string display_name_;
    const std::string description_;
    // Guards birth_dates_ and the kinds' elements and changing state.
    mutable std::recursive_mutex lock_;
    std::atomic<std::uint64_t> revision_;
    BirthDateMap birth_dates_;

    // True when storage already holds this subaccount.
    [[nodiscard]] virtual auto account_already_exists(
        const rLock& lock) const noexcept -> bool = 0;
    // Writes the kind's record; true on success.
    [[nodiscard]] virtual auto save(const rLock& lock) const noexcept
        -> bool = 0;
    // The element at that place; throws when there is none.
    [[nodiscard]] virtual auto mutable_element(
        const rLock& lock,
        crypto::Subchain type,
        Index index) noexcept(false) -> internal::Element& = 0;
    // Run after an element gained or lost a confirmed transaction.
    virtual auto confirm(
        const rLock& lock,
        crypto::Subchain type,
        Index index) noexcept -> void;
    virtual auto unconfirm(
        const rLock& lock,
        crypto::Subchain type,
        Index index) noexcept -> void;

    [[nodiscard]] auto serialize_common(const rLock& lock) const noexcept(false)
        -> SerializedType;

    // A new subaccount.
    SubaccountPrivate(
        const api::Session& api,
        const crypto::Account& parent,
        SubaccountType type,
        lumvex::crypto::asymmetric::Algorithm algorithm,
        base::identifier::Account id,
        std::uint64_t revision,
        base::Identifier source,
        std::string_view sourceName,
        std::string_view displayName,
        BirthDateMap birthDates) noexcept(false);
    SubaccountPrivate(
        const api::Session& api,
        const crypto::Account& parent,
        SubaccountType type,
        lumvex::crypto::asymmetric::Algorithm algorithm,
        base::identifier::Account id,
        base::Identifier source,
        std::string_view sourceName,
        std::string_view displayName,
        BirthDateMap birthDates) noexcept(false);
    // A stored subaccount. Throws "Wrong account type" when the record is
    // of another unit than the parent's target.
    SubaccountPrivate(
        const api::Session& api,
        const crypto::Account& parent,
        SubaccountType type,
        base::identifier::Account id,
        base::Identifier source,
        std::string_view sourceName,
        std::string_view displayName,
        Height defaultBirth,
        std::span<const crypto::Subchain> allowed,
        const SerializedType& serialized) noexcept(false);
};
}  // namespace lumvex::blockchain::crypto
