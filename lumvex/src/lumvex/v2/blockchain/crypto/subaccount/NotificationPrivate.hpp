#pragma once

// The notification address of one of the nym's payment codes on a chain:
// the wallet scans for notification transactions to it and keeps its scan
// progress here, in memory. It owns no spendable keys and stores nothing;
// the parent account rebuilds it from the payment code whenever it loads.

#include <map>
#include <optional>
#include <shared_mutex>

#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/crypto/Notification.hpp"
#include "lumvex/v2/blockchain/crypto/Notification.internal.hpp"
#include "lumvex/v2/blockchain/crypto/subaccount/SubaccountPrivate.hpp"

namespace lumvex::blockchain::crypto
{
class NotificationPrivate final
    : public internal::Notification
    , public SubaccountPrivate
{
public:
    [[nodiscard]] auto AllowedSubchains() const noexcept
        -> std::set<crypto::Subchain> final;
    [[nodiscard]] auto AsNotificationPublic() const noexcept
        -> const crypto::Notification& final;
    [[nodiscard]] auto BalanceElement(crypto::Subchain type, Index index) const
        noexcept(false) -> std::shared_ptr<const internal::Element> final;
    [[nodiscard]] auto DisplayType() const noexcept -> SubaccountType final;
    [[nodiscard]] auto LocalPaymentCode() const noexcept
        -> const base::PaymentCode& final;
    [[nodiscard]] auto PrivateKey(
        const internal::Element& element,
        crypto::Subchain type,
        Index index,
        const PasswordPrompt& reason) const noexcept -> EC final;
    [[nodiscard]] auto ScanProgress(crypto::Subchain type) const noexcept
        -> block::Position final;
    [[nodiscard]] auto Self() const noexcept -> const crypto::Subaccount& final;
    using internal::Subaccount::AsNotification;
    [[nodiscard]] auto AsNotification() noexcept
        -> internal::Notification& final
    {
        return *this;
    }
    [[nodiscard]] auto AsNotificationPublic() noexcept
        -> crypto::Notification& final;
    [[nodiscard]] auto AsDeterministic() noexcept
        -> internal::Deterministic& final;
    auto Init(bool existing) noexcept -> void final;
    auto InitSelf(std::shared_ptr<internal::Subaccount> self) noexcept
        -> void final;
    [[nodiscard]] auto Self() noexcept -> crypto::Subaccount& final;
    auto SetScanProgress(
        const block::Position& progress,
        crypto::Subchain type) noexcept -> void final;

    NotificationPrivate(
        const api::Session& api,
        const crypto::Account& parent,
        const base::identifier::Account& id,
        const base::PaymentCode& code,
        Height birth) noexcept(false);
    NotificationPrivate(const NotificationPrivate&) = delete;
    NotificationPrivate(NotificationPrivate&&) = delete;
    auto operator=(const NotificationPrivate&) -> NotificationPrivate& = delete;
    auto operator=(NotificationPrivate&&) -> NotificationPrivate& = delete;

    ~NotificationPrivate() final;

private:
    const base::PaymentCode code_;
    // Guards progress_.
    mutable std::shared_mutex progress_lock_;
    std::map<crypto::Subchain, block::Position> progress_;
    std::optional<crypto::Notification> self_;

    [[nodiscard]] auto account_already_exists(const rLock&) const noexcept
        -> bool final
    {
        return false;
    }
    [[nodiscard]] auto mutable_element(
        const rLock& lock,
        crypto::Subchain type,
        Index index) noexcept(false) -> internal::Element& final;
    // Nothing is stored.
    [[nodiscard]] auto save(const rLock&) const noexcept -> bool final
    {
        return false;
    }
};
}  // namespace lumvex::blockchain::crypto

namespace lumvex::factory
{
// The notification subaccount of code; blank (not valid, logged) when it
// cannot be made.
auto BlockchainNotificationSubaccount(
    const api::Session& api,
    const blockchain::crypto::Account& parent,
    const base::identifier::Account& id,
    const base::PaymentCode& code) noexcept
    -> std::shared_ptr<blockchain::crypto::internal::Subaccount>;
}  // namespace lumvex::factory
