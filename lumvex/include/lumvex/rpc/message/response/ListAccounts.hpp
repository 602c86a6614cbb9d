#pragma once

#include <memory>

#include "lumvex/rpc/message/Response.hpp"

namespace lumvex::rpc::message::response
{
class ListAccounts : public Response
{
public:
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    ListAccounts(
        std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
        allocator_type alloc) noexcept(false);
    // The blank response of this kind: version 0, session -1.
    ListAccounts(allocator_type alloc = {}) noexcept(false);
    ListAccounts(const ListAccounts& rhs, allocator_type alloc = {}) noexcept(
        false);
    auto operator=(const ListAccounts&) -> ListAccounts& = delete;
    auto operator=(ListAccounts&&) -> ListAccounts& = delete;

    ~ListAccounts() override;

protected:
    ListAccounts(Borrow, internal::Response* imp) noexcept;
};
}  // namespace lumvex::rpc::message::response
