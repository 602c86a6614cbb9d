#pragma once

// What a command handler returns for an item it queued: the item's index in
// the request and the id of the task that will finish it.

#include <memory_resource>
#include <string>
#include <string_view>

#include "lumvex/rpc/message/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::rpc::message
{
class QueuedResponse final : public util::alloc::Aware
{
public:
    ResponseIndex index_;
    // The task id's bytes, unchanged.
    std::pmr::string task_id_;

    [[nodiscard]] auto get_allocator() const noexcept -> allocator_type final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    // Both allocators must compare equal.
    auto swap(QueuedResponse& rhs) noexcept -> void;

    QueuedResponse(
        ResponseIndex index,
        std::string_view taskID,
        allocator_type alloc = {}) noexcept(false);
    QueuedResponse(
        const QueuedResponse& rhs,
        allocator_type alloc = {}) noexcept(false);
    // Index 0xFFFFFFFF and no task id, then a move assignment from rhs.
    QueuedResponse(QueuedResponse&& rhs) noexcept(false);
    QueuedResponse(QueuedResponse&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const QueuedResponse& rhs) noexcept(false)
        -> QueuedResponse&;
    // Swaps between equal allocators; otherwise copies and rhs keeps its
    // values.
    auto operator=(QueuedResponse&& rhs) noexcept(false) -> QueuedResponse&;

    ~QueuedResponse() final;
};
}  // namespace lumvex::rpc::message
