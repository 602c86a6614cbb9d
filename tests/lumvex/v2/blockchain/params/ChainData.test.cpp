// Per-chain data: one object per chain with a parameter row, its BIP-44 coin
// type and its default key algorithm.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <boost/json.hpp>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/util/EmbeddedData.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/blockchain/params/ChainDataPrivate.hpp"

namespace
{
using namespace lumvex;
using blockchain::Type;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

TEST(ChainData, EveryDefinedChainHasOneObject)
{
    for (const auto chain : blockchain::defined_chains()) {
        const auto& data = blockchain::params::get(chain);
        EXPECT_EQ(&data, &blockchain::params::get(chain));
    }

    for (const auto chain :
         {Type::UnknownBlockchain, static_cast<Type>(114),
          static_cast<Type>(2147483646)}) {
        EXPECT_THAT(
            [&] { (void)blockchain::params::get(chain); },
            ThrowsMessage<std::out_of_range>(StrEq(
                "undefined chain " +
                std::to_string(static_cast<std::uint32_t>(chain)))));
    }
}

TEST(ChainData, CoinTypesAreTheChainTablesOwn)
{
    struct Case
    {
        Type chain_;
        std::uint32_t coin_;
    };

    for (const auto& c : std::vector<Case>{
             {Type::Bitcoin, 0U},
             {Type::Bitcoin_testnet3, 1U},
             {Type::BitcoinCash, 145U},
             {Type::Ethereum, 60U},
             {Type::Litecoin, 2U},
             {Type::Dash, 5U},
             {Type::Cardano, 1815U},
             {Type::Celo, 52752U},
             {Type::Waves, 5741564U},
             {Type::OKB, 1U},
             {Type::Namecoin, 7U},
             {Type::Bitcoin_testnet4, 1U},
             {Type::BNBSmartChain_testnet, 1U},
             {Type::UnitTest, 1U},
         }) {
        EXPECT_EQ(blockchain::params::get(c.chain_).Bip44Code(), c.coin_)
            << static_cast<std::uint32_t>(c.chain_);
    }
}

TEST(ChainData, BitcoinFamilyAndEthereumMakeSecp256k1Keys)
{
    for (const auto chain :
         {Type::Bitcoin, Type::BitcoinCash_testnet4, Type::Litecoin,
          Type::Namecoin_testnet3, Type::UnitTest, Type::Ethereum}) {
        EXPECT_EQ(
            blockchain::params::get(chain).DefaultKeyAlgorithm(),
            crypto::asymmetric::Algorithm::Secp256k1)
            << static_cast<std::uint32_t>(chain);
    }
}
TEST(ChainData, KeyAlgorithmsComeFromTheBuiltInData)
{
    using Key = crypto::asymmetric::Algorithm;

    for (const auto chain : blockchain::defined_chains()) {
        const auto& data = blockchain::params::get(chain);
        const auto ed25519 =
            (Type::Solana == chain) || (Type::Solana_testnet == chain);
        const auto key = ed25519 ? Key::ED25519 : Key::Secp256k1;
        EXPECT_EQ(data.DefaultKeyAlgorithm(), key)
            << static_cast<std::uint32_t>(chain);
        ASSERT_EQ(data.AllowedKeyAlgorithms().size(), 1u);
        EXPECT_EQ(data.AllowedKeyAlgorithms().front(), key);
    }
}

TEST(ChainData, MergeMiningParents)
{
    struct Case
    {
        Type chain_;
        std::int64_t height_;
        std::optional<Type> parent_;
    };

    for (const auto& c : std::vector<Case>{
             {Type::Namecoin, -1, std::nullopt},
             {Type::Namecoin, 0, Type::Bitcoin},
             {Type::Namecoin, 1, Type::Bitcoin},
             {Type::Namecoin, INT64_MAX, Type::Bitcoin},
             {Type::Namecoin_testnet3, 0, Type::Bitcoin_testnet3},
             {Type::Namecoin_testnet3, INT64_MIN, std::nullopt},
             {Type::Bitcoin, 0, std::nullopt},
             {Type::Bitcoin, INT64_MAX, std::nullopt},
             {Type::Ethereum, 100, std::nullopt},
         }) {
        EXPECT_EQ(
            blockchain::params::get(c.chain_).MergeMiningParent(c.height_),
            c.parent_)
            << static_cast<std::uint32_t>(c.chain_) << " " << c.height_;
    }
}

TEST(ChainData, EveryChainHasItsOwnBuiltInFile)
{
    namespace params = blockchain::params;
    auto names = std::set<std::string>{};
    lumvex_data::iterate_embedded_directory(
        params::builtin_folder_,
        [&](const auto& name) { names.emplace(name.string()); });
    ASSERT_EQ(names.size(), 114u);
    auto used = std::set<std::string>{};

    for (const auto chain : blockchain::defined_chains()) {
        const auto name = std::string{params::data_file(chain)};
        const auto number = std::to_string(static_cast<std::uint32_t>(chain));
        ASSERT_TRUE(names.contains(name)) << name;
        EXPECT_TRUE(used.emplace(name).second) << name;
        const auto json = boost::json::parse(lumvex_data::get_embedded_file(
            std::filesystem::path{params::builtin_folder_} / name));
        // One member, named by the chain's number.
        ASSERT_EQ(json.as_object().size(), 1u) << name;
        EXPECT_TRUE(json.as_object().contains(number)) << name;
        EXPECT_TRUE(params::builtin_data().contains(number)) << name;
    }

    EXPECT_EQ(params::builtin_data().size(), 114u);
    EXPECT_EQ(params::data_file(Type::Bitcoin), "BTC.json");
    EXPECT_EQ(params::data_file(Type::Base), "BASE.json");
    EXPECT_EQ(params::data_file(Type::Tron_nile), "tnTRX.json");
    EXPECT_EQ(params::data_file(Type::BNBSmartChain), "BSC.json");
    EXPECT_EQ(params::data_file(Type::BinanceChain), "BNB.json");
    EXPECT_EQ(params::data_file(Type::UnitTest), "UNITTEST.json");
    EXPECT_TRUE(params::data_file(Type::UnknownBlockchain).empty());
}
}  // namespace
