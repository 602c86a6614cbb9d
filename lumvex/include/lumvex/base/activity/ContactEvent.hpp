#pragma once

#include <cstdint>
#include <memory>
#include <memory_resource>

#include "lumvex/Instance.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/base/activity/AccountEvent.hpp"
#include "lumvex/base/activity/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::base::activity
{
namespace internal
{
class ContactEvent;
}  // namespace internal

// An immutable record of activity; copies are deep. See internal::ContactEvent
// for what it holds.
class ContactEvent : public util::pmr::Allocated
{
public:
    // The shared blank record, built once on the default resource.
    static auto Null() noexcept -> const ContactEvent&;
    // A blank record on alloc.
    static auto Null(allocator_type alloc) noexcept(false) -> ContactEvent;

    [[nodiscard]] auto Internal() const noexcept
        -> const internal::ContactEvent&;
    [[nodiscard]] auto Type() const noexcept -> ContactEventType;
    [[nodiscard]] auto Version() const noexcept -> std::uint32_t;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // A blank record.
    explicit ContactEvent(allocator_type alloc = {}) noexcept(false);
    // Takes imp over when it lives on alloc's resource, else holds a copy on
    // alloc; a null imp ends the process.
    ContactEvent(
        std::unique_ptr<internal::ContactEvent, util::pmr::Deleter> imp,
        allocator_type alloc) noexcept(false);
    ContactEvent(const ContactEvent& rhs, allocator_type alloc = {}) noexcept(
        false);
    // rhs becomes blank.
    ContactEvent(ContactEvent&& rhs) noexcept(false);
    ContactEvent(ContactEvent&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const ContactEvent& rhs) noexcept(false) -> ContactEvent&;
    // Swaps between equal allocators, copies otherwise.
    auto operator=(ContactEvent&& rhs) noexcept(false) -> ContactEvent&;

    ~ContactEvent() override;

private:
    std::unique_ptr<internal::ContactEvent, util::pmr::Deleter> imp_;
};
}  // namespace lumvex::base::activity
