#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lumvex/blockchain/Types.hpp"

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
}  // namespace
}  // namespace lumvex::blockchain
