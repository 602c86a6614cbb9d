#pragma once

#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>

#include "lumvex/Instance.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/base/activity/AccountEvent.hpp"
#include "lumvex/base/activity/Types.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::base::activity::internal
{
using VersionNumber = std::uint32_t;
using Time = util::Time;

// The interface of the record and, used as it is, its blank form: empty
// texts, null amounts, 0, the epoch; nothing serialises.
class AccountEvent : public util::pmr::Allocated
{
public:
    // The version of the account events built for pushes.
    static constexpr auto LVXEventVersion() noexcept -> VersionNumber
    {
        return 2U;
    }
    static auto Blank(allocator_type alloc) noexcept(false)
        -> std::unique_ptr<AccountEvent, util::pmr::Deleter>;

    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept(false)
        -> std::unique_ptr<AccountEvent, util::pmr::Deleter>;
    [[nodiscard]] virtual auto AccountID() const noexcept -> std::string_view;
    [[nodiscard]] virtual auto ConfirmedAmount() const noexcept -> Amount;
    [[nodiscard]] virtual auto ConfirmedAmountStr() const noexcept
        -> std::string_view;
    [[nodiscard]] virtual auto ContactID() const noexcept -> std::string_view;
    [[nodiscard]] virtual auto Memo() const noexcept -> std::string_view;
    [[nodiscard]] virtual auto PendingAmount() const noexcept -> Amount;
    [[nodiscard]] virtual auto PendingAmountStr() const noexcept
        -> std::string_view;
    [[nodiscard]] virtual auto State() const noexcept -> PaymentWorkflowState;
    [[nodiscard]] virtual auto Timestamp() const noexcept -> Time;
    [[nodiscard]] virtual auto Type() const noexcept -> AccountEventType;
    [[nodiscard]] virtual auto UUID() const noexcept -> std::string_view;
    [[nodiscard]] virtual auto Version() const noexcept -> VersionNumber;
    [[nodiscard]] virtual auto WorkflowID() const noexcept -> std::string_view;
    // Fills out; false (with an error line) when it cannot.
    virtual auto Serialize(protobuf::AccountEvent& out) const noexcept -> bool;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit AccountEvent(allocator_type alloc) noexcept;
    AccountEvent(const AccountEvent&) = delete;
    AccountEvent(AccountEvent&&) = delete;
    auto operator=(const AccountEvent&) -> AccountEvent& = delete;
    auto operator=(AccountEvent&&) -> AccountEvent& = delete;

    ~AccountEvent() override;
};
}  // namespace lumvex::base::activity::internal

namespace lumvex::base::activity
{
class AccountEventPrivate final : public internal::AccountEvent
{
public:
    using VersionNumber = internal::VersionNumber;
    using Time = internal::Time;

    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> std::unique_ptr<internal::AccountEvent, util::pmr::Deleter> final;
    [[nodiscard]] auto AccountID() const noexcept -> std::string_view final;
    [[nodiscard]] auto ConfirmedAmount() const noexcept -> Amount final;
    [[nodiscard]] auto ConfirmedAmountStr() const noexcept
        -> std::string_view final;
    [[nodiscard]] auto ContactID() const noexcept -> std::string_view final;
    [[nodiscard]] auto Memo() const noexcept -> std::string_view final;
    [[nodiscard]] auto PendingAmount() const noexcept -> Amount final;
    [[nodiscard]] auto PendingAmountStr() const noexcept
        -> std::string_view final;
    [[nodiscard]] auto State() const noexcept -> PaymentWorkflowState final;
    [[nodiscard]] auto Timestamp() const noexcept -> Time final;
    [[nodiscard]] auto Type() const noexcept -> AccountEventType final;
    [[nodiscard]] auto UUID() const noexcept -> std::string_view final;
    [[nodiscard]] auto Version() const noexcept -> VersionNumber final;
    [[nodiscard]] auto WorkflowID() const noexcept -> std::string_view final;
    auto Serialize(protobuf::AccountEvent& out) const noexcept -> bool final;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    AccountEventPrivate(
        VersionNumber version,
        std::string_view account,
        AccountEventType type,
        std::string_view contact,
        std::string_view workflow,
        std::string_view amount_text,
        std::string_view pending_text,
        const Amount& amount,
        const Amount& pending,
        Time time,
        std::string_view memo,
        std::string_view uuid,
        PaymentWorkflowState state,
        allocator_type alloc) noexcept(false);
    // From a checked record; throws on a malformed amount or time.
    AccountEventPrivate(
        const protobuf::AccountEvent& in,
        allocator_type alloc) noexcept(false);
    AccountEventPrivate(
        const AccountEventPrivate& rhs,
        allocator_type alloc) noexcept(false);
    AccountEventPrivate(const AccountEventPrivate&) = delete;
    AccountEventPrivate(AccountEventPrivate&&) = delete;
    auto operator=(const AccountEventPrivate&) -> AccountEventPrivate& = delete;
    auto operator=(AccountEventPrivate&&) -> AccountEventPrivate& = delete;

    ~AccountEventPrivate() final;

private:
    const VersionNumber version_;
    const std::pmr::string account_;
    const AccountEventType type_;
    const std::pmr::string contact_;
    const std::pmr::string workflow_;
    const std::pmr::string amount_text_;
    const std::pmr::string pending_text_;
    const Amount amount_;
    const Amount pending_;
    const Time time_;
    const std::pmr::string memo_;
    const std::pmr::string uuid_;
    const PaymentWorkflowState state_;
};
}  // namespace lumvex::base::activity
