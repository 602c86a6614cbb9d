#pragma once

// The notice that a queued task has finished: its id, whether it succeeded,
// its response code and an optional identifier.

#include <memory>

#include "lumvex/rpc/message/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::rpc::message
{
namespace internal
{
class TaskComplete;
}  // namespace internal

class TaskComplete : public util::pmr::Allocated
{
public:
    // The shared blank notice.
    static auto Null() noexcept -> const TaskComplete&;

    [[nodiscard]] auto Internal() const noexcept
        -> const internal::TaskComplete&;
    [[nodiscard]] auto Internal() noexcept -> internal::TaskComplete&;
    [[nodiscard]] auto Version() const noexcept -> VersionNumber;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // A blank notice.
    explicit TaskComplete(allocator_type alloc = {}) noexcept(false);
    // Takes imp over when it lives on alloc's resource, else holds a copy on
    // alloc; a null imp ends the process.
    TaskComplete(
        std::unique_ptr<internal::TaskComplete, util::pmr::Deleter> imp,
        allocator_type alloc) noexcept(false);
    TaskComplete(const TaskComplete& rhs, allocator_type alloc = {}) noexcept(
        false);
    // rhs becomes blank.
    TaskComplete(TaskComplete&& rhs) noexcept(false);
    TaskComplete(TaskComplete&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const TaskComplete&) -> TaskComplete& = delete;
    auto operator=(TaskComplete&&) -> TaskComplete& = delete;

    ~TaskComplete() override;

private:
    std::unique_ptr<internal::TaskComplete, util::pmr::Deleter> imp_;
};
}  // namespace lumvex::rpc::message
