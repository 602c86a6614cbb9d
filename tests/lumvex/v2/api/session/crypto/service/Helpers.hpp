#pragma once

// What the tests of a session's key services share: the log lines a call
// writes, secrets of given bytes, and secp256k1 private key 1 with its
// public key.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "lumvex/base/Secret.hpp"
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
}  // namespace lumvex::test::keys
