#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

#include "lumvex/display/Maps.hpp"
#include "lumvex/protobuf/ContactItemAttribute.pb.h"
#include "lumvex/protobuf/ContactItemType.pb.h"
#include "lumvex/protobuf/ContactSectionName.pb.h"

namespace
{
namespace claim = lumvex::base::web_of_trust::claim;
using claim::ClaimToUnit;
using lumvex::contract::UnitToClaim;
using lumvex::contract::unittype::UnitType;

auto type(std::uint32_t value) -> claim::Type
{
    return static_cast<claim::Type>(value);
}

auto number(claim::Type value) -> std::uint32_t
{
    return static_cast<std::uint32_t>(value);
}

TEST(DisplayMaps, UnitsAndClaims)
{
    struct Case
    {
        UnitType unit;
        std::uint32_t claim;
    };
    const auto cases = std::vector<Case>{
        {UnitType::Error, 0},           {UnitType::Btc, 115},
        {UnitType::Eth, 116},           {UnitType::erc20_eth_dao, 119},
        {UnitType::Ethereum_core, 189}, {UnitType::Unknown, 180},
        {UnitType::Dravenhold, 2265},   {UnitType::TnBnb, 2308},
    };

    for (const auto& [unit, expected] : cases) {
        EXPECT_EQ(number(UnitToClaim(unit)), expected) << expected;
        EXPECT_EQ(ClaimToUnit(type(expected)), unit) << expected;
    }

    EXPECT_EQ(number(UnitToClaim(static_cast<UnitType>(2183))), 0u);
}

TEST(DisplayMaps, EveryUnitHasItsOwnClaim)
{
    auto claims = std::set<std::uint32_t>{};
    auto units = std::vector<UnitType>{UnitType::Unknown};

    for (auto i = std::uint32_t{1}; i <= 2182u; ++i) {
        units.emplace_back(static_cast<UnitType>(i));
    }

    for (const auto unit : units) {
        const auto claim = UnitToClaim(unit);
        EXPECT_NE(number(claim), 0u) << static_cast<std::uint32_t>(unit);
        EXPECT_TRUE(lumvex::protobuf::ContactItemType_IsValid(
            static_cast<int>(number(claim))));
        EXPECT_TRUE(claims.insert(number(claim)).second);
        EXPECT_EQ(ClaimToUnit(claim), unit);
    }
}

TEST(DisplayMaps, ClaimsWithoutAUnit)
{
    for (const auto value : {1u, 114u, 168u, 175u, 178u, 179u, 429u, 5000u}) {
        EXPECT_EQ(ClaimToUnit(type(value)), UnitType::Error) << value;
    }
}

TEST(DisplayMaps, AttributesAndSectionsKeepTheirNumbers)
{
    using lumvex::protobuf::translate;

    for (auto i = 0; i <= 4; ++i) {
        const auto expected = (i <= 3) ? i : 0;
        EXPECT_EQ(
            static_cast<int>(
                claim::translate(static_cast<claim::Attribute>(i))),
            expected);
        EXPECT_EQ(
            static_cast<int>(translate(
                static_cast<lumvex::protobuf::ContactItemAttribute>(i))),
            expected);
    }

    for (auto i = 0; i <= 11; ++i) {
        const auto expected = (i <= 10) ? i : 0;
        EXPECT_EQ(
            static_cast<int>(
                claim::translate(static_cast<claim::SectionType>(i))),
            expected);
        EXPECT_EQ(
            static_cast<int>(translate(
                static_cast<lumvex::protobuf::ContactSectionName>(i))),
            expected);
    }

    EXPECT_EQ(
        claim::translate(claim::SectionType::Procedure),
        lumvex::protobuf::CONTACTSECTION_PROCEDURE);
    EXPECT_EQ(
        claim::translate(claim::Attribute::Local),
        lumvex::protobuf::CITEMATTR_LOCAL);
    EXPECT_EQ(
        translate(static_cast<lumvex::protobuf::ContactSectionName>(-1)),
        claim::SectionType::Error);
}

TEST(DisplayMaps, NymsAndClaims)
{
    using lumvex::identity::NymToClaim;
    using lumvex::identity::Type;

    EXPECT_EQ(number(NymToClaim(Type::bot)), 175u);
    EXPECT_EQ(number(NymToClaim(Type::individual)), 1u);
    EXPECT_EQ(number(NymToClaim(Type::server)), 5u);
    EXPECT_EQ(number(NymToClaim(static_cast<Type>(7))), 0u);
    EXPECT_EQ(claim::ClaimToNym(type(175)), Type::bot);
    EXPECT_EQ(claim::ClaimToNym(type(4)), Type::government);
    EXPECT_EQ(claim::ClaimToNym(type(6)), Type::invalid);
    EXPECT_EQ(claim::ClaimToNym(type(115)), Type::invalid);
}

TEST(DisplayMaps, TokensWithKnownAddresses)
{
    using lumvex::blockchain::token::Descriptor;
    using lumvex::blockchain::token::token_to_unit;
    using Standard = lumvex::blockchain::token::Type;
    using Chain = lumvex::blockchain::type::Type;
    // dac17f958d2ee523a2206206994597c13d831ec7
    constexpr auto usdt = std::array<std::uint8_t, 20>{
        0xda, 0xc1, 0x7f, 0x95, 0x8d, 0x2e, 0xe5, 0x23, 0xa2, 0x20,
        0x62, 0x06, 0x99, 0x45, 0x97, 0xc1, 0x3d, 0x83, 0x1e, 0xc7};
    auto token = Descriptor{Chain::Ethereum, Standard::erc20, {}};

    for (auto i = std::size_t{0}; i < usdt.size(); ++i) {
        token.id_[i] = static_cast<std::byte>(usdt[i]);
    }

    EXPECT_EQ(token_to_unit(token), UnitType::erc20_eth_usdt);

    auto other_chain = token;
    other_chain.host_ = Chain::Ethereum_sepolia;
    auto tail = token;
    tail.id_[31] = std::byte{1};
    auto standard = token;
    standard.type_ = Standard::bsc20;

    for (const auto& miss : {other_chain, tail, standard, Descriptor{}}) {
        EXPECT_EQ(token_to_unit(miss), UnitType::Error);
    }
}

TEST(DisplayMaps, ClaimAndSectionNames)
{
    EXPECT_EQ(claim::print(type(175)), "Automated agent");
    EXPECT_EQ(claim::print(type(1)), "Individual");
    EXPECT_EQ(claim::print(type(0)), "unknown");
    EXPECT_EQ(claim::print(type(99999)), "unknown");
    EXPECT_EQ(claim::print(claim::SectionType::Scope), "Scope");
    EXPECT_EQ(claim::print(claim::SectionType::Error), "unknown");
    EXPECT_EQ(claim::print(static_cast<claim::SectionType>(11)), "unknown");
    EXPECT_EQ(claim::DefaultVersion(), 6u);
}

TEST(DisplayMaps, TokenStandardNames)
{
    using lumvex::blockchain::token::print;
    using lumvex::blockchain::token::Type;

    EXPECT_EQ(print(Type::null), "null");
    EXPECT_EQ(print(Type::erc20), "ERC-20");
    EXPECT_EQ(print(Type::tzip12), "TZIP-12");
    EXPECT_EQ(print(Type::bsc20), "BSC-20");
    EXPECT_EQ(print(static_cast<Type>(17)), "invalid token type");
}
}  // namespace
