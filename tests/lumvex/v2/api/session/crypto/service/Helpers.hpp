#pragma once

// What the tests of a session's key services share: the log lines a call
// writes, secrets of given bytes, secp256k1 private key 1 with its public
// key, key parameters, and the stored forms of keys and envelopes.

#include <gtest/gtest.h>

#include <lumvex/protobuf/AsymmetricKey.pb.h>

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Envelope.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"
#include "test/Hex.hpp"

namespace lumvex::test::keys
{
// Everything written to standard error while f runs.
inline auto logged(const std::function<void()>& f) -> std::string
{
    ::testing::internal::CaptureStderr();
    f();

    return ::testing::internal::GetCapturedStderr();
}

inline auto secret(std::string_view bytes) -> base::Secret
{
    return lumvex::factory::Secret(bytes, true);
}

// Private key 1 and its compressed public key, the generator.
inline const auto key_one_ = UnhexString(
    "0000000000000000000000000000000000000000000000000000000000000001");
inline const auto generator_ = UnhexString(
    "0279be667ef9dcbbac55a06295ce870b07029bfcdb2dce28d959f2815b16f81798");

// Parameters giving algorithm to the Sign and Encrypt roles.
inline auto parameters(crypto::asymmetric::Algorithm algorithm)
    -> crypto::Parameters
{
    using crypto::asymmetric::Role;
    const auto roles = std::array{
        std::make_pair(Role::Sign, algorithm),
        std::make_pair(Role::Encrypt, algorithm)};

    return crypto::Parameters::Key(roles);
}

inline auto record(const crypto::asymmetric::Key& key)
    -> protobuf::AsymmetricKey
{
    auto out = protobuf::AsymmetricKey{};
    EXPECT_TRUE(key.Internal().Serialize(out));

    return out;
}

inline auto bytes(const crypto::Envelope& envelope) -> std::string
{
    auto out = std::string{};
    EXPECT_TRUE(envelope.Serialize(util::writer(out)));

    return out;
}
}  // namespace lumvex::test::keys
