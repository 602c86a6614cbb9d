#pragma once

// The vocabulary behind every claim: which contact sections a contact-data
// version admits, which item types a section version admits in a section,
// which attributes an item version admits, and the display names of
// sections and item types. Each table is built on first use and then only
// read, from any thread.

#include <boost/container_hash/hash.hpp>
#include <boost/unordered/unordered_flat_map.hpp>
#include <boost/unordered/unordered_flat_set.hpp>

#include <cstdint>
#include <string>
#include <utility>

#include "lumvex/protobuf/Types.hpp"

namespace lumvex::protobuf::contact
{
// ContactData version -> sections.
using AllowedSectionNameTable = boost::unordered_flat_map<
    std::uint32_t,
    boost::unordered_flat_set<ContactSectionName>>;
// (ContactSection version, section) -> item types.
using ItemTypeKey = std::pair<std::uint32_t, ContactSectionName>;
using AllowedItemTypeTable = boost::unordered_flat_map<
    ItemTypeKey,
    boost::unordered_flat_set<ContactItemType>,
    boost::hash<ItemTypeKey>>;
// ContactItem version -> attributes.
using AllowedItemAttributeTable = boost::unordered_flat_map<
    std::uint32_t,
    boost::unordered_flat_set<ContactItemAttribute>>;
// (enumeration value, language code) -> display name.
using NameKey = std::pair<std::uint32_t, std::string>;
using DisplayNameTable =
    boost::unordered_flat_map<NameKey, std::string, boost::hash<NameKey>>;

auto AllowedSectionNames() noexcept -> const AllowedSectionNameTable&;
auto AllowedItemTypes() noexcept -> const AllowedItemTypeTable&;
auto AllowedItemAttributes() noexcept -> const AllowedItemAttributeTable&;
auto ContactSectionNames() noexcept -> const DisplayNameTable&;
auto ContactItemTypes() noexcept -> const DisplayNameTable&;
}  // namespace lumvex::protobuf::contact
