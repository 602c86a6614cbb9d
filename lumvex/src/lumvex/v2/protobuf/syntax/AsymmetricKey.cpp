#include "lumvex/v2/protobuf/syntax/check/AsymmetricKey.hpp"

#include "lumvex/protobuf/AsymmetricKey.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Ciphertext.hpp"
#include "lumvex/v2/protobuf/syntax/check/HDPath.hpp"

// A key is judged in its place: the caller gives the credential type it
// belongs to and the mode and role it must have.
namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto minimum_key_size_ = std::size_t{16};
constexpr auto maximum_key_size_ = std::size_t{8192};

// The ciphertexts inside a key may carry a key of their own.
constexpr auto forbid_key_ = false;

// Steps 1 to 4 of every version: an admitted type, then the mode and role the
// caller expects. Version 3 leaves the role to a caller that names one.
auto check_type_mode_role(
    const AsymmetricKey& input,
    const util::Logger& log,
    KeyMode mode,
    KeyRole role,
    bool checkRole) -> bool
{
    const auto& types = AsymmetricKeyAllowedAsymmetricKeyType();
    const auto allowed = types.find(input.version());

    if (types.end() == allowed) {
        return fail(
            input, log, "allowed type not defined for version",
            input.version());
    }

    if (false == allowed->second.contains(input.type())) {
        return fail(input, log, "invalid type", input.type());
    }

    if (false == input.has_mode()) { return fail(input, log, "missing mode"); }

    if (input.mode() != mode) {
        return fail(
            input, log, "invalid mode", input.mode(), " expected ", mode);
    }

    if (false == checkRole) { return true; }

    if (false == input.has_role()) { return fail(input, log, "missing role"); }

    if (input.role() != role) {
        return fail(
            input, log, "invalid role", input.role(), " expected ", role);
    }

    return true;
}

auto check_key(const AsymmetricKey& input, const util::Logger& log) -> bool
{
    if (input.key().empty()) { return fail(input, log, "missing key"); }

    const auto size = input.key().size();

    if ((size < minimum_key_size_) || (size > maximum_key_size_)) {
        return fail(
            input, log, "invalid key size", static_cast<std::int64_t>(size));
    }

    return true;
}

// Legacy encryption keys carry their parameters; no other key has any.
auto check_params(const AsymmetricKey& input, const util::Logger& log) -> bool
{
    if ((AKEYTYPE_LEGACY == input.type()) &&
        (KEYROLE_ENCRYPT == input.role())) {
        if (input.params().empty()) {
            return fail(input, log, "missing params");
        }

        const auto size = input.params().size();

        if ((size < minimum_key_size_) || (size > maximum_key_size_)) {
            return fail(
                input, log, "invalid params size",
                static_cast<std::int64_t>(size));
        }
    } else if (input.has_params()) {
        return fail(input, log, "unexpected params present");
    }

    return true;
}

auto check_encrypted_key(const AsymmetricKey& input, const util::Logger& log)
    -> bool
{
    if (false == input.has_encryptedkey()) {
        return fail(input, log, "missing encryptedkey");
    }

    return check_child(
        input, log, AsymmetricKeyAllowedCiphertext(), "encryptedkey",
        input.encryptedkey(), forbid_key_);
}

auto check_chaincode(const AsymmetricKey& input, const util::Logger& log)
    -> bool
{
    if (false == input.has_chaincode()) {
        return fail(input, log, "missing chaincode");
    }

    return check_child(
        input, log, AsymmetricKeyAllowedCiphertext(), "chaincode",
        input.chaincode(), forbid_key_);
}

auto check_path(const AsymmetricKey& input, const util::Logger& log) -> bool
{
    if (false == input.has_path()) { return fail(input, log, "missing path"); }

    return check_child(
        input, log, AsymmetricKeyAllowedHDPath(), "path", input.path());
}

// Versions 1 and 2: a public key, or any key of a legacy credential, has no
// derivation data; a private key of an HD credential needs both.
auto check_derivation(
    const AsymmetricKey& input,
    const util::Logger& log,
    CredentialType credential,
    KeyMode mode) -> bool
{
    const auto derived =
        (CREDTYPE_HD == credential) && (KEYMODE_PUBLIC != mode);

    if ((CREDTYPE_LEGACY == credential) || (CREDTYPE_HD == credential)) {
        if (derived) {
            return check_chaincode(input, log) && check_path(input, log);
        }

        return check_forbidden(
            input, log,
            {{input.has_chaincode(), "unexpected chaincode present"},
             {input.has_path(), "unexpected path present"}});
    }

    return fail(input, log, "incorrect or unknown type", credential);
}

auto check_absent_tail(const AsymmetricKey& input, const util::Logger& log)
    -> bool
{
    return check_forbidden(
        input, log,
        {{input.has_subtype(), "unexpected subtype present"},
         {input.has_witness(), "unexpected witness present"},
         {input.has_scalar(), "unexpected scalar present"},
         {input.has_strength(), "unexpected strength present"}});
}

// A public key has no encrypted form; a private key of versions 2 and 3
// keeps one.
auto check_encryption(
    const AsymmetricKey& input,
    const util::Logger& log,
    KeyMode mode) -> bool
{
    if (KEYMODE_PUBLIC == mode) {
        return check_forbidden(
            input, log,
            {{input.has_encryptedkey(), "unexpected encryptedkey present"}});
    }

    return check_encrypted_key(input, log);
}

auto is_curve_type(AsymmetricKeyType type) noexcept -> bool
{
    switch (type) {
    case AKEYTYPE_SECP256K1:
    case AKEYTYPE_ED25519:
    case AKEYTYPE_FIPS204:
    case AKEYTYPE_FIPS203:
    case AKEYTYPE_CURVE25519:
        return true;
    case AKEYTYPE_ERROR:
    case AKEYTYPE_NULL:
    case AKEYTYPE_LEGACY:
        return false;
    }

    return false;
}
}  // namespace

auto version_1(
    const AsymmetricKey& input,
    const util::Logger& log,
    CredentialType credential,
    KeyMode mode,
    KeyRole role) -> bool
{
    if (false == check_type_mode_role(input, log, mode, role, true)) {
        return false;
    }

    // A version 1 private key of a legacy type keeps its key in the clear;
    // other private keys keep it encrypted.
    if ((KEYMODE_PUBLIC == mode) || (AKEYTYPE_LEGACY == input.type())) {
        if (false == check_key(input, log)) { return false; }

        if (input.has_encryptedkey()) {
            return fail(input, log, "unexpected encryptedkey present");
        }
    } else if (false == check_encrypted_key(input, log)) {
        return false;
    }

    if (false == check_derivation(input, log, credential, mode)) {
        return false;
    }

    return check_forbidden(
               input, log,
               {{input.has_bip32_parent(), "unexpected bip32_parent present"},
                {input.has_params(), "unexpected params present"}}) &&
           check_absent_tail(input, log);
}

auto version_2(
    const AsymmetricKey& input,
    const util::Logger& log,
    CredentialType credential,
    KeyMode mode,
    KeyRole role) -> bool
{
    if (false == check_type_mode_role(input, log, mode, role, true)) {
        return false;
    }

    return check_key(input, log) && check_encryption(input, log, mode) &&
           check_params(input, log) &&
           check_derivation(input, log, credential, mode) &&
           check_absent_tail(input, log);
}

auto version_3(
    const AsymmetricKey& input,
    const util::Logger& log,
    CredentialType credential,
    KeyMode mode,
    KeyRole role) -> bool
{
    const auto namesRole =
        (KEYROLE_ERROR != role) && (KEYROLE_UNSPECIFIED != role);

    if (false == check_type_mode_role(input, log, mode, role, namesRole)) {
        return false;
    }

    if (false ==
        (check_key(input, log) && check_encryption(input, log, mode))) {
        return false;
    }

    // A private key of version 3 may name its subtype.
    if ((KEYMODE_PUBLIC == mode) &&
        (false == check_forbidden(
                      input, log,
                      {{input.has_subtype(), "unexpected subtype present"}}))) {
        return false;
    }

    if (false == check_params(input, log)) { return false; }

    if ((CREDTYPE_LEGACY != credential) && (CREDTYPE_HD != credential)) {
        return fail(input, log, "incorrect or unknown type", credential);
    }

    if ((CREDTYPE_LEGACY == credential) || (KEYMODE_PUBLIC == mode)) {
        return check_forbidden(
            input, log,
            {{input.has_chaincode(), "unexpected chaincode present"},
             {input.has_path(), "unexpected path present"},
             {input.has_witness(), "unexpected witness present"},
             {input.has_scalar(), "unexpected scalar present"}});
    }

    // A private key of an HD credential.
    if (is_curve_type(input.type())) {
        if (false == check_chaincode(input, log)) { return false; }

        if (input.has_witness() &&
            (false == check_child(
                          input, log, AsymmetricKeyAllowedCiphertext(),
                          "witness", input.witness(), forbid_key_))) {
            return false;
        }

        if (input.has_scalar() &&
            (false == check_child(
                          input, log, AsymmetricKeyAllowedCiphertext(),
                          "scalar", input.scalar(), forbid_key_))) {
            return false;
        }
    } else if (
        false == check_forbidden(
                     input, log,
                     {{input.has_chaincode(), "unexpected chaincode present"},
                      {input.has_witness(), "unexpected witness present"},
                      {input.has_scalar(), "unexpected scalar present"}})) {
        return false;
    }

    return check_path(input, log);
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(
    AsymmetricKey,
    (CredentialType, KeyMode, KeyRole),
    4,
    20)
}  // namespace syntax
}  // namespace lumvex::protobuf
