#pragma once

#include <memory>

#include "lumvex/rpc/message/Response.hpp"

namespace lumvex::rpc::message::response
{
class ListAvailableBlockchains : public Response
{
public:
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    ListAvailableBlockchains(
        std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
        allocator_type alloc) noexcept(false);
    // The blank response of this kind: version 0, session -1.
    ListAvailableBlockchains(allocator_type alloc = {}) noexcept(false);
    ListAvailableBlockchains(
        const ListAvailableBlockchains& rhs,
        allocator_type alloc = {}) noexcept(false);
    auto operator=(const ListAvailableBlockchains&)
        -> ListAvailableBlockchains& = delete;
    auto operator=(ListAvailableBlockchains&&)
        -> ListAvailableBlockchains& = delete;

    ~ListAvailableBlockchains() override;

protected:
    ListAvailableBlockchains(Borrow, internal::Response* imp) noexcept;
};
}  // namespace lumvex::rpc::message::response
