#pragma once

#include <cstdint>
#include <memory>
#include <memory_resource>

#include "lumvex/Instance.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/base/activity/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::base::activity
{
namespace internal
{
class AccountEvent;
}  // namespace internal

// An immutable record of activity; copies are deep. See internal::AccountEvent
// for what it holds.
class AccountEvent : public util::pmr::Allocated
{
public:
    // The shared blank record, built once on the default resource.
    static auto Null() noexcept -> const AccountEvent&;
    // A blank record on alloc.
    static auto Null(allocator_type alloc) noexcept(false) -> AccountEvent;

    [[nodiscard]] auto Internal() const noexcept
        -> const internal::AccountEvent&;
    [[nodiscard]] auto Version() const noexcept -> std::uint32_t;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // A blank record.
    explicit AccountEvent(allocator_type alloc = {}) noexcept(false);
    // Takes imp over when it lives on alloc's resource, else holds a copy on
    // alloc; a null imp ends the process.
    AccountEvent(
        std::unique_ptr<internal::AccountEvent, util::pmr::Deleter> imp,
        allocator_type alloc) noexcept(false);
    AccountEvent(const AccountEvent& rhs, allocator_type alloc = {}) noexcept(
        false);
    // rhs becomes blank.
    AccountEvent(AccountEvent&& rhs) noexcept(false);
    AccountEvent(AccountEvent&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const AccountEvent& rhs) noexcept(false) -> AccountEvent&;
    // Swaps between equal allocators, copies otherwise.
    auto operator=(AccountEvent&& rhs) noexcept(false) -> AccountEvent&;

    ~AccountEvent() override;

private:
    std::unique_ptr<internal::AccountEvent, util::pmr::Deleter> imp_;
};
}  // namespace lumvex::base::activity
