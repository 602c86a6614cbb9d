#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/Signature.hpp"
#include "Records.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto signature(std::uint32_t version, SignatureRole role) -> Signature
{
    auto out = Signature{};
    out.set_version(version);
    out.set_role(role);
    *out.mutable_credentialid() = identifier('c');
    out.set_hashtype(HASHTYPE_BLAKE2B256);
    out.set_signature(std::string(64, 'x'));

    if (version >= 4u) {
        out.set_format(1);
        // No identifier table row from version 4: only id sources pass.
        out.set_role(SIGROLE_NYMIDSOURCE);
    }

    return out;
}

struct Case
{
    Row<Signature> row_;
    SignatureRole expected_{SIGROLE_ERROR};
};

auto check_cases(const std::vector<Case>& cases) -> void
{
    for (const auto& [row, expected] : cases) {
        expect_row(row, [&](const auto& record) {
            return check(util::LogError(), record, expected);
        });
    }
}
}  // namespace

TEST(SignatureValidator, RulesOfEveryVersion)
{
    auto cases = std::vector<Case>{};

    for (const auto v : {1u, 2u, 3u, 4u, 5u}) {
        const auto valid = signature(v, SIGROLE_PUBCREDENTIAL);
        cases.insert(
            cases.end(),
            {
                {{"valid", valid, ""}},
                {{"id source without credential",
                  changed(
                      signature(v, SIGROLE_NYMIDSOURCE),
                      [](auto& r) { r.clear_credentialid(); }),
                  ""}},
                {{"id source with a malformed credential",
                  changed(
                      signature(v, SIGROLE_NYMIDSOURCE),
                      [](auto& r) {
                          r.mutable_credentialid()->set_version(9);
                      }),
                  ""}},
                {{"hash type 0",
                  changed(
                      valid, [](auto& r) { r.set_hashtype(HASHTYPE_ERROR); }),
                  ""}},
                {{"32-byte signature",
                  changed(
                      valid,
                      [](auto& r) { r.set_signature(std::string(32, 's')); }),
                  ""}},
                {{"no role", changed(valid, [](auto& r) { r.clear_role(); }),
                  line<Signature>(v, "missing role")}},
                {{"role 0",
                  changed(valid, [](auto& r) { r.set_role(SIGROLE_ERROR); }),
                  line<Signature>(v, "invalid role(0)")}},
                {{"no hash type",
                  changed(valid, [](auto& r) { r.clear_hashtype(); }),
                  line<Signature>(v, "missing hashtype")}},
                {{"no signature",
                  changed(valid, [](auto& r) { r.clear_signature(); }),
                  line<Signature>(v, "missing signature")}},
                {{"empty signature",
                  changed(valid, [](auto& r) { r.set_signature(""); }),
                  line<Signature>(v, "invalid signature")}},
                {{"31-byte signature",
                  changed(
                      valid,
                      [](auto& r) { r.set_signature(std::string(31, 's')); }),
                  line<Signature>(v, "invalid signature")}},
                {{"version 6",
                  changed(valid, [](auto& r) { r.set_version(6); }),
                  line<Signature>(6, "undefined version(6)"), 0}},
            });

        if (v <= 3u) {
            cases.insert(
                cases.end(),
                {
                    {{"no credential",
                      changed(valid, [](auto& r) { r.clear_credentialid(); }),
                      line<Signature>(v, "missing credentialid")}},
                    {{"credential of version 2",
                      changed(
                          valid,
                          [](auto& r) {
                              r.mutable_credentialid()->set_version(2);
                          }),
                      "verify version 2 lumvex.protobuf.Identifier failed: "
                      "version outside allowed range [1, 1](2)",
                      2, line<Signature>(v, "invalid credentialid")}},
                });
        } else {
            cases.insert(
                cases.end(),
                {
                    {{"credential signature",
                      changed(
                          valid,
                          [](auto& r) { r.set_role(SIGROLE_PUBCREDENTIAL); }),
                      line<Signature>(
                          v, "allowed credentialid version not defined for "
                             "version(" +
                                 std::to_string(v) + ")")}},
                    {{"format 0",
                      changed(valid, [](auto& r) { r.set_format(0); }), ""}},
                    {{"no format",
                      changed(valid, [](auto& r) { r.clear_format(); }),
                      line<Signature>(v, "missing format")}},
                });
        }
    }

    check_cases(cases);
}

TEST(SignatureValidator, RolesAndHashTypesByVersion)
{
    const auto v = [](std::uint32_t version, SignatureRole role,
                      HashType hash) {
        return changed(signature(version, role), [&](auto& r) {
            r.set_role(role);
            r.set_hashtype(hash);
        });
    };
    constexpr auto blake = HASHTYPE_BLAKE2B256;
    check_cases({
        {{"v1 context role", v(1, SIGROLE_CONTEXT, blake),
          line<Signature>(1, "invalid role(9)")}},
        {{"v2 context role", v(2, SIGROLE_CONTEXT, blake), ""}},
        {{"v2 notary request role", v(2, SIGROLE_SERVERREQUEST, blake),
          line<Signature>(2, "invalid role(11)")}},
        {{"v3 notary request role", v(3, SIGROLE_SERVERREQUEST, blake), ""}},
        {{"v3 unspecified role", v(3, SIGROLE_UNSPECIFIED, blake),
          line<Signature>(3, "invalid role(65535)")}},
        {{"v4 unspecified role",
          changed(
              v(4, SIGROLE_UNSPECIFIED, blake),
              [](auto& r) { r.clear_credentialid(); }),
          line<Signature>(4, "missing credentialid")}},
        {{"v1 RIPEMD-160", v(1, SIGROLE_CLAIM, HASHTYPE_RIPEMD160),
          line<Signature>(1, "invalid hash type(7)")}},
        {{"v2 RIPEMD-160", v(2, SIGROLE_CLAIM, HASHTYPE_RIPEMD160),
          line<Signature>(2, "invalid hash type(7)")}},
        {{"v3 RIPEMD-160", v(3, SIGROLE_CLAIM, HASHTYPE_RIPEMD160), ""}},
        {{"v3 SHA3-256", v(3, SIGROLE_CLAIM, HASHTYPE_SHA3_256),
          line<Signature>(3, "invalid hash type(19)")}},
        {{"v4 SHA3-256", v(4, SIGROLE_NYMIDSOURCE, HASHTYPE_SHA3_256),
          line<Signature>(4, "invalid hash type(19)")}},
        {{"v5 SHA3-256", v(5, SIGROLE_NYMIDSOURCE, HASHTYPE_SHA3_256), ""}},
        // The wrong role is one entry with both roles and the dump.
        {{"v3 request where a reply is expected",
          v(3, SIGROLE_SERVERREQUEST, blake),
          line<Signature>(
              3, "incorrect role(11) specified (12)\ninput object:")},
         SIGROLE_SERVERREPLY},
        {{"v3 request, no role expected", v(3, SIGROLE_SERVERREQUEST, blake),
          ""},
         SIGROLE_ERROR},
        // A role the version does not know is reported as such.
        {{"v1 context role where a contract is expected",
          v(1, SIGROLE_CONTEXT, blake), line<Signature>(1, "invalid role(9)")},
         SIGROLE_SERVERCONTRACT},
        {{"v3 id source without format", v(3, SIGROLE_NYMIDSOURCE, blake), ""}},
    });
}

TEST(SignatureValidator, UndeclaredRoleFromTheWireIsMissing)
{
    auto bytes = changed(signature(3, SIGROLE_CLAIM), [](auto& r) {
                     r.clear_role();
                 }).SerializeAsString();
    bytes.append("\x18\x63");  // field 3 (role), varint 99
    auto parsed = Signature{};
    ASSERT_TRUE(parsed.ParseFromString(bytes));
    ASSERT_FALSE(parsed.has_role());

    check_cases({{{"role 99", parsed, line<Signature>(3, "missing role")}}});
}

TEST(SignatureValidator, CountsReachTheCallerThroughTheGate)
{
    const auto self = identifier('s');
    // Equal to self by its hash, whatever else it holds.
    auto selfAgain = identifier('s');
    selfAgain.set_algorithm(9);
    selfAgain.set_type(4);
    const auto master = identifier('m');
    const auto with = [](SignatureRole role, const Identifier& id) {
        auto out = signature(3, role);
        *out.mutable_credentialid() = id;

        return out;
    };
    struct Counted
    {
        Signature record_;
        std::array<unsigned int, 4> counts_;
    };
    const auto cases = std::vector<Counted>{
        {with(SIGROLE_PUBCREDENTIAL, self), {1, 0, 0, 0}},
        {with(SIGROLE_PUBCREDENTIAL, selfAgain), {1, 0, 0, 0}},
        {with(SIGROLE_PUBCREDENTIAL, master), {0, 0, 1, 0}},
        {with(SIGROLE_PRIVCREDENTIAL, self), {0, 1, 0, 0}},
        {with(SIGROLE_PRIVCREDENTIAL, master), {0, 0, 0, 0}},
        {with(SIGROLE_NYMIDSOURCE, identifier('x')), {0, 0, 0, 1}},
        {with(SIGROLE_CLAIM, self), {0, 0, 0, 0}},
        // A failing signature counts nothing.
        {changed(
             with(SIGROLE_PUBCREDENTIAL, self),
             [](auto& r) { r.clear_signature(); }),
         {0, 0, 0, 0}},
    };

    for (const auto& [record, expected] : cases) {
        auto counts = std::array<unsigned int, 4>{};
        auto output = Output{};
        (void)check_version(
            record, util::LogError(), 1, 5, self, master, counts[0], counts[1],
            counts[2], counts[3]);
        EXPECT_EQ(counts, expected) << record.DebugString();
    }

    // One identifier as both self and master counts once for each.
    auto counts = std::array<unsigned int, 4>{5, 5, 5, 5};
    EXPECT_TRUE(check(
        util::LogError(), with(SIGROLE_PUBCREDENTIAL, self), self, self,
        counts[0], counts[1], counts[2], counts[3]));
    EXPECT_EQ(counts, (std::array<unsigned int, 4>{6, 5, 6, 5}));

    // Without arguments the gate asks for no role.
    auto output = Output{};
    EXPECT_TRUE(check(util::LogError(), with(SIGROLE_CLAIM, self)));
    EXPECT_TRUE(output.Text().empty());
}
}  // namespace lumvex::protobuf::test
