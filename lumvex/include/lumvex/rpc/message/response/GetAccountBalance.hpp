#pragma once

#include <memory>
#include <span>

#include "lumvex/base/activity/AccountData.hpp"

#include "lumvex/rpc/message/Response.hpp"

namespace lumvex::rpc::message::response
{
class GetAccountBalance : public Response
{
public:
    [[nodiscard]] auto Balances() const noexcept
        -> std::span<const base::activity::AccountData>;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    GetAccountBalance(
        std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
        allocator_type alloc) noexcept(false);
    // The blank response of this kind: version 0, session -1.
    GetAccountBalance(allocator_type alloc = {}) noexcept(false);
    GetAccountBalance(
        const GetAccountBalance& rhs,
        allocator_type alloc = {}) noexcept(false);
    auto operator=(const GetAccountBalance&) -> GetAccountBalance& = delete;
    auto operator=(GetAccountBalance&&) -> GetAccountBalance& = delete;

    ~GetAccountBalance() override;

protected:
    GetAccountBalance(Borrow, internal::Response* imp) noexcept;
};
}  // namespace lumvex::rpc::message::response
