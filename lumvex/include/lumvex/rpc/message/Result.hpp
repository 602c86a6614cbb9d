#pragma once

// The outcomes of one item of a request: response codes of items handled at
// once, or the ids of the tasks that will finish queued ones.

#include <memory>
#include <memory_resource>
#include <string>
#include <variant>

#include "lumvex/rpc/message/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::rpc::message
{
namespace internal
{
class Result;
}  // namespace internal

// The id of a queued task.
using TaskID = std::pmr::string;
using Outcome = std::variant<ResponseCode, TaskID>;

class Result : public util::pmr::Allocated
{
public:
    [[nodiscard]] auto Index() const noexcept -> ResponseIndex;
    [[nodiscard]] auto Internal() const noexcept -> const internal::Result&;
    [[nodiscard]] auto Internal() noexcept -> internal::Result&;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;
    // Both allocators must compare equal.
    auto swap(Result& rhs) noexcept -> void;

    // Version 0, index 0, no outcomes.
    explicit Result(allocator_type alloc = {}) noexcept(false);
    // Takes imp over when it lives on alloc's resource, else holds a copy on
    // alloc; a null imp ends the process.
    Result(
        std::unique_ptr<internal::Result, util::pmr::Deleter> imp,
        allocator_type alloc) noexcept(false);
    Result(const Result& rhs, allocator_type alloc = {}) noexcept(false);
    // rhs becomes blank.
    Result(Result&& rhs) noexcept(false);
    Result(Result&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const Result& rhs) noexcept(false) -> Result&;
    // Swaps between equal allocators, copies otherwise.
    auto operator=(Result&& rhs) noexcept(false) -> Result&;

    ~Result() override;

private:
    std::unique_ptr<internal::Result, util::pmr::Deleter> imp_;
};
}  // namespace lumvex::rpc::message
