#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/ChildCredentialParameters.pb.h"
#include "lumvex/protobuf/ContactData.pb.h"
#include "lumvex/protobuf/Credential.pb.h"
#include "lumvex/protobuf/KeyCredential.pb.h"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/protobuf/VerificationSet.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/Credential.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
constexpr auto master_id_ = 'M';
constexpr auto child_id_ = 'C';

// Three keys of a legacy credential by position; a private form keeps its
// legacy keys in the clear.
auto key_credential(std::uint32_t version, KeyMode mode) -> KeyCredential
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

auto signature(SignatureRole role, char signer) -> Signature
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
auto common(std::uint32_t version, CredentialRole role, KeyMode mode, char id)
    -> Credential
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

auto key_version(std::uint32_t version) -> std::uint32_t
{
    return (7u == version) ? 3u : 1u;
}

auto master(
    std::uint32_t version = 1,
    KeyMode mode = KEYMODE_PUBLIC,
    SourceProofType proof = SOURCEPROOFTYPE_SELF_SIGNATURE) -> Credential
{
    auto out = common(version, CREDROLE_MASTERKEY, mode, master_id_);
    *out.mutable_masterdata() =
        master_parameters((7u == version) ? 3u : 1u, proof);
    *out.mutable_publiccredential() =
        key_credential(key_version(version), KEYMODE_PUBLIC);
    *out.add_signature() = signature(SIGROLE_PUBCREDENTIAL, master_id_);

    if (KEYMODE_PRIVATE == mode) {
        *out.mutable_privatecredential() =
            key_credential(key_version(version), KEYMODE_PRIVATE);
        *out.add_signature() = signature(SIGROLE_PRIVCREDENTIAL, master_id_);
    }

    if (SOURCEPROOFTYPE_SIGNATURE == proof) {
        *out.add_signature() = signature(SIGROLE_NYMIDSOURCE, 's');
    }

    return out;
}

auto child(std::uint32_t version = 1, KeyMode mode = KEYMODE_PUBLIC)
    -> Credential
{
    auto out = common(version, CREDROLE_CHILDKEY, mode, child_id_);
    *out.mutable_publiccredential() =
        key_credential(key_version(version), KEYMODE_PUBLIC);
    *out.add_signature() = signature(SIGROLE_PUBCREDENTIAL, child_id_);
    *out.add_signature() = signature(SIGROLE_PUBCREDENTIAL, master_id_);

    if (KEYMODE_PRIVATE == mode) {
        *out.mutable_privatecredential() =
            key_credential(key_version(version), KEYMODE_PRIVATE);
        *out.add_signature() = signature(SIGROLE_PRIVCREDENTIAL, child_id_);
    }

    return out;
}

// A contact credential holds the profile of its own version (6 at most).
auto contact(std::uint32_t version = 1) -> Credential
{
    auto out = common(version, CREDROLE_CONTACT, KEYMODE_NULL, 'k');
    *out.mutable_contactdata() = contact_data((version < 6u) ? version : 6u);
    *out.add_signature() = signature(SIGROLE_PUBCREDENTIAL, 'k');

    return out;
}

auto verification() -> Credential
{
    auto out = common(1, CREDROLE_VERIFY, KEYMODE_NULL, 'v');
    out.mutable_verification()->set_version(1);
    *out.add_signature() = signature(SIGROLE_PUBCREDENTIAL, 'v');

    return out;
}

struct Expect {
    KeyMode mode_{KEYMODE_ERROR};
    CredentialRole role_{CREDROLE_ERROR};
    bool signatures_{true};
};

struct Case {
    Row<Credential> row_;
    Expect expect_{};
};

auto check_cases(const std::vector<Case>& cases) -> void
{
    for (const auto& [row, expect] : cases) {
        expect_row(row, [&](const auto& record) {
            return check(
                util::LogError(),
                record,
                expect.mode_,
                expect.role_,
                expect.signatures_);
        });
    }
}
}  // namespace

TEST(CredentialValidator, CommonFieldsRoleModeAndParentData)
{
    check_cases({
        {{"public master", master(), ""}},
        {{"private master", master(1, KEYMODE_PRIVATE), ""}},
        {{"master signed by its source",
          master(1, KEYMODE_PUBLIC, SOURCEPROOFTYPE_SIGNATURE),
          ""}},
        {{"master of version 7", master(7), ""}},
        {{"public child", child(), ""}, {KEYMODE_PUBLIC, CREDROLE_CHILDKEY}},
        {{"private child of version 6", child(6, KEYMODE_PRIVATE), ""},
         {KEYMODE_PRIVATE, CREDROLE_CHILDKEY}},
        {{"contact", contact(), ""}},
        // Contact credentials hold no keys, whatever mode is expected.
        {{"contact of version 7", contact(7), ""}, {KEYMODE_PRIVATE}},
        {{"verification", verification(), ""}, {KEYMODE_PUBLIC, CREDROLE_VERIFY}},
        {{"master carrying child data",
          changed(
              master(),
              [](auto& r) { *r.mutable_childdata() = child().childdata(); }),
          ""}},
        {{"no id",
          changed(master(), [](auto& r) { r.clear_id(); }),
          line<Credential>(1, "missing id")}},
        {{"id of version 2",
          changed(master(), [](auto& r) { r.mutable_id()->set_version(2); }),
          "verify version 2 lumvex.protobuf.Identifier failed: version outside "
          "allowed range [1, 1](2)",
          2,
          line<Credential>(1, "invalid id")}},
        {{"no type",
          changed(master(), [](auto& r) { r.clear_type(); }),
          line<Credential>(1, "missing type")}},
        {{"error type",
          changed(master(), [](auto& r) { r.set_type(CREDTYPE_ERROR); }),
          line<Credential>(1, "invalid type(0)")}},
        {{"no role",
          changed(master(), [](auto& r) { r.clear_role(); }),
          line<Credential>(1, "missing role")}},
        // The role is judged before the mode is looked at.
        {{"master where a child is expected",
          changed(master(), [](auto& r) { r.clear_mode(); }),
          line<Credential>(1, "incorrect role(1)")},
         {KEYMODE_PUBLIC, CREDROLE_CHILDKEY}},
        {{"error role without mode",
          changed(
              master(),
              [](auto& r) {
                  r.set_role(CREDROLE_ERROR);
                  r.clear_mode();
              }),
          line<Credential>(1, "missing mode")}},
        {{"error role",
          changed(master(), [](auto& r) { r.set_role(CREDROLE_ERROR); }),
          line<Credential>(1, "incorrect role(0)")}},
        {{"private master where public is expected",
          master(1, KEYMODE_PRIVATE),
          line<Credential>(1, "incorrect mode(3). Required mode: (2)\ninput object:")},
         {KEYMODE_PUBLIC}},
        {{"public contact",
          changed(contact(), [](auto& r) { r.set_mode(KEYMODE_PUBLIC); }),
          line<Credential>(1, "incorrect mode(2). Required mode: (1)\ninput object:")},
         {KEYMODE_PRIVATE}},
        {{"error mode",
          changed(master(), [](auto& r) { r.set_mode(KEYMODE_ERROR); }),
          line<Credential>(1, "invalid mode(0)")}},
        {{"no nym",
          changed(master(), [](auto& r) { r.clear_nymid(); }),
          line<Credential>(1, "missing nymid")}},
        {{"child without child data",
          changed(child(), [](auto& r) { r.clear_childdata(); }),
          line<Credential>(1, "missing childdata")}},
        {{"child data without master",
          changed(child(), [](auto& r) { r.mutable_childdata()->clear_masterid(); }),
          line<ChildCredentialParameters>(1, "missing masterid"),
          2,
          line<Credential>(1, "invalid childdata")}},
        {{"child carrying master data",
          changed(
              child(),
              [](auto& r) { *r.mutable_masterdata() = master_parameters(1); }),
          line<Credential>(1, "child credential contains master data")}},
        {{"master without master data",
          changed(master(), [](auto& r) { r.clear_masterdata(); }),
          line<Credential>(1, "missing masterdata")}},
        {{"master data of version 1 in version 7",
          changed(
              master(7),
              [](auto& r) { *r.mutable_masterdata() = master_parameters(1); }),
          "verify version 1 lumvex.protobuf.MasterCredentialParameters failed: "
          "version outside allowed range [3, 3](1)",
          2,
          line<Credential>(7, "invalid masterdata")}},
        {{"version 8",
          changed(master(7), [](auto& r) { r.set_version(8); }),
          line<Credential>(8, "undefined version(8)"),
          0}},
    });
}

TEST(CredentialValidator, RoleData)
{
    check_cases({
        {{"public master with private data",
          changed(
              master(),
              [](auto& r) {
                  *r.mutable_privatecredential() =
                      key_credential(1, KEYMODE_PRIVATE);
                  r.clear_publicData();
              }),
          line<Credential>(1, " public credential contains private data")}},
        {{"child holding contact data",
          changed(child(), [](auto& r) { *r.mutable_contactdata() = contact_data(1); }),
          line<Credential>(1, "key credential contains contact data")}},
        {{"child holding verifications",
          changed(child(), [](auto& r) { r.mutable_verification()->set_version(1); }),
          line<Credential>(1, "key credential contains verification data")}},
        {{"child without public data",
          changed(child(), [](auto& r) { r.clear_publicData(); }),
          line<Credential>(1, "missing public data")}},
        {{"private master without private data",
          changed(master(1, KEYMODE_PRIVATE), [](auto& r) { r.clear_privatecredential(); }),
          line<Credential>(1, "missing private data")}},
        {{"contact holding private keys",
          changed(
              contact(),
              [](auto& r) {
                  *r.mutable_privatecredential() = key_credential(1, KEYMODE_PRIVATE);
              }),
          line<Credential>(1, "metadata credential contains private key data")}},
        {{"contact holding public keys",
          changed(
              contact(),
              [](auto& r) {
                  *r.mutable_publiccredential() = key_credential(1, KEYMODE_PUBLIC);
              }),
          line<Credential>(1, "metadata credential contains public key data")}},
        {{"contact holding verifications",
          changed(contact(), [](auto& r) { r.mutable_verification()->set_version(1); }),
          line<Credential>(1, "unexpected verification present")}},
        {{"contact without profile",
          changed(contact(), [](auto& r) { r.clear_publicData(); }),
          line<Credential>(1, "missing contactdata")}},
        {{"contact of version 3 with a profile of version 2",
          changed(contact(3), [](auto& r) { *r.mutable_contactdata() = contact_data(2); }),
          "verify version 2 lumvex.protobuf.ContactData failed: version outside "
          "allowed range [3, 3](2)",
          2,
          line<Credential>(3, "invalid contactdata")}},
        {{"verification holding a profile",
          changed(verification(), [](auto& r) { *r.mutable_contactdata() = contact_data(1); }),
          line<Credential>(1, "unexpected contactdata present")}},
        {{"verification without verifications",
          changed(verification(), [](auto& r) { r.clear_publicData(); }),
          line<Credential>(1, "missing verification")}},
        {{"public keys of version 1 in version 7",
          changed(
              master(7),
              [](auto& r) {
                  *r.mutable_publiccredential() = key_credential(1, KEYMODE_PUBLIC);
              }),
          "verify version 1 lumvex.protobuf.KeyCredential failed: version "
          "outside allowed range [3, 3](1)",
          2,
          line<Credential>(7, "invalid publiccredential")}},
        {{"private keys in public form",
          changed(
              child(1, KEYMODE_PRIVATE),
              [](auto& r) {
                  r.mutable_privatecredential()->set_mode(KEYMODE_PUBLIC);
              }),
          line<KeyCredential>(1, "incorrect mode(2)"),
          2,
          line<Credential>(1, "invalid privatecredential")}},
    });
}

TEST(CredentialValidator, Signatures)
{
    check_cases({
        {{"private child without signatures, signatures not checked",
          changed(child(1, KEYMODE_PRIVATE), [](auto& r) { r.clear_signature(); }),
          ""},
         {KEYMODE_PRIVATE, CREDROLE_CHILDKEY, false}},
        {{"public child with three signatures",
          changed(
              child(),
              [](auto& r) { *r.add_signature() = signature(SIGROLE_CLAIM, 'x'); }),
          line<Credential>(1, "incorrect number of signatures(3 of 2 found)")}},
        {{"malformed signature",
          changed(child(), [](auto& r) { r.mutable_signature(1)->clear_role(); }),
          line<Signature>(1, "missing role"),
          2,
          line<Credential>(1, "invalid signature")}},
        {{"private master with two public self-signatures",
          changed(
              master(1, KEYMODE_PRIVATE),
              [](auto& r) { r.mutable_signature(1)->set_role(SIGROLE_PUBCREDENTIAL); }),
          line<Credential>(1, "incorrect number of private self-signatures(0 of 1 found)")}},
        {{"child signed by a stranger instead of itself",
          changed(
              child(),
              [](auto& r) {
                  *r.mutable_signature(0)->mutable_credentialid() = identifier('x');
              }),
          line<Credential>(1, "incorrect number of public self-signatures(0 of 1 found)")}},
        {{"child signed by a stranger instead of its master",
          changed(
              child(),
              [](auto& r) {
                  *r.mutable_signature(1)->mutable_credentialid() = identifier('x');
              }),
          line<Credential>(1, "incorrect number of public master signatures(0 of 1 found)")}},
        {{"master whose source did not sign",
          changed(
              master(1, KEYMODE_PUBLIC, SOURCEPROOFTYPE_SIGNATURE),
              [](auto& r) { *r.mutable_signature(1) = signature(SIGROLE_CLAIM, 'x'); }),
          line<Credential>(1, "incorrect number of public source signatures(0 of 1 found)")}},
    });
}
}  // namespace lumvex::protobuf::test
