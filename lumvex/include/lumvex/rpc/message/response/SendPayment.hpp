#pragma once

#include <memory>

#include "lumvex/rpc/message/Response.hpp"

namespace lumvex::rpc::message::response
{
class SendPayment : public Response
{
public:
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    SendPayment(
        std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
        allocator_type alloc) noexcept(false);
    // The blank response of this kind: version 0, session -1.
    SendPayment(allocator_type alloc = {}) noexcept(false);
    SendPayment(const SendPayment& rhs, allocator_type alloc = {}) noexcept(
        false);
    auto operator=(const SendPayment&) -> SendPayment& = delete;
    auto operator=(SendPayment&&) -> SendPayment& = delete;

    ~SendPayment() override;

protected:
    SendPayment(Borrow, internal::Response* imp) noexcept;
};
}  // namespace lumvex::rpc::message::response
