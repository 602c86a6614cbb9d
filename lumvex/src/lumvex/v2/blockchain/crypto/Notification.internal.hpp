#pragma once

// What a notification subaccount implementation answers. The bodies here
// are the null one's: the empty payment code.

#include <memory>

#include "lumvex/v2/blockchain/crypto/Subaccount.internal.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::base
{
class PaymentCode;
}  // namespace lumvex::base

namespace lumvex::blockchain::crypto::internal
{
class Notification : virtual public Subaccount
{
public:
    static auto Null() noexcept -> std::shared_ptr<Notification>;
    // The id of the notification subaccount of code on target: the code's
    // nym id hash followed by the target's bytes. Defined with the
    // subaccount, in lumvex_blockchain_crypto_subaccount.
    static auto CalculateID(
        const api::Session& api,
        const crypto::Target& target,
        const base::PaymentCode& code) noexcept -> base::identifier::Account;

    [[nodiscard]] virtual auto LocalPaymentCode() const noexcept
        -> const base::PaymentCode&;

    Notification() = default;
    Notification(const Notification&) = delete;
    Notification(Notification&&) = delete;
    auto operator=(const Notification&) -> Notification& = delete;
    auto operator=(Notification&&) -> Notification& = delete;

    ~Notification() override = default;
};
}  // namespace lumvex::blockchain::crypto::internal

namespace lumvex::factory
{
auto BlockchainNotificationSubaccount() noexcept
    -> std::shared_ptr<blockchain::crypto::internal::Notification>;
}  // namespace lumvex::factory
