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
#include "CredentialRecords.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
struct Expect
{
    KeyMode mode_{KEYMODE_ERROR};
    CredentialRole role_{CREDROLE_ERROR};
    bool signatures_{true};
};

struct Case
{
    Row<Credential> row_;
    Expect expect_{};
};

auto check_cases(const std::vector<Case>& cases) -> void
{
    for (const auto& [row, expect] : cases) {
        expect_row(row, [&](const auto& record) {
            return check(
                util::LogError(), record, expect.mode_, expect.role_,
                expect.signatures_);
        });
    }
}
}  // namespace

TEST(CredentialValidator, CommonFieldsRoleModeAndParentData)
{
    check_cases({
        {{"public master", master_credential(), ""}},
        {{"private master", master_credential(1, KEYMODE_PRIVATE), ""}},
        {{"master signed by its source",
          master_credential(1, KEYMODE_PUBLIC, SOURCEPROOFTYPE_SIGNATURE), ""}},
        {{"master of version 7", master_credential(7), ""}},
        {{"public child", child_credential(), ""},
         {KEYMODE_PUBLIC, CREDROLE_CHILDKEY}},
        {{"private child of version 6", child_credential(6, KEYMODE_PRIVATE),
          ""},
         {KEYMODE_PRIVATE, CREDROLE_CHILDKEY}},
        {{"contact", contact_credential(), ""}},
        // Contact credentials hold no keys, whatever mode is expected.
        {{"contact of version 7", contact_credential(7), ""},
         {KEYMODE_PRIVATE}},
        {{"verification", verification_credential(), ""},
         {KEYMODE_PUBLIC, CREDROLE_VERIFY}},
        {{"master carrying child data",
          changed(
              master_credential(),
              [](auto& r) {
                  *r.mutable_childdata() = child_credential().childdata();
              }),
          ""}},
        {{"no id", changed(master_credential(), [](auto& r) { r.clear_id(); }),
          line<Credential>(1, "missing id")}},
        {{"id of version 2",
          changed(
              master_credential(),
              [](auto& r) { r.mutable_id()->set_version(2); }),
          "verify version 2 lumvex.protobuf.Identifier failed: version outside "
          "allowed range [1, 1](2)",
          2, line<Credential>(1, "invalid id")}},
        {{"no type",
          changed(master_credential(), [](auto& r) { r.clear_type(); }),
          line<Credential>(1, "missing type")}},
        {{"error type",
          changed(
              master_credential(), [](auto& r) { r.set_type(CREDTYPE_ERROR); }),
          line<Credential>(1, "invalid type(0)")}},
        {{"no role",
          changed(master_credential(), [](auto& r) { r.clear_role(); }),
          line<Credential>(1, "missing role")}},
        // The role is judged before the mode is looked at.
        {{"master where a child is expected",
          changed(master_credential(), [](auto& r) { r.clear_mode(); }),
          line<Credential>(1, "incorrect role(1)")},
         {KEYMODE_PUBLIC, CREDROLE_CHILDKEY}},
        {{"error role without mode",
          changed(
              master_credential(),
              [](auto& r) {
                  r.set_role(CREDROLE_ERROR);
                  r.clear_mode();
              }),
          line<Credential>(1, "missing mode")}},
        {{"error role",
          changed(
              master_credential(), [](auto& r) { r.set_role(CREDROLE_ERROR); }),
          line<Credential>(1, "incorrect role(0)")}},
        {{"private master where public is expected",
          master_credential(1, KEYMODE_PRIVATE),
          line<Credential>(
              1, "incorrect mode(3). Required mode: (2)\ninput object:")},
         {KEYMODE_PUBLIC}},
        {{"public contact",
          changed(
              contact_credential(),
              [](auto& r) { r.set_mode(KEYMODE_PUBLIC); }),
          line<Credential>(
              1, "incorrect mode(2). Required mode: (1)\ninput object:")},
         {KEYMODE_PRIVATE}},
        {{"error mode",
          changed(
              master_credential(), [](auto& r) { r.set_mode(KEYMODE_ERROR); }),
          line<Credential>(1, "invalid mode(0)")}},
        {{"no nym",
          changed(master_credential(), [](auto& r) { r.clear_nymid(); }),
          line<Credential>(1, "missing nymid")}},
        {{"child without child data",
          changed(child_credential(), [](auto& r) { r.clear_childdata(); }),
          line<Credential>(1, "missing childdata")}},
        {{"child data without master",
          changed(
              child_credential(),
              [](auto& r) { r.mutable_childdata()->clear_masterid(); }),
          line<ChildCredentialParameters>(1, "missing masterid"), 2,
          line<Credential>(1, "invalid childdata")}},
        {{"child carrying master data",
          changed(
              child_credential(),
              [](auto& r) { *r.mutable_masterdata() = master_parameters(1); }),
          line<Credential>(1, "child credential contains master data")}},
        {{"master without master data",
          changed(master_credential(), [](auto& r) { r.clear_masterdata(); }),
          line<Credential>(1, "missing masterdata")}},
        {{"master data of version 1 in version 7",
          changed(
              master_credential(7),
              [](auto& r) { *r.mutable_masterdata() = master_parameters(1); }),
          "verify version 1 lumvex.protobuf.MasterCredentialParameters failed: "
          "version outside allowed range [3, 3](1)",
          2, line<Credential>(7, "invalid masterdata")}},
        {{"version 8",
          changed(master_credential(7), [](auto& r) { r.set_version(8); }),
          line<Credential>(8, "undefined version(8)"), 0}},
    });
}

TEST(CredentialValidator, RoleData)
{
    check_cases({
        {{"public master with private data",
          changed(
              master_credential(),
              [](auto& r) {
                  *r.mutable_privatecredential() =
                      credential_keys(1, KEYMODE_PRIVATE);
                  r.clear_publicData();
              }),
          line<Credential>(1, " public credential contains private data")}},
        {{"child holding contact data",
          changed(
              child_credential(),
              [](auto& r) { *r.mutable_contactdata() = contact_data(1); }),
          line<Credential>(1, "key credential contains contact data")}},
        {{"child holding verifications",
          changed(
              child_credential(),
              [](auto& r) { r.mutable_verification()->set_version(1); }),
          line<Credential>(1, "key credential contains verification data")}},
        {{"child without public data",
          changed(child_credential(), [](auto& r) { r.clear_publicData(); }),
          line<Credential>(1, "missing public data")}},
        {{"private master without private data",
          changed(
              master_credential(1, KEYMODE_PRIVATE),
              [](auto& r) { r.clear_privatecredential(); }),
          line<Credential>(1, "missing private data")}},
        {{"contact holding private keys",
          changed(
              contact_credential(),
              [](auto& r) {
                  *r.mutable_privatecredential() =
                      credential_keys(1, KEYMODE_PRIVATE);
              }),
          line<Credential>(
              1, "metadata credential contains private key data")}},
        {{"contact holding public keys",
          changed(
              contact_credential(),
              [](auto& r) {
                  *r.mutable_publiccredential() =
                      credential_keys(1, KEYMODE_PUBLIC);
              }),
          line<Credential>(1, "metadata credential contains public key data")}},
        {{"contact holding verifications",
          changed(
              contact_credential(),
              [](auto& r) { r.mutable_verification()->set_version(1); }),
          line<Credential>(1, "unexpected verification present")}},
        {{"contact without profile",
          changed(contact_credential(), [](auto& r) { r.clear_publicData(); }),
          line<Credential>(1, "missing contactdata")}},
        {{"contact of version 3 with a profile of version 2",
          changed(
              contact_credential(3),
              [](auto& r) { *r.mutable_contactdata() = contact_data(2); }),
          "verify version 2 lumvex.protobuf.ContactData failed: version "
          "outside "
          "allowed range [3, 3](2)",
          2, line<Credential>(3, "invalid contactdata")}},
        {{"verification holding a profile",
          changed(
              verification_credential(),
              [](auto& r) { *r.mutable_contactdata() = contact_data(1); }),
          line<Credential>(1, "unexpected contactdata present")}},
        {{"verification without verifications",
          changed(
              verification_credential(), [](auto& r) { r.clear_publicData(); }),
          line<Credential>(1, "missing verification")}},
        {{"public keys of version 1 in version 7",
          changed(
              master_credential(7),
              [](auto& r) {
                  *r.mutable_publiccredential() =
                      credential_keys(1, KEYMODE_PUBLIC);
              }),
          "verify version 1 lumvex.protobuf.KeyCredential failed: version "
          "outside allowed range [3, 3](1)",
          2, line<Credential>(7, "invalid publiccredential")}},
        {{"private keys in public form",
          changed(
              child_credential(1, KEYMODE_PRIVATE),
              [](auto& r) {
                  r.mutable_privatecredential()->set_mode(KEYMODE_PUBLIC);
              }),
          line<KeyCredential>(1, "incorrect mode(2)"), 2,
          line<Credential>(1, "invalid privatecredential")}},
    });
}

TEST(CredentialValidator, Signatures)
{
    check_cases({
        {{"private child without signatures, signatures not checked",
          changed(
              child_credential(1, KEYMODE_PRIVATE),
              [](auto& r) { r.clear_signature(); }),
          ""},
         {KEYMODE_PRIVATE, CREDROLE_CHILDKEY, false}},
        {{"public child with three signatures",
          changed(
              child_credential(),
              [](auto& r) {
                  *r.add_signature() = credential_signature(SIGROLE_CLAIM, 'x');
              }),
          line<Credential>(1, "incorrect number of signatures(3 of 2 found)")}},
        {{"malformed signature",
          changed(
              child_credential(),
              [](auto& r) { r.mutable_signature(1)->clear_role(); }),
          line<Signature>(1, "missing role"), 2,
          line<Credential>(1, "invalid signature")}},
        {{"private master with two public self-signatures",
          changed(
              master_credential(1, KEYMODE_PRIVATE),
              [](auto& r) {
                  r.mutable_signature(1)->set_role(SIGROLE_PUBCREDENTIAL);
              }),
          line<Credential>(
              1, "incorrect number of private self-signatures(0 of 1 found)")}},
        {{"child signed by a stranger instead of itself",
          changed(
              child_credential(),
              [](auto& r) {
                  *r.mutable_signature(0)->mutable_credentialid() =
                      identifier('x');
              }),
          line<Credential>(
              1, "incorrect number of public self-signatures(0 of 1 found)")}},
        {{"child signed by a stranger instead of its master",
          changed(
              child_credential(),
              [](auto& r) {
                  *r.mutable_signature(1)->mutable_credentialid() =
                      identifier('x');
              }),
          line<Credential>(
              1,
              "incorrect number of public master signatures(0 of 1 found)")}},
        {{"master whose source did not sign",
          changed(
              master_credential(1, KEYMODE_PUBLIC, SOURCEPROOFTYPE_SIGNATURE),
              [](auto& r) {
                  *r.mutable_signature(1) =
                      credential_signature(SIGROLE_CLAIM, 'x');
              }),
          line<Credential>(
              1,
              "incorrect number of public source signatures(0 of 1 found)")}},
    });
}
}  // namespace lumvex::protobuf::test
