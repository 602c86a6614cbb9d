#pragma once

// What the tests of the root, the trunk, the plugin and the garbage
// collector share: a master key record as the trunk keeps it, and the
// SHA-256 a stored value is keyed by.

#include <sodium.h>

#include <string>
#include <string_view>

#include "lumvex/protobuf/Ciphertext.pb.h"

namespace lumvex::test::storage
{
// A well-formed encrypted master key whose data is data.
inline auto master_key(std::string_view data) -> protobuf::Ciphertext
{
    auto out = protobuf::Ciphertext{};
    out.set_version(1);
    out.set_mode(protobuf::SMODE_CHACHA20POLY1305);
    out.set_iv("0123456789ab");
    out.set_data(std::string{data});

    return out;
}

// The 32 bytes of the SHA-256 of bytes.
inline auto sha256(std::string_view bytes) -> std::string
{
    auto out = std::string(crypto_hash_sha256_BYTES, '\0');
    crypto_hash_sha256(
        reinterpret_cast<unsigned char*>(out.data()),
        reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());

    return out;
}
}  // namespace lumvex::test::storage
