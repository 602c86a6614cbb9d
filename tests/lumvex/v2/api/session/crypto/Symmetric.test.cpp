// A session's symmetric-key service: each form picks the provider of its
// algorithm and hands the work to the session factory.

#include <gtest/gtest.h>

#include <string>

#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/crypto/Symmetric.hpp"
#include "lumvex/protobuf/Enums.pb.h"
#include "lumvex/v2/api/session/crypto/Symmetric.internal.hpp"
#include "tests/lumvex/crypto/symmetric/Helpers.hpp"

namespace
{
using namespace lumvex;
using namespace lumvex::test;

constexpr auto password = std::string_view{"hunter2"};

struct SymmetricService : public Keys
{
    const api::session::crypto::Symmetric& service{
        session.Self().Crypto().Symmetric()};

    static auto as_text(const std::array<unsigned char, 32>& bytes)
        -> std::string
    {
        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }
};

TEST_F(SymmetricService, NewKeysAreChaCha20Poly1305Keys)
{
    const auto reason = session.Prompt("new key", password);
    for (const auto& key :
         {service.Key(reason),
          service.Key(Algorithm::ChaCha20Poly1305, reason)}) {
        ASSERT_TRUE(key.IsValid());
        const auto stored = record(key);
        EXPECT_EQ(stored.size(), 32u);
        EXPECT_EQ(stored.key().mode(), protobuf::SMODE_CHACHA20POLY1305);
        EXPECT_EQ(open_record(stored, password), raw(key));
    }
    // An algorithm nobody serves as a symmetric key gives a blank key.
    auto key = SymmetricKey{};
    (void)logged([&] { key = service.Key(Algorithm::XChaCha20, reason); });
    EXPECT_FALSE(key.IsValid());
}

TEST_F(SymmetricService, ShortDerivationFormsUseArgon2iAndTheKeySizeOfTheMode)
{
    const auto seed = secret("a password to derive from");
    const auto expected = wrapping_key(text(seed), std::string(16, '\0'));
    ASSERT_TRUE(expected.has_value());
    const auto want = as_text(*expected);

    for (const auto& key : {
             service.Key(seed, 3, 8388608),
             service.Key(seed, Algorithm::ChaCha20Poly1305, 3, 8388608),
             service.Key(seed, Source::Argon2i, 3, 8388608),
             service.Key(
                 seed, Algorithm::ChaCha20Poly1305, Source::Argon2i, 3,
                 8388608),
         }) {
        ASSERT_TRUE(key.IsValid());
        EXPECT_EQ(raw(key), want);
    }
    const auto argon2id = service.Key(seed, Source::Argon2id, 3, 8388608);
    ASSERT_TRUE(argon2id.IsValid());
    EXPECT_NE(raw(argon2id), want);
}

TEST_F(SymmetricService, ShortDerivationFormsTakeTheDefaultCostsForZero)
{
    // A session's storage key is made from a secret with costs of 0.
    const auto seed = secret("the private key of a storage key");
    const auto expected = wrapping_key(text(seed), std::string(16, '\0'));
    ASSERT_TRUE(expected.has_value());
    const auto want = as_text(*expected);

    for (const auto& key : {
             service.Key(seed, 0, 0),
             service.Key(seed, 3, 0),
             service.Key(seed, 0, 8388608),
             service.Key(seed, Algorithm::ChaCha20Poly1305, 0, 0),
             service.Key(seed, Source::Argon2i, 0, 0),
         }) {
        ASSERT_TRUE(key.IsValid());
        EXPECT_EQ(raw(key), want);
    }

    // Other costs are kept.
    const auto cheaper = service.Key(seed, 1, 8388608);
    ASSERT_TRUE(cheaper.IsValid());
    EXPECT_NE(raw(cheaper), want);
}

TEST_F(SymmetricService, FormsWithSaltTakeTheirSizeAndCosts)
{
    const auto seed = secret("seed");
    const auto salt = std::string(16, '\x33');
    const auto expected = wrapping_key(text(seed), salt);
    ASSERT_TRUE(expected.has_value());

    const auto key =
        service.Key(seed, salt, 3, 8388608, 1, 32, Source::Argon2i);
    EXPECT_EQ(raw(key), as_text(*expected));
    const auto same = service.Key(
        seed, salt, 0, 0, 0, 32, Algorithm::ChaCha20Poly1305, Source::Argon2i);
    EXPECT_EQ(raw(same), raw(key));
    const auto longer =
        service.Key(seed, salt, 3, 8388608, 1, 64, Source::Argon2i);
    EXPECT_EQ(raw(longer)->size(), 64u);
}

TEST_F(SymmetricService, KeysComeBackFromTheirRecordAndFromCiphertexts)
{
    const auto original = service.Key(session.Prompt("new key", password));
    const auto stored = record(original);

    const auto fromRecord =
        service.InternalSymmetric().Key(stored, Algorithm::ChaCha20Poly1305);
    EXPECT_TRUE(fromRecord.Unlock(session.Prompt("unlock", password)));
    EXPECT_EQ(raw(fromRecord), raw(original));

    auto withKey = protobuf::Ciphertext{};
    *withKey.mutable_key() = stored;
    const auto fromCiphertext =
        service.Key(protobuf::to_string(withKey), Algorithm::ChaCha20Poly1305);
    EXPECT_TRUE(fromCiphertext.Unlock(session.Prompt("unlock", password)));
    EXPECT_EQ(raw(fromCiphertext), raw(original));

    // No key field: the empty record, which is refused.
    auto withoutKey = protobuf::Ciphertext{};
    withoutKey.set_version(1);
    for (const auto& bytes :
         {protobuf::to_string(withoutKey), std::string{"\xff\xff\xff"}}) {
        auto key = SymmetricKey{};
        const auto log = logged(
            [&] { key = service.Key(bytes, Algorithm::ChaCha20Poly1305); });
        EXPECT_FALSE(key.IsValid());
        EXPECT_NE(log.find("invalid serialized key"), std::string::npos) << log;
    }
}

TEST_F(SymmetricService, IvSizesAreTheProvidersOfEachAlgorithm)
{
    for (const auto algorithm :
         {Algorithm::invalid_symmetric_algorithm, Algorithm::ChaCha20Poly1305,
          Algorithm::XChaCha20}) {
        auto want = std::size_t{};
        auto got = std::size_t{};
        (void)logged([&] {
            want = session.Context().SymmetricProvider(algorithm).IvSize(
                algorithm);
            got = service.IvSize(algorithm);
        });
        EXPECT_EQ(got, want) << static_cast<int>(algorithm);
    }
    EXPECT_EQ(service.IvSize(Algorithm::ChaCha20Poly1305), 12u);
}
}  // namespace
