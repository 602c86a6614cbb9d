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

namespace lumvex::protobuf
{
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
