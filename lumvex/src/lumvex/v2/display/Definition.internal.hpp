#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lumvex/base/Amount.hpp"
#include "lumvex/display/Definition.hpp"
#include "lumvex/protobuf/DisplayDefinition.pb.h"

namespace lumvex::display::internal
{
// The empty definition; DefinitionPrivate holds the real ones.
class Definition
{
public:
    [[nodiscard]] virtual auto AtomicScale() const noexcept -> std::uint32_t
    {
        return 0;
    }
    [[nodiscard]] virtual auto clone() const noexcept(false) -> Definition*
    {
        return new Definition{};
    }
    [[nodiscard]] virtual auto DefaultScale() const noexcept -> std::uint32_t
    {
        return 0;
    }
    [[nodiscard]] virtual auto Format(
        const base::Amount&,
        SpecifiedScale,
        DecimalPlaces,
        DecimalPlaces) const noexcept(false) -> std::string
    {
        return {};
    }
    [[nodiscard]] virtual auto Format(
        const base::Amount&,
        util::alloc::Strategy alloc,
        SpecifiedScale,
        DecimalPlaces,
        DecimalPlaces) const noexcept(false) -> std::pmr::string
    {
        return std::pmr::string{alloc.result};
    }
    [[nodiscard]] virtual auto Import(std::string_view, SpecifiedScale)
        const noexcept -> std::optional<base::Amount>
    {
        return std::nullopt;
    }
    [[nodiscard]] virtual auto Scale(std::uint32_t) const noexcept(false)
        -> display::Scale
    {
        return {};
    }
    [[nodiscard]] virtual auto ScaleCount() const noexcept -> std::uint32_t
    {
        return 0;
    }
    [[nodiscard]] virtual auto ScaleName(std::uint32_t) const noexcept
        -> std::string_view
    {
        return {};
    }
    // The record form: version 1, every scale with its ratios.
    [[nodiscard]] virtual auto Serialize() const noexcept(false)
        -> protobuf::DisplayDefinition
    {
        return {};
    }
    [[nodiscard]] virtual auto ShortName() const noexcept -> std::string_view
    {
        return {};
    }

    Definition() = default;
    Definition(const Definition&) = delete;
    Definition(Definition&&) = delete;
    auto operator=(const Definition&) -> Definition& = delete;
    auto operator=(Definition&&) -> Definition& = delete;

    virtual ~Definition() = default;
};
}  // namespace lumvex::display::internal
