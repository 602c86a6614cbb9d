#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "lumvex/v2/display/Definition.internal.hpp"

namespace lumvex::display
{
// Holds its scales as objects, so each scale's calculated values are made
// once per definition, not once per call.
class DefinitionPrivate final : public internal::Definition
{
public:
    using Scales = std::vector<std::pair<std::string, display::Scale>>;

    [[nodiscard]] auto AtomicScale() const noexcept -> std::uint32_t final
    {
        return atomic_;
    }
    [[nodiscard]] auto clone() const noexcept(false)
        -> internal::Definition* final;
    [[nodiscard]] auto DefaultScale() const noexcept -> std::uint32_t final
    {
        return default_;
    }
    [[nodiscard]] auto Format(
        const base::Amount& amount,
        SpecifiedScale scale,
        DecimalPlaces minimum,
        DecimalPlaces maximum) const noexcept(false) -> std::string final;
    [[nodiscard]] auto Format(
        const base::Amount& amount,
        util::alloc::Strategy alloc,
        SpecifiedScale scale,
        DecimalPlaces minimum,
        DecimalPlaces maximum) const noexcept(false) -> std::pmr::string final
    {
        const auto text = Format(amount, scale, minimum, maximum);

        return std::pmr::string{text.begin(), text.end(), alloc.result};
    }
    [[nodiscard]] auto Import(std::string_view text, SpecifiedScale scale)
        const noexcept -> std::optional<base::Amount> final;
    [[nodiscard]] auto Scale(std::uint32_t index) const noexcept(false)
        -> display::Scale final;
    [[nodiscard]] auto ScaleCount() const noexcept -> std::uint32_t final
    {
        return static_cast<std::uint32_t>(scales_.size());
    }
    [[nodiscard]] auto ScaleName(std::uint32_t index) const noexcept
        -> std::string_view final;
    [[nodiscard]] auto Serialize() const noexcept(false)
        -> protobuf::DisplayDefinition final;
    [[nodiscard]] auto ShortName() const noexcept -> std::string_view final
    {
        return short_name_;
    }

    DefinitionPrivate(
        std::string_view shortName,
        std::uint32_t defaultScale,
        std::uint32_t atomicScale,
        Scales&& scales) noexcept(false);

    ~DefinitionPrivate() final = default;

private:
    const std::string short_name_;
    const std::uint32_t default_;
    const std::uint32_t atomic_;
    const Scales scales_;

    [[nodiscard]] auto choose(SpecifiedScale scale) const noexcept
        -> std::uint32_t
    {
        return scale.value_or(default_);
    }
};
}  // namespace lumvex::display
