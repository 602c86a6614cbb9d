// ChaCha20-Poly1305 of the libsodium provider into the Ciphertext record, and
// the crypto enumerations' record counterparts.

#include <gtest/gtest.h>
#include <lumvex/protobuf/Ciphertext.pb.h>

#include <string>
#include <vector>

#include "lumvex/v2/crypto/Translate.hpp"
#include "lumvex/v2/api/crypto/Library.hpp"
#include "lumvex/v2/crypto/provider/Factory.hpp"
#include "lumvex/v2/crypto/provider/Symmetric.hpp"

namespace
{
using namespace lumvex;
using crypto::symmetric::Algorithm;

struct SodiumSymmetric : public ::testing::Test {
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
            reinterpret_cast<const std::uint8_t*>(plaintext.data()), plaintext.size(), key.data(), key.size(), out));
        return out;
    }

    auto open(const protobuf::Ciphertext& record) const -> std::optional<std::string>
    {
        std::string out(record.data().size(), '\0');
        if (!cipher.Decrypt(record, key.data(), key.size(), reinterpret_cast<std::uint8_t*>(out.data()))) {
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
    std::string out(record.data().size(), '\0');
    EXPECT_THROW(
        cipher.Decrypt(short_tag, key.data(), key.size(), reinterpret_cast<std::uint8_t*>(out.data())),
        std::invalid_argument);
}

TEST_F(SodiumSymmetric, RefusesWrongSizesAndModes)
{
    protobuf::Ciphertext record{};
    record.set_mode(protobuf::SMODE_CHACHA20POLY1305);
    record.set_iv(std::string(11, '\x01'));
    const auto* in = reinterpret_cast<const std::uint8_t*>(plaintext.data());
    EXPECT_FALSE(cipher.Encrypt(in, plaintext.size(), key.data(), key.size(), record));
    record.set_iv(std::string(12, '\x01'));
    EXPECT_FALSE(cipher.Encrypt(in, plaintext.size(), key.data(), 31, record));
    record.set_mode(protobuf::SMODE_ERROR);
    EXPECT_FALSE(cipher.Encrypt(in, plaintext.size(), key.data(), key.size(), record));
    EXPECT_EQ(cipher.KeySize(Algorithm::XChaCha20), 0U);
    EXPECT_FALSE(crypto::provider::Symmetric::Null().Encrypt(in, plaintext.size(), key.data(), key.size(), record));
    EXPECT_EQ(crypto::provider::Symmetric::Null().DefaultMode(), Algorithm::invalid_symmetric_algorithm);
}
}  // namespace

namespace
{
TEST(CryptoTranslate, RecordEnumerations)
{
    using lumvex::crypto::HashType;
    EXPECT_EQ(lumvex::crypto::translate(HashType::Sha3_256), lumvex::protobuf::HASHTYPE_SHA3_256);
    for (const auto type : {HashType::MurmurHash3_32, HashType::KMAC_128, HashType::KMAC_256}) {
        EXPECT_EQ(lumvex::crypto::translate(type), lumvex::protobuf::HASHTYPE_ERROR);
    }
    EXPECT_EQ(lumvex::protobuf::translate(static_cast<lumvex::protobuf::HashType>(16)), HashType::invalid);
    EXPECT_EQ(lumvex::protobuf::translate(lumvex::protobuf::HASHTYPE_ETHEREUM), HashType::Ethereum);
    using lumvex::crypto::SignatureRole;
    EXPECT_EQ(lumvex::crypto::translate(SignatureRole::Unspecified), lumvex::protobuf::SIGROLE_UNSPECIFIED);
    EXPECT_EQ(lumvex::crypto::translate(SignatureRole::PublicCredential), lumvex::protobuf::SIGROLE_PUBCREDENTIAL);
    EXPECT_EQ(lumvex::crypto::translate(static_cast<SignatureRole>(13)), lumvex::protobuf::SIGROLE_ERROR);
    using lumvex::crypto::symmetric::Source;
    for (const auto source : {Source::Error, Source::Raw, Source::ECDH, Source::Argon2i, Source::Argon2id}) {
        EXPECT_EQ(lumvex::protobuf::translate(lumvex::crypto::symmetric::translate(source)), source);
    }
    EXPECT_EQ(lumvex::crypto::symmetric::translate(Algorithm::XChaCha20), lumvex::protobuf::SMODE_ERROR);
    EXPECT_EQ(lumvex::crypto::symmetric::to_kdf(Source::Argon2id), lumvex::crypto::KDF::argon2id);
    EXPECT_EQ(lumvex::crypto::symmetric::print(Algorithm::XChaCha20), "XChaCha20");
}
}  // namespace
