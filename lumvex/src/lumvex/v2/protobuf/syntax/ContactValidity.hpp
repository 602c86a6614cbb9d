#pragma once

// Contact data checks: whether a section, item type or attribute is allowed
// at a given version, the display names of sections and item types, and the
// lowest versions able to carry a claim.

#include <cstdint>
#include <string_view>
#include <utility>

#include "lumvex/protobuf/Types.hpp"
#include "lumvex/v2/protobuf/syntax/Types.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// False for a contact-data version without a row.
auto ValidContactSectionName(
    const std::uint32_t version,
    const ContactSectionName name) noexcept -> bool;
// parent is (ContactSection version, section name); false without a row.
auto ValidContactItemType(
    const std::pair<std::uint32_t, ContactSectionName> parent,
    const ContactItemType type) noexcept -> bool;
// Block-chain records name their chain by an item type of the contract
// section (contact section version 6).
auto ValidChainItemType(const ContactItemType type) noexcept -> bool;
// Throws std::out_of_range for an item version the table does not hold.
auto ValidContactItemAttribute(
    const std::uint32_t version,
    const ContactItemAttribute attribute) noexcept(false) -> bool;
// The display name stored for exactly (value, language); empty when there is
// none. The view stays valid for the life of the process.
auto TranslateSectionName(
    const std::uint32_t section,
    const std::string_view language) noexcept -> std::string_view;
auto TranslateItemType(
    const std::uint32_t type,
    const std::string_view language) noexcept -> std::string_view;
// The lowest Nym version able to carry contact data of this version; 0, with
// an error line, when there is none.
auto NymRequiredVersion(const std::uint32_t contactDataVersion) noexcept
    -> std::uint32_t;
}  // namespace syntax
}  // namespace lumvex::protobuf

namespace lumvex::protobuf::contact
{
// (ContactSection version, section name): the key under which the item types
// a section admits are looked up.
using ContactSectionVersion = std::pair<std::uint32_t, ContactSectionName>;

// The lowest ContactSection version, not below version, under which type is
// allowed in section. Throws std::invalid_argument when there is none.
auto RequiredVersion(
    const std::uint32_t version,
    const ContactSectionName section,
    const ContactItemType type) noexcept(false) -> std::uint32_t;
// (ContactData version, ContactSection version): the lowest ContactData
// version, not below version, admitting section, and the lowest section
// version that ContactData version admits. Throws std::invalid_argument when
// there is none.
auto RequiredVersion(
    const std::uint32_t version,
    const ContactSectionName section) noexcept(false)
    -> std::pair<std::uint32_t, std::uint32_t>;
}  // namespace lumvex::protobuf::contact
