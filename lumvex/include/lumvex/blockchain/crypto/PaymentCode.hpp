#pragma once

// A payment-code channel between one of the nym's payment codes and a
// contact's: incoming keys the contact pays to, outgoing keys the wallet
// pays to, and the notification transactions that opened it.

#include <cstddef>

#include "lumvex/blockchain/crypto/Deterministic.hpp"

namespace lumvex::base
{
class PaymentCode;
}  // namespace lumvex::base

namespace lumvex::blockchain::transaction
{
class Hash;
}  // namespace lumvex::blockchain::transaction

namespace lumvex::blockchain::crypto
{
class PaymentCode : public Deterministic
{
public:
    static auto Blank() noexcept -> const PaymentCode&;

    auto AddIncomingNotification(const transaction::Hash& tx) const noexcept
        -> bool;
    auto AddNotification(const transaction::Hash& tx) const noexcept -> bool;
    [[nodiscard]] auto IncomingNotificationCount() const noexcept
        -> std::size_t;
    [[nodiscard]] auto Local() const noexcept -> const base::PaymentCode&;
    [[nodiscard]] auto NotificationCount() const noexcept -> std::size_t;
    [[nodiscard]] auto OutgoingNotificationCount() const noexcept
        -> std::size_t;
    [[nodiscard]] auto Remote() const noexcept -> const base::PaymentCode&;
    auto ReorgNotification(const transaction::Hash& tx) const noexcept -> bool;

    explicit PaymentCode(std::shared_ptr<internal::Subaccount> imp) noexcept;
    PaymentCode() noexcept;
    PaymentCode(const PaymentCode& rhs) noexcept;
    PaymentCode(PaymentCode&& rhs) noexcept;
    auto operator=(const PaymentCode& rhs) noexcept -> PaymentCode&;
    auto operator=(PaymentCode&& rhs) noexcept -> PaymentCode&;

    ~PaymentCode() override;
};
}  // namespace lumvex::blockchain::crypto
