#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "lumvex/rpc/message/Request.hpp"
#include "lumvex/rpc/message/Types.hpp"

namespace lumvex::rpc::message::request
{
// Lists the local nyms.
class ListNyms : public Request
{
public:
    // The record version requests are built with.
    static auto DefaultVersion() noexcept -> VersionNumber;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // Throws std::runtime_error on a negative session or a missing or empty identifier.
    ListNyms(
        int session,
        Identifiers nyms = {},
        VersionNumber version = DefaultVersion(),
        allocator_type alloc = {}) noexcept(false);
    // The blank request of this kind: version 0, session -1.
    ListNyms(allocator_type alloc = {}) noexcept(false);
    ListNyms(const ListNyms& rhs, allocator_type alloc = {}) noexcept(false);
    ListNyms(ListNyms&& rhs) noexcept(false);
    ListNyms(ListNyms&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const ListNyms&) -> ListNyms& = delete;
    auto operator=(ListNyms&&) -> ListNyms& = delete;

    ~ListNyms() override;

protected:
    ListNyms(Borrow, internal::Request* imp) noexcept;
};
}  // namespace lumvex::rpc::message::request
