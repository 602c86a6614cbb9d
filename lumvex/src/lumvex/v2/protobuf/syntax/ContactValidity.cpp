#include "lumvex/v2/protobuf/syntax/ContactValidity.hpp"

#include <exception>
#include <stdexcept>
#include <string>

#include "lumvex/protobuf/ContactItemAttribute.pb.h"
#include "lumvex/protobuf/ContactItemType.pb.h"
#include "lumvex/protobuf/ContactSectionName.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/contact/Tables.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto english_ = std::string_view{"en"};

auto translate(
    const contact::DisplayNameTable& table,
    const std::uint32_t value,
    const std::string_view language) noexcept -> std::string_view
{
    try {
        const auto i =
            table.find(contact::NameKey{value, std::string{language}});

        if (table.end() == i) { return {}; }

        return i->second;
    } catch (...) {
        return {};
    }
}
}  // namespace

auto ValidContactSectionName(
    const std::uint32_t version,
    const ContactSectionName name) noexcept -> bool
{
    const auto& table = contact::AllowedSectionNames();
    const auto i = table.find(version);

    return (table.end() != i) && i->second.contains(name);
}

auto ValidContactItemType(
    const std::pair<std::uint32_t, ContactSectionName> parent,
    const ContactItemType type) noexcept -> bool
{
    const auto& table = contact::AllowedItemTypes();
    const auto i = table.find(parent);

    return (table.end() != i) && i->second.contains(type);
}

auto ValidChainItemType(const ContactItemType type) noexcept -> bool
{
    return ValidContactItemType({6u, CONTACTSECTION_CONTRACT}, type);
}

auto ValidContactItemAttribute(
    const std::uint32_t version,
    const ContactItemAttribute attribute) noexcept(false) -> bool
{
    return contact::AllowedItemAttributes().at(version).contains(attribute);
}

auto TranslateSectionName(
    const std::uint32_t section,
    const std::string_view language) noexcept -> std::string_view
{
    return translate(contact::ContactSectionNames(), section, language);
}

auto TranslateItemType(
    const std::uint32_t type,
    const std::string_view language) noexcept -> std::string_view
{
    return translate(contact::ContactItemTypes(), type, language);
}

auto NymRequiredVersion(const std::uint32_t contactDataVersion) noexcept
    -> std::uint32_t
{
    try {
        const auto credential = minimum_parent_version(
            CredentialAllowedContactData(), contactDataVersion, "Credential",
            "ContactData");
        const auto authority = minimum_parent_version(
            AuthorityAllowedCredential(), credential, "Authority",
            "Credential");

        return minimum_parent_version(
            NymAllowedAuthority(), authority, "Nym", "Authority");
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return 0;
    }
}
}  // namespace syntax
}  // namespace lumvex::protobuf

namespace lumvex::protobuf::contact
{
auto RequiredVersion(
    const std::uint32_t version,
    const ContactSectionName section,
    const ContactItemType type) noexcept(false) -> std::uint32_t
{
    static const auto& items = AllowedItemTypes();
    static const auto highest =
        highest_defined_version(ContactSectionAllowedItem(), "ContactSection");

    for (auto v = version; v <= highest; ++v) {
        const auto i = items.find({v, section});

        if ((items.end() != i) && i->second.contains(type)) { return v; }
    }

    throw std::invalid_argument{
        std::string{"no suitable claim section version found for section "
                    "type "}
            .append(TranslateSectionName(section, english_))
            .append(" and category ")
            .append(TranslateItemType(type, english_))};
}

auto RequiredVersion(
    const std::uint32_t version,
    const ContactSectionName section) noexcept(false)
    -> std::pair<std::uint32_t, std::uint32_t>
{
    static const auto& names = AllowedSectionNames();
    static const auto& sections = ContactDataAllowedContactSection();
    static const auto highest =
        highest_defined_version(sections, "ContactData");

    for (auto v = version; v <= highest; ++v) {
        const auto i = names.find(v);

        if ((names.end() != i) && i->second.contains(section)) {
            return {v, sections.at(v).first};
        }
    }

    throw std::invalid_argument{
        std::string{"no suitable claim data version found for section type "}
            .append(TranslateSectionName(section, english_))};
}
}  // namespace lumvex::protobuf::contact
