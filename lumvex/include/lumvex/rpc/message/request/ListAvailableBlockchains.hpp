#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "lumvex/rpc/message/Request.hpp"
#include "lumvex/rpc/message/Types.hpp"

namespace lumvex::rpc::message::request
{
// Lists the block chains this build supports; any session is taken.
class ListAvailableBlockchains : public Request
{
public:
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // Throws std::runtime_error or a missing or empty identifier.
    ListAvailableBlockchains(
        int session,
        Identifiers nyms = {},
        VersionNumber version = 5,
        allocator_type alloc = {}) noexcept(false);
    // The blank request of this kind: version 0, session -1.
    ListAvailableBlockchains(allocator_type alloc = {}) noexcept(false);
    ListAvailableBlockchains(
        const ListAvailableBlockchains& rhs,
        allocator_type alloc = {}) noexcept(false);
    ListAvailableBlockchains(ListAvailableBlockchains&& rhs) noexcept(false);
    ListAvailableBlockchains(
        ListAvailableBlockchains&& rhs,
        allocator_type alloc) noexcept(false);
    auto operator=(const ListAvailableBlockchains&)
        -> ListAvailableBlockchains& = delete;
    auto operator=(ListAvailableBlockchains&&)
        -> ListAvailableBlockchains& = delete;

    ~ListAvailableBlockchains() override;

protected:
    ListAvailableBlockchains(Borrow, internal::Request* imp) noexcept;
};
}  // namespace lumvex::rpc::message::request
