#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "lumvex/rpc/message/Request.hpp"
#include "lumvex/rpc/message/Types.hpp"

namespace lumvex::rpc::message::request
{
// Lists the block chains that run.
class ListActiveBlockchains : public Request
{
public:
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // Throws std::runtime_error on a negative session or a missing or empty identifier.
    ListActiveBlockchains(
        int session,
        Identifiers nyms = {},
        VersionNumber version = 5,
        allocator_type alloc = {}) noexcept(false);
    // The blank request of this kind: version 0, session -1.
    ListActiveBlockchains(allocator_type alloc = {}) noexcept(false);
    ListActiveBlockchains(
        const ListActiveBlockchains& rhs,
        allocator_type alloc = {}) noexcept(false);
    ListActiveBlockchains(ListActiveBlockchains&& rhs) noexcept(false);
    ListActiveBlockchains(
        ListActiveBlockchains&& rhs,
        allocator_type alloc) noexcept(false);
    auto operator=(const ListActiveBlockchains&)
        -> ListActiveBlockchains& = delete;
    auto operator=(ListActiveBlockchains&&) -> ListActiveBlockchains& = delete;

    ~ListActiveBlockchains() override;

protected:
    ListActiveBlockchains(Borrow, internal::Request* imp) noexcept;
};
}  // namespace lumvex::rpc::message::request
