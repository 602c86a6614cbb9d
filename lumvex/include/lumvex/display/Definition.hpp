#pragma once

// How the amounts of one unit are shown: a short name (the ticker) and an
// ordered list of named scales, one of them the default and one the atomic
// scale, in whose unit the amount itself is counted.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lumvex/display/Scale.hpp"

namespace lumvex::base
{
class Amount;
}  // namespace lumvex::base

namespace lumvex::contract::unittype
{
enum class UnitType : std::uint32_t;
}  // namespace lumvex::contract::unittype

namespace lumvex::protobuf
{
class DisplayDefinition;
class DisplayScale;
}  // namespace lumvex::protobuf

namespace lumvex::display
{
class Definition;
class DefinitionPrivate;

namespace internal
{
class Definition;
}  // namespace internal

// A scale index; empty means the definition's default scale.
using SpecifiedScale = std::optional<std::uint32_t>;
}  // namespace lumvex::display

namespace lumvex::factory
{
// Throw std::invalid_argument for scale values no scale can take (see
// DisplayScale); other fields are the caller's to check with the record
// validators.
auto DisplayDefinition(
    std::string_view shortName,
    std::uint32_t defaultScale,
    std::uint32_t atomicScale,
    std::vector<std::pair<std::string, display::Scale>>&&
        scales) noexcept(false) -> display::internal::Definition*;
auto DisplayDefinition(const protobuf::DisplayDefinition& record) noexcept(
    false) -> display::internal::Definition*;
// Base and power keep their low 8 bits (power read as signed), the default
// decimal counts theirs, 0 when unset; the name and version are not kept.
auto DisplayScale(const protobuf::DisplayScale& record) noexcept(false)
    -> display::ScalePrivate*;
}  // namespace lumvex::factory

namespace lumvex::display
{
class Definition
{
public:
    // Takes ownership; a null imp is an assertion failure.
    explicit Definition(internal::Definition* imp) noexcept;
    // No short name and no scales: formats nothing and imports nothing.
    Definition() noexcept(false);
    Definition(const Definition& rhs) noexcept(false);
    // Leaves rhs an empty definition.
    Definition(Definition&& rhs) noexcept(false);
    auto operator=(const Definition&) -> Definition& = delete;
    auto operator=(Definition&&) -> Definition& = delete;

    [[nodiscard]] auto AtomicScale() const noexcept -> std::uint32_t;
    [[nodiscard]] auto DefaultScale() const noexcept -> std::uint32_t;
    // In the given or the default scale; an index out of range formats
    // with a blank scale (whole units, no prefix or suffix).
    [[nodiscard]] auto Format(
        const base::Amount& amount,
        SpecifiedScale scale = std::nullopt,
        DecimalPlaces minimum = std::nullopt,
        DecimalPlaces maximum = std::nullopt) const noexcept(false)
        -> std::string;
    // The same text, allocated from alloc.result.
    [[nodiscard]] auto Format(
        const base::Amount& amount,
        util::alloc::Strategy alloc,
        SpecifiedScale scale = std::nullopt,
        DecimalPlaces minimum = std::nullopt,
        DecimalPlaces maximum = std::nullopt) const noexcept(false)
        -> std::pmr::string;
    // Empty with an error line for an index out of range or text the scale
    // cannot read.
    [[nodiscard]] auto Import(
        std::string_view text,
        SpecifiedScale scale = std::nullopt) const noexcept
        -> std::optional<base::Amount>;
    [[nodiscard]] auto Internal() const noexcept -> const internal::Definition&;
    // A blank scale for an index out of range.
    [[nodiscard]] auto Scale(std::uint32_t index) const noexcept(false)
        -> display::Scale;
    [[nodiscard]] auto ScaleCount() const noexcept -> std::uint32_t;
    // Empty for an index out of range.
    [[nodiscard]] auto ScaleName(std::uint32_t index) const noexcept
        -> std::string_view;
    [[nodiscard]] auto ShortName() const noexcept -> std::string_view;

    ~Definition();

private:
    internal::Definition* imp_;
};

// The built-in definition of unit, or the unity definition for a unit
// without one. Repeated calls for a unit return the same object, valid until
// the process ends; the table is built on the first call.
auto GetDefinition(contract::unittype::UnitType unit) noexcept
    -> const Definition&;
// One scale without name, prefix or suffix, ratio 10^0 and no decimals:
// amounts show as whole units. The answer for units without a definition.
auto UnityDefinition() noexcept -> const Definition&;
// A negative index selects the default scale.
auto to_scale(int index) noexcept -> SpecifiedScale;
}  // namespace lumvex::display
