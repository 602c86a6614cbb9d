// The capability answers of the libsodium, X11 and fallback providers and
// their known answers.

#include <gtest/gtest.h>

#include <array>
#include <sodium.h>

#include <span>
#include <string>
#include <vector>

#include "lumvex/crypto/Provider.hpp"
#include "lumvex/v2/api/crypto/Library.hpp"
#include "lumvex/v2/crypto/provider/Factory.hpp"
#include "lumvex/v2/crypto/provider/Functions.hpp"
#include "lumvex/v2/crypto/provider/Hash.hpp"
#include "lumvex/v2/crypto/provider/StreamCipher.hpp"
#include "lumvex/v2/crypto/provider/fallback/MurmurHash3.hpp"
#include "lumvex/v2/crypto/provider/dash/Dash.hpp"
#include "lumvex/v2/crypto/provider/Helpers.hpp"

namespace
{
using namespace lumvex;
using crypto::HashType;
using test::Bytes;
using test::Digest;

struct Providers : public ::testing::Test
{
    util::alloc::Strategy alloc{};
    test::NoCrypto crypto{};
    factory::CryptoProvider sodium{factory::SodiumProvider(crypto, alloc)};
    factory::CryptoProvider dash{factory::DashProvider(alloc)};
    factory::CryptoProvider fallback{factory::FallbackProvider(alloc)};
};

TEST_F(Providers, DeclaredCapabilities)
{
    EXPECT_EQ(sodium->Name(), "libsodium");
    EXPECT_EQ(dash->Name(), "dash");
    EXPECT_EQ(fallback->Name(), "fallback");
    EXPECT_FALSE(factory::OpenSSLProvider(alloc));
    for (const auto* p : {sodium.get(), dash.get(), fallback.get()}) {
        EXPECT_EQ(p->Priority(), 0);
    }

    EXPECT_NE(sodium->GetBasicHash(HashType::Sha256), nullptr);
    EXPECT_EQ(sodium->GetBasicHash(HashType::Sha1), nullptr);
    EXPECT_EQ(sodium->GetStreamingHash(HashType::Sha256), nullptr);
    EXPECT_NE(sodium->GetBasicKeyedHash(HashType::SipHash24), nullptr);
    EXPECT_NE(sodium->GetKDF(crypto::KDF::scrypt), nullptr);
    EXPECT_EQ(sodium->GetKDF(crypto::KDF::argon2i), nullptr);
    ASSERT_NE(sodium->GetUtil(), nullptr);
    {
        const auto& util = *sodium->GetUtil();
        EXPECT_EQ(
            static_cast<const void*>(&util.InternalUtil()),
            static_cast<const void*>(&util));
        std::array<unsigned char, 32> random{};
        EXPECT_TRUE(util.RandomizeMemory(random.data(), random.size()));
        EXPECT_NE(random, decltype(random){});
    }
    EXPECT_EQ(
        sodium->GetStreamCipher(crypto::symmetric::Algorithm::ChaCha20Poly1305),
        nullptr);
    EXPECT_NE(
        sodium->GetStreamCipher(crypto::symmetric::Algorithm::XChaCha20),
        nullptr);

    EXPECT_NE(dash->GetStreamingHash(HashType::X11), nullptr);
    EXPECT_EQ(dash->GetBasicHash(HashType::X11), nullptr);
    EXPECT_EQ(dash->GetStreamingHash(HashType::Sha256), nullptr);

    EXPECT_NE(fallback->GetBasicKeyedHash(HashType::MurmurHash3_32), nullptr);
    EXPECT_EQ(fallback->GetBasicHash(HashType::MurmurHash3_32), nullptr);
    EXPECT_EQ(fallback->GetStreamingHash(HashType::MurmurHash3_32), nullptr);

    // Every list is sorted ascending without duplicates.
    for (const auto* p : {sodium.get(), dash.get(), fallback.get()}) {
        for (const auto list :
             {p->SupportedBasicHash(), p->SupportedBasicKeyedHash(),
              p->SupportedStreamingHash(), p->SupportedStreamingKeyedHash()}) {
            EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
            EXPECT_EQ(std::adjacent_find(list.begin(), list.end()), list.end());
        }
    }
}

TEST(Provider, BaseAnswersAreHarmless)
{
    const auto& null = crypto::provider::StreamCipher::Null();
    EXPECT_EQ(null.Name(), "undefined provider");
    EXPECT_EQ(null.Priority(), 0);
    EXPECT_EQ(null.GetHash(), nullptr);
    EXPECT_TRUE(null.SupportedKDF().empty());
    std::array<std::byte, 64> block{};
    try {
        null.GetBlock({}, {}, 0, block);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "invalid stream cipher provider");
    }
    EXPECT_EQ(crypto::provider::Hash::HashSize(HashType::Sha256DC), 4U);
    EXPECT_EQ(crypto::provider::Hash::HashSize(HashType::SipHash24), 8U);
    EXPECT_EQ(crypto::provider::Hash::HashSize(HashType::MurmurHash3_32), 0U);
    EXPECT_EQ(crypto::provider::Hash::HashSize(static_cast<HashType>(20)), 0U);
    EXPECT_EQ(
        crypto::print(static_cast<HashType>(20)), "unknown crypto::HashType");
    EXPECT_EQ(crypto::print(HashType::KMAC_256), "KMAC-256");
    EXPECT_EQ(
        crypto::print(static_cast<crypto::SecretStyle>(2)),
        "unknown crypto::hd::seed::SecretStyle");
    EXPECT_EQ(
        crypto::decode_signature_format(0), crypto::SignatureFormat::invalid);
    EXPECT_FALSE(crypto::decode_signature_format(6).has_value());
    EXPECT_FALSE(crypto::decode_parameter_type(255).has_value());
    EXPECT_EQ(
        crypto::minimum_signature_version(crypto::SignatureRole::Unspecified),
        4U);
    try {
        crypto::minimum_signature_version(
            static_cast<crypto::SignatureRole>(13));
        ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_TRUE(
            std::string{e.what()}.ends_with("unknown crypto::SignatureRole"));
    }
}

TEST(MurmurHash3, ReferenceValues)
{
    struct Case
    {
        std::string input;
        std::uint32_t seed;
        std::uint32_t hash;
    };
    const std::vector<Case> cases{
        {"", 0, 0},
        {"", 1, 0x514E28B7},
        {"", 0xffffffff, 0x81F16F39},
        {std::string(4, '\0'), 0, 0x2362F9DE},
        {"a", 0x9747b28c, 0x7FA09EA6},
        {"ab", 0x9747b28c, 0x74875592},
        {"abc", 0x9747b28c, 0xC84A62DD},
        {"abcd", 0x9747b28c, 0xF0478627},
        {"aaaa", 0x9747b28c, 0x5A97808A},
        {"Hello, world!", 0x9747b28c, 0x24884CBA},
        {"The quick brown fox jumps over the lazy dog", 0x9747b28c, 0x2FA826CD},
    };
    for (const auto& c : cases) {
        unsigned char out[4]{};
        crypto::MurmurHash3_x86_32(
            c.input.data(), static_cast<int>(c.input.size()), c.seed, out);
        const auto value = static_cast<std::uint32_t>(out[0]) |
                           (static_cast<std::uint32_t>(out[1]) << 8) |
                           (static_cast<std::uint32_t>(out[2]) << 16) |
                           (static_cast<std::uint32_t>(out[3]) << 24);
        EXPECT_EQ(value, c.hash) << c.input << " seed " << c.seed;
    }
}

TEST_F(Providers, MurmurHasherTakesItsSeedLittleEndian)
{
    const auto* hash = fallback->GetBasicKeyedHash(HashType::MurmurHash3_32);
    ASSERT_NE(hash, nullptr);
    // Seed 0x9747b28c, least significant byte first; output little-endian.
    auto hasher =
        hash->HasherBasic(HashType::MurmurHash3_32, Bytes("8cb24797"), 99);
    ASSERT_TRUE(hasher.IsValid());
    EXPECT_EQ(Digest(hasher, "abc"), "dd624ac8");
    EXPECT_TRUE(hasher.Reset());
    EXPECT_EQ(Digest(hasher, ""), "00000000");
    EXPECT_FALSE(hasher.Reset(Bytes("010203")));
    EXPECT_FALSE(hash->HasherBasic(HashType::MurmurHash3_32, Bytes("010203"), 4)
                     .IsValid());
    EXPECT_FALSE(
        hash->HasherBasic(HashType::Sha256, Bytes("01020304"), 4).IsValid());
}

TEST_F(Providers, X11KnownAnswersAndStreaming)
{
    const auto vectors = test::LoadVectors("x11/x11_vectors.json");
    const auto* hash = dash->GetStreamingHash(HashType::X11);
    ASSERT_NE(hash, nullptr);
    EXPECT_FALSE(hash->Hasher(HashType::Sha256).IsValid());
    for (const auto& row : test::Rows(vectors, "x11_digests")) {
        const auto input = row["input_ascii"].get<std::string>();
        auto hasher = hash->Hasher(HashType::X11);
        EXPECT_EQ(Digest(hasher, input), row["x11_hex"].get<std::string>())
            << input;
        // In pieces, and through a clone taken half way.
        const auto half = input.size() / 2;
        ASSERT_TRUE(hasher(input.substr(0, half)));
        auto copy = crypto::hasher::Streaming{hasher, {}};
        EXPECT_EQ(
            Digest(hasher, input.substr(half)),
            row["x11_hex"].get<std::string>());
        EXPECT_EQ(
            Digest(copy, input.substr(half)),
            row["x11_hex"].get<std::string>());
    }
    auto hasher = hash->Hasher(HashType::X11);
    const std::string empty =
        "51b572209083576ea221c27e62b4e22063257571ccb6cc3dc3cd17eb67584eba";
    ASSERT_TRUE(hasher("abc"));
    ASSERT_TRUE(hasher.Reset(Bytes("00")));
    std::string out{};
    ASSERT_TRUE(hasher(util::writer(out)));
    EXPECT_EQ(test::HexOf(out), empty);
    out.clear();
    // A second result without new input is that of the empty input.
    ASSERT_TRUE(hasher(util::writer(out)));
    EXPECT_EQ(test::HexOf(out), empty);
}

TEST_F(Providers, SodiumDigestsAndKeyedHashes)
{
    const auto* hash = sodium->GetBasicHash(HashType::Sha256);
    ASSERT_NE(hash, nullptr);
    auto sha256 = hash->HasherBasic(HashType::Sha256);
    EXPECT_EQ(
        Digest(sha256, "abc"),
        "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_TRUE(sha256.Reset(Bytes("00")));
    EXPECT_EQ(
        Digest(sha256, ""),
        "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    auto blake160 = hash->HasherBasic(HashType::Blake2b160);
    EXPECT_EQ(Digest(blake160, "abc").size(), 40U);
    auto keyed160 = hash->HasherBasic(HashType::Blake2b160, Bytes("00"), 0);
    EXPECT_EQ(Digest(keyed160, "abc").size(), 40U);
    auto blake64 = hash->HasherBasic(HashType::Blake2b160, Bytes("00"), 64);
    EXPECT_EQ(Digest(blake64, "abc").size(), 128U);
    auto blake65 = hash->HasherBasic(HashType::Blake2b512, {}, 65);
    EXPECT_EQ(Digest(blake65, "abc"), "failed");
    auto blake512 = hash->HasherBasic(HashType::Blake2b512);
    EXPECT_EQ(
        Digest(blake512, "abc"),
        "ba80a53f981c4d0d6a2797b69f12f6e94c212f14685ac4b74b12bb6fdbffa2d17d87c5"
        "392aab792dc252d5de4533cc9518d38aa8dbf1925ab92386edd4009923");
    EXPECT_FALSE(hash->HasherBasic(HashType::SipHash24).IsValid());
    EXPECT_FALSE(hash->HasherBasic(HashType::Ripemd160).IsValid());

    // SipHash-2-4 reference: key 00..0f, message 00..0e.
    std::string message{};
    for (char i = 0; i < 15; ++i) { message += i; }
    auto siphash = hash->HasherBasic(
        HashType::SipHash24, Bytes("000102030405060708090a0b0c0d0e0f"), 0);
    EXPECT_EQ(Digest(siphash, message), "e545be4961ca29a1");
    auto long_key = hash->HasherBasic(
        HashType::SipHash24,
        Bytes("000102030405060708090a0b0c0d0e0f1011121314"), 0);
    EXPECT_EQ(Digest(long_key, message), "e545be4961ca29a1");
    EXPECT_FALSE(siphash.Reset(Bytes("000102030405060708090a0b0c0d0e0f10")));
    auto zero_key =
        hash->HasherBasic(HashType::SipHash24, std::string(16, '\0'), 0);
    EXPECT_EQ(Digest(siphash, message), Digest(zero_key, message));
}

TEST_F(Providers, SodiumHmacAgainstRfc4231)
{
    const auto* hash = sodium->GetHash();
    ASSERT_NE(hash, nullptr);
    test::check_rfc4231(*hash);
    std::string out{};
    EXPECT_FALSE(hash->HMAC(HashType::Sha256, "key", "", util::writer(out)));
    EXPECT_FALSE(hash->HMAC(HashType::Sha256, "", "data", util::writer(out)));
    EXPECT_FALSE(
        hash->HMAC(HashType::Blake2b256, "key", "data", util::writer(out)));
    EXPECT_TRUE(out.empty());
}

TEST_F(Providers, SodiumScryptAgainstRfc7914)
{
    const auto* hash = sodium->GetKDF(crypto::KDF::scrypt);
    ASSERT_NE(hash, nullptr);
    test::check_rfc7914(*hash);
    util::alloc::Strategy alloc{};
    auto too_short =
        hash->KDF(crypto::KDF::scrypt, "salt", 15, 1024, 1, 1, alloc);
    EXPECT_EQ(Digest(too_short, "password"), "failed");
    auto big_p = hash->KDF(
        crypto::KDF::scrypt, "salt", 16, 1024, 1, 4294967296ULL, alloc);
    EXPECT_EQ(Digest(big_p, "password"), "failed");
    EXPECT_FALSE(hash->KDF(crypto::KDF::argon2i, "salt", 16, 1024, 1, 1, alloc)
                     .IsValid());
}
}  // namespace

namespace
{
TEST(ProviderFunctions, SiphashKeysAndMemory)
{
    using namespace lumvex::crypto::provider;
    const std::string twenty(20, '\x07');
    auto key = to_siphash_key(twenty);
    EXPECT_TRUE(std::all_of(
        key.begin(), key.end(), [](unsigned char c) { return 7 == c; }));
    key = to_siphash_key("abc");
    EXPECT_EQ(key[0], 'a');
    EXPECT_EQ(key[2], 'c');
    EXPECT_EQ(key[3], 0);
    EXPECT_EQ(to_siphash_key({}), blank_siphash_key());
    // SipHash-2-4 reference: key 00..0f, empty message.
    SiphashKey reference{};
    for (unsigned char i = 0; i < 16; ++i) { reference[i] = i; }
    EXPECT_EQ(siphash_2_4(reference, {}), 0x726fdb47dd0e0e31ULL);
    EXPECT_EQ(siphash_2_4("abc"), siphash_2_4(blank_siphash_key(), "abc"));
    EXPECT_NE(random_siphash_key(), random_siphash_key());

    std::array<std::byte, 32> buffer{};
    EXPECT_TRUE(randomize(lumvex::WriteBuffer{buffer.data(), buffer.size()}));
    EXPECT_TRUE(memzero(lumvex::WriteBuffer{buffer.data(), buffer.size()}));
    EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](std::byte b) {
        return std::byte{0} == b;
    }));
}
}  // namespace
