// HD algorithm names, the algorithms each key algorithm derives with, and
// the unpacking of the variants HD nodes pass around.

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/v2/crypto/hd/Types.internal.hpp"

namespace
{
namespace hd = lumvex::crypto::hd;
using Key = lumvex::crypto::asymmetric::Algorithm;
using Subtype = lumvex::crypto::asymmetric::Subtype;
using hd::Algorithm;

TEST(HDAlgorithm, NamesAndDecoding)
{
    struct Case
    {
        std::uint8_t value;
        std::string_view name;
        bool decodes;
    };
    for (const auto& [value, name, decodes] : std::array<Case, 7>{{
             {0, "invalid_algorithm", true},
             {1, "bip32", true},
             {2, "sodium", true},
             {3, "kestrio", true},
             {4, "qbip32", true},
             {5, "unknown crypto::hd::Algorithm", false},
             {255, "unknown crypto::hd::Algorithm", false},
         }}) {
        EXPECT_EQ(hd::print(static_cast<Algorithm>(value)), name);
        const auto decoded = hd::decode_algorithm(value);
        ASSERT_EQ(decoded.has_value(), decodes) << int{value};
        if (decodes) { EXPECT_EQ(static_cast<int>(*decoded), int{value}); }
    }
}

// The whole table: usable algorithms in order, the default, and the subtype
// of every pair.
TEST(HDAlgorithm, AlgorithmsDefaultsAndSubtypesPerKeyAlgorithm)
{
    using enum Algorithm;
    constexpr auto none = Subtype::none;
    constexpr auto expanded = Subtype::expanded;
    struct Case
    {
        Key key;
        std::vector<Algorithm> usable;
        Algorithm preferred;
        // Subtype of the pair with bip32, sodium, kestrio and qbip32.
        std::array<Subtype, 4> subtypes;
    };
    const auto cases = std::vector<Case>{
        {Key::invalid_asymmetric_algorithm,
         {},
         invalid_algorithm,
         {none, none, none, none}},
        {Key::Null, {}, invalid_algorithm, {none, none, none, none}},
        {Key::Legacy, {}, invalid_algorithm, {none, none, none, none}},
        {Key::Secp256k1, {bip32, qbip32}, bip32, {none, none, none, none}},
        {Key::ED25519,
         {sodium, kestrio, qbip32},
         kestrio,
         {none, none, expanded, expanded}},
        // kestrio derives ML-DSA and ML-KEM keys without a subtype of its own.
        {Key::ML_DSA, {kestrio, qbip32}, kestrio, {none, none, none, none}},
        {Key::ML_KEM, {kestrio, qbip32}, kestrio, {none, none, none, none}},
        {Key::Curve25519, {qbip32}, qbip32, {none, none, none, none}},
        {static_cast<Key>(8), {}, invalid_algorithm, {none, none, none, none}},
    };
    for (const auto& [key, usable, preferred, subtypes] : cases) {
        const auto list = hd::algorithms(key);
        EXPECT_EQ(std::vector<Algorithm>(list.begin(), list.end()), usable)
            << static_cast<int>(key);
        EXPECT_EQ(hd::default_algorithm(key), preferred)
            << static_cast<int>(key);
        const auto algorithms = std::array{bip32, sodium, kestrio, qbip32};
        for (auto i = 0U; i < algorithms.size(); ++i) {
            EXPECT_EQ(hd::to_subtype(algorithms[i], key), subtypes[i])
                << static_cast<int>(key) << " " << hd::print(algorithms[i]);
        }
        EXPECT_EQ(hd::to_subtype(invalid_algorithm, key), none);
    }
}

TEST(HDAlgorithm, DestinationsUnpackOnlyTheAlternativeTheyHold)
{
    auto bytes = std::array<std::byte, 4>{};
    auto buffer = hd::Destination{hd::Buffer{bytes}};
    EXPECT_EQ(hd::get_buffer(buffer).data(), bytes.data());
    EXPECT_EQ(hd::get_buffer(buffer).size(), bytes.size());
    try {
        hd::get_writer(buffer);
        ADD_FAILURE() << "a buffer unpacked as a writer";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "not a writer");
    }

    auto out = lumvex::base::ByteArray{};
    auto writer = hd::Destination{out.WriteInto()};
    EXPECT_NO_THROW(hd::get_writer(writer));
    try {
        hd::get_buffer(writer);
        ADD_FAILURE() << "a writer unpacked as a buffer";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "not a buffer");
    }

    const auto data = lumvex::base::ByteArray{std::string_view{"abc"}};
    const auto view = hd::read(data);
    EXPECT_EQ(view.size(), 3U);
    EXPECT_EQ(view.data(), data.get().data());
}

TEST(HDAlgorithm, ProvidersUnpackToTheirInterfaces)
{
    namespace provider = lumvex::crypto::provider;
    const auto& curve = provider::EllipticCurve::Null();
    const auto& plain = provider::Asymmetric::Null();

    const auto ec = hd::Provider{hd::EllipticProvider{curve}};
    EXPECT_EQ(&hd::get_ecdsa(ec), &curve);
    EXPECT_EQ(
        &hd::get_asymmetric(ec),
        static_cast<const provider::Asymmetric*>(&curve));

    const auto only = hd::Provider{hd::AsymmetricProvider{plain}};
    EXPECT_EQ(&hd::get_asymmetric(only), &plain);
    try {
        hd::get_ecdsa(only);
        ADD_FAILURE() << "an asymmetric provider unpacked as an elliptic curve";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "not an elliptic curve provider");
    }
}
}  // namespace
