#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "lumvex/base/Amount.hpp"
#include "lumvex/base/activity/Types.hpp"
#include "lumvex/rpc/message/Request.hpp"
#include "lumvex/rpc/message/Types.hpp"

namespace lumvex::rpc::message::request
{
// Sends a block-chain payment from an account to an address, payment code
// or contact.
class SendPayment : public Request
{
public:
    // The record version requests are built with.
    static auto DefaultVersion() noexcept -> VersionNumber;

    [[nodiscard]] auto Amount() const noexcept -> const base::Amount&;
    [[nodiscard]] auto DestinationAccount() const noexcept -> std::string_view;
    [[nodiscard]] auto Memo() const noexcept -> std::string_view;
    [[nodiscard]] auto PaymentType() const noexcept
        -> base::activity::PaymentType;
    [[nodiscard]] auto RecipientContact() const noexcept -> std::string_view;
    [[nodiscard]] auto SourceAccount() const noexcept -> std::string_view;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // Throws std::runtime_error on a negative session.
    SendPayment(
        int session,
        std::string_view sourceAccount,
        std::string_view destinationAccount,
        base::Amount amount,
        std::string_view recipientContact,
        std::string_view memo,
        Identifiers nyms = {},
        VersionNumber version = DefaultVersion(),
        allocator_type alloc = {}) noexcept(false);
    // The blank request of this kind: version 0, session -1.
    SendPayment(allocator_type alloc = {}) noexcept(false);
    SendPayment(const SendPayment& rhs, allocator_type alloc = {}) noexcept(
        false);
    SendPayment(SendPayment&& rhs) noexcept(false);
    SendPayment(SendPayment&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const SendPayment&) -> SendPayment& = delete;
    auto operator=(SendPayment&&) -> SendPayment& = delete;

    ~SendPayment() override;

protected:
    SendPayment(Borrow, internal::Request* imp) noexcept;
};
}  // namespace lumvex::rpc::message::request
