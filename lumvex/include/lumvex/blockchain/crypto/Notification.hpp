#pragma once

// The notification address of one of the nym's payment codes on a chain:
// scanned for notification transactions, holds no spendable keys.

#include "lumvex/blockchain/crypto/Subaccount.hpp"

namespace lumvex::base
{
class PaymentCode;
}  // namespace lumvex::base

namespace lumvex::blockchain::crypto
{
class Notification : public Subaccount
{
public:
    static auto Blank() noexcept -> const Notification&;

    [[nodiscard]] auto LocalPaymentCode() const noexcept
        -> const base::PaymentCode&;

    explicit Notification(std::shared_ptr<internal::Subaccount> imp) noexcept;
    Notification() noexcept;
    Notification(const Notification& rhs) noexcept;
    Notification(Notification&& rhs) noexcept;
    auto operator=(const Notification& rhs) noexcept -> Notification&;
    auto operator=(Notification&& rhs) noexcept -> Notification&;

    ~Notification() override;
};
}  // namespace lumvex::blockchain::crypto
