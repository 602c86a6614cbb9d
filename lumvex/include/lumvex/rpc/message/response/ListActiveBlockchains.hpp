#pragma once

#include <memory>

#include "lumvex/rpc/message/Response.hpp"

namespace lumvex::rpc::message::response
{
class ListActiveBlockchains : public Response
{
public:
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    ListActiveBlockchains(
        std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
        allocator_type alloc) noexcept(false);
    // The blank response of this kind: version 0, session -1.
    ListActiveBlockchains(allocator_type alloc = {}) noexcept(false);
    ListActiveBlockchains(
        const ListActiveBlockchains& rhs,
        allocator_type alloc = {}) noexcept(false);
    auto operator=(const ListActiveBlockchains&)
        -> ListActiveBlockchains& = delete;
    auto operator=(ListActiveBlockchains&&) -> ListActiveBlockchains& = delete;

    ~ListActiveBlockchains() override;

protected:
    ListActiveBlockchains(Borrow, internal::Response* imp) noexcept;
};
}  // namespace lumvex::rpc::message::response
