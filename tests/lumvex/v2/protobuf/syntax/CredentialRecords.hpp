#pragma once

#include <cstdint>
#include <string>

#include "lumvex/protobuf/ChildCredentialParameters.pb.h"
#include "lumvex/protobuf/ContactData.pb.h"
#include "lumvex/protobuf/Credential.pb.h"
#include "lumvex/protobuf/KeyCredential.pb.h"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/protobuf/VerificationSet.pb.h"
#include "Records.hpp"

// Well-formed credentials of each role, signed as their role demands.
namespace lumvex::protobuf::test
{
inline constexpr auto master_id_ = 'M';
inline constexpr auto child_id_ = 'C';

// Three keys of a legacy credential by position; a private form keeps its
// legacy keys in the clear.
inline auto credential_keys(std::uint32_t version, KeyMode mode)
    -> KeyCredential
{
    const auto keyVersion = (3u == version) ? 3u : 1u;
    auto out = KeyCredential{};
    out.set_version(version);
    out.set_mode(mode);

    for (const auto role : {KEYROLE_AUTH, KEYROLE_ENCRYPT, KEYROLE_SIGN}) {
        auto& key = *out.add_key();
        key = credential_key(keyVersion, role);

        if (KEYMODE_PRIVATE == mode) {
            key.set_mode(KEYMODE_PRIVATE);
            key.set_type(AKEYTYPE_LEGACY);
        }
    }

    return out;
}

inline auto credential_signature(SignatureRole role, char signer) -> Signature
{
    auto out = Signature{};
    out.set_version(1);
    out.set_role(role);
    *out.mutable_credentialid() = identifier(signer);
    out.set_hashtype(HASHTYPE_BLAKE2B256);
    out.set_signature(std::string(64, 'x'));

    return out;
}

// The fields every role shares, with the child data of a non-master.
inline auto credential_common(
    std::uint32_t version,
    CredentialRole role,
    KeyMode mode,
    char id) -> Credential
{
    auto out = Credential{};
    out.set_version(version);
    *out.mutable_id() = identifier(id);
    out.set_type(CREDTYPE_LEGACY);
    out.set_role(role);
    out.set_mode(mode);
    *out.mutable_nymid() = identifier('n');

    if (CREDROLE_MASTERKEY != role) {
        auto& child = *out.mutable_childdata();
        child.set_version(1);
        *child.mutable_masterid() = identifier(master_id_);
    }

    return out;
}

inline auto credential_key_version(std::uint32_t version) -> std::uint32_t
{
    return (7u == version) ? 3u : 1u;
}

inline auto master_credential(
    std::uint32_t version = 1,
    KeyMode mode = KEYMODE_PUBLIC,
    SourceProofType proof = SOURCEPROOFTYPE_SELF_SIGNATURE) -> Credential
{
    auto out = credential_common(version, CREDROLE_MASTERKEY, mode, master_id_);
    *out.mutable_masterdata() =
        master_parameters((7u == version) ? 3u : 1u, proof);
    *out.mutable_publiccredential() =
        credential_keys(credential_key_version(version), KEYMODE_PUBLIC);
    *out.add_signature() =
        credential_signature(SIGROLE_PUBCREDENTIAL, master_id_);

    if (KEYMODE_PRIVATE == mode) {
        *out.mutable_privatecredential() =
            credential_keys(credential_key_version(version), KEYMODE_PRIVATE);
        *out.add_signature() =
            credential_signature(SIGROLE_PRIVCREDENTIAL, master_id_);
    }

    if (SOURCEPROOFTYPE_SIGNATURE == proof) {
        *out.add_signature() = credential_signature(SIGROLE_NYMIDSOURCE, 's');
    }

    return out;
}

inline auto child_credential(
    std::uint32_t version = 1,
    KeyMode mode = KEYMODE_PUBLIC) -> Credential
{
    auto out = credential_common(version, CREDROLE_CHILDKEY, mode, child_id_);
    *out.mutable_publiccredential() =
        credential_keys(credential_key_version(version), KEYMODE_PUBLIC);
    *out.add_signature() =
        credential_signature(SIGROLE_PUBCREDENTIAL, child_id_);
    *out.add_signature() =
        credential_signature(SIGROLE_PUBCREDENTIAL, master_id_);

    if (KEYMODE_PRIVATE == mode) {
        *out.mutable_privatecredential() =
            credential_keys(credential_key_version(version), KEYMODE_PRIVATE);
        *out.add_signature() =
            credential_signature(SIGROLE_PRIVCREDENTIAL, child_id_);
    }

    return out;
}

// A contact credential holds the profile of its own version (6 at most).
inline auto contact_credential(std::uint32_t version = 1) -> Credential
{
    auto out = credential_common(version, CREDROLE_CONTACT, KEYMODE_NULL, 'k');
    *out.mutable_contactdata() = contact_data((version < 6u) ? version : 6u);
    *out.add_signature() = credential_signature(SIGROLE_PUBCREDENTIAL, 'k');

    return out;
}

inline auto verification_credential() -> Credential
{
    auto out = credential_common(1, CREDROLE_VERIFY, KEYMODE_NULL, 'v');
    out.mutable_verification()->set_version(1);
    *out.add_signature() = credential_signature(SIGROLE_PUBCREDENTIAL, 'v');

    return out;
}
}  // namespace lumvex::protobuf::test
