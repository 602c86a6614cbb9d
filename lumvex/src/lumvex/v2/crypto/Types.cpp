#include "lumvex/crypto/Types.hpp"

#include <stdexcept>
#include <string>

namespace lumvex::crypto
{
auto print(HashType value) noexcept -> std::string_view
{
    using enum HashType;
    switch (value) {
    case invalid:
        return "invalid";
    case none:
        return "none";
    case Sha256:
        return "Sha256";
    case Sha512:
        return "Sha512";
    case Blake2b160:
        return "Blake2b160";
    case Blake2b256:
        return "Blake2b256";
    case Blake2b512:
        return "Blake2b512";
    case Ripemd160:
        return "Ripemd160";
    case Sha1:
        return "Sha1";
    case Sha256D:
        return "Sha256D";
    case Sha256DC:
        return "Sha256DC";
    case Bitcoin:
        return "Bitcoin";
    case SipHash24:
        return "SipHash24";
    case X11:
        return "X11";
    case Keccak256:
        return "Keccak256";
    case Ethereum:
        return "Ethereum";
    case MurmurHash3_32:
        return "MurmurHash3_32";
    case KMAC_128:
        return "KMAC-128";
    case KMAC_256:
        return "KMAC-256";
    case Sha3_256:
        return "Sha3_256";
    }
    return "unknown crypto::HashType";
}

auto print(KDF value) noexcept -> std::string_view
{
    using enum KDF;
    switch (value) {
    case invalid_kdf:
        return "invalid_kdf";
    case pkcs5_pbkdf2_hmac:
        return "pkcs5_pbkdf2_hmac";
    case scrypt:
        return "scrypt";
    case argon2i:
        return "argon2i";
    case argon2id:
        return "argon2id";
    }
    return "unknown crypto::KDF";
}

auto print(ParameterType value) noexcept -> std::string_view
{
    using enum ParameterType;
    switch (value) {
    case invalid:
        return "invalid";
    case rsa:
        return "rsa";
    case secp256k1:
        return "secp256k1";
    case ed25519:
        return "ed25519";
    case pqc_lattice:
        return "pqc_lattice";
    case djb_ecc:
        return "djb_ecc";
    }
    return "unknown crypto::ParameterType";
}

auto print(SecretStyle value) noexcept -> std::string_view
{
    using enum SecretStyle;
    switch (value) {
    case Default:
        return "Default";
    case X_only:
        return "X_only";
    }
    return "unknown crypto::hd::seed::SecretStyle";
}

auto print(SignatureFormat value) noexcept -> std::string_view
{
    using enum SignatureFormat;
    switch (value) {
    case invalid:
        return "invalid";
    case legacy:
        return "legacy";
    case standard:
        return "standard";
    case der:
        return "der";
    case pem:
        return "pem";
    case recoverable:
        return "recoverable";
    }
    return "unknown crypto::SignatureFormat";
}

auto print(SignatureRole value) noexcept -> std::string_view
{
    using enum SignatureRole;
    switch (value) {
    case PublicCredential:
        return "PublicCredential";
    case PrivateCredential:
        return "PrivateCredential";
    case NymIDSource:
        return "NymIDSource";
    case Claim:
        return "Claim";
    case ServerContract:
        return "ServerContract";
    case UnitDefinition:
        return "UnitDefinition";
    case PeerRequest:
        return "PeerRequest";
    case PeerReply:
        return "PeerReply";
    case Context:
        return "Context";
    case Account:
        return "Account";
    case ServerRequest:
        return "ServerRequest";
    case ServerReply:
        return "ServerReply";
    case Nym:
        return "Nym";
    case Unspecified:
        return "Unspecified";
    }
    return "unknown crypto::SignatureRole";
}

auto decode_signature_format(std::uint32_t value) noexcept
    -> std::optional<SignatureFormat>
{
    if (value > 5U) { return std::nullopt; }
    return static_cast<SignatureFormat>(value);
}

auto decode_parameter_type(std::uint8_t value) noexcept
    -> std::optional<ParameterType>
{
    if (value > 5U) { return std::nullopt; }
    return static_cast<ParameterType>(value);
}

auto minimum_signature_version(SignatureRole role) noexcept(false)
    -> std::uint32_t
{
    using enum SignatureRole;
    switch (role) {
    case PublicCredential:
    case PrivateCredential:
    case NymIDSource:
    case Claim:
    case ServerContract:
    case UnitDefinition:
    case PeerRequest:
    case PeerReply:
        return 1;
    case Context:
    case Account:
        return 2;
    case ServerRequest:
    case ServerReply:
    case Nym:
        return 3;
    case Unspecified:
        return 4;
    }
    throw std::out_of_range{
        "minimum signature version not defined for signature role " +
        std::string{print(role)}};
}
}  // namespace lumvex::crypto

namespace lumvex::crypto::symmetric
{
auto print(Algorithm value) noexcept -> std::string_view
{
    switch (value) {
    case Algorithm::invalid_symmetric_algorithm:
        return "invalid_symmetric_algorithm";
    case Algorithm::ChaCha20Poly1305:
        return "ChaCha20Poly1305";
    case Algorithm::XChaCha20:
        return "XChaCha20";
    }
    return "unknown crypto::symmetric::Algorithm";
}

auto to_kdf(Source value) noexcept -> crypto::KDF
{
    switch (value) {
    case Source::Argon2i:
        return crypto::KDF::argon2i;
    case Source::Argon2id:
        return crypto::KDF::argon2id;
    case Source::Error:
    case Source::Raw:
    case Source::ECDH:
        return crypto::KDF::invalid_kdf;
    }
    return crypto::KDF::invalid_kdf;
}
}  // namespace lumvex::crypto::symmetric

namespace lumvex::crypto::asymmetric
{
auto print(Algorithm value) noexcept -> std::string_view
{
    using enum Algorithm;
    switch (value) {
    case invalid_asymmetric_algorithm:
        return "invalid_asymmetric_algorithm";
    case Null:
        return "Null";
    case Legacy:
        return "Legacy";
    case Secp256k1:
        return "Secp256k1";
    case ED25519:
        return "ED25519";
    case ML_DSA:
        return "ML-DSA";
    case ML_KEM:
        return "ML-KEM";
    case Curve25519:
        return "Curve25519";
    }
    return "unknown crypto::asymmetric::Algorithm";
}

auto print(Capability value) noexcept -> std::string_view
{
    switch (value) {
    case Capability::Sign:
        return "sign";
    case Capability::Encrypt:
        return "encrypt";
    case Capability::Authenticate:
        return "authenticate";
    }
    return "unknown crypto::asymmetric::Capability";
}

auto print(Mode value) noexcept -> std::string_view
{
    switch (value) {
    case Mode::Error:
        return "error";
    case Mode::Null:
        return "null";
    case Mode::Public:
        return "public";
    case Mode::Private:
        return "private";
    }
    return "unknown crypto::asymmetric::Mode";
}

auto print(Role value) noexcept -> std::string_view
{
    switch (value) {
    case Role::Error:
        return "error";
    case Role::Auth:
        return "Auth";
    case Role::Encrypt:
        return "Encrypt";
    case Role::Sign:
        return "Sign";
    case Role::Unspecified:
        return "Unspecified";
    }
    return "unknown crypto::asymmetric::Role";
}

auto print(Subtype value) noexcept -> std::string_view
{
    switch (value) {
    case Subtype::none:
        return "none";
    case Subtype::expanded:
        return "expanded";
    }
    return "unknown crypto::asymmetric::Subtype";
}
}  // namespace lumvex::crypto::asymmetric
