#pragma once

// What the payment code tests share: the library's crypto service with its
// secp256k1 provider, the BIP-47 vectors, and the vectors' keys derived from
// their seeds with BIP-32 nodes.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "lumvex/api/crypto/Encode.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/v2/crypto/hd/Node.hpp"
#include "lumvex/v2/crypto/hd/Node.internal.hpp"
#include "lumvex/v2/crypto/provider/Asymmetric.hpp"
#include "test/Hex.hpp"
#include "test/Vectors.hpp"
#include "tests/lumvex/v2/crypto/hd/Crypto.hpp"

namespace lumvex::test
{
// The bytes of a secret, for comparing and printing.
inline auto Str(const base::Secret& secret) -> std::string
{
    return std::string{secret.Bytes()};
}

struct PaymentCodeCrypto : public ::testing::Test
{
    const api::internal::Crypto& crypto{CryptoLibrary::Get()};
    const crypto::provider::EllipticCurve& secp{crypto.EllipticProvider(
        crypto::asymmetric::Algorithm::Secp256k1,
        crypto::asymmetric::Subtype::none)};
    nlohmann::json vectors = LoadVectors("bip47/bip47_test_vectors.json");
    mutable util::alloc::Strategy alloc{};

    auto Text(std::string_view who) const -> std::string
    {
        return vectors[std::string{who}]["payment_code"].get<std::string>();
    }
    // The secret key at m/47'/0'/0'/index of the person's seed.
    auto SecretKey(std::string_view who, std::uint32_t index) const
        -> std::string
    {
        constexpr auto hardened = std::uint32_t{0x80000000U};
        static const auto parameters = crypto::Parameters::HDKey(
            crypto::asymmetric::Algorithm::Secp256k1, 0);
        const auto seed = vectors[std::string{who}]["bip32_seed_hex"];
        auto node = lumvex::factory::HDNode(
            crypto, crypto::hd::Seed::Null(), parameters,
            crypto::hd::Algorithm::bip32,
            crypto::hd::seed::Entropy{lumvex::factory::Secret(
                UnhexString(seed.get<std::string>()), true)},
            alloc);
        for (const auto step : {47U | hardened, hardened, hardened, index}) {
            node = node.Internal().DerivePrivate(crypto, step, alloc);
        }
        return std::string{node.Internal().SecretKey()};
    }
};
}  // namespace lumvex::test
