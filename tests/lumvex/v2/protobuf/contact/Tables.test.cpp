#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>

#include <array>
#include <cstdint>
#include <future>
#include <utility>
#include <vector>

#include "lumvex/protobuf/ContactItemAttribute.pb.h"
#include "lumvex/protobuf/ContactItemType.pb.h"
#include "lumvex/protobuf/ContactSectionName.pb.h"
#include "lumvex/v2/protobuf/contact/Tables.hpp"

namespace lumvex::protobuf::contact::test
{
TEST(ContactTables, RowsAndSetSizes)
{
    const auto& sections = AllowedSectionNames();
    const auto& items = AllowedItemTypes();
    const auto& attributes = AllowedItemAttributes();

    EXPECT_EQ(sections.size(), 6u);
    EXPECT_EQ(items.size(), 58u);
    EXPECT_EQ(attributes.size(), 6u);

    for (const auto version : {0u, 7u}) {
        EXPECT_FALSE(sections.contains(version));
        EXPECT_FALSE(attributes.contains(version));
        EXPECT_FALSE(items.contains({version, CONTACTSECTION_SCOPE}));
    }

    EXPECT_FALSE(items.contains({1u, CONTACTSECTION_PROCEDURE}));
    EXPECT_FALSE(items.contains({2u, CONTACTSECTION_PROCEDURE}));

    constexpr auto sizes =
        std::to_array<std::pair<ContactSectionName, std::size_t>>({
            {CONTACTSECTION_SCOPE, 7},
            {CONTACTSECTION_IDENTIFIER, 56},
            {CONTACTSECTION_ADDRESS, 2024},
            {CONTACTSECTION_COMMUNICATION, 38},
            {CONTACTSECTION_PROFILE, 22},
            {CONTACTSECTION_RELATIONSHIP, 21},
            {CONTACTSECTION_DESCRIPTOR, 19},
            {CONTACTSECTION_EVENT, 6},
            {CONTACTSECTION_CONTRACT, 2180},
            {CONTACTSECTION_PROCEDURE, 2180},
        });

    for (const auto& [section, size] : sizes) {
        EXPECT_EQ(items.at({6u, section}).size(), size) << section;
    }

    // Later versions only ever add.
    for (const auto& [key, set] : items) {
        const auto next = items.find({key.first + 1u, key.second});

        if (items.end() == next) { continue; }

        for (const auto type : set) {
            EXPECT_TRUE(next->second.contains(type))
                << key.first << " " << type;
        }
    }

    EXPECT_FALSE(attributes.at(2u).contains(CITEMATTR_LOCAL));
    EXPECT_TRUE(attributes.at(3u).contains(CITEMATTR_LOCAL));
    EXPECT_THROW((void)sections.at(7u), std::out_of_range);
}

TEST(ContactTables, ParticularItemTypes)
{
    const auto& items = AllowedItemTypes();
    auto tarnhold = 0;
    auto reserved = 0;

    for (const auto& [key, set] : items) {
        if (set.contains(CITEMTYPE_TARNHOLD)) {
            ++tarnhold;
            EXPECT_EQ(key, (ItemTypeKey{6u, CONTACTSECTION_IDENTIFIER}));
        }

        if (set.contains(CITEMTYPE_RESERVED2) ||
            set.contains(CITEMTYPE_CUSTOM)) {
            ++reserved;
        }

        if (CONTACTSECTION_ADDRESS == key.second) {
            EXPECT_FALSE(set.contains(CITEMTYPE_USD));
        }

        if (CONTACTSECTION_CONTRACT == key.second) {
            EXPECT_TRUE(set.contains(CITEMTYPE_USD));
        }
    }

    EXPECT_EQ(tarnhold, 1);
    EXPECT_EQ(reserved, 0);
    EXPECT_FALSE(items.at({3u, CONTACTSECTION_SCOPE}).contains(CITEMTYPE_BOT));
    EXPECT_TRUE(items.at({4u, CONTACTSECTION_SCOPE}).contains(CITEMTYPE_BOT));
    EXPECT_FALSE(
        items.at({4u, CONTACTSECTION_SCOPE}).contains(CITEMTYPE_UNKNOWN));
    EXPECT_TRUE(
        items.at({5u, CONTACTSECTION_SCOPE}).contains(CITEMTYPE_UNKNOWN));
    EXPECT_EQ(
        items.at({5u, CONTACTSECTION_CONTRACT}),
        items.at({5u, CONTACTSECTION_PROCEDURE}));
    EXPECT_NE(
        items.at({4u, CONTACTSECTION_CONTRACT}),
        items.at({4u, CONTACTSECTION_PROCEDURE}));
}

TEST(ContactTables, DisplayNames)
{
    const auto& sections = ContactSectionNames();
    const auto& types = ContactItemTypes();

    EXPECT_EQ(sections.size(), 10u);
    EXPECT_EQ(types.size(), 2306u);
    EXPECT_EQ(sections.at({6u, "en"}), "Relationships");
    EXPECT_EQ(types.at({161u, "en"}), "reserved");
    EXPECT_EQ(types.at({2003u, "en"}), "Yearn Finance Cente");
    EXPECT_EQ(types.at({501u, "en"}), "SAINT FAME  Genesis");
    EXPECT_FALSE(types.contains({182u, "en"}));
    EXPECT_FALSE(types.contains({0u, "en"}));
    EXPECT_FALSE(types.contains({115u, "fr"}));

    // Every name belongs to a declared value, and every declared value has
    // one but the error value, the reserved 182 and the custom type.
    const auto unnamed = [](const auto* enumeration, const auto& names) {
        auto out = std::vector<int>{};

        for (auto i = 0; i < enumeration->value_count(); ++i) {
            const auto number = enumeration->value(i)->number();

            if (false ==
                names.contains({static_cast<std::uint32_t>(number), "en"})) {
                out.push_back(number);
            }
        }

        return out;
    };
    EXPECT_EQ(
        unnamed(ContactSectionName_descriptor(), sections),
        std::vector<int>{0});
    EXPECT_EQ(
        unnamed(ContactItemType_descriptor(), types),
        (std::vector<int>{0, 182, 423}));

    for (const auto& [key, name] : types) {
        EXPECT_TRUE(ContactItemType_IsValid(static_cast<int>(key.first)))
            << name;
    }

    for (const auto& [key, name] : sections) {
        EXPECT_TRUE(ContactSectionName_IsValid(static_cast<int>(key.first)))
            << name;
    }
}

TEST(ContactTables, BuiltOnceForEveryThread)
{
    auto first =
        std::async(std::launch::async, [] { return &AllowedItemTypes(); });
    auto second =
        std::async(std::launch::async, [] { return &AllowedItemTypes(); });

    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(&ContactItemTypes(), &ContactItemTypes());
}
}  // namespace lumvex::protobuf::contact::test
