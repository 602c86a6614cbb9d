#pragma once

#include <memory>

#include "lumvex/rpc/message/Response.hpp"

namespace lumvex::rpc::message::response
{
class ListNyms : public Response
{
public:
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    ListNyms(
        std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
        allocator_type alloc) noexcept(false);
    // The blank response of this kind: version 0, session -1.
    ListNyms(allocator_type alloc = {}) noexcept(false);
    ListNyms(const ListNyms& rhs, allocator_type alloc = {}) noexcept(false);
    auto operator=(const ListNyms&) -> ListNyms& = delete;
    auto operator=(ListNyms&&) -> ListNyms& = delete;

    ~ListNyms() override;

protected:
    ListNyms(Borrow, internal::Response* imp) noexcept;
};
}  // namespace lumvex::rpc::message::response
