#pragma once

// The library's RPC server. Commands reach it from command-line clients on
// an IPC endpoint, or from code of the same process.

#include <string_view>

#include "lumvex/util/Allocator.hpp"

namespace lumvex::rpc
{
namespace internal
{
class Processor;
}  // namespace internal

class Processor final : public util::pmr::Allocated
{
public:
    // One process-wide processor that answers nothing.
    static auto Null() noexcept -> const Processor&;

    auto Internal() const noexcept -> internal::Processor&;
    // Listens for clients on endpoint; false when that is not possible.
    auto Listen(std::string_view endpoint) const noexcept -> bool;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // Takes imp over; a null implementation, or one on a resource that is
    // neither alloc's nor equal to it, ends the process.
    Processor(
        util::pmr::unique_ptr<internal::Processor> imp,
        allocator_type alloc) noexcept;
    Processor(const Processor&) = delete;
    Processor(Processor&&) = delete;
    auto operator=(const Processor&) -> Processor& = delete;
    auto operator=(Processor&&) -> Processor& = delete;

    ~Processor() final;

private:
    util::pmr::unique_ptr<internal::Processor> imp_;
};
}  // namespace lumvex::rpc
