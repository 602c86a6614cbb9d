#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/contract/UnitType.hpp"
#include "lumvex/crypto/Types.hpp"

namespace lumvex::blockchain
{
namespace
{
TEST(DefinedChains, EveryChainWithParametersInAscendingOrder)
{
    const auto chains = defined_chains();

    ASSERT_EQ(chains.size(), 114u);
    EXPECT_EQ(chains.front(), Type::Bitcoin);
    EXPECT_EQ(chains.back(), Type::UnitTest);
    EXPECT_TRUE(std::ranges::is_sorted(chains));
    EXPECT_EQ(std::ranges::find(chains, Type::UnknownBlockchain), chains.end());
    EXPECT_NE(std::ranges::find(chains, Type::Tron_nile), chains.end());
    // Every number from 1 to 113 has a row.
    for (auto n = 1u; n <= 113u; ++n) {
        EXPECT_EQ(static_cast<unsigned>(chains[n - 1u]), n);
    }
    // The same view every time.
    EXPECT_EQ(defined_chains().data(), chains.data());
}

TEST(GetStyle, BitcoinFamilyChainsAreOneOtherRowsTwoUnknownZero)
{
    auto txo = 0u;
    auto evm = 0u;

    for (const auto chain : defined_chains()) {
        const auto style = get_style(chain);
        EXPECT_TRUE((1u == style) || (2u == style))
            << static_cast<std::uint32_t>(chain);
        (1u == style) ? ++txo : ++evm;
    }

    EXPECT_EQ(txo, 19u);
    EXPECT_EQ(evm, 95u);

    for (const auto chain :
         {Type::Bitcoin, Type::BitcoinCash_testnet4, Type::Dash,
          Type::Namecoin_testnet3, Type::Bitcoin_testnet4, Type::UnitTest}) {
        EXPECT_EQ(get_style(chain), 1u) << static_cast<std::uint32_t>(chain);
    }

    for (const auto chain :
         {Type::Ethereum, Type::Casper, Type::Algorand,
          Type::BNBSmartChain_testnet}) {
        EXPECT_EQ(get_style(chain), 2u) << static_cast<std::uint32_t>(chain);
    }

    for (const auto number : {0u, 114u, 2147483646u, 4294967295u}) {
        EXPECT_EQ(get_style(static_cast<Type>(number)), 0u) << number;
    }
}

TEST(TickerSymbol, ShortNameOfTheChainsUnit)
{
    struct Case
    {
        Type chain_;
        std::string ticker_;
    };
    const auto cases = std::vector<Case>{
        {Type::UnknownBlockchain, ""},
        {Type::Bitcoin, "BTC"},
        {Type::Bitcoin_testnet3, "tnBTC"},
        {Type::Ethereum_metropolis, "ETH"},
        {Type::Litecoin_testnet4, "tnLTC"},
        {Type::PKT_testnet, "tnPKT"},
        {Type::eCash_testnet3, "tnXEC"},
        {Type::Casper_testnet, "tCSPR"},
        {Type::BitcoinCash_testnet4, "tn4BCH"},
        {Type::Ethereum_sepolia, "ETHsepolia"},
        {Type::BinanceChain, "BNB"},
        {Type::BNBSmartChain, "BNB"},
        {Type::NEM_testnet, "tnNEM"},
        {Type::POA_sokol, "tnPOA"},
        {Type::Polygon, "MATIC"},
        {Type::Tron, "TRX"},
        {Type::Namecoin_testnet3, "tnNMC"},
        {Type::Bitcoin_testnet4, "tn4BTC"},
        {Type::ZeroG, "0G"},
        {Type::ZeroG_galileo, "0Ggalileo"},
        {Type::Base, "ETH"},
        {Type::Arbitrum_sepolia, "ETHsepolia"},
        {Type::Tron_nile, "TRX"},
        {Type::LitVM_liteforge, "zkLTCliteforge"},
        {Type::BNBSmartChain_testnet, "tnBNB"},
        {Type::UnitTest, "UNITTEST"},
        {Type{114}, ""},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(ticker_symbol(c.chain_), c.ticker_)
            << static_cast<unsigned>(c.chain_);
    }
}

TEST(TickerSymbol, EveryDefinedChainHasOne)
{
    for (const auto chain : defined_chains()) {
        EXPECT_FALSE(ticker_symbol(chain).empty())
            << static_cast<unsigned>(chain);
    }
}
TEST(Membership, DefinedSupportedAndDecodedChains)
{
    struct Case
    {
        std::uint32_t number_;
        bool defined_;
        bool supported_;
        bool decodes_;
    };
    const auto cases = std::vector<Case>{
        {0u, false, false, true},
        {1u, true, true, true},
        {5u, true, false, true},
        {9u, true, true, true},
        {10u, true, false, true},
        {17u, true, true, true},
        {19u, true, true, true},
        {100u, true, true, true},
        {101u, true, false, true},
        {102u, true, true, true},
        {109u, true, false, true},
        // The youngest test networks decode as every other defined chain.
        {110u, true, false, true},
        {111u, true, false, true},
        {113u, true, false, true},
        {114u, false, false, false},
        {2147483646u, false, false, false},
        {2147483647u, true, false, true},
        {4294967295u, false, false, false},
    };

    for (const auto& c : cases) {
        const auto type = static_cast<Type>(c.number_);
        EXPECT_EQ(is_defined(type), c.defined_) << c.number_;
        EXPECT_EQ(is_supported(type), c.supported_) << c.number_;
        const auto decoded = decode_type(c.number_);
        EXPECT_EQ(decoded.has_value(), c.decodes_) << c.number_;

        if (decoded.has_value()) { EXPECT_EQ(*decoded, type) << c.number_; }
    }

    const auto supported = supported_chains();
    const auto expected = std::vector<Type>{
        Type::Bitcoin,
        Type::Bitcoin_testnet3,
        Type::BitcoinCash,
        Type::BitcoinCash_testnet3,
        Type::Litecoin,
        Type::Litecoin_testnet4,
        Type::PKT,
        Type::BitcoinSV,
        Type::BitcoinSV_testnet3,
        Type::eCash,
        Type::eCash_testnet3,
        Type::BitcoinCash_testnet4,
        Type::Dash,
        Type::Dash_testnet3,
        Type::Namecoin,
        Type::Bitcoin_testnet4,
    };
    EXPECT_EQ(std::vector<Type>(supported.begin(), supported.end()), expected);
    EXPECT_EQ(supported_chains().data(), supported.data());
    auto decodable = 0u;

    for (const auto chain : defined_chains()) {
        if (decode_type(static_cast<std::uint32_t>(chain)).has_value()) {
            ++decodable;
        }
    }

    // Every defined chain and UnknownBlockchain.
    EXPECT_EQ(decodable + 1u, 115u);
}

TEST(Descent, ForkedChainsDescendFromTheirAncestors)
{
    struct Case
    {
        Type descendant_;
        Type ancestor_;
        bool expected_;
    };
    const auto cases = std::vector<Case>{
        {Type::eCash, Type::Bitcoin, true},
        {Type::BitcoinSV, Type::Bitcoin, true},
        {Type::BitcoinCash, Type::Bitcoin, true},
        {Type::BitcoinSV, Type::BitcoinCash, true},
        {Type::eCash, Type::BitcoinCash, true},
        {Type::Bitcoin, Type::BitcoinCash, false},
        {Type::eCash, Type::BitcoinSV, false},
        {Type::BitcoinCash_testnet3, Type::Bitcoin_testnet3, true},
        {Type::eCash_testnet3, Type::Bitcoin_testnet3, true},
        {Type::BitcoinSV_testnet3, Type::BitcoinCash_testnet3, true},
        {Type::BitcoinCash_testnet4, Type::Bitcoin_testnet3, false},
        {Type::BitcoinCash_testnet4, Type::BitcoinCash, false},
        {Type::BitcoinCash_testnet4, Type::BitcoinCash_testnet4, true},
        {Type::BitcoinCash_testnet3, Type::Bitcoin, false},
        {Type::EthereumClassic, Type::Ethereum, true},
        {Type::Ethereum, Type::EthereumClassic, false},
        {Type::Litecoin, Type::Litecoin, true},
        {Type::UnitTest, Type::UnitTest, true},
        {Type::UnknownBlockchain, Type::UnknownBlockchain, false},
        {Type::Bitcoin, Type::UnknownBlockchain, false},
        {Type{114}, Type{114}, false},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(is_descended_from(c.descendant_, c.ancestor_), c.expected_)
            << static_cast<unsigned>(c.descendant_) << " from "
            << static_cast<unsigned>(c.ancestor_);
    }

    // Every defined chain descends from itself.
    for (const auto chain : defined_chains()) {
        EXPECT_TRUE(is_descended_from(chain, chain))
            << static_cast<unsigned>(chain);
    }
}

TEST(RowAnswers, ValuesOfTheRowAndDefaultsWithoutOne)
{
    using Unit = contract::unittype::UnitType;
    using Key = lumvex::crypto::asymmetric::Algorithm;
    struct Case
    {
        Type chain_;
        Type mainnet_;
        Unit unit_;
        bool segwit_;
        bool testnet_;
        Key key_;
    };
    const auto cases = std::vector<Case>{
        {Type::Bitcoin, Type::Bitcoin, Unit::Btc, true, false, Key::Secp256k1},
        {Type::Bitcoin_testnet4, Type::Bitcoin, Unit::Tn4btc, true, true,
         Key::Secp256k1},
        {Type::BitcoinCash_testnet4, Type::BitcoinCash, Unit::Tn4bch, false,
         true, Key::Secp256k1},
        {Type::Dash, Type::Dash, Unit::Dash, false, false, Key::Secp256k1},
        {Type::Namecoin_testnet3, Type::Namecoin_testnet3, Unit::Tnnmc, true,
         true, Key::Secp256k1},
        {Type::Ethereum_sepolia, Type::Ethereum, Unit::Ethereum_sepolia, false,
         true, Key::Secp256k1},
        {Type::Algorand, Type::Algorand, Unit::Algo, false, false,
         Key::Secp256k1},
        {Type::Solana, Type::Solana, Unit::Sol, false, false, Key::ED25519},
        {Type::Solana_testnet, Type::Solana, Unit::Tnsol, false, true,
         Key::ED25519},
        {Type::Tron_nile, Type::Tron, Unit::Tron_nile, false, true,
         Key::Secp256k1},
        {Type::UnitTest, Type::UnitTest, Unit::Regtest, false, true,
         Key::Secp256k1},
        {Type::UnknownBlockchain, Type::UnknownBlockchain, Unit::Unknown, false,
         false, Key::invalid_asymmetric_algorithm},
        {Type{114}, Type::UnknownBlockchain, Unit::Unknown, false, false,
         Key::invalid_asymmetric_algorithm},
    };

    for (const auto& c : cases) {
        const auto n = static_cast<unsigned>(c.chain_);
        EXPECT_EQ(associated_mainnet(c.chain_), c.mainnet_) << n;
        EXPECT_EQ(blockchain_to_unit(c.chain_), c.unit_) << n;
        EXPECT_EQ(has_segwit(c.chain_), c.segwit_) << n;
        EXPECT_EQ(is_testnet(c.chain_), c.testnet_) << n;
        EXPECT_EQ(default_key(c.chain_), c.key_) << n;
        const auto keys = allowed_keys(c.chain_);

        if (Key::invalid_asymmetric_algorithm == c.key_) {
            EXPECT_TRUE(keys.empty()) << n;
        } else {
            ASSERT_EQ(keys.size(), 1u) << n;
            EXPECT_EQ(keys.front(), c.key_) << n;
        }
    }
}

TEST(UnitToBlockchain, EachDefinedChainHasItsOwnUnit)
{
    using Unit = contract::unittype::UnitType;
    struct Case
    {
        Unit unit_;
        Type chain_;
    };
    const auto cases = std::vector<Case>{
        {Unit::Btc, Type::Bitcoin},
        {Unit::Tn4btc, Type::Bitcoin_testnet4},
        {Unit::Eth, Type::Ethereum},
        {Unit::Regtest, Type::UnitTest},
        {Unit::Tron_nile, Type::Tron_nile},
        {Unit::Usd, Type::UnknownBlockchain},
        {Unit::Unknown, Type::UnknownBlockchain},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(contract::unit_to_blockchain(c.unit_), c.chain_)
            << static_cast<unsigned>(c.unit_);
    }

    // One to one over the defined chains.
    for (const auto chain : defined_chains()) {
        EXPECT_EQ(
            contract::unit_to_blockchain(blockchain_to_unit(chain)), chain)
            << static_cast<unsigned>(chain);
    }
}

TEST(Profile, PrintedNames)
{
    struct Case
    {
        Profile profile_;
        std::string_view text_;
    };

    for (const auto& c : std::vector<Case>{
             {Profile::mobile, "mobile"},
             {Profile::desktop, "desktop"},
             {Profile::server, "server"},
             {static_cast<Profile>(3), "unknown lumvex::Profile"},
             {static_cast<Profile>(255), "unknown lumvex::Profile"},
         }) {
        EXPECT_EQ(print(c.profile_), c.text_);
    }
}
}  // namespace
}  // namespace lumvex::blockchain
