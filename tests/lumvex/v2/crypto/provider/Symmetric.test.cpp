// ChaCha20-Poly1305 of the libsodium provider into the Ciphertext record, and
// the crypto enumerations' record counterparts.

#include <gtest/gtest.h>
#include <lumvex/protobuf/Ciphertext.pb.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/v2/crypto/Translate.hpp"
#include "lumvex/v2/api/crypto/Library.hpp"
#include "lumvex/v2/crypto/provider/Factory.hpp"
#include "lumvex/v2/crypto/provider/Helpers.hpp"
#include "lumvex/v2/crypto/provider/Symmetric.hpp"

namespace
{
using namespace lumvex;
using crypto::symmetric::Algorithm;

struct SodiumSymmetric : public ::testing::Test
{
    util::alloc::Strategy alloc{};
    test::NoCrypto crypto{};
    factory::CryptoProvider sodium{factory::SodiumProvider(crypto, alloc)};
    const crypto::provider::Symmetric& cipher{*sodium->GetSymmetric()};
    std::vector<std::uint8_t> key = std::vector<std::uint8_t>(32, 0x42);
    std::string plaintext{"attack at dawn"};

    auto sealed() const -> protobuf::Ciphertext
    {
        protobuf::Ciphertext out{};
        out.set_mode(protobuf::SMODE_CHACHA20POLY1305);
        out.set_iv(std::string(12, '\x01'));
        EXPECT_TRUE(cipher.Encrypt(
            reinterpret_cast<const std::uint8_t*>(plaintext.data()),
            plaintext.size(), key.data(), key.size(), out));
        return out;
    }

    auto open(const protobuf::Ciphertext& record) const
        -> std::optional<std::string>
    {
        std::string out(record.data().size(), '\0');
        if (!cipher.Decrypt(
                record, key.data(), key.size(),
                reinterpret_cast<std::uint8_t*>(out.data()))) {
            return std::nullopt;
        }
        return out;
    }
};

TEST_F(SodiumSymmetric, RoundTripAndTamperDetection)
{
    EXPECT_EQ(cipher.DefaultMode(), Algorithm::ChaCha20Poly1305);
    EXPECT_EQ(cipher.KeySize(Algorithm::ChaCha20Poly1305), 32U);
    EXPECT_EQ(cipher.IvSize(Algorithm::ChaCha20Poly1305), 12U);
    EXPECT_EQ(cipher.TagSize(Algorithm::ChaCha20Poly1305), 16U);
    EXPECT_EQ(cipher.SaltSize(crypto::symmetric::Source::Argon2id), 16U);
    const auto record = sealed();
    EXPECT_EQ(record.version(), 1U);
    EXPECT_EQ(record.tag().size(), 16U);
    EXPECT_EQ(open(record), plaintext);
    auto data = record;
    (*data.mutable_data())[0] ^= 1;
    EXPECT_FALSE(open(data).has_value());
    auto tag = record;
    (*tag.mutable_tag())[5] ^= 1;
    EXPECT_FALSE(open(tag).has_value());
    auto short_tag = record;
    short_tag.mutable_tag()->resize(15);
    EXPECT_FALSE(open(short_tag).has_value());
}

// A stored record is outside input: whatever is wrong with it, decryption
// says false with an error line and the process goes on.
TEST_F(SodiumSymmetric, MalformedRecordsAreRefusedWithAnErrorLine)
{
    const auto good = sealed();
    struct Case
    {
        std::string_view name;
        void (*spoil)(protobuf::Ciphertext&);
        std::size_t key_size;
        std::string_view error;
    };
    const auto cases = {
        Case{
            "tag one byte short", [](auto& r) { r.mutable_tag()->resize(15); },
            32, "Incorrect tag size: 15"},
        Case{
            "tag one byte long",
            [](auto& r) { r.mutable_tag()->push_back('\0'); }, 32,
            "Incorrect tag size: 17"},
        Case{
            "no tag", [](auto& r) { r.clear_tag(); }, 32,
            "Incorrect tag size: 0"},
        Case{
            "iv one byte short", [](auto& r) { r.mutable_iv()->resize(11); },
            32, "Incorrect nonce size."},
        Case{
            "iv of XChaCha20's size",
            [](auto& r) { r.mutable_iv()->resize(24); }, 32,
            "Incorrect nonce size."},
        Case{
            "no iv", [](auto& r) { r.clear_iv(); }, 32,
            "Incorrect nonce size."},
        Case{
            "mode error", [](auto& r) { r.set_mode(protobuf::SMODE_ERROR); },
            32, "Unsupported encryption mode (0)"},
        Case{
            "no mode", [](auto& r) { r.clear_mode(); }, 32,
            "Unsupported encryption mode (0)"},
        Case{"key one byte short", [](auto&) {}, 31, "Incorrect key size."},
        Case{
            "data changed", [](auto& r) { (*r.mutable_data())[3] ^= 0x40; }, 32,
            "does not authenticate"},
        Case{
            "data cut short", [](auto& r) { r.mutable_data()->pop_back(); }, 32,
            "does not authenticate"},
        Case{
            "tag changed", [](auto& r) { (*r.mutable_tag())[15] ^= 1; }, 32,
            "does not authenticate"},
    };
    for (const auto& c : cases) {
        auto record = good;
        c.spoil(record);
        // Room for the data as sealed, whatever the spoiled record says.
        std::string out(good.data().size() + 1U, '\0');
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        const auto opened = cipher.Decrypt(
            record, key.data(), c.key_size,
            reinterpret_cast<std::uint8_t*>(out.data()));
        const auto log = ::testing::internal::GetCapturedStdout() +
                         ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(opened) << c.name;
        EXPECT_NE(log.find(c.error), std::string::npos)
            << c.name << ": " << log;
    }
    // The unspoiled record still opens.
    EXPECT_EQ(open(good), plaintext);
}

// RFC 8439's AEAD example sealed and opened through the provider. The
// provider seals without associated data, so the RFC's ciphertext is
// expected as published and the tag is the one over no associated data.
TEST_F(SodiumSymmetric, Rfc8439KnownAnswer)
{
    const auto vectors =
        test::LoadVectors("rfc8439/chacha20_poly1305_vectors.json");
    auto rows = 0;
    for (const auto& row : test::Rows(vectors, "tests")) {
        const auto rfc_key = test::Unhex(row["key_hex"].get<std::string>());
        const auto nonce = test::Bytes(row["nonce_hex"].get<std::string>());
        const auto message =
            test::Bytes(row["plaintext_hex"].get<std::string>());
        protobuf::Ciphertext record{};
        record.set_mode(protobuf::SMODE_CHACHA20POLY1305);
        record.set_iv(nonce);
        ASSERT_TRUE(cipher.Encrypt(
            reinterpret_cast<const std::uint8_t*>(message.data()),
            message.size(), rfc_key.data(), rfc_key.size(), record));
        EXPECT_EQ(
            test::HexOf(record.data()),
            row["ciphertext_hex"].get<std::string>());
        EXPECT_EQ(
            test::HexOf(record.tag()),
            row["tag_without_aad_hex"].get<std::string>());
        EXPECT_EQ(record.iv(), nonce);

        // The published bytes, stored by someone else, open to the message.
        protobuf::Ciphertext stored{};
        stored.set_mode(protobuf::SMODE_CHACHA20POLY1305);
        stored.set_iv(nonce);
        stored.set_data(test::Bytes(row["ciphertext_hex"].get<std::string>()));
        stored.set_tag(
            test::Bytes(row["tag_without_aad_hex"].get<std::string>()));
        std::string out(stored.data().size(), '\0');
        ASSERT_TRUE(cipher.Decrypt(
            stored, rfc_key.data(), rfc_key.size(),
            reinterpret_cast<std::uint8_t*>(out.data())));
        EXPECT_EQ(out, message);
        // The RFC's own tag covers associated data the record does not carry.
        stored.set_tag(test::Bytes(row["tag_hex"].get<std::string>()));
        ::testing::internal::CaptureStderr();
        ::testing::internal::CaptureStdout();
        EXPECT_FALSE(cipher.Decrypt(
            stored, rfc_key.data(), rfc_key.size(),
            reinterpret_cast<std::uint8_t*>(out.data())));
        (void)::testing::internal::GetCapturedStdout();
        (void)::testing::internal::GetCapturedStderr();
        ++rows;
    }
    EXPECT_GT(rows, 0);
}

TEST_F(SodiumSymmetric, RefusesWrongSizesAndModes)
{
    protobuf::Ciphertext record{};
    record.set_mode(protobuf::SMODE_CHACHA20POLY1305);
    record.set_iv(std::string(11, '\x01'));
    const auto* in = reinterpret_cast<const std::uint8_t*>(plaintext.data());
    EXPECT_FALSE(
        cipher.Encrypt(in, plaintext.size(), key.data(), key.size(), record));
    record.set_iv(std::string(12, '\x01'));
    EXPECT_FALSE(cipher.Encrypt(in, plaintext.size(), key.data(), 31, record));
    record.set_mode(protobuf::SMODE_ERROR);
    EXPECT_FALSE(
        cipher.Encrypt(in, plaintext.size(), key.data(), key.size(), record));
    EXPECT_EQ(cipher.KeySize(Algorithm::XChaCha20), 0U);
    EXPECT_FALSE(crypto::provider::Symmetric::Null().Encrypt(
        in, plaintext.size(), key.data(), key.size(), record));
    EXPECT_EQ(
        crypto::provider::Symmetric::Null().DefaultMode(),
        Algorithm::invalid_symmetric_algorithm);
}
}  // namespace

namespace
{
TEST(CryptoTranslate, RecordEnumerations)
{
    using lumvex::crypto::HashType;
    EXPECT_EQ(
        lumvex::crypto::translate(HashType::Sha3_256),
        lumvex::protobuf::HASHTYPE_SHA3_256);
    for (const auto type :
         {HashType::MurmurHash3_32, HashType::KMAC_128, HashType::KMAC_256}) {
        EXPECT_EQ(
            lumvex::crypto::translate(type), lumvex::protobuf::HASHTYPE_ERROR);
    }
    EXPECT_EQ(
        lumvex::protobuf::translate(
            static_cast<lumvex::protobuf::HashType>(16)),
        HashType::invalid);
    EXPECT_EQ(
        lumvex::protobuf::translate(lumvex::protobuf::HASHTYPE_ETHEREUM),
        HashType::Ethereum);
    using lumvex::crypto::SignatureRole;
    EXPECT_EQ(
        lumvex::crypto::translate(SignatureRole::Unspecified),
        lumvex::protobuf::SIGROLE_UNSPECIFIED);
    EXPECT_EQ(
        lumvex::crypto::translate(SignatureRole::PublicCredential),
        lumvex::protobuf::SIGROLE_PUBCREDENTIAL);
    EXPECT_EQ(
        lumvex::crypto::translate(static_cast<SignatureRole>(13)),
        lumvex::protobuf::SIGROLE_ERROR);
    using lumvex::crypto::symmetric::Source;
    for (const auto source :
         {Source::Error, Source::Raw, Source::ECDH, Source::Argon2i,
          Source::Argon2id}) {
        EXPECT_EQ(
            lumvex::protobuf::translate(
                lumvex::crypto::symmetric::translate(source)),
            source);
    }
    EXPECT_EQ(
        lumvex::crypto::symmetric::translate(Algorithm::XChaCha20),
        lumvex::protobuf::SMODE_ERROR);
    EXPECT_EQ(
        lumvex::crypto::symmetric::to_kdf(Source::Argon2id),
        lumvex::crypto::KDF::argon2id);
    EXPECT_EQ(
        lumvex::crypto::symmetric::print(Algorithm::XChaCha20), "XChaCha20");
}
}  // namespace
