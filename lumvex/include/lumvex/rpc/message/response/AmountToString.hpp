#pragma once

#include <memory>
#include <string_view>

#include "lumvex/rpc/message/Response.hpp"

namespace lumvex::rpc::message::response
{
class AmountToString : public Response
{
public:
    // The amount as display text.
    [[nodiscard]] auto FormattedAmount() const noexcept -> std::string_view;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    AmountToString(
        std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
        allocator_type alloc) noexcept(false);
    // The blank response of this kind: version 0, session -1.
    AmountToString(allocator_type alloc = {}) noexcept(false);
    AmountToString(
        const AmountToString& rhs,
        allocator_type alloc = {}) noexcept(false);
    auto operator=(const AmountToString&) -> AmountToString& = delete;
    auto operator=(AmountToString&&) -> AmountToString& = delete;

    ~AmountToString() override;

protected:
    AmountToString(Borrow, internal::Response* imp) noexcept;
};
}  // namespace lumvex::rpc::message::response
