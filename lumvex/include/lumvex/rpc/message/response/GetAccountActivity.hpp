#pragma once

#include <memory>
#include <span>

#include "lumvex/base/activity/AccountEvent.hpp"

#include "lumvex/rpc/message/Response.hpp"

namespace lumvex::rpc::message::response
{
class GetAccountActivity : public Response
{
public:
    [[nodiscard]] auto AccountEvents() const noexcept
        -> std::span<const base::activity::AccountEvent>;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    GetAccountActivity(
        std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
        allocator_type alloc) noexcept(false);
    // The blank response of this kind: version 0, session -1.
    GetAccountActivity(allocator_type alloc = {}) noexcept(false);
    GetAccountActivity(
        const GetAccountActivity& rhs,
        allocator_type alloc = {}) noexcept(false);
    auto operator=(const GetAccountActivity&) -> GetAccountActivity& = delete;
    auto operator=(GetAccountActivity&&) -> GetAccountActivity& = delete;

    ~GetAccountActivity() override;

protected:
    GetAccountActivity(Borrow, internal::Response* imp) noexcept;
};
}  // namespace lumvex::rpc::message::response
