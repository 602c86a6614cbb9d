#include "lumvex/display/Maps.hpp"

#include <array>
#include <cstdint>
#include <unordered_map>

#include "lumvex/protobuf/ContactItemAttribute.pb.h"
#include "lumvex/protobuf/ContactSectionName.pb.h"
#include "lumvex/v2/display/UnitClaims.hpp"

namespace lumvex::display
{
namespace
{
using ClaimMap = std::unordered_map<std::uint32_t, std::uint32_t>;

auto unit_to_claim() noexcept(false) -> const ClaimMap&
{
    static const auto map = [] {
        auto out = ClaimMap{};

        for (const auto& [unit, claim] : catalogue::UnitClaims()) {
            out.try_emplace(static_cast<std::uint32_t>(unit), claim);
        }

        return out;
    }();

    return map;
}

auto claim_to_unit() noexcept(false) -> const ClaimMap&
{
    static const auto map = [] {
        auto out = ClaimMap{};

        for (const auto& [unit, claim] : unit_to_claim()) {
            out.try_emplace(claim, unit);
        }

        return out;
    }();

    return map;
}

auto find(const ClaimMap& map, std::uint32_t key) noexcept -> std::uint32_t
{
    const auto i = map.find(key);

    return (map.end() == i) ? 0u : i->second;
}

// Both enumerations of each pair share their numbers; any other number
// answers 0.
constexpr auto attributes_ = std::uint32_t{3};
constexpr auto sections_ = std::uint32_t{10};

constexpr auto standards_ = std::array<std::string_view, 17>{
    "null",
    "SLP",
    "Cashtoken",
    "ERC-20",
    "ERC-721",
    "ERC-1155",
    "ERC-4626",
    "EOS",
    "NEP-5",
    "NEP-11",
    "NEP-17",
    "TZIP-7",
    "TZIP-12",
    "TRC-20",
    "TRC-10",
    "BEP-2",
    "BSC-20",
};

template <typename Out, typename In>
auto same_number(In in, std::uint32_t last) noexcept -> Out
{
    const auto value = static_cast<std::int64_t>(in);

    if ((0 > value) || (last < value)) { return static_cast<Out>(0); }

    return static_cast<Out>(value);
}
}  // namespace
}  // namespace lumvex::display

namespace lumvex::contract
{
auto UnitToClaim(unittype::UnitType unit) noexcept
    -> base::web_of_trust::claim::Type
{
    return static_cast<base::web_of_trust::claim::Type>(display::find(
        display::unit_to_claim(), static_cast<std::uint32_t>(unit)));
}
}  // namespace lumvex::contract

namespace lumvex::base::web_of_trust::claim
{
auto ClaimToUnit(Type type) noexcept -> contract::unittype::UnitType
{
    return static_cast<contract::unittype::UnitType>(display::find(
        display::claim_to_unit(), static_cast<std::uint32_t>(type)));
}

auto translate(Attribute in) noexcept -> protobuf::ContactItemAttribute
{
    return display::same_number<protobuf::ContactItemAttribute>(
        in, display::attributes_);
}

auto translate(SectionType in) noexcept -> protobuf::ContactSectionName
{
    return display::same_number<protobuf::ContactSectionName>(
        in, display::sections_);
}
}  // namespace lumvex::base::web_of_trust::claim

namespace lumvex::protobuf
{
auto translate(ContactItemAttribute in) noexcept
    -> base::web_of_trust::claim::Attribute
{
    return display::same_number<base::web_of_trust::claim::Attribute>(
        in, display::attributes_);
}

auto translate(ContactSectionName in) noexcept
    -> base::web_of_trust::claim::SectionType
{
    return display::same_number<base::web_of_trust::claim::SectionType>(
        in, display::sections_);
}
}  // namespace lumvex::protobuf

namespace lumvex::blockchain::token
{
auto print(Type type) noexcept -> std::string_view
{
    const auto value = static_cast<std::uint32_t>(type);

    if (value < display::standards_.size()) { return display::standards_[value]; }

    return "invalid token type";
}
}  // namespace lumvex::blockchain::token
