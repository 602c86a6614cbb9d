#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

#include "lumvex/display/Definition.hpp"
#include "lumvex/protobuf/DisplayDefinition.pb.h"
#include "lumvex/protobuf/RPCGetDisplayScales.pb.h"
#include "lumvex/protobuf/RPCResponse.pb.h"
#include "lumvex/v2/display/Definition.internal.hpp"
#include "lumvex/v2/rpc/message/response/Private.hpp"

namespace lumvex::rpc::message::response
{
// The display definition of one unit, a copy of its own, with the index and
// name of each of its scales; the names view that copy.
class GetDisplayScalesPrivate final
    : public Typed<GetDisplayScales, GetDisplayScalesPrivate>
{
public:
    using ScaleList = std::pmr::vector<DisplayScale>;

    // One entry per scale of definition, in its order, viewing definition.
    static auto parse_scales(
        const display::Definition& definition,
        allocator_type alloc) noexcept(false) -> ScaleList
    {
        const auto count = definition.ScaleCount();
        auto out = ScaleList{alloc};
        out.reserve(count);

        for (auto i = std::uint32_t{0}; i < count; ++i) {
            out.emplace_back(DisplayScale{i, definition.ScaleName(i)});
        }

        return out;
    }

    [[nodiscard]] auto AtomicScale() const noexcept -> std::uint32_t final
    {
        return definition_.AtomicScale();
    }
    [[nodiscard]] auto DefaultScale() const noexcept -> std::uint32_t final
    {
        return definition_.DefaultScale();
    }
    [[nodiscard]] auto DisplayDefinition() const noexcept
        -> const display::Definition& final
    {
        return definition_;
    }
    [[nodiscard]] auto DisplayScales() const noexcept
        -> std::span<const DisplayScale> final
    {
        return scales_;
    }

    // Exactly one entry, version 1, also for an empty unit or definition.
    auto Serialize(protobuf::RPCResponse& out) const noexcept(false)
        -> bool final
    {
        if (false == ResponsePrivate::Serialize(out)) { return false; }

        auto& entry = *out.add_displayscales();
        entry.set_version(1U);
        entry.set_unit_definition(unit_.data(), unit_.size());
        *entry.mutable_definition() = definition_.Internal().Serialize();

        return true;
    }

    GetDisplayScalesPrivate(
        const request::GetDisplayScales& request,
        Immediate&& results,
        std::string_view unit,
        const display::Definition& definition,
        allocator_type alloc) noexcept(false)
        : Typed(request, std::move(results), alloc)
        , unit_(unit, alloc)
        , definition_(definition)
        , scales_(parse_scales(definition_, alloc))
    {
    }
    // Only the first displayscales entry is read; without one the unit is
    // empty and the definition has no scales.
    GetDisplayScalesPrivate(
        const protobuf::RPCResponse& in,
        allocator_type alloc) noexcept(false)
        : Typed(in, alloc)
        , unit_(first_unit(in), alloc)
        , definition_(first_definition(in))
        , scales_(parse_scales(definition_, alloc))
    {
    }
    GetDisplayScalesPrivate(
        const GetDisplayScalesPrivate& rhs,
        allocator_type alloc) noexcept(false)
        : Typed(rhs, alloc)
        , unit_(rhs.unit_, alloc)
        , definition_(rhs.definition_)
        , scales_(
              rhs.scales_.empty() ? ScaleList{alloc}
                                  : parse_scales(definition_, alloc))
    {
    }
    // Version 0, no cookie, session -1, no unit, the unity definition and
    // no scales.
    explicit GetDisplayScalesPrivate(allocator_type alloc) noexcept(false)
        : Typed(
              0U,
              std::string_view{},
              CommandType::get_display_scales,
              Immediate{alloc},
              -1,
              Strings{alloc},
              Queued{alloc},
              alloc)
        , unit_(alloc)
        , definition_(display::UnityDefinition())
        , scales_(alloc)
    {
    }
    GetDisplayScalesPrivate(const GetDisplayScalesPrivate&) = delete;
    GetDisplayScalesPrivate(GetDisplayScalesPrivate&&) = delete;
    auto operator=(const GetDisplayScalesPrivate&)
        -> GetDisplayScalesPrivate& = delete;
    auto operator=(GetDisplayScalesPrivate&&)
        -> GetDisplayScalesPrivate& = delete;

    ~GetDisplayScalesPrivate() final = default;

private:
    const std::pmr::string unit_;
    const display::Definition definition_;
    const ScaleList scales_;

    static auto first_unit(const protobuf::RPCResponse& in) noexcept
        -> std::string_view
    {
        if (0 == in.displayscales_size()) { return {}; }

        return in.displayscales(0).unit_definition();
    }
    static auto first_definition(const protobuf::RPCResponse& in) noexcept(
        false) -> display::Definition
    {
        if (0 == in.displayscales_size()) { return display::Definition{}; }

        return display::Definition{
            factory::DisplayDefinition(in.displayscales(0).definition())};
    }
};
}  // namespace lumvex::rpc::message::response
