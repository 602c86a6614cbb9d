#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "lumvex/rpc/message/Request.hpp"
#include "lumvex/rpc/message/Types.hpp"

namespace lumvex::rpc::message::request
{
// Stops block chains, named by their unit identifiers.
class StopBlockchain : public Request
{
public:
    [[nodiscard]] auto BlockchainUnitIDs() const noexcept -> Identifiers;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // Throws std::runtime_error on a negative session or a missing or empty identifier.
    StopBlockchain(
        int session,
        Identifiers chains,
        Identifiers nyms = {},
        VersionNumber version = 5,
        allocator_type alloc = {}) noexcept(false);
    // The blank request of this kind: version 0, session -1.
    StopBlockchain(allocator_type alloc = {}) noexcept(false);
    StopBlockchain(
        const StopBlockchain& rhs,
        allocator_type alloc = {}) noexcept(false);
    StopBlockchain(StopBlockchain&& rhs) noexcept(false);
    StopBlockchain(StopBlockchain&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const StopBlockchain&) -> StopBlockchain& = delete;
    auto operator=(StopBlockchain&&) -> StopBlockchain& = delete;

    ~StopBlockchain() override;

protected:
    StopBlockchain(Borrow, internal::Request* imp) noexcept;
};
}  // namespace lumvex::rpc::message::request
