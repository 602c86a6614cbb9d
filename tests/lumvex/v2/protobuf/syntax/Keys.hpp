#pragma once

#include <cstdint>
#include <string>

#include "lumvex/protobuf/Ciphertext.pb.h"

namespace lumvex::protobuf::test
{
// A well-formed encrypted payload of version 1, without a key.
inline auto ciphertext() -> Ciphertext
{
    auto out = Ciphertext{};
    out.set_version(1);
    out.set_mode(SMODE_CHACHA20POLY1305);
    out.set_iv(std::string(24, 'n'));
    out.set_tag(std::string(16, 't'));
    out.set_data("encrypted");

    return out;
}

// A well-formed password-derived key of the given version (1 or 2).
inline auto symmetric_key(std::uint32_t version) -> SymmetricKey
{
    auto out = SymmetricKey{};
    out.set_version(version);
    *out.mutable_key() = ciphertext();
    out.set_size(32);
    out.set_type(SKEYTYPE_ARGON2ID);
    out.set_salt(std::string(16, 's'));
    out.set_operations(3);
    out.set_difficulty(1u << 16u);

    if (2u == version) { out.set_parallel(1); }

    return out;
}

template <typename Record, typename Change>
auto changed(Record record, Change&& change) -> Record
{
    change(record);

    return record;
}
}  // namespace lumvex::protobuf::test
