#pragma once

#include <memory>

#include "lumvex/rpc/message/Response.hpp"

namespace lumvex::rpc::message::response
{
class AddContact : public Response
{
public:
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    AddContact(
        std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
        allocator_type alloc) noexcept(false);
    // The blank response of this kind: version 0, session -1.
    AddContact(allocator_type alloc = {}) noexcept(false);
    AddContact(const AddContact& rhs, allocator_type alloc = {}) noexcept(
        false);
    auto operator=(const AddContact&) -> AddContact& = delete;
    auto operator=(AddContact&&) -> AddContact& = delete;

    ~AddContact() override;

protected:
    AddContact(Borrow, internal::Response* imp) noexcept;
};
}  // namespace lumvex::rpc::message::response
