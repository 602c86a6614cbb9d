#pragma once

// The crypto enumerations shared by providers, front ends and callers, with
// their printed names. Lookups are constant tables; nothing allocates.

#include <cstdint>
#include <optional>
#include <string_view>

namespace lumvex::crypto
{
enum class HashType : std::uint8_t
{
    invalid = 0,
    none = 1,
    Sha256 = 2,
    Sha512 = 3,
    Blake2b160 = 4,
    Blake2b256 = 5,
    Blake2b512 = 6,
    Ripemd160 = 7,
    Sha1 = 8,
    Sha256D = 9,
    Sha256DC = 10,
    Bitcoin = 11,
    SipHash24 = 12,
    X11 = 13,
    Keccak256 = 14,
    Ethereum = 15,
    MurmurHash3_32 = 16,
    KMAC_128 = 17,
    KMAC_256 = 18,
    Sha3_256 = 19,
};

enum class KDF : std::uint16_t
{
    invalid_kdf = 0,
    pkcs5_pbkdf2_hmac = 1,
    scrypt = 2,
    argon2i = 3,
    argon2id = 4,
};

enum class ParameterType : std::uint8_t
{
    invalid = 0,
    rsa = 1,
    secp256k1 = 2,
    ed25519 = 3,
    pqc_lattice = 4,
    djb_ecc = 5,
};

enum class SecretStyle : std::uint8_t
{
    Default = 0,
    X_only = 1,
};

enum class SignatureFormat : std::uint32_t
{
    invalid = 0,
    legacy = 1,
    standard = 2,
    der = 3,
    pem = 4,
    recoverable = 5,
};

enum class SignatureRole : std::uint16_t
{
    PublicCredential = 0,
    PrivateCredential = 1,
    NymIDSource = 2,
    Claim = 3,
    ServerContract = 4,
    UnitDefinition = 5,
    PeerRequest = 6,
    PeerReply = 7,
    Context = 8,
    Account = 9,
    ServerRequest = 10,
    ServerReply = 11,
    Nym = 12,
    Unspecified = 65535,
};

// A value outside the enumeration prints as "unknown crypto::<type>".
auto print(HashType value) noexcept -> std::string_view;
auto print(KDF value) noexcept -> std::string_view;
auto print(ParameterType value) noexcept -> std::string_view;
auto print(SecretStyle value) noexcept -> std::string_view;
auto print(SignatureFormat value) noexcept -> std::string_view;
auto print(SignatureRole value) noexcept -> std::string_view;

// Engaged (0 gives an engaged invalid) for 0 to 5 only.
auto decode_signature_format(std::uint32_t value) noexcept
    -> std::optional<SignatureFormat>;
auto decode_parameter_type(std::uint8_t value) noexcept
    -> std::optional<ParameterType>;
// Throws std::out_of_range for a role outside the table.
auto minimum_signature_version(SignatureRole role) noexcept(false)
    -> std::uint32_t;
}  // namespace lumvex::crypto

namespace lumvex::crypto::symmetric
{
enum class Algorithm : std::uint8_t
{
    invalid_symmetric_algorithm = 0,
    ChaCha20Poly1305 = 1,
    // A stream cipher only, never a symmetric key's mode.
    XChaCha20 = 2,
};

enum class Source : std::uint8_t
{
    Error = 0,
    Raw = 1,
    ECDH = 2,
    Argon2i = 3,
    Argon2id = 4,
};

auto print(Algorithm value) noexcept -> std::string_view;
auto to_kdf(Source value) noexcept -> crypto::KDF;
}  // namespace lumvex::crypto::symmetric

namespace lumvex::crypto::asymmetric
{
// Owned by the asymmetric key code; the provider interfaces take it.
enum class Algorithm : std::uint8_t
{
    invalid_asymmetric_algorithm = 0,
    Null = 1,
    Legacy = 2,
    Secp256k1 = 3,
    ED25519 = 4,
    ML_DSA = 5,
    ML_KEM = 6,
    Curve25519 = 7,
};

// The two forms of an Ed25519 secret key: libsodium's seed and public key,
// or the expanded key (also the extended key of BIP32-Ed25519).
enum class Subtype : std::uint8_t
{
    none = 0,
    expanded = 1,
};

// What a key of a credential is for.
enum class Role : std::uint8_t
{
    Error = 0,
    Auth = 1,
    Encrypt = 2,
    Sign = 3,
    Unspecified = 255,
};

// Whether a key holds nothing, its public half only, or its private half too.
enum class Mode : std::uint8_t
{
    Error = 0,
    Null = 1,
    Public = 2,
    Private = 3,
};

// What a key can be used for; each key class has a fixed list.
enum class Capability : std::uint8_t
{
    Sign = 1,
    Encrypt = 2,
    Authenticate = 3,
};

// A value outside the enumeration prints as "unknown crypto::asymmetric::<type>".
auto print(Algorithm value) noexcept -> std::string_view;
auto print(Capability value) noexcept -> std::string_view;
auto print(Mode value) noexcept -> std::string_view;
auto print(Role value) noexcept -> std::string_view;
auto print(Subtype value) noexcept -> std::string_view;
}  // namespace lumvex::crypto::asymmetric
