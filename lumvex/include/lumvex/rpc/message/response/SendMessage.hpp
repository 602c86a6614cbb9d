#pragma once

#include <memory>

#include "lumvex/rpc/message/Response.hpp"

namespace lumvex::rpc::message::response
{
class SendMessage : public Response
{
public:
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    SendMessage(
        std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
        allocator_type alloc) noexcept(false);
    // The blank response of this kind: version 0, session -1.
    SendMessage(allocator_type alloc = {}) noexcept(false);
    SendMessage(const SendMessage& rhs, allocator_type alloc = {}) noexcept(
        false);
    auto operator=(const SendMessage&) -> SendMessage& = delete;
    auto operator=(SendMessage&&) -> SendMessage& = delete;

    ~SendMessage() override;

protected:
    SendMessage(Borrow, internal::Response* imp) noexcept;
};
}  // namespace lumvex::rpc::message::response
