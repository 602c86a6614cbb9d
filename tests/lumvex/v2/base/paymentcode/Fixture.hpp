#pragma once

// What the payment code tests share: the hash and encoding services and the
// secp256k1 provider over the library's providers, and the BIP-47 vectors.

#include <gtest/gtest.h>

#include <string>

#include "lumvex/v2/crypto/provider/Asymmetric.hpp"
#include "lumvex/v2/crypto/provider/Factory.hpp"
#include "lumvex/v2/crypto/provider/secp256k1/Helpers.hpp"
#include "test/Vectors.hpp"

namespace lumvex::test
{
struct PaymentCodeCrypto : public ::testing::Test
{
    Secp256k1Crypto service{};
    lumvex::factory::CryptoProvider owned{lumvex::factory::Secp256k1Provider(
        service.crypto,
        service.Util(),
        service.alloc)};
    const crypto::provider::EllipticCurve& secp{
        *owned->GetEllipticCurve(crypto::asymmetric::Algorithm::Secp256k1)};
    const api::Crypto& crypto{service.crypto};
    nlohmann::json vectors = LoadVectors("bip47/bip47_test_vectors.json");

    auto Text(std::string_view who) const -> std::string
    {
        return vectors[std::string{who}]["payment_code"].get<std::string>();
    }
};
}  // namespace lumvex::test
