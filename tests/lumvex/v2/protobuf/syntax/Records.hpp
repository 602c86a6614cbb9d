#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "lumvex/protobuf/AsymmetricKey.pb.h"
#include "lumvex/protobuf/Ciphertext.pb.h"
#include "lumvex/protobuf/ContactData.pb.h"
#include "lumvex/protobuf/ContactItem.pb.h"
#include "lumvex/protobuf/ContactSection.pb.h"
#include "lumvex/protobuf/HDPath.pb.h"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/protobuf/MasterCredentialParameters.pb.h"
#include "lumvex/protobuf/NymIDSource.pb.h"
#include "lumvex/protobuf/PaymentCode.pb.h"
#include "lumvex/protobuf/SourceProof.pb.h"
#include "lumvex/v2/protobuf/syntax/Types.hpp"

// Well-formed records for the validator tables, and the report line of a
// record's own rules.
namespace lumvex::protobuf::test
{
// "verify version " + version + " " + class name + " failed: " + text
template <typename Record>
auto line(std::uint32_t version, std::string_view text) -> std::string
{
    return "verify version " + std::to_string(version) + " " +
           get_protobuf_name(Record{}) + " failed: " + std::string{text};
}

// An identifier record of version 1 whose 32-byte hash repeats fill.
inline auto identifier(char fill) -> Identifier
{
    auto out = Identifier{};
    out.set_version(1);
    out.set_hash(std::string(32, fill));

    return out;
}

// A path of one hardened index below a seed; version 2 adds the algorithm.
inline auto hd_path(std::uint32_t version, int depth = 1) -> HDPath
{
    auto out = HDPath{};
    out.set_version(version);
    *out.mutable_seed() = identifier('s');

    for (auto i = 0; i < depth; ++i) {
        out.add_child(0x80000000u + static_cast<std::uint32_t>(i));
    }

    if (2u == version) { out.set_algorithm(1); }

    return out;
}

// A well-formed encrypted payload of version 1, without a key.
inline auto ciphertext() -> Ciphertext
{
    auto out = Ciphertext{};
    out.set_version(1);
    out.set_mode(SMODE_CHACHA20POLY1305);
    out.set_iv(std::string(24, 'n'));
    out.set_tag(std::string(16, 't'));
    out.set_data("encrypted");

    return out;
}

// A well-formed password-derived key of the given version (1 or 2).
inline auto symmetric_key(std::uint32_t version) -> SymmetricKey
{
    auto out = SymmetricKey{};
    out.set_version(version);
    *out.mutable_key() = ciphertext();
    out.set_size(32);
    out.set_type(SKEYTYPE_ARGON2ID);
    out.set_salt(std::string(16, 's'));
    out.set_operations(3);
    out.set_difficulty(1u << 16u);

    if (2u == version) { out.set_parallel(1); }

    return out;
}

// A published (id-less) active claim of an individual in the scope section.
inline auto contact_item(std::uint32_t version) -> ContactItem
{
    auto out = ContactItem{};
    out.set_version(version);
    out.set_type(CITEMTYPE_INDIVIDUAL);
    out.set_value("Alice");
    out.add_attribute(CITEMATTR_ACTIVE);

    return out;
}

// The scope section of a profile, holding one contact_item.
inline auto contact_section(std::uint32_t version) -> ContactSection
{
    auto out = ContactSection{};
    out.set_version(version);
    out.set_name(CONTACTSECTION_SCOPE);
    *out.add_item() = contact_item(version);

    return out;
}

// A profile whose sections all carry its own version: the scope section.
inline auto contact_data(std::uint32_t version) -> ContactData
{
    auto out = ContactData{};
    out.set_version(version);
    *out.add_section() = contact_section(version);

    return out;
}

// A public secp256k1 key of a legacy credential in the given role.
inline auto credential_key(std::uint32_t version, KeyRole role = KEYROLE_SIGN)
    -> AsymmetricKey
{
    auto out = AsymmetricKey{};
    out.set_version(version);
    out.set_type(AKEYTYPE_SECP256K1);
    out.set_mode(KEYMODE_PUBLIC);
    out.set_role(role);
    out.set_key(std::string(33, 'p'));

    return out;
}

// A payment code of version 1 to 3: a compressed key and a chain code.
inline auto payment_code(std::uint32_t version) -> PaymentCode
{
    auto out = PaymentCode{};
    out.set_version(version);
    out.set_key(std::string(33, 'k'));
    out.set_chaincode(std::string(32, 'c'));

    return out;
}

// A nym's identity source of the given version: a public signing key (of
// version 3 in a version-3 source, else of version 1).
inline auto key_source(std::uint32_t version) -> NymIDSource
{
    auto out = NymIDSource{};
    out.set_version(version);
    out.set_type(SOURCETYPE_PUBKEY);
    *out.mutable_key() = credential_key((3u == version) ? 3u : 1u);

    return out;
}

// A master credential's parameters: a key source and a proof of the type.
inline auto master_parameters(
    std::uint32_t version,
    SourceProofType proof = SOURCEPROOFTYPE_SELF_SIGNATURE)
    -> MasterCredentialParameters
{
    auto out = MasterCredentialParameters{};
    out.set_version(version);
    *out.mutable_source() = key_source(version);
    out.mutable_sourceproof()->set_version(1);
    out.mutable_sourceproof()->set_type(proof);

    return out;
}

template <typename Record, typename Change>
auto changed(Record record, Change&& change) -> Record
{
    change(record);

    return record;
}
}  // namespace lumvex::protobuf::test
