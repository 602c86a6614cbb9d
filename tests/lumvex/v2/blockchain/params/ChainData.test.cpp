// Per-chain data: one object per chain with a parameter row, its BIP-44 coin
// type and its default key algorithm.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"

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
}  // namespace
