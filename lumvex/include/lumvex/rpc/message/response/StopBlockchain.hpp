#pragma once

#include <memory>

#include "lumvex/rpc/message/Response.hpp"

namespace lumvex::rpc::message::response
{
class StopBlockchain : public Response
{
public:
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    StopBlockchain(
        std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
        allocator_type alloc) noexcept(false);
    // The blank response of this kind: version 0, session -1.
    StopBlockchain(allocator_type alloc = {}) noexcept(false);
    StopBlockchain(
        const StopBlockchain& rhs,
        allocator_type alloc = {}) noexcept(false);
    auto operator=(const StopBlockchain&) -> StopBlockchain& = delete;
    auto operator=(StopBlockchain&&) -> StopBlockchain& = delete;

    ~StopBlockchain() override;

protected:
    StopBlockchain(Borrow, internal::Response* imp) noexcept;
};
}  // namespace lumvex::rpc::message::response
