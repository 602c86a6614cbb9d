#pragma once

#include <memory>

#include "lumvex/rpc/message/Response.hpp"

namespace lumvex::rpc::message::response
{
class ListContacts : public Response
{
public:
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    ListContacts(
        std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
        allocator_type alloc) noexcept(false);
    // The blank response of this kind: version 0, session -1.
    ListContacts(allocator_type alloc = {}) noexcept(false);
    ListContacts(const ListContacts& rhs, allocator_type alloc = {}) noexcept(
        false);
    auto operator=(const ListContacts&) -> ListContacts& = delete;
    auto operator=(ListContacts&&) -> ListContacts& = delete;

    ~ListContacts() override;

protected:
    ListContacts(Borrow, internal::Response* imp) noexcept;
};
}  // namespace lumvex::rpc::message::response
