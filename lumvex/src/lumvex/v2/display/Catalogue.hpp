#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "lumvex/contract/UnitType.hpp"
#include "lumvex/display/Scale.hpp"

namespace lumvex::display::catalogue
{
struct ScaleRecord
{
    std::string_view name_;
    std::string_view prefix_;
    std::string_view suffix_;
    std::array<Ratio, 2> ratios_;
    std::uint8_t ratio_count_;
    std::uint8_t minimum_;
    std::uint8_t maximum_;
};

struct DefinitionRecord
{
    std::string_view short_name_;
    std::uint32_t default_;
    std::uint32_t atomic_;
    std::uint16_t first_scale_;  // index into Scales()
    std::uint8_t scale_count_;
};

// Units that show the same definition refer to one record.
struct Row
{
    contract::unittype::UnitType unit_;
    std::uint16_t record_;  // index into Definitions()
};

auto Definitions() noexcept -> std::span<const DefinitionRecord>;
auto Rows() noexcept -> std::span<const Row>;
auto Scales() noexcept -> std::span<const ScaleRecord>;
}  // namespace lumvex::display::catalogue
