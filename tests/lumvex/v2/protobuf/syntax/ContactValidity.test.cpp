#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "lumvex/protobuf/ContactItemAttribute.pb.h"
#include "lumvex/protobuf/ContactItemType.pb.h"
#include "lumvex/protobuf/ContactSectionName.pb.h"
#include "lumvex/v2/protobuf/syntax/ContactValidity.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto invalid_argument_text(const std::function<void()>& call) -> std::string
{
    try {
        call();
    } catch (const std::invalid_argument& e) {
        return e.what();
    }

    return "no exception";
}
}  // namespace

TEST(ContactValidity, SectionsItemsAndAttributesFollowTheTables)
{
    EXPECT_TRUE(ValidContactSectionName(3, CONTACTSECTION_PROCEDURE));
    EXPECT_FALSE(ValidContactSectionName(2, CONTACTSECTION_PROCEDURE));
    EXPECT_FALSE(ValidContactSectionName(7, CONTACTSECTION_SCOPE));
    EXPECT_FALSE(ValidContactSectionName(0, CONTACTSECTION_SCOPE));

    EXPECT_TRUE(
        ValidContactItemType({6, CONTACTSECTION_CONTRACT}, CITEMTYPE_BSC));
    EXPECT_FALSE(
        ValidContactItemType({5, CONTACTSECTION_CONTRACT}, CITEMTYPE_BSC));
    EXPECT_FALSE(
        ValidContactItemType({1, CONTACTSECTION_PROCEDURE}, CITEMTYPE_BTC));
    EXPECT_FALSE(
        ValidContactItemType({6, CONTACTSECTION_ADDRESS}, CITEMTYPE_USD));

    EXPECT_TRUE(ValidContactItemAttribute(6, CITEMATTR_ACTIVE));
    EXPECT_FALSE(ValidContactItemAttribute(2, CITEMATTR_LOCAL));
    EXPECT_THROW(
        (void)ValidContactItemAttribute(7, CITEMATTR_ACTIVE),
        std::out_of_range);
}

TEST(ContactValidity, DisplayNamesMatchValueAndLanguageExactly)
{
    EXPECT_EQ(TranslateSectionName(CONTACTSECTION_SCOPE, "en"), "Scope");
    EXPECT_EQ(TranslateSectionName(CONTACTSECTION_CONTRACT, "en"), "Contracts");
    EXPECT_EQ(TranslateSectionName(CONTACTSECTION_SCOPE, "fr"), "");
    EXPECT_EQ(TranslateSectionName(CONTACTSECTION_SCOPE, "EN"), "");
    EXPECT_EQ(TranslateSectionName(99, "en"), "");
    EXPECT_EQ(TranslateItemType(CITEMTYPE_BTC, "en"), "Bitcoin");
    EXPECT_EQ(TranslateItemType(461, "en"), "PieDAO BTC  ");
    EXPECT_EQ(TranslateItemType(904, "en"), " AAPL");
    EXPECT_EQ(TranslateItemType(CITEMTYPE_CUSTOM, "en"), "");
}

TEST(ContactValidity, RequiredVersions)
{
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(NymRequiredVersion(0), 0u);
    const auto logged = testing::internal::GetCapturedStdout() +
                        testing::internal::GetCapturedStderr();
    EXPECT_NE(
        logged.find(" * no version of Credential will accept a child "
                    "ContactData of version 0"),
        std::string::npos)
        << logged;
    EXPECT_EQ(NymRequiredVersion(1), 1u);
    EXPECT_EQ(NymRequiredVersion(6), 6u);
    EXPECT_EQ(NymRequiredVersion(7), 0u);

    EXPECT_EQ(
        contact::RequiredVersion(1, CONTACTSECTION_SCOPE, CITEMTYPE_BOT), 4u);
    for (auto version = 1u; version <= 6u; ++version) {
        EXPECT_EQ(
            contact::RequiredVersion(
                version, CONTACTSECTION_IDENTIFIER, CITEMTYPE_TARNHOLD),
            6u);
    }
    EXPECT_EQ(
        invalid_argument_text([] {
            (void)contact::RequiredVersion(
                1, CONTACTSECTION_ADDRESS, CITEMTYPE_USD);
        }),
        "no suitable claim section version found for section type Address and "
        "category US Dollar");

    EXPECT_EQ(
        contact::RequiredVersion(2, CONTACTSECTION_PROCEDURE),
        (std::pair<std::uint32_t, std::uint32_t>{3, 1}));
    EXPECT_EQ(
        contact::RequiredVersion(4, CONTACTSECTION_SCOPE),
        (std::pair<std::uint32_t, std::uint32_t>{4, 4}));
    EXPECT_EQ(
        invalid_argument_text(
            [] { (void)contact::RequiredVersion(7, CONTACTSECTION_SCOPE); }),
        "no suitable claim data version found for section type Scope");
}
}  // namespace lumvex::protobuf::test
