#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include <gtest/gtest.h>

#include "lumvex/crypto/Hasher.hpp"
#include "lumvex/v2/crypto/provider/Hash.hpp"
#include "lumvex/util/Writer.hpp"
#include "test/Hex.hpp"
#include "test/Vectors.hpp"

namespace lumvex::test
{
// The short names these tests give the hex helpers of the test support.
inline auto Bytes(std::string_view hex) -> std::string
{
    return UnhexString(hex);
}

inline auto HexOf(std::string_view bytes) -> std::string
{
    return Hex(bytes);
}

// The digest of one input through a one-shot hasher, as hex; "failed" when
// the hasher refuses.
inline auto Digest(crypto::hasher::Basic& hasher, std::string_view input)
    -> std::string
{
    std::string out{};
    if (!hasher(input, util::writer(out))) { return "failed"; }
    return HexOf(out);
}

inline auto Digest(crypto::hasher::Streaming& hasher, std::string_view input)
    -> std::string
{
    std::string out{};
    if (!hasher(input)) { return "failed"; }
    if (!hasher(util::writer(out))) { return "failed"; }
    return HexOf(out);
}
}  // namespace lumvex::test

namespace lumvex::test
{
using crypto::HashType;

inline void check_rfc4231(const crypto::provider::Hash& hash)
{
    const auto vectors =
        lumvex::test::LoadVectors("rfc4231/hmac_sha256_sha512_vectors.json");
    auto rows = 0;
    for (const auto& row : lumvex::test::Rows(vectors, "tests")) {
        const auto key = lumvex::test::Bytes(row["key_hex"].get<std::string>());
        const auto data =
            lumvex::test::Bytes(row["data_hex"].get<std::string>());
        // Case 5 is published truncated to 128 bits; every other tag is
        // compared whole, at the hash's full size.
        const auto truncated = row.contains("truncated_to_bits");
        for (const auto& [type, field, size] :
             {std::tuple{HashType::Sha256, "hmac_sha256_hex", std::size_t{32}},
              std::tuple{
                  HashType::Sha512, "hmac_sha512_hex", std::size_t{64}}}) {
            std::string out{};
            ASSERT_TRUE(hash.HMAC(type, key, data, util::writer(out)))
                << hash.Name();
            EXPECT_EQ(out.size(), size)
                << hash.Name() << " case " << row["test_case"];
            const auto expected = row[field].get<std::string>();
            if (truncated) {
                const auto bytes =
                    row["truncated_to_bits"].get<std::size_t>() / 8U;
                ASSERT_EQ(expected.size(), 2U * bytes);
                EXPECT_EQ(
                    lumvex::test::HexOf(out).substr(0, 2U * bytes), expected)
                    << hash.Name() << " case " << row["test_case"];
            } else {
                EXPECT_EQ(lumvex::test::HexOf(out), expected)
                    << hash.Name() << " case " << row["test_case"];
            }
        }
        ++rows;
    }
    EXPECT_EQ(rows, 7);
}

inline void check_rfc7914(const crypto::provider::Hash& hash)
{
    const auto vectors =
        lumvex::test::LoadVectors("rfc7914/scrypt_vectors.json");
    int checked = 0;
    for (const auto& row : lumvex::test::Rows(vectors, "scrypt")) {
        const auto N = row["N"].get<std::uint64_t>();
        // The 1 GiB case is too heavy for the test suite.
        if (N > 16384U) { continue; }
        util::alloc::Strategy alloc{};
        auto kdf = hash.KDF(
            crypto::KDF::scrypt, row["salt"].get<std::string>(),
            row["dklen"].get<std::size_t>(), N, row["r"].get<std::uint64_t>(),
            row["p"].get<std::uint64_t>(), alloc);
        EXPECT_EQ(
            lumvex::test::Digest(kdf, row["password"].get<std::string>()),
            row["dk_hex"].get<std::string>())
            << hash.Name() << " N=" << N;
        ++checked;
    }
    EXPECT_EQ(checked, 3);
}
}  // namespace lumvex::test
