#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "lumvex/rpc/message/Request.hpp"
#include "lumvex/rpc/message/Types.hpp"

namespace lumvex::rpc::message::request
{
// Asks for the amount that display text names under the display scale with
// that index of the unit's definition.
class StringToAmount : public Request
{
public:
    // The record version requests are built with.
    static auto DefaultVersion() noexcept -> VersionNumber;

    [[nodiscard]] auto FormattedAmount() const noexcept -> std::string_view;
    [[nodiscard]] auto Unit() const noexcept -> std::string_view;
    [[nodiscard]] auto ScaleIndex() const noexcept -> std::uint32_t;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // Throws std::runtime_error on a negative session.
    StringToAmount(
        int session,
        std::string_view amount,
        std::string_view unit,
        unsigned int scale,
        VersionNumber version = DefaultVersion(),
        allocator_type alloc = {}) noexcept(false);
    // The blank request of this kind: version 0, session -1.
    StringToAmount(allocator_type alloc = {}) noexcept(false);
    StringToAmount(
        const StringToAmount& rhs,
        allocator_type alloc = {}) noexcept(false);
    StringToAmount(StringToAmount&& rhs) noexcept(false);
    StringToAmount(StringToAmount&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const StringToAmount&) -> StringToAmount& = delete;
    auto operator=(StringToAmount&&) -> StringToAmount& = delete;

    ~StringToAmount() override;

protected:
    StringToAmount(Borrow, internal::Request* imp) noexcept;
};
}  // namespace lumvex::rpc::message::request
