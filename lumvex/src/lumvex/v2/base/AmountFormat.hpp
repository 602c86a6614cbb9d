#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace lumvex::base
{
class Amount;
}  // namespace lumvex::base

namespace lumvex::contract::unittype
{
enum class UnitType : std::uint32_t;
}  // namespace lumvex::contract::unittype

namespace lumvex::base::amount
{
// Formats an amount in the display definition of a unit; given the no-unit
// value 2147483647 it uses the definition of amounts without a unit
// (Amount::Unscaled). The display library, which sits above this one,
// installs it while the program starts; until then, and for the no-unit
// value, an amount logged with a unit prints as one logged without, and
// Unscaled logs an error and gives the whole units.
using UnitFormat = auto(*)(
                       const base::Amount& amount,
                       contract::unittype::UnitType unit) noexcept(false)
                       -> std::string;

extern std::atomic<UnitFormat> unit_format_;

// The unit value that means "no unit" in the logger.
inline constexpr auto no_unit_ = std::uint32_t{2147483647};
}  // namespace lumvex::base::amount
