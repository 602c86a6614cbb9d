// Payment code versions: the HD algorithm of each version and the default
// version of a chain.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/v2/base/PaymentCode.internal.hpp"

namespace
{
using namespace lumvex;
using crypto::hd::Algorithm;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

TEST(PaymentCodeVersion, HDAlgorithmOfEachVersion)
{
    for (const auto& [version, algorithm] : {
             std::pair{0U, Algorithm::bip32},
             std::pair{1U, Algorithm::bip32},
             std::pair{3U, Algorithm::bip32},
             std::pair{4U, Algorithm::bip32},
             std::pair{5U, Algorithm::kestrio},
             std::pair{6U, Algorithm::invalid_algorithm},
             std::pair{0xFFFFFFFFU, Algorithm::invalid_algorithm},
         }) {
        EXPECT_EQ(base::internal::PaymentCode::HDAlgorithm(version), algorithm)
            << version;
    }
}

TEST(PaymentCodeVersion, KeyAlgorithmAndReferenceChainOfEachVersion)
{
    using blockchain::Type;
    using crypto::asymmetric::Algorithm::ED25519;
    using crypto::asymmetric::Algorithm::invalid_asymmetric_algorithm;
    using crypto::asymmetric::Algorithm::Secp256k1;
    struct Row
    {
        unsigned int version;
        crypto::asymmetric::Algorithm key;
        Type chain;
    };

    for (const auto& row : {
             Row{0U, Secp256k1, Type::UnknownBlockchain},
             Row{1U, Secp256k1, Type::Bitcoin},
             Row{2U, Secp256k1, Type::Bitcoin},
             Row{3U, Secp256k1, Type::Bitcoin},
             Row{4U, Secp256k1, Type::Bitcoin},
             Row{5U, ED25519, Type::Cardano},
             Row{6U, invalid_asymmetric_algorithm, Type::UnknownBlockchain},
             Row{0xFFFFFFFFU, invalid_asymmetric_algorithm,
                 Type::UnknownBlockchain},
         }) {
        EXPECT_EQ(
            base::internal::PaymentCode::KeyAlgorithm(row.version), row.key)
            << row.version;
        EXPECT_EQ(base::PaymentCode::ReferenceChain(row.version), row.chain)
            << row.version;
    }
}

TEST(PaymentCodeVersion, DefaultVersionFollowsTheChainsKeyAlgorithm)
{
    using blockchain::Type;

    for (const auto chain :
         {Type::Bitcoin, Type::Litecoin_testnet4, Type::UnitTest,
          Type::Ethereum}) {
        EXPECT_EQ(base::PaymentCode::DefaultVersion(chain), 3U)
            << static_cast<unsigned>(chain);
    }

    EXPECT_THAT(
        [] {
            (void)base::PaymentCode::DefaultVersion(Type::UnknownBlockchain);
        },
        ThrowsMessage<std::out_of_range>(StrEq("undefined chain 0")));
}
}  // namespace
