#pragma once

// What a payment-code channel implementation answers. The bodies here are
// the null channel's: the empty payment codes, no notifications, false
// from every change.

#include <cstddef>
#include <memory>

#include "lumvex/v2/blockchain/crypto/Deterministic.internal.hpp"

namespace lumvex::base
{
class PaymentCode;
}  // namespace lumvex::base

namespace lumvex::blockchain::crypto::internal
{
class PaymentCode : virtual public Deterministic
{
public:
    static auto Null() noexcept -> std::shared_ptr<PaymentCode>;

    virtual auto AddIncomingNotification(
        const transaction::Hash& tx) const noexcept -> bool;
    virtual auto AddNotification(const transaction::Hash& tx) const noexcept
        -> bool;
    [[nodiscard]] virtual auto IncomingNotificationCount() const noexcept
        -> std::size_t;
    [[nodiscard]] virtual auto Local() const noexcept
        -> const base::PaymentCode&;
    [[nodiscard]] virtual auto NotificationCount() const noexcept
        -> std::size_t;
    [[nodiscard]] virtual auto OutgoingNotificationCount() const noexcept
        -> std::size_t;
    [[nodiscard]] virtual auto Remote() const noexcept
        -> const base::PaymentCode&;
    virtual auto ReorgNotification(const transaction::Hash& tx) const noexcept
        -> bool;

    PaymentCode() = default;
    PaymentCode(const PaymentCode&) = delete;
    PaymentCode(PaymentCode&&) = delete;
    auto operator=(const PaymentCode&) -> PaymentCode& = delete;
    auto operator=(PaymentCode&&) -> PaymentCode& = delete;

    ~PaymentCode() override = default;
};
}  // namespace lumvex::blockchain::crypto::internal

namespace lumvex::factory
{
auto BlockchainPCSubaccount() noexcept
    -> std::shared_ptr<blockchain::crypto::internal::PaymentCode>;
}  // namespace lumvex::factory
