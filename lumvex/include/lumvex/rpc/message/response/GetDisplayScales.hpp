#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "lumvex/rpc/message/Response.hpp"

namespace lumvex::display
{
class Definition;
}  // namespace lumvex::display

namespace lumvex::rpc::message::response
{
class GetDisplayScales : public Response
{
public:
    // The scale amounts are counted in; 0xFFFFFFFF for a response of
    // another kind.
    [[nodiscard]] auto AtomicScale() const noexcept -> std::uint32_t;
    // The scale amounts are shown in unless another is asked for.
    [[nodiscard]] auto DefaultScale() const noexcept -> std::uint32_t;
    // The unit's whole definition: its scales with their ratios, prefixes,
    // suffixes and decimals. The unity definition when the response is
    // blank.
    [[nodiscard]] auto DisplayDefinition() const noexcept
        -> const display::Definition&;
    // Index and name of each scale of the definition, in its order; empty
    // for a blank response.
    [[nodiscard]] auto DisplayScales() const noexcept
        -> std::span<const DisplayScale>;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    GetDisplayScales(
        std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
        allocator_type alloc) noexcept(false);
    // The blank response of this kind: version 0, session -1.
    GetDisplayScales(allocator_type alloc = {}) noexcept(false);
    GetDisplayScales(
        const GetDisplayScales& rhs,
        allocator_type alloc = {}) noexcept(false);
    auto operator=(const GetDisplayScales&) -> GetDisplayScales& = delete;
    auto operator=(GetDisplayScales&&) -> GetDisplayScales& = delete;

    ~GetDisplayScales() override;

protected:
    GetDisplayScales(Borrow, internal::Response* imp) noexcept;
};
}  // namespace lumvex::rpc::message::response
