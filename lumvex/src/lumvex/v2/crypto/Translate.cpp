#include "lumvex/v2/crypto/Translate.hpp"

namespace lumvex::crypto
{
auto translate(HashType value) noexcept -> protobuf::HashType
{
    const auto n = static_cast<unsigned>(value);
    // Same numbers for 0 to 15 and 19; the types the records lack are errors.
    if ((n <= 15U) || (19U == n)) { return static_cast<protobuf::HashType>(n); }
    return protobuf::HASHTYPE_ERROR;
}

auto translate(SignatureRole value) noexcept -> protobuf::SignatureRole
{
    if (SignatureRole::Unspecified == value) {
        return protobuf::SIGROLE_UNSPECIFIED;
    }
    const auto n = static_cast<unsigned>(value);
    if (n <= 12U) { return static_cast<protobuf::SignatureRole>(n + 1U); }
    return protobuf::SIGROLE_ERROR;
}
}  // namespace lumvex::crypto

namespace lumvex::crypto::symmetric
{
auto translate(Source value) noexcept -> protobuf::SymmetricKeyType
{
    switch (value) {
    case Source::Raw:
        return protobuf::SKEYTYPE_RAW;
    case Source::ECDH:
        return protobuf::SKEYTYPE_ECDH;
    case Source::Argon2i:
        return protobuf::SKEYTYPE_ARGON2;
    case Source::Argon2id:
        return protobuf::SKEYTYPE_ARGON2ID;
    case Source::Error:
        return protobuf::SKEYTYPE_ERROR;
    }
    return protobuf::SKEYTYPE_ERROR;
}

auto translate(Algorithm value) noexcept -> protobuf::SymmetricMode
{
    switch (value) {
    case Algorithm::ChaCha20Poly1305:
        return protobuf::SMODE_CHACHA20POLY1305;
    case Algorithm::invalid_symmetric_algorithm:
    case Algorithm::XChaCha20:
        return protobuf::SMODE_ERROR;
    }
    return protobuf::SMODE_ERROR;
}
}  // namespace lumvex::crypto::symmetric

namespace lumvex::crypto::asymmetric
{
auto translate(Algorithm value) noexcept -> protobuf::AsymmetricKeyType
{
    switch (value) {
    case Algorithm::invalid_asymmetric_algorithm:
        return protobuf::AKEYTYPE_ERROR;
    case Algorithm::Null:
        return protobuf::AKEYTYPE_NULL;
    case Algorithm::Legacy:
        return protobuf::AKEYTYPE_LEGACY;
    case Algorithm::Secp256k1:
        return protobuf::AKEYTYPE_SECP256K1;
    case Algorithm::ED25519:
        return protobuf::AKEYTYPE_ED25519;
    case Algorithm::ML_DSA:
        return protobuf::AKEYTYPE_FIPS204;
    case Algorithm::ML_KEM:
        return protobuf::AKEYTYPE_FIPS203;
    case Algorithm::Curve25519:
        return protobuf::AKEYTYPE_CURVE25519;
    }
    return protobuf::AKEYTYPE_ERROR;
}

auto translate(Mode value) noexcept -> protobuf::KeyMode
{
    switch (value) {
    case Mode::Error:
        return protobuf::KEYMODE_ERROR;
    case Mode::Null:
        return protobuf::KEYMODE_NULL;
    case Mode::Public:
        return protobuf::KEYMODE_PUBLIC;
    case Mode::Private:
        return protobuf::KEYMODE_PRIVATE;
    }
    return protobuf::KEYMODE_ERROR;
}

auto translate(Role value) noexcept -> protobuf::KeyRole
{
    switch (value) {
    case Role::Error:
        return protobuf::KEYROLE_ERROR;
    case Role::Auth:
        return protobuf::KEYROLE_AUTH;
    case Role::Encrypt:
        return protobuf::KEYROLE_ENCRYPT;
    case Role::Sign:
        return protobuf::KEYROLE_SIGN;
    case Role::Unspecified:
        return protobuf::KEYROLE_UNSPECIFIED;
    }
    return protobuf::KEYROLE_ERROR;
}
}  // namespace lumvex::crypto::asymmetric

namespace lumvex::protobuf
{
auto translate(AsymmetricKeyType value) noexcept
    -> crypto::asymmetric::Algorithm
{
    using Algorithm = crypto::asymmetric::Algorithm;

    switch (value) {
    case AKEYTYPE_ERROR:
        return Algorithm::invalid_asymmetric_algorithm;
    case AKEYTYPE_NULL:
        return Algorithm::Null;
    case AKEYTYPE_LEGACY:
        return Algorithm::Legacy;
    case AKEYTYPE_SECP256K1:
        return Algorithm::Secp256k1;
    case AKEYTYPE_ED25519:
        return Algorithm::ED25519;
    case AKEYTYPE_FIPS204:
        return Algorithm::ML_DSA;
    case AKEYTYPE_FIPS203:
        return Algorithm::ML_KEM;
    case AKEYTYPE_CURVE25519:
        return Algorithm::Curve25519;
    }
    // A number the record's enumeration lacks.
    return Algorithm::invalid_asymmetric_algorithm;
}

auto translate(KeyMode value) noexcept -> crypto::asymmetric::Mode
{
    using Mode = crypto::asymmetric::Mode;

    switch (value) {
    case KEYMODE_ERROR:
        return Mode::Error;
    case KEYMODE_NULL:
        return Mode::Null;
    case KEYMODE_PUBLIC:
        return Mode::Public;
    case KEYMODE_PRIVATE:
        return Mode::Private;
    }
    // A number the record's enumeration lacks.
    return Mode::Error;
}

auto translate(HashType value) noexcept -> crypto::HashType
{
    const auto n = static_cast<unsigned>(value);
    if ((n <= 15U) || (19U == n)) { return static_cast<crypto::HashType>(n); }
    return crypto::HashType::invalid;
}

auto translate(KeyRole value) noexcept -> crypto::asymmetric::Role
{
    using Role = crypto::asymmetric::Role;

    switch (value) {
    case KEYROLE_ERROR:
        return Role::Error;
    case KEYROLE_AUTH:
        return Role::Auth;
    case KEYROLE_ENCRYPT:
        return Role::Encrypt;
    case KEYROLE_SIGN:
        return Role::Sign;
    case KEYROLE_UNSPECIFIED:
        return Role::Unspecified;
    }
    // A number the record's enumeration lacks.
    return Role::Error;
}

auto translate(SymmetricKeyType value) noexcept -> crypto::symmetric::Source
{
    switch (value) {
    case SKEYTYPE_RAW:
        return crypto::symmetric::Source::Raw;
    case SKEYTYPE_ECDH:
        return crypto::symmetric::Source::ECDH;
    case SKEYTYPE_ARGON2:
        return crypto::symmetric::Source::Argon2i;
    case SKEYTYPE_ARGON2ID:
        return crypto::symmetric::Source::Argon2id;
    case SKEYTYPE_ERROR:
        return crypto::symmetric::Source::Error;
    }
    return crypto::symmetric::Source::Error;
}

auto translate(SymmetricMode value) noexcept -> crypto::symmetric::Algorithm
{
    if (SMODE_CHACHA20POLY1305 == value) {
        return crypto::symmetric::Algorithm::ChaCha20Poly1305;
    }
    return crypto::symmetric::Algorithm::invalid_symmetric_algorithm;
}
}  // namespace lumvex::protobuf
