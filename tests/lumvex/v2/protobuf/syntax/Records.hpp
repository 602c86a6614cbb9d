#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lumvex/protobuf/Ciphertext.pb.h"
#include "lumvex/protobuf/HDPath.pb.h"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/v2/protobuf/syntax/Types.hpp"

// Well-formed records for the validator tables, and the report line of a
// record's own rules.
namespace lumvex::protobuf::test
{
// "verify version " + version + " " + class name + " failed: " + text
template <typename Record>
auto line(std::uint32_t version, std::string_view text) -> std::string
{
    return "verify version " + std::to_string(version) + " " +
           get_protobuf_name(Record{}) + " failed: " + std::string{text};
}

// An identifier record of version 1 whose 32-byte hash repeats fill.
inline auto identifier(char fill) -> Identifier
{
    auto out = Identifier{};
    out.set_version(1);
    out.set_hash(std::string(32, fill));

    return out;
}

// A path of one hardened index below a seed; version 2 adds the algorithm.
inline auto hd_path(std::uint32_t version, int depth = 1) -> HDPath
{
    auto out = HDPath{};
    out.set_version(version);
    *out.mutable_seed() = identifier('s');

    for (auto i = 0; i < depth; ++i) {
        out.add_child(0x80000000u + static_cast<std::uint32_t>(i));
    }

    if (2u == version) { out.set_algorithm(1); }

    return out;
}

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
