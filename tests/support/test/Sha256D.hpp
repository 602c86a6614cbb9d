#pragma once

// Double SHA-256 straight from libsodium, for tests that check the library's
// ids against a hash it did not compute. Callers link lumvex::sodium.

#include <sodium.h>

#include <string>
#include <string_view>

namespace lumvex::test
{
inline auto Sha256D(std::string_view in) -> std::string
{
    auto once = std::string(crypto_hash_sha256_BYTES, '\0');
    auto twice = once;
    crypto_hash_sha256(
        reinterpret_cast<unsigned char*>(once.data()),
        reinterpret_cast<const unsigned char*>(in.data()),
        in.size());
    crypto_hash_sha256(
        reinterpret_cast<unsigned char*>(twice.data()),
        reinterpret_cast<const unsigned char*>(once.data()),
        once.size());

    return twice;
}
}  // namespace lumvex::test
