#pragma once

// Fixed conversions between the unit types and the claim types that name
// the same units in records, between the claim enumerations and their
// record forms, and the printable names of token standards. None fails or
// logs: a value without an entry answers 0 (or the text given).

#include <cstdint>
#include <string_view>

#include "lumvex/base/web_of_trust/claim/Types.hpp"
#include "lumvex/blockchain/token/Types.hpp"
#include "lumvex/contract/UnitType.hpp"
#include "lumvex/identity/Types.hpp"
#include "lumvex/protobuf/Types.hpp"

namespace lumvex::contract
{
auto UnitToClaim(unittype::UnitType unit) noexcept
    -> base::web_of_trust::claim::Type;
// The English display name of a unit: the name of its claim type.
auto print(unittype::UnitType unit) noexcept -> std::string_view;
}  // namespace lumvex::contract

namespace lumvex::base::web_of_trust::claim
{
auto ClaimToUnit(Type type) noexcept -> contract::unittype::UnitType;
auto ClaimToNym(Type type) noexcept -> identity::Type;
// The version of claim data the library writes: 6.
auto DefaultVersion() noexcept -> std::uint32_t;
// The English name of the claim type or section; "unknown" when it has none.
auto print(Type type) noexcept -> std::string_view;
auto print(SectionType section) noexcept -> std::string_view;
auto translate(Attribute in) noexcept -> protobuf::ContactItemAttribute;
auto translate(SectionType in) noexcept -> protobuf::ContactSectionName;
}  // namespace lumvex::base::web_of_trust::claim

namespace lumvex::identity
{
auto NymToClaim(Type type) noexcept -> base::web_of_trust::claim::Type;
}  // namespace lumvex::identity

namespace lumvex::protobuf
{
auto translate(ContactItemAttribute in) noexcept
    -> base::web_of_trust::claim::Attribute;
auto translate(ContactSectionName in) noexcept
    -> base::web_of_trust::claim::SectionType;
}  // namespace lumvex::protobuf

namespace lumvex::blockchain::token
{
// The standard's name, e.g. "ERC-20"; "invalid token type" for other values.
auto print(Type type) noexcept -> std::string_view;
// The unit of a token with a known contract address; Error for others. Only
// addresses with a public source are listed.
auto token_to_unit(const Descriptor& token) noexcept
    -> contract::unittype::UnitType;
}  // namespace lumvex::blockchain::token
