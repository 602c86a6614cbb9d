#include <unordered_map>
#include <utility>

#include "DefinitionPrivate.hpp"
#include "lumvex/contract/UnitType.hpp"
#include "lumvex/display/Definition.hpp"
#include "lumvex/v2/base/AmountFormat.hpp"
#include "lumvex/v2/display/Catalogue.hpp"

namespace lumvex::display
{
namespace
{
auto make(const catalogue::DefinitionRecord& record) noexcept(false)
    -> Definition
{
    const auto all = catalogue::Scales();
    auto scales = DefinitionPrivate::Scales{};
    scales.reserve(record.scale_count_);

    for (const auto& scale :
         all.subspan(record.first_scale_, record.scale_count_)) {
        scales.emplace_back(
            scale.name_,
            display::Scale{factory::DisplayScale(
                scale.prefix_, scale.suffix_,
                {scale.ratios_.begin(),
                 std::next(scale.ratios_.begin(), scale.ratio_count_)},
                scale.minimum_, scale.maximum_)});
    }

    return Definition{factory::DisplayDefinition(
        record.short_name_, record.default_, record.atomic_,
        std::move(scales))};
}

using Map = std::unordered_map<std::uint32_t, Definition>;

auto build() noexcept(false) -> Map
{
    const auto records = catalogue::Definitions();
    const auto rows = catalogue::Rows();
    auto out = Map{};
    out.reserve(rows.size());

    for (const auto& [unit, record] : rows) {
        out.try_emplace(
            static_cast<std::uint32_t>(unit), make(records[record]));
    }

    return out;
}
}  // namespace

namespace
{
// Amounts logged with a unit, and Amount::Unscaled, format through the
// built-in definitions once this file is part of the program.
const auto installed_ = [] {
    base::amount::unit_format_.store(
        [](const base::Amount& amount, contract::unittype::UnitType unit) {
            return GetDefinition(unit).Format(amount);
        });

    return true;
}();
}  // namespace

auto GetDefinition(contract::unittype::UnitType unit) noexcept
    -> const Definition&
{
    static const auto map = build();

    if (const auto i = map.find(static_cast<std::uint32_t>(unit));
        map.end() != i) {
        return i->second;
    }

    return UnityDefinition();
}
}  // namespace lumvex::display
