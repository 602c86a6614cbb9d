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
class BlockchainEvent;
}  // namespace internal

// An immutable record of activity; copies are deep. See internal::BlockchainEvent
// for what it holds.
class BlockchainEvent : public util::pmr::Allocated
{
public:
    // The shared blank record, built once on the default resource.
    static auto Null() noexcept -> const BlockchainEvent&;
    // A blank record on alloc.
    static auto Null(allocator_type alloc) noexcept(false) -> BlockchainEvent;

    [[nodiscard]] auto Internal() const noexcept
        -> const internal::BlockchainEvent&;
    [[nodiscard]] auto Version() const noexcept -> std::uint32_t;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // A blank record.
    explicit BlockchainEvent(allocator_type alloc = {}) noexcept(false);
    // Takes imp over when it lives on alloc's resource, else holds a copy on
    // alloc; a null imp ends the process.
    BlockchainEvent(
        std::unique_ptr<internal::BlockchainEvent, util::pmr::Deleter> imp,
        allocator_type alloc) noexcept(false);
    BlockchainEvent(
        const BlockchainEvent& rhs,
        allocator_type alloc = {}) noexcept(false);
    // rhs becomes blank.
    BlockchainEvent(BlockchainEvent&& rhs) noexcept(false);
    BlockchainEvent(BlockchainEvent&& rhs, allocator_type alloc) noexcept(
        false);
    auto operator=(const BlockchainEvent& rhs) noexcept(false)
        -> BlockchainEvent&;
    // Swaps between equal allocators, copies otherwise.
    auto operator=(BlockchainEvent&& rhs) noexcept(false) -> BlockchainEvent&;

    ~BlockchainEvent() override;

private:
    std::unique_ptr<internal::BlockchainEvent, util::pmr::Deleter> imp_;
};
}  // namespace lumvex::base::activity
