#pragma once

#include <memory>
#include <span>

#include "lumvex/base/activity/ContactEvent.hpp"

#include "lumvex/rpc/message/Response.hpp"

namespace lumvex::rpc::message::response
{
class GetContactActivity : public Response
{
public:
    [[nodiscard]] auto ContactEvents() const noexcept
        -> std::span<const base::activity::ContactEvent>;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    GetContactActivity(
        std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
        allocator_type alloc) noexcept(false);
    // The blank response of this kind: version 0, session -1.
    GetContactActivity(allocator_type alloc = {}) noexcept(false);
    GetContactActivity(
        const GetContactActivity& rhs,
        allocator_type alloc = {}) noexcept(false);
    auto operator=(const GetContactActivity&) -> GetContactActivity& = delete;
    auto operator=(GetContactActivity&&) -> GetContactActivity& = delete;

    ~GetContactActivity() override;

protected:
    GetContactActivity(Borrow, internal::Response* imp) noexcept;
};
}  // namespace lumvex::rpc::message::response
