#pragma once

#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>

#include "lumvex/Instance.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/base/activity/AccountData.hpp"
#include "lumvex/base/activity/Types.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::base::activity::internal
{
using VersionNumber = std::uint32_t;
using Time = util::Time;

// The interface of the record and, used as it is, its blank form: empty
// texts, null amounts, 0, the epoch; nothing serialises.
class AccountData : public util::pmr::Allocated
{
public:
    static auto Blank(allocator_type alloc) noexcept(false)
        -> std::unique_ptr<AccountData, util::pmr::Deleter>;

    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept(false)
        -> std::unique_ptr<AccountData, util::pmr::Deleter>;
    [[nodiscard]] virtual auto ConfirmedBalance() const noexcept
        -> const Amount&;
    [[nodiscard]] virtual auto ConfirmedBalanceStr() const noexcept
        -> std::string_view;
    [[nodiscard]] virtual auto ID() const noexcept -> std::string_view;
    [[nodiscard]] virtual auto Issuer() const noexcept -> std::string_view;
    [[nodiscard]] virtual auto Name() const noexcept -> std::string_view;
    [[nodiscard]] virtual auto Owner() const noexcept -> std::string_view;
    [[nodiscard]] virtual auto PendingBalance() const noexcept -> const Amount&;
    [[nodiscard]] virtual auto PendingBalanceStr() const noexcept
        -> std::string_view;
    [[nodiscard]] virtual auto Type() const noexcept -> AccountType;
    [[nodiscard]] virtual auto Unit() const noexcept -> std::string_view;
    [[nodiscard]] virtual auto Version() const noexcept -> VersionNumber;
    // Fills out; false (with an error line) when it cannot.
    virtual auto Serialize(protobuf::AccountData& out) const noexcept -> bool;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit AccountData(allocator_type alloc) noexcept;
    AccountData(const AccountData&) = delete;
    AccountData(AccountData&&) = delete;
    auto operator=(const AccountData&) -> AccountData& = delete;
    auto operator=(AccountData&&) -> AccountData& = delete;

    ~AccountData() override;
};
}  // namespace lumvex::base::activity::internal

namespace lumvex::base::activity
{
class AccountDataPrivate final : public internal::AccountData
{
public:
    using VersionNumber = internal::VersionNumber;
    using Time = internal::Time;

    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> std::unique_ptr<internal::AccountData, util::pmr::Deleter> final;
    [[nodiscard]] auto ConfirmedBalance() const noexcept -> const Amount& final;
    [[nodiscard]] auto ConfirmedBalanceStr() const noexcept
        -> std::string_view final;
    [[nodiscard]] auto ID() const noexcept -> std::string_view final;
    [[nodiscard]] auto Issuer() const noexcept -> std::string_view final;
    [[nodiscard]] auto Name() const noexcept -> std::string_view final;
    [[nodiscard]] auto Owner() const noexcept -> std::string_view final;
    [[nodiscard]] auto PendingBalance() const noexcept -> const Amount& final;
    [[nodiscard]] auto PendingBalanceStr() const noexcept
        -> std::string_view final;
    [[nodiscard]] auto Type() const noexcept -> AccountType final;
    [[nodiscard]] auto Unit() const noexcept -> std::string_view final;
    [[nodiscard]] auto Version() const noexcept -> VersionNumber final;
    auto Serialize(protobuf::AccountData& out) const noexcept -> bool final;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    AccountDataPrivate(
        VersionNumber version,
        std::string_view id,
        std::string_view name,
        std::string_view unit,
        std::string_view owner,
        std::string_view issuer,
        std::string_view balance_text,
        std::string_view pending_text,
        const Amount& balance,
        const Amount& pending,
        AccountType type,
        allocator_type alloc) noexcept(false);
    // From a checked record; throws on a malformed amount or time.
    AccountDataPrivate(
        const protobuf::AccountData& in,
        allocator_type alloc) noexcept(false);
    AccountDataPrivate(
        const AccountDataPrivate& rhs,
        allocator_type alloc) noexcept(false);
    AccountDataPrivate(const AccountDataPrivate&) = delete;
    AccountDataPrivate(AccountDataPrivate&&) = delete;
    auto operator=(const AccountDataPrivate&) -> AccountDataPrivate& = delete;
    auto operator=(AccountDataPrivate&&) -> AccountDataPrivate& = delete;

    ~AccountDataPrivate() final;

private:
    const VersionNumber version_;
    const std::pmr::string id_;
    const std::pmr::string name_;
    const std::pmr::string unit_;
    const std::pmr::string owner_;
    const std::pmr::string issuer_;
    const std::pmr::string balance_text_;
    const std::pmr::string pending_text_;
    const Amount balance_;
    const Amount pending_;
    const AccountType type_;
};
}  // namespace lumvex::base::activity
