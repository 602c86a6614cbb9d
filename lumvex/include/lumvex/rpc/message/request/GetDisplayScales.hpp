#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "lumvex/rpc/message/Request.hpp"
#include "lumvex/rpc/message/Types.hpp"

namespace lumvex::rpc::message::request
{
// Asks for the display scales of one unit.
class GetDisplayScales : public Request
{
public:
    // The record version requests are built with.
    static auto DefaultVersion() noexcept -> VersionNumber;

    [[nodiscard]] auto Unit() const noexcept -> std::string_view;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // Throws std::runtime_error on a negative session.
    GetDisplayScales(
        int session,
        std::string_view unit,
        VersionNumber version = DefaultVersion(),
        allocator_type alloc = {}) noexcept(false);
    // The blank request of this kind: version 0, session -1.
    GetDisplayScales(allocator_type alloc = {}) noexcept(false);
    GetDisplayScales(
        const GetDisplayScales& rhs,
        allocator_type alloc = {}) noexcept(false);
    GetDisplayScales(GetDisplayScales&& rhs) noexcept(false);
    GetDisplayScales(GetDisplayScales&& rhs, allocator_type alloc) noexcept(
        false);
    auto operator=(const GetDisplayScales&) -> GetDisplayScales& = delete;
    auto operator=(GetDisplayScales&&) -> GetDisplayScales& = delete;

    ~GetDisplayScales() override;

protected:
    GetDisplayScales(Borrow, internal::Request* imp) noexcept;
};
}  // namespace lumvex::rpc::message::request
