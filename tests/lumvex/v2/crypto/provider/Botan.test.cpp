// The Botan provider: streaming hashes, MACs, HMAC and key derivation, each
// against published values or libsodium on the same inputs.

#include <gtest/gtest.h>
#include <botan/argon2.h>
#include <sodium.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/v2/crypto/provider/Factory.hpp"
#include "lumvex/v2/crypto/provider/Hash.hpp"
#include "lumvex/v2/crypto/provider/Helpers.hpp"
#include "lumvex/v2/crypto/provider/botan/Botan.hpp"

namespace
{
using namespace lumvex;
using crypto::HashType;
using test::Bytes;
using test::Digest;

struct BotanProvider : public ::testing::Test
{
    util::alloc::Strategy alloc{};
    factory::CryptoProvider botan{factory::BotanProvider(alloc)};
    const crypto::provider::Hash& hash{*botan->GetHash()};
};

TEST_F(BotanProvider, DeclaredCapabilities)
{
    EXPECT_EQ(botan->Name(), "botan");
    EXPECT_NE(botan->GetStreamingHash(HashType::Keccak256), nullptr);
    EXPECT_EQ(botan->GetBasicHash(HashType::Sha256), nullptr);
    EXPECT_NE(botan->GetStreamingKeyedHash(HashType::KMAC_256), nullptr);
    EXPECT_NE(botan->GetKDF(crypto::KDF::argon2id), nullptr);
    EXPECT_TRUE(botan->SupportedStreamCipher().empty());
    EXPECT_NE(
        botan->GetStreamCipher(crypto::symmetric::Algorithm::XChaCha20),
        nullptr);
    EXPECT_EQ(
        crypto::provider::botan::translate_mac(HashType::KMAC_256, 32),
        "KMAC-256(256)");
    EXPECT_EQ(
        crypto::provider::botan::translate_mac(HashType::Sha256, 4), "(32)");
    EXPECT_FALSE(hash.HasherBasic(HashType::Sha256).IsValid());
}

TEST_F(BotanProvider, StreamingDigests)
{
    struct Case
    {
        HashType type;
        std::string digest;
    };
    const std::vector<Case> cases{
        {HashType::Sha256,
         "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {HashType::Sha512,
         "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a21929"
         "92a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f"},
        {HashType::Ripemd160, "8eb208f7e05d987a9b044a8e98c6b087f15a0bfc"},
        {HashType::Sha1, "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {HashType::Keccak256,
         "4e03657aea45a94fc7d47ba826c8d667c0d1e6e33a64a036ec44f58fa12d6c45"},
        {HashType::Sha3_256,
         "3a985da74fe225b2045c172d6bd390bd855f086e3e9d525b46bfe24511431532"},
        {HashType::Blake2b512,
         "ba80a53f981c4d0d6a2797b69f12f6e94c212f14685ac4b74b12bb6fdbffa2d17d87c"
         "5392aab792dc252d5de4533cc9518d38aa8dbf1925ab92386edd4009923"},
    };
    for (const auto& c : cases) {
        auto hasher = hash.Hasher(c.type);
        EXPECT_EQ(Digest(hasher, "abc"), c.digest) << crypto::print(c.type);
        // Finishing starts a new message; a clone continues independently.
        ASSERT_TRUE(hasher("ab"));
        auto clone = crypto::hasher::Streaming{hasher, {}};
        EXPECT_EQ(Digest(clone, "c"), c.digest);
        EXPECT_EQ(Digest(hasher, "c"), c.digest);
    }
    auto bad = hash.Hasher(HashType::Sha256DC);
    EXPECT_TRUE(bad.IsValid());
    EXPECT_FALSE(bad("abc"));
}

TEST_F(BotanProvider, HmacAgainstRfc4231)
{
    test::check_rfc4231(hash);
}

TEST_F(BotanProvider, ScryptAgainstRfc7914)
{
    test::check_rfc7914(hash);
}

TEST_F(BotanProvider, Pbkdf2AgainstRfc7914)
{
    const auto vectors = test::LoadVectors("rfc7914/scrypt_vectors.json");
    for (const auto& row : test::Rows(vectors, "pbkdf2_hmac_sha256")) {
        auto kdf = hash.KDF(
            crypto::KDF::pkcs5_pbkdf2_hmac, HashType::Sha256,
            row["salt"].get<std::string>(), row["dklen"].get<std::size_t>(),
            row["c"].get<std::uint64_t>(), alloc);
        EXPECT_EQ(
            Digest(kdf, row["password"].get<std::string>()),
            row["dk_hex"].get<std::string>());
    }
}

// RFC 9106's Argon2i and Argon2id inputs (password, salt, 32 KiB, 3 passes,
// 4 lanes) through the provider's key derivation. The provider takes no
// secret and no associated data, so its tags are the ones over neither:
// derived independently (OpenSSL's Argon2, through Python's cryptography
// package, which gives the RFC's published tags when also given the secret
// and associated data).
TEST(Argon2, Rfc9106Tags)
{
    auto alloc = util::alloc::Strategy{};
    const auto botan = factory::BotanProvider(alloc);
    const auto& hash = *botan->GetHash();
    const auto vectors = test::LoadVectors("rfc9106/argon2_vectors.json");
    struct Expected
    {
        std::string_view variant;
        crypto::KDF kdf;
        std::string_view tag;
    };
    const auto expected = {
        Expected{
            "Argon2i", crypto::KDF::argon2i,
            "a9a7510e6db4d588ba3414cd0e094d480d683f97b9ccb612a544fe8ef65ba8e0"},
        Expected{
            "Argon2id", crypto::KDF::argon2id,
            "03aab965c12001c9d7d0d2de33192c0494b684bb148196d73c1df1acaf6d0c2e"},
    };
    auto rows = 0;
    for (const auto& row : test::Rows(vectors, "tests")) {
        const auto variant = row["variant"].get<std::string>();
        const auto* e =
            std::find_if(expected.begin(), expected.end(), [&](const auto& x) {
                return x.variant == variant;
            });
        // Argon2d is not offered by the provider.
        if (expected.end() == e) { continue; }
        auto kdf = hash.KDF(
            e->kdf, Bytes(row["salt_hex"].get<std::string>()),
            row["tag_length"].get<std::size_t>(),
            row["memory_kib"].get<std::uint64_t>() * 1024U,
            row["passes"].get<std::uint64_t>(),
            row["parallelism"].get<std::uint64_t>(), alloc);
        ASSERT_TRUE(kdf.IsValid()) << variant;
        EXPECT_EQ(
            Digest(kdf, Bytes(row["password_hex"].get<std::string>())), e->tag)
            << variant;
        ++rows;
    }
    EXPECT_EQ(rows, 2);
}

// The published tags themselves need the secret and associated data, which
// the provider does not take: they check the Argon2 routine and the type
// codes the provider's names select.
TEST(Argon2, Rfc9106TagsWithSecretAndAssociatedData)
{
    const auto vectors = test::LoadVectors("rfc9106/argon2_vectors.json");
    auto rows = 0;
    for (const auto& row : test::Rows(vectors, "tests")) {
        const auto password = Bytes(row["password_hex"].get<std::string>());
        const auto salt = Bytes(row["salt_hex"].get<std::string>());
        const auto secret = Bytes(row["secret_hex"].get<std::string>());
        const auto ad = Bytes(row["associated_data_hex"].get<std::string>());
        std::string out(row["tag_length"].get<std::size_t>(), '\0');
        Botan::argon2(
            reinterpret_cast<std::uint8_t*>(out.data()), out.size(),
            password.data(), password.size(),
            reinterpret_cast<const std::uint8_t*>(salt.data()), salt.size(),
            reinterpret_cast<const std::uint8_t*>(secret.data()), secret.size(),
            reinterpret_cast<const std::uint8_t*>(ad.data()), ad.size(),
            row["type_code"].get<std::uint8_t>(),
            row["parallelism"].get<std::size_t>(),
            row["memory_kib"].get<std::size_t>(),
            row["passes"].get<std::size_t>());
        EXPECT_EQ(test::HexOf(out), row["tag_hex"].get<std::string>())
            << row["variant"];
        ++rows;
    }
    EXPECT_EQ(rows, 3);
}

TEST_F(BotanProvider, Argon2MatchesLibsodium)
{
    ASSERT_NE(-1, sodium_init());
    const std::string salt = "0123456789abcdef";
    const std::string password = "correct horse battery staple";
    struct Case
    {
        crypto::KDF kdf;
        int algorithm;
    };
    for (const auto& c :
         {Case{crypto::KDF::argon2i, crypto_pwhash_ALG_ARGON2I13},
          Case{crypto::KDF::argon2id, crypto_pwhash_ALG_ARGON2ID13}}) {
        const std::uint64_t memory = 64U * 1024U;
        const std::uint64_t ops = 3;
        std::string expected(32, '\0');
        ASSERT_EQ(
            0, crypto_pwhash(
                   reinterpret_cast<unsigned char*>(expected.data()),
                   expected.size(), password.data(), password.size(),
                   reinterpret_cast<const unsigned char*>(salt.data()), ops,
                   memory, c.algorithm));
        auto kdf = hash.KDF(c.kdf, salt, 32, memory, ops, 1, alloc);
        EXPECT_EQ(Digest(kdf, password), test::HexOf(expected))
            << crypto::print(c.kdf);
    }
}

TEST_F(BotanProvider, Kmac256NistSample5)
{
    std::string key{};
    for (int i = 0x40; i < 0x60; ++i) { key += static_cast<char>(i); }
    std::string data{};
    for (int i = 0; i < 200; ++i) { data += static_cast<char>(i); }
    const std::string expected =
        "75358cf39e41494e949707927cee0af20a3ff553904c86b08f21cc414bcfd691"
        "589d27cf5e15369cbbff8b9a4c2eb17800855d0235ff635da82533ec6b759b69";
    auto mac = hash.Hasher(HashType::KMAC_256, key, 64);
    EXPECT_EQ(Digest(mac, data), expected);
    // The Keccak path used for keys OpenSSL refuses gives the same value.
    std::string own(64, '\0');
    crypto::provider::botan::kmac(
        256, key, data, 64, reinterpret_cast<unsigned char*>(own.data()));
    EXPECT_EQ(test::HexOf(own), expected);
}

TEST_F(BotanProvider, KmacShortKeysAndBothPathsAgree)
{
    const std::string data = "message";
    for (const unsigned bits : {128U, 256U}) {
        const auto type =
            (128U == bits) ? HashType::KMAC_128 : HashType::KMAC_256;
        const std::string key4 = "abcd";
        auto mac = hash.Hasher(type, key4, 32);
        std::string own(32, '\0');
        crypto::provider::botan::kmac(
            bits, key4, data, 32, reinterpret_cast<unsigned char*>(own.data()));
        EXPECT_EQ(Digest(mac, data), test::HexOf(own)) << bits;
        // Keys below four bytes still work, and give a different tag.
        auto short_key = hash.Hasher(type, "abc", 32);
        const auto tag = Digest(short_key, data);
        EXPECT_EQ(tag.size(), 64U);
        EXPECT_NE(tag, test::HexOf(own));
        auto empty_key = hash.Hasher(type, "", 32);
        EXPECT_EQ(Digest(empty_key, data).size(), 64U);
    }
}

TEST_F(BotanProvider, KeyedBlake2bAndSipHashMatchLibsodium)
{
    ASSERT_NE(-1, sodium_init());
    const std::string key = "0123456789abcdef0123456789abcdef";
    const std::string data = "the data";
    for (const std::size_t size : {20U, 32U, 64U}) {
        std::string expected(size, '\0');
        crypto_generichash(
            reinterpret_cast<unsigned char*>(expected.data()), size,
            reinterpret_cast<const unsigned char*>(data.data()), data.size(),
            reinterpret_cast<const unsigned char*>(key.data()), key.size());
        auto mac = hash.Hasher(HashType::Blake2b512, key, size);
        EXPECT_EQ(Digest(mac, data), test::HexOf(expected)) << size;
    }
    auto own_size = hash.Hasher(HashType::Blake2b256, key, 0);
    EXPECT_EQ(Digest(own_size, data).size(), 64U);
    std::string sip(8, '\0');
    crypto_shorthash(
        reinterpret_cast<unsigned char*>(sip.data()),
        reinterpret_cast<const unsigned char*>(data.data()), data.size(),
        reinterpret_cast<const unsigned char*>(key.data()));
    auto siphash = hash.Hasher(HashType::SipHash24, key.substr(0, 16), 8);
    EXPECT_EQ(Digest(siphash, data), test::HexOf(sip));
    // Key length limits are refused on every feed.
    auto too_long = hash.Hasher(HashType::Blake2b256, std::string(65, 'k'), 32);
    EXPECT_EQ(Digest(too_long, data), "failed");
    auto too_short = hash.Hasher(HashType::SipHash24, "short", 8);
    EXPECT_EQ(Digest(too_short, data), "failed");
    // A reset with a key changes the tag; without one keeps it.
    auto mac = hash.Hasher(HashType::Blake2b256, key, 32);
    const auto first = Digest(mac, data);
    EXPECT_TRUE(mac.Reset());
    EXPECT_EQ(Digest(mac, data), first);
    EXPECT_TRUE(mac.Reset(std::string_view{"another key"}));
    EXPECT_NE(Digest(mac, data), first);
}
}  // namespace
