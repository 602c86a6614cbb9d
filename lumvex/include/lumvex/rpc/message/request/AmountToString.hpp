#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "lumvex/rpc/message/Request.hpp"
#include "lumvex/rpc/message/Types.hpp"

namespace lumvex::rpc::message::request
{
// Asks for the display text of an amount given in serialised form, under
// the display scale with that index of the unit's definition.
class AmountToString : public Request
{
public:
    // The record version requests are built with.
    static auto DefaultVersion() noexcept -> VersionNumber;

    [[nodiscard]] auto UnformattedAmount() const noexcept -> std::string_view;
    [[nodiscard]] auto Unit() const noexcept -> std::string_view;
    [[nodiscard]] auto ScaleIndex() const noexcept -> std::uint32_t;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // Throws std::runtime_error on a negative session.
    AmountToString(
        int session,
        std::string_view amount,
        std::string_view unit,
        unsigned int scale,
        VersionNumber version = DefaultVersion(),
        allocator_type alloc = {}) noexcept(false);
    // The blank request of this kind: version 0, session -1.
    AmountToString(allocator_type alloc = {}) noexcept(false);
    AmountToString(
        const AmountToString& rhs,
        allocator_type alloc = {}) noexcept(false);
    AmountToString(AmountToString&& rhs) noexcept(false);
    AmountToString(AmountToString&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const AmountToString&) -> AmountToString& = delete;
    auto operator=(AmountToString&&) -> AmountToString& = delete;

    ~AmountToString() override;

protected:
    AmountToString(Borrow, internal::Request* imp) noexcept;
};
}  // namespace lumvex::rpc::message::request
