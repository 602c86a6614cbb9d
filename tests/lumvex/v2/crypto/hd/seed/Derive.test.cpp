// Keys a seed derives for other parts of the wallet: the HD keys of its
// payment codes and the symmetric key its stored data is kept under.

#include <gtest/gtest.h>
#include <sodium.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FakeSession.hpp"
#include "Logged.hpp"
#include "Reload.hpp"
#include "lumvex/api/crypto/Encode.hpp"
#include "lumvex/api/session/crypto/Symmetric.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/asymmetric/key/HD.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/crypto/symmetric/Key.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"
#include "lumvex/v2/crypto/hd/Seed.internal.hpp"
#include "lumvex/v2/crypto/hd/seed/Factory.hpp"
#include "lumvex/v2/crypto/hd/SeedTypes.hpp"
#include "test/Hex.hpp"
#include "test/Vectors.hpp"

namespace
{
using namespace lumvex;
using crypto::hd::Algorithm;
using crypto::hd::Index;
using crypto::hd::seed::Language;
using crypto::hd::seed::Style;
using test::FakeSession;

constexpr auto hardened_ = Index{0x80000000U};
constexpr auto password_ = std::string_view{"the session's password"};
// m/47'/0'/0': the account of a Bitcoin payment code.
constexpr auto account_ =
    std::array<Index, 3>{47U | hardened_, 0U | hardened_, 0U | hardened_};

auto secret(std::string_view text, bool bytes = false) -> base::Secret
{
    return factory::Secret(text, bytes);
}

auto double_sha256(std::string_view bytes) -> std::string
{
    auto once = std::array<unsigned char, crypto_hash_sha256_BYTES>{};
    auto twice = once;
    crypto_hash_sha256(
        once.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
        bytes.size());
    crypto_hash_sha256(twice.data(), once.data(), once.size());

    return test::Hex(
        std::string_view{reinterpret_cast<const char*>(twice.data()), 32U});
}

class SeedDerivation : public ::testing::Test
{
protected:
    FakeSession session_{};
    util::alloc::Strategy alloc_{};

    // Alice's published BIP-47 seed.
    auto alice() -> crypto::hd::Seed
    {
        const auto vectors = test::LoadVectors("bip47/bip47_test_vectors.json");

        return crypto::hd::Seed{factory::SoftwareSeed(
            session_.Self(), Style::BIP39, Language::en,
            secret(vectors.at("alice").at("bip39_mnemonic").get<std::string>()),
            secret(""), util::Time{}, "alice", false, session_.Prompt("import"),
            alloc_)};
    }
    auto path(const crypto::hd::Seed& seed, Algorithm algorithm) const
        -> crypto::hd::Path
    {
        auto alloc = util::alloc::Strategy{};

        return seed.MakePath(algorithm, alloc).Extend(account_, alloc);
    }
    auto reload(const crypto::hd::Seed& seed) const -> crypto::hd::Seed
    {
        return test::reload(session_, seed);
    }
};

TEST_F(SeedDerivation, PaymentCodeKeysOfAliceAreThoseOfHerPublishedCode)
{
    const auto vectors = test::LoadVectors("bip47/bip47_test_vectors.json");
    auto code = std::string{};
    ASSERT_TRUE(session_.SessionCrypto().Encode().Base58CheckDecode(
        vectors.at("alice").at("payment_code").get<std::string>(),
        util::writer(code)));
    ASSERT_EQ(code.size(), 81U);
    // 0x47, version, features, 33-byte key, 32-byte chain code.
    const auto published = test::Hex(std::string_view{code}.substr(3, 33));
    const auto chaincode = test::Hex(std::string_view{code}.substr(36, 32));
    const auto seed = alice();
    const auto at = path(seed, Algorithm::bip32);
    const auto reason = session_.Prompt("derive", password_);

    struct Case
    {
        VersionNumber version_;
        bool compressed_;
    };
    for (const auto& [version, compressed] : std::array<Case, 4>{
             {{1U, false}, {2U, false}, {3U, true}, {4U, true}}}) {
        SCOPED_TRACE(version);
        const auto key =
            seed.DerivePaymentCode(session_.Self(), at, version, reason);

        ASSERT_TRUE(key.IsValid());
        EXPECT_EQ(key.Type(), crypto::asymmetric::Algorithm::Secp256k1);
        EXPECT_EQ(key.Role(), crypto::asymmetric::Role::Sign);
        EXPECT_EQ(key.Version(), crypto::asymmetric::Key::MaxVersion());
        EXPECT_TRUE(key.HasPrivate());
        EXPECT_EQ(test::Hex(key.PublicKey()), published);
        // Versions 3 and 4 publish a chain code made from the public key.
        EXPECT_EQ(
            test::Hex(key.Internal().Chaincode(reason)),
            compressed ? double_sha256(key.PublicKey()) : chaincode);
    }

    // Version 5 codes are Ed25519 keys of kestrio paths, never compressed.
    const auto ed25519 = seed.DerivePaymentCode(
        session_.Self(), path(seed, Algorithm::kestrio), 5U, reason);
    ASSERT_TRUE(ed25519.IsValid());
    EXPECT_EQ(ed25519.Type(), crypto::asymmetric::Algorithm::ED25519);
    EXPECT_EQ(ed25519.Version(), crypto::asymmetric::Key::MaxVersion());
    EXPECT_NE(
        test::Hex(ed25519.Internal().Chaincode(reason)),
        double_sha256(ed25519.PublicKey()));
}

TEST_F(SeedDerivation, PaymentCodeKeysThatCannotBeDerivedAreBlankAndLogged)
{
    const auto seed = alice();
    const auto reason = session_.Prompt("derive", password_);
    const auto loaded = reload(seed);

    struct Case
    {
        std::string_view name_;
        const crypto::hd::Seed* seed_;
        Algorithm algorithm_;
        VersionNumber version_;
        std::string_view password_;
        std::string_view logged_;
    };
    const auto cases = std::vector<Case>{
        {"path of another algorithm", &seed, Algorithm::qbip32, 1U, password_,
         "wrong algorithm on path"},
        {"a bip32 path for an Ed25519 code", &seed, Algorithm::bip32, 5U,
         password_, "wrong algorithm on path"},
        {"unknown version", &seed, Algorithm::bip32, 6U, password_,
         "wrong algorithm on path"},
        {"secrets that do not open", &loaded, Algorithm::bip32, 1U,
         "wrong password", "key derivation failed"},
        {"blank seed", &crypto::hd::Seed::Null(), Algorithm::bip32, 1U,
         password_, "key derivation failed"},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name_);
        auto key = crypto::asymmetric::key::HD{};
        const auto log = test::logged([&] {
            key = c.seed_->DerivePaymentCode(
                session_.Self(), path(seed, c.algorithm_), c.version_,
                session_.Prompt("derive", c.password_));
        });

        EXPECT_FALSE(key.IsValid());
        EXPECT_NE(log.find(c.logged_), std::string::npos) << log;
    }

    // A valid key is still derived after the failures.
    EXPECT_TRUE(
        seed.DerivePaymentCode(
                session_.Self(), path(seed, Algorithm::bip32), 1U, reason)
            .IsValid());
}

TEST_F(SeedDerivation, StorageKeyIsMadeFromTheKeyAtItsFixedPath)
{
    const auto seed = alice();
    const auto reason = session_.Prompt("derive", password_);
    // m/LVFS'/ENCR': each step four letters read as a big-endian number.
    const auto at = std::array<Index, 2>{0xCC564653U, 0xC54E4352U};

    auto first = crypto::symmetric::Key{};
    auto second = crypto::symmetric::Key{};
    const auto log = test::logged([&] {
        first = seed.DeriveStorageKey(
            session_.Self(), Algorithm::bip32, reason, alloc_);
        second = seed.DeriveStorageKey(
            session_.Self(), Algorithm::bip32, reason, alloc_);
    });
    // The key at the path is derived: what follows is the service's answer.
    EXPECT_EQ(log.find("Failed to derive storage key."), std::string::npos)
        << log;

    // The session's symmetric-key service makes it from the private key of
    // the secp256k1 signing key there, with costs of 0.
    const auto source = seed.DeriveKey(
        session_.Self(),
        crypto::Parameters::HDKey(crypto::asymmetric::Algorithm::Secp256k1, 0),
        Algorithm::bip32, at, crypto::asymmetric::Role::Sign, 2U, reason);
    ASSERT_TRUE(source.IsValid());
    auto expected = crypto::symmetric::Key{};
    (void)test::logged([&] {
        expected = session_.SessionCrypto().Symmetric().Key(
            secret(source.Internal().PrivateKey(reason), true), 0U, 0U);
    });

    for (const auto* key : {&first, &second}) {
        EXPECT_EQ(key->IsValid(), expected.IsValid());
        EXPECT_EQ(key->Version(), expected.Version());
        EXPECT_EQ(key->ID(reason), expected.ID(reason));
    }
}

TEST_F(SeedDerivation, StorageKeyThatCannotBeDerivedIsEmptyAndLogged)
{
    const auto seed = alice();
    const auto loaded = reload(seed);

    for (const auto* from : {&loaded, &crypto::hd::Seed::Null()}) {
        auto key = crypto::symmetric::Key{};
        const auto log = test::logged([&] {
            key = from->DeriveStorageKey(
                session_.Self(), Algorithm::bip32,
                session_.Prompt("derive", "wrong password"), alloc_);
        });

        EXPECT_FALSE(key.IsValid());
        EXPECT_EQ(key.Version(), 0U);
        EXPECT_NE(log.find("Failed to derive storage key."), std::string::npos)
            << log;
    }
}
}  // namespace
