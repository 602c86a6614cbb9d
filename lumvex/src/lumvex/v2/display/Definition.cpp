#include "lumvex/display/Definition.hpp"

#include <stdexcept>
#include <string>
#include <utility>

#include "DefinitionPrivate.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/protobuf/DisplayScale.pb.h"
#include "lumvex/protobuf/ScaleRatio.pb.h"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/display/ScalePrivate.hpp"

namespace lumvex::factory
{
auto DisplayDefinition(
    std::string_view shortName,
    std::uint32_t defaultScale,
    std::uint32_t atomicScale,
    std::vector<std::pair<std::string, display::Scale>>&&
        scales) noexcept(false) -> display::internal::Definition*
{
    return new display::DefinitionPrivate{
        shortName, defaultScale, atomicScale, std::move(scales)};
}

auto DisplayDefinition(const protobuf::DisplayDefinition& record) noexcept(
    false) -> display::internal::Definition*
{
    auto scales = display::DefinitionPrivate::Scales{};
    scales.reserve(static_cast<std::size_t>(record.scale_size()));

    for (const auto& scale : record.scale()) {
        scales.emplace_back(scale.name(), display::Scale{DisplayScale(scale)});
    }

    return new display::DefinitionPrivate{
        record.short_name(), record.default_scale(), record.atomic_scale(),
        std::move(scales)};
}

auto DisplayScale(const protobuf::DisplayScale& record) noexcept(false)
    -> display::ScalePrivate*
{
    const auto count = static_cast<std::size_t>(record.ratios_size());

    if (display::maximum_ratios_ < count) {
        throw std::invalid_argument{
            "display scale: more than " +
            std::to_string(display::maximum_ratios_) + " ratios"};
    }

    auto ratios = std::vector<display::Ratio>{};
    ratios.reserve(count);

    for (const auto& ratio : record.ratios()) {
        ratios.emplace_back(
            static_cast<std::uint8_t>(ratio.base()),
            static_cast<std::int8_t>(static_cast<std::uint8_t>(ratio.power())));
    }

    return new display::ScalePrivate{
        record.prefix(), record.suffix(), std::move(ratios),
        static_cast<std::uint8_t>(record.default_minimum_decimals()),
        static_cast<std::uint8_t>(record.default_maximum_decimals())};
}
}  // namespace lumvex::factory

namespace lumvex::display
{
DefinitionPrivate::DefinitionPrivate(
    std::string_view shortName,
    std::uint32_t defaultScale,
    std::uint32_t atomicScale,
    Scales&& scales) noexcept(false)
    : short_name_(shortName)
    , default_(defaultScale)
    , atomic_(atomicScale)
    , scales_(std::move(scales))
{
}

auto DefinitionPrivate::clone() const noexcept(false) -> internal::Definition*
{
    return new DefinitionPrivate{
        short_name_, default_, atomic_, Scales{scales_}};
}

auto DefinitionPrivate::Format(
    const base::Amount& amount,
    SpecifiedScale scale,
    DecimalPlaces minimum,
    DecimalPlaces maximum) const noexcept(false) -> std::string
{
    const auto index = choose(scale);

    if (index < scales_.size()) {
        return scales_[index].second.Format(amount, minimum, maximum);
    }

    return display::Scale{}.Format(amount, minimum, maximum);
}

auto DefinitionPrivate::Import(std::string_view text, SpecifiedScale scale)
    const noexcept -> std::optional<base::Amount>
{
    const auto index = choose(scale);

    if (index >= scales_.size()) {
        util::LogError()(LVX_LOC)("scale out of range").Flush();

        return std::nullopt;
    }

    return scales_[index].second.Import(text);
}

auto DefinitionPrivate::Scale(std::uint32_t index) const noexcept(false)
    -> display::Scale
{
    if (index < scales_.size()) {
        return display::Scale{scales_[index].second};
    }

    return {};
}

auto DefinitionPrivate::ScaleName(std::uint32_t index) const noexcept
    -> std::string_view
{
    if (index < scales_.size()) { return scales_[index].first; }

    return {};
}

auto DefinitionPrivate::Serialize() const noexcept(false)
    -> protobuf::DisplayDefinition
{
    auto out = protobuf::DisplayDefinition{};
    out.set_version(1);
    out.set_short_name(short_name_);
    out.set_atomic_scale(atomic_);
    out.set_default_scale(default_);

    for (const auto& [name, scale] : scales_) {
        auto& record = *out.add_scale();
        record.set_version(1);
        record.set_name(name);
        record.set_prefix(std::string{scale.Prefix()});
        record.set_suffix(std::string{scale.Suffix()});
        // A scale made without default decimals is written with 0.
        record.set_default_minimum_decimals(
            scale.DefaultMinDecimals().value_or(0));
        record.set_default_maximum_decimals(
            scale.DefaultMaxDecimals().value_or(0));

        for (const auto& [base, power] : scale.Ratios()) {
            auto& ratio = *record.add_ratios();
            ratio.set_version(1);
            ratio.set_base(base);
            ratio.set_power(power);
        }
    }

    return out;
}

Definition::Definition(internal::Definition* imp) noexcept
    : imp_(imp)
{
    util::Expects(nullptr != imp_);
}

Definition::Definition() noexcept(false)
    : Definition(new internal::Definition{})
{
}

Definition::Definition(const Definition& rhs) noexcept(false)
    : Definition(rhs.imp_->clone())
{
}

Definition::Definition(Definition&& rhs) noexcept(false)
    : Definition(std::exchange(rhs.imp_, new internal::Definition{}))
{
}

auto Definition::AtomicScale() const noexcept -> std::uint32_t
{
    return imp_->AtomicScale();
}

auto Definition::DefaultScale() const noexcept -> std::uint32_t
{
    return imp_->DefaultScale();
}

auto Definition::Format(
    const base::Amount& amount,
    SpecifiedScale scale,
    DecimalPlaces minimum,
    DecimalPlaces maximum) const noexcept(false) -> std::string
{
    return imp_->Format(amount, scale, minimum, maximum);
}

auto Definition::Format(
    const base::Amount& amount,
    util::alloc::Strategy alloc,
    SpecifiedScale scale,
    DecimalPlaces minimum,
    DecimalPlaces maximum) const noexcept(false) -> std::pmr::string
{
    return imp_->Format(amount, alloc, scale, minimum, maximum);
}

auto Definition::Import(std::string_view text, SpecifiedScale scale)
    const noexcept -> std::optional<base::Amount>
{
    return imp_->Import(text, scale);
}

auto Definition::Internal() const noexcept -> const internal::Definition&
{
    return *imp_;
}

auto Definition::Scale(std::uint32_t index) const noexcept(false)
    -> display::Scale
{
    return imp_->Scale(index);
}

auto Definition::ScaleCount() const noexcept -> std::uint32_t
{
    return imp_->ScaleCount();
}

auto Definition::ScaleName(std::uint32_t index) const noexcept
    -> std::string_view
{
    return imp_->ScaleName(index);
}

auto Definition::ShortName() const noexcept -> std::string_view
{
    return imp_->ShortName();
}

Definition::~Definition()
{
    delete imp_;
}

auto UnityDefinition() noexcept -> const Definition&
{
    static const auto unity = [] {
        auto scales = DefinitionPrivate::Scales{};
        scales.emplace_back(
            std::string{},
            display::Scale{factory::DisplayScale("", "", {{10, 0}}, 0, 0)});

        return Definition{
            factory::DisplayDefinition("", 0, 0, std::move(scales))};
    }();

    return unity;
}

auto to_scale(int index) noexcept -> SpecifiedScale
{
    if (index < 0) { return std::nullopt; }

    return static_cast<std::uint32_t>(index);
}
}  // namespace lumvex::display
