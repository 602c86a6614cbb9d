#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "lumvex/rpc/message/Request.hpp"
#include "lumvex/rpc/message/Types.hpp"

namespace lumvex::rpc::message::request
{
// Starts block chains, named by their unit identifiers.
class StartBlockchain : public Request
{
public:
    [[nodiscard]] auto BlockchainUnitIDs() const noexcept -> Identifiers;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // Throws std::runtime_error on a negative session or a missing or empty identifier.
    StartBlockchain(
        int session,
        Identifiers chains,
        Identifiers nyms = {},
        VersionNumber version = 5,
        allocator_type alloc = {}) noexcept(false);
    // The blank request of this kind: version 0, session -1.
    StartBlockchain(allocator_type alloc = {}) noexcept(false);
    StartBlockchain(
        const StartBlockchain& rhs,
        allocator_type alloc = {}) noexcept(false);
    StartBlockchain(StartBlockchain&& rhs) noexcept(false);
    StartBlockchain(StartBlockchain&& rhs, allocator_type alloc) noexcept(
        false);
    auto operator=(const StartBlockchain&) -> StartBlockchain& = delete;
    auto operator=(StartBlockchain&&) -> StartBlockchain& = delete;

    ~StartBlockchain() override;

protected:
    StartBlockchain(Borrow, internal::Request* imp) noexcept;
};
}  // namespace lumvex::rpc::message::request
