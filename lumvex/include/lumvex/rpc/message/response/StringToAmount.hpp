#pragma once

#include <memory>
#include <string_view>

#include "lumvex/rpc/message/Response.hpp"

namespace lumvex::rpc::message::response
{
class StringToAmount : public Response
{
public:
    // The serialised amount.
    [[nodiscard]] auto Bytes() const noexcept -> std::string_view;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    StringToAmount(
        std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
        allocator_type alloc) noexcept(false);
    // The blank response of this kind: version 0, session -1.
    StringToAmount(allocator_type alloc = {}) noexcept(false);
    StringToAmount(
        const StringToAmount& rhs,
        allocator_type alloc = {}) noexcept(false);
    auto operator=(const StringToAmount&) -> StringToAmount& = delete;
    auto operator=(StringToAmount&&) -> StringToAmount& = delete;

    ~StringToAmount() override;

protected:
    StringToAmount(Borrow, internal::Response* imp) noexcept;
};
}  // namespace lumvex::rpc::message::response
