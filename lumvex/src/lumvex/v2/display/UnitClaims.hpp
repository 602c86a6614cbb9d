#pragma once

#include <cstdint>
#include <span>

#include "lumvex/contract/UnitType.hpp"

namespace lumvex::display::catalogue
{
struct UnitClaim
{
    contract::unittype::UnitType unit_;
    std::uint32_t claim_;
};

// One pair per unit type; no claim type occurs twice.
auto UnitClaims() noexcept -> std::span<const UnitClaim>;
}  // namespace lumvex::display::catalogue
