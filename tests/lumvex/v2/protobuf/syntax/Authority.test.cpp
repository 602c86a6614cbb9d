#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/Authority.pb.h"
#include "lumvex/protobuf/Credential.pb.h"
#include "lumvex/protobuf/KeyCredential.pb.h"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/Authority.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
using Record = Authority;

constexpr auto nym_ = 'n';
constexpr auto master_ = 'M';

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

// The public keys of a legacy credential: authentication, encryption and
// signing by position.
auto public_keys() -> KeyCredential
{
    auto out = KeyCredential{};
    out.set_version(1);
    out.set_mode(KEYMODE_PUBLIC);

    for (const auto role : {KEYROLE_AUTH, KEYROLE_ENCRYPT, KEYROLE_SIGN}) {
        *out.add_key() = credential_key(1, role);
    }

    return out;
}

// A public legacy credential of the nym, signed as its role asks.
auto credential(std::uint32_t version, CredentialRole role, char id)
    -> Credential
{
    auto out = Credential{};
    out.set_version(version);
    *out.mutable_id() = identifier(id);
    out.set_type(CREDTYPE_LEGACY);
    out.set_role(role);
    out.set_mode(KEYMODE_PUBLIC);
    *out.mutable_nymid() = identifier(nym_);
    *out.mutable_publiccredential() = public_keys();
    *out.add_signature() = signature(SIGROLE_PUBCREDENTIAL, id);

    if (CREDROLE_MASTERKEY == role) {
        *out.mutable_masterdata() = master_parameters(1);
    } else {
        auto& child = *out.mutable_childdata();
        child.set_version(1);
        *child.mutable_masterid() = identifier(master_);
        *out.add_signature() = signature(SIGROLE_PUBCREDENTIAL, master_);
    }

    return out;
}

// A public nym's authority with its credentials in full.
auto full(std::uint32_t version = 1) -> Record
{
    auto out = Record{};
    out.set_version(version);
    *out.mutable_nymid() = identifier(nym_);
    *out.mutable_masterid() = identifier(master_);
    out.set_mode(AUTHORITYMODE_FULL);
    *out.mutable_mastercredential() =
        credential(1, CREDROLE_MASTERKEY, master_);
    *out.add_activechildren() = credential(1, CREDROLE_CHILDKEY, 'c');
    *out.add_revokedchildren() = credential(1, CREDROLE_CHILDKEY, 'r');

    return out;
}

// A private nym's authority naming its credentials.
auto indexed(std::uint32_t version = 1) -> Record
{
    auto out = Record{};
    out.set_version(version);
    *out.mutable_nymid() = identifier(nym_);
    *out.mutable_masterid() = identifier(master_);
    out.set_mode(AUTHORITYMODE_INDEX);
    out.set_index(1);
    *out.add_activechildids() = identifier('c');
    *out.add_revokedchildids() = identifier('r');

    return out;
}

struct Case
{
    Row<Record> row_;
    KeyMode mode_{KEYMODE_PUBLIC};
    bool hdBefore_{false};
    bool hdAfter_{false};
};

auto check_cases(const std::vector<Case>& cases) -> void
{
    for (const auto& [row, mode, before, after] : cases) {
        auto hd = before;
        expect_row(row, [&](const auto& record) {
            return check(util::LogError(), record, identifier(nym_), mode, hd);
        });
        EXPECT_EQ(hd, after) << row.label_;
    }
}

// The same credential with its private keys, kept in the clear as legacy
// keys, and their signature.
auto as_private(Credential credential) -> Credential
{
    credential.set_mode(KEYMODE_PRIVATE);
    auto& keys = *credential.mutable_privatecredential();
    keys = credential.publiccredential();
    keys.set_mode(KEYMODE_PRIVATE);

    for (auto& key : *keys.mutable_key()) {
        key.set_mode(KEYMODE_PRIVATE);
        key.set_type(AKEYTYPE_LEGACY);
    }

    *credential.add_signature() =
        signature(SIGROLE_PRIVCREDENTIAL, credential.id().hash().front());

    return credential;
}

// A private nym's credentials written in full.
auto private_full() -> Record
{
    auto out = full();
    *out.mutable_mastercredential() = as_private(out.mastercredential());
    *out.mutable_activechildren(0) = as_private(out.activechildren(0));
    *out.mutable_revokedchildren(0) = as_private(out.revokedchildren(0));

    return out;
}

auto as_hd(Credential credential) -> Credential
{
    credential.set_type(CREDTYPE_HD);

    return credential;
}
}  // namespace

TEST(AuthorityValidator, HeadOfBothForms)
{
    auto cases = std::vector<Case>{};

    for (const auto v : {1u, 4u, 7u}) {
        cases.insert(
            cases.end(),
            {
                {{"full form", full(v), ""}},
                {{"index form", indexed(v), ""}, KEYMODE_PRIVATE},
                {{"no nym id, no master id",
                  changed(
                      full(v),
                      [](auto& r) {
                          r.clear_nymid();
                          r.clear_masterid();
                      }),
                  line<Record>(v, "missing nymid")}},
                {{"nym id of version 2",
                  changed(
                      full(v),
                      [](auto& r) { r.mutable_nymid()->set_version(2); }),
                  "verify version 2 lumvex.protobuf.Identifier failed: version "
                  "outside "
                  "allowed range [1, 1](2)",
                  2, line<Record>(v, "invalid nymid")}},
                {{"another nym",
                  changed(
                      full(v),
                      [](auto& r) { *r.mutable_nymid() = identifier('o'); }),
                  line<Record>(v, "wrong nym id")}},
                // Identifiers are the same when their hashes are.
                {{"nym id of another type",
                  changed(
                      full(v), [](auto& r) { r.mutable_nymid()->set_type(7); }),
                  ""}},
                {{"no master id",
                  changed(full(v), [](auto& r) { r.clear_masterid(); }),
                  line<Record>(v, "missing masterid")}},
                {{"no mode", changed(full(v), [](auto& r) { r.clear_mode(); }),
                  line<Record>(v, "missing mode")}},
                {{"mode 0",
                  changed(
                      full(v),
                      [](auto& r) { r.set_mode(AUTHORITYMODE_ERROR); }),
                  line<Record>(v, "unknown mode(0)")}},
                {{"version 8",
                  changed(full(v), [](auto& r) { r.set_version(8); }),
                  line<Record>(8, "undefined version(8)"), 0},
                 KEYMODE_PUBLIC,
                 true,
                 true},
            });
    }

    check_cases(cases);
}

TEST(AuthorityValidator, IndexForm)
{
    auto cases = std::vector<Case>{};

    for (const auto v : {1u, 7u}) {
        cases.insert(
            cases.end(),
            {
                {{"no child ids",
                  changed(
                      indexed(v),
                      [](auto& r) {
                          r.clear_activechildids();
                          r.clear_revokedchildids();
                      }),
                  ""},
                 KEYMODE_PRIVATE},
                {{"private without an index",
                  changed(indexed(v), [](auto& r) { r.clear_index(); }),
                  line<Record>(v, "missing index")},
                 KEYMODE_PRIVATE},
                {{"public without an index",
                  changed(indexed(v), [](auto& r) { r.clear_index(); }), ""},
                 KEYMODE_PUBLIC},
                {{"public with an index", indexed(v),
                  line<Record>(v, "index present in public mode")},
                 KEYMODE_PUBLIC},
                {{"null mode with an index", indexed(v),
                  line<Record>(v, "index present in public mode")},
                 KEYMODE_NULL},
                {{"error mode with an index", indexed(v),
                  line<Record>(v, "index present in public mode")},
                 KEYMODE_ERROR},
                {{"with a master credential",
                  changed(
                      indexed(v),
                      [](auto& r) {
                          *r.mutable_mastercredential() =
                              full().mastercredential();
                      }),
                  line<Record>(v, "unexpected mastercredential present")},
                 KEYMODE_PRIVATE},
                {{"with an active child",
                  changed(
                      indexed(v),
                      [](auto& r) {
                          *r.add_activechildren() = full().activechildren(0);
                      }),
                  line<Record>(v, "unexpected activechildren present")},
                 KEYMODE_PRIVATE},
                {{"with a revoked child",
                  changed(
                      indexed(v),
                      [](auto& r) {
                          *r.add_revokedchildren() = full().revokedchildren(0);
                      }),
                  line<Record>(v, "unexpected revokedchildren present")},
                 KEYMODE_PRIVATE},
                {{"active child id of 65 bytes",
                  changed(
                      indexed(v),
                      [](auto& r) {
                          r.mutable_activechildids(0)->set_hash(
                              std::string(65, 'h'));
                      }),
                  "verify version 1 lumvex::protobuf::Identifier failed: hash "
                  "too long",
                  2, line<Record>(v, "invalid activechildids")},
                 KEYMODE_PRIVATE},
                {{"revoked child id of version 2",
                  changed(
                      indexed(v),
                      [](auto& r) {
                          r.mutable_revokedchildids(0)->set_version(2);
                      }),
                  "verify version 2 lumvex.protobuf.Identifier failed: version "
                  "outside "
                  "allowed range [1, 1](2)",
                  2, line<Record>(v, "invalid revokedchildids")},
                 KEYMODE_PRIVATE},
                {{"public with a payment code",
                  changed(
                      indexed(v),
                      [](auto& r) {
                          r.clear_index();
                          *r.add_payment_code() = payment_code(3);
                      }),
                  line<Record>(v, "unexpected payment_code present")},
                 KEYMODE_PUBLIC},
            });
    }

    // Versions 1 to 6 refuse payment codes after every other rule; version
    // 7 takes them from private nyms, checked before the child ids.
    cases.insert(
        cases.end(),
        {
            {{"version 1, private, with a payment code",
              changed(
                  indexed(1),
                  [](auto& r) { *r.add_payment_code() = payment_code(3); }),
              line<Record>(1, "unexpected payment_code present")},
             KEYMODE_PRIVATE},
            {{"version 1, bad child id and a payment code",
              changed(
                  indexed(1),
                  [](auto& r) {
                      *r.add_payment_code() = payment_code(3);
                      r.mutable_activechildids(0)->set_version(2);
                  }),
              "verify version 2 lumvex.protobuf.Identifier failed: version "
              "outside "
              "allowed range [1, 1](2)",
              2, line<Record>(1, "invalid activechildids")},
             KEYMODE_PRIVATE},
            {{"version 7, private, with payment codes",
              changed(
                  indexed(7),
                  [](auto& r) {
                      *r.add_payment_code() = payment_code(1);
                      *r.add_payment_code() = payment_code(3);
                  }),
              ""},
             KEYMODE_PRIVATE},
            {{"version 7, payment code of version 6 before a bad child id",
              changed(
                  indexed(7),
                  [](auto& r) {
                      *r.add_payment_code() = payment_code(6);
                      r.mutable_activechildids(0)->set_version(2);
                  }),
              "verify version 6 lumvex.protobuf.PaymentCode failed: version "
              "outside "
              "allowed range [1, 5](6)",
              2, line<Record>(7, "invalid payment_code")},
             KEYMODE_PRIVATE},
        });

    check_cases(cases);
}

TEST(AuthorityValidator, FullForm)
{
    auto cases = std::vector<Case>{
        {{"no master credential",
          changed(full(), [](auto& r) { r.clear_mastercredential(); }),
          line<Record>(1, "missing mastercredential")}},
        {{"master credential in a child role",
          changed(
              full(),
              [](auto& r) {
                  *r.mutable_mastercredential() =
                      credential(1, CREDROLE_CHILDKEY, master_);
              }),
          "verify version 1 lumvex::protobuf::Credential failed: incorrect "
          "role(2)",
          2, line<Record>(1, "invalid mastercredential")}},
        {{"version 2 with a master credential of version 3",
          changed(
              full(2),
              [](auto& r) {
                  *r.mutable_mastercredential() =
                      credential(3, CREDROLE_MASTERKEY, master_);
              }),
          "verify version 3 lumvex.protobuf.Credential failed: version outside "
          "allowed range [1, 2](3)",
          2, line<Record>(2, "invalid mastercredential")}},
        {{"version 4 with a master credential of version 3",
          changed(
              full(4),
              [](auto& r) {
                  *r.mutable_mastercredential() =
                      credential(3, CREDROLE_MASTERKEY, master_);
              }),
          ""}},
        // The flag is raised before the identifiers are compared.
        {{"HD master credential of another id",
          changed(
              full(),
              [](auto& r) {
                  *r.mutable_mastercredential() = as_hd(r.mastercredential());
                  *r.mutable_masterid() = identifier('m');
              }),
          line<Record>(1, "wrong master credential")},
         KEYMODE_PUBLIC,
         false,
         true},
        {{"with child ids",
          changed(
              full(),
              [](auto& r) { *r.add_activechildids() = identifier('c'); }),
          line<Record>(1, "unexpected activechildids present")}},
        {{"with revoked child ids",
          changed(
              full(),
              [](auto& r) { *r.add_revokedchildids() = identifier('r'); }),
          line<Record>(1, "unexpected revokedchildids present")}},
        {{"active child without signatures",
          changed(
              full(),
              [](auto& r) { r.mutable_activechildren(0)->clear_signature(); }),
          "verify version 1 lumvex::protobuf::Credential failed: incorrect "
          "number of "
          "signatures(0 of 2 found)",
          2, line<Record>(1, "invalid active child credential")}},
        {{"revoked child of version 2",
          changed(
              full(),
              [](auto& r) { r.mutable_revokedchildren(0)->set_version(2); }),
          "verify version 2 lumvex.protobuf.Credential failed: version outside "
          "allowed range [1, 1](2)",
          2, line<Record>(1, "invalid revoked child credential")}},
        {{"private key mode", private_full(),
          line<Record>(1, "private credentials serialized in public form")},
         KEYMODE_PRIVATE},
        {{"legacy credentials with an index",
          changed(full(), [](auto& r) { r.set_index(3); }), ""}},
        {{"an HD master with an index",
          changed(
              full(),
              [](auto& r) {
                  r.set_index(3);
                  *r.mutable_mastercredential() = as_hd(r.mastercredential());
              }),
          line<Record>(1, "index present in public mode")},
         KEYMODE_PUBLIC,
         false,
         true},
        {{"an HD revoked child with an index",
          changed(
              full(),
              [](auto& r) {
                  r.set_index(3);
                  *r.mutable_revokedchildren(0) = as_hd(r.revokedchildren(0));
              }),
          line<Record>(1, "index present in public mode")},
         KEYMODE_PUBLIC,
         false,
         true},
        {{"HD already found, with an index",
          changed(full(), [](auto& r) { r.set_index(3); }),
          line<Record>(1, "index present in public mode")},
         KEYMODE_PUBLIC,
         true,
         true},
        {{"an HD master without an index",
          changed(
              full(),
              [](auto& r) {
                  *r.mutable_mastercredential() = as_hd(r.mastercredential());
              }),
          ""},
         KEYMODE_PUBLIC,
         false,
         true},
        {{"version 7 with a payment code",
          changed(
              full(7),
              [](auto& r) { *r.add_payment_code() = payment_code(3); }),
          line<Record>(7, "unexpected payment_code present")}},
        {{"version 1 with a payment code",
          changed(
              full(), [](auto& r) { *r.add_payment_code() = payment_code(3); }),
          line<Record>(1, "unexpected payment_code present")}},
    };

    // A child in the master's role still raises the flag.
    cases.push_back(
        {{"an HD active child in the master's role",
          changed(
              full(),
              [](auto& r) {
                  auto child = as_hd(credential(1, CREDROLE_MASTERKEY, 'c'));
                  *r.mutable_activechildren(0) = child;
              }),
          line<Record>(1, "unexpected master credential")},
         KEYMODE_PUBLIC,
         false,
         true});

    check_cases(cases);
}

TEST(AuthorityValidator, ExpectedModeCalledDirectly)
{
    auto hd = false;
    const auto row = Row<Record>{
        "index form where the full form is expected", indexed(),
        line<Record>(1, "incorrect mode(1)")};

    expect_row(row, [&](const auto& record) {
        return version_1(
            record, util::LogError(), identifier(nym_), KEYMODE_PRIVATE, hd,
            AUTHORITYMODE_FULL);
    });
    expect_row(
        Row<Record>{"full form expected", full(), ""}, [&](const auto& record) {
            return version_1(
                record, util::LogError(), identifier(nym_), KEYMODE_PUBLIC, hd,
                AUTHORITYMODE_FULL);
        });
}
}  // namespace lumvex::protobuf::test
