#pragma once

#include <memory>

#include "lumvex/rpc/message/Response.hpp"

namespace lumvex::rpc::message::response
{
class StartBlockchain : public Response
{
public:
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    StartBlockchain(
        std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
        allocator_type alloc) noexcept(false);
    // The blank response of this kind: version 0, session -1.
    StartBlockchain(allocator_type alloc = {}) noexcept(false);
    StartBlockchain(
        const StartBlockchain& rhs,
        allocator_type alloc = {}) noexcept(false);
    auto operator=(const StartBlockchain&) -> StartBlockchain& = delete;
    auto operator=(StartBlockchain&&) -> StartBlockchain& = delete;

    ~StartBlockchain() override;

protected:
    StartBlockchain(Borrow, internal::Response* imp) noexcept;
};
}  // namespace lumvex::rpc::message::response
