#pragma once

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <string_view>

#include "lumvex/Instance.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/base/activity/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::base::activity
{
namespace internal
{
class AccountData;
}  // namespace internal

// An immutable record of activity; copies are deep. See internal::AccountData
// for what it holds.
class AccountData : public util::pmr::Allocated
{
public:
    // The shared blank record, built once on the default resource.
    static auto Null() noexcept -> const AccountData&;
    // A blank record on alloc.
    static auto Null(allocator_type alloc) noexcept(false) -> AccountData;

    [[nodiscard]] auto Internal() const noexcept
        -> const internal::AccountData&;
    [[nodiscard]] auto ID() const noexcept -> std::string_view;
    [[nodiscard]] auto Unit() const noexcept -> std::string_view;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // A blank record.
    explicit AccountData(allocator_type alloc = {}) noexcept(false);
    // Takes imp over when it lives on alloc's resource, else holds a copy on
    // alloc; a null imp ends the process.
    AccountData(
        std::unique_ptr<internal::AccountData, util::pmr::Deleter> imp,
        allocator_type alloc) noexcept(false);
    AccountData(const AccountData& rhs, allocator_type alloc = {}) noexcept(
        false);
    // rhs becomes blank.
    AccountData(AccountData&& rhs) noexcept(false);
    AccountData(AccountData&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const AccountData& rhs) noexcept(false) -> AccountData&;
    // Swaps between equal allocators, copies otherwise.
    auto operator=(AccountData&& rhs) noexcept(false) -> AccountData&;

    ~AccountData() override;

private:
    std::unique_ptr<internal::AccountData, util::pmr::Deleter> imp_;
};
}  // namespace lumvex::base::activity
