#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/Authority.pb.h"
#include "lumvex/protobuf/Nym.pb.h"
#include "lumvex/protobuf/UnitDefinition.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/UnitDefinition.hpp"
#include "CredentialRecords.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
// The issuer's identifier, which its nym carries.
constexpr auto issuer_ = 'n';

// A private nym naming its credentials.
auto issuer_nym(std::uint32_t version) -> Nym
{
    auto out = Nym{};
    out.set_version(version);
    *out.mutable_id() = identifier(issuer_);
    out.set_mode(NYM_PRIVATE);
    out.set_revision(1);
    *out.mutable_source() = key_source(1);
    auto& authority = *out.add_activecredentials();
    authority.set_version(1);
    *authority.mutable_nymid() = identifier(issuer_);
    *authority.mutable_masterid() = identifier(master_id_);
    authority.set_mode(AUTHORITYMODE_INDEX);
    authority.set_index(1);
    *authority.add_activechildids() = identifier(child_id_);

    return out;
}

auto unit(std::uint32_t version) -> UnitDefinition
{
    auto out = UnitDefinition{};
    out.set_version(version);
    *out.mutable_id() = identifier('u');
    *out.mutable_issuer() = identifier(issuer_);
    out.set_terms("");
    out.set_name("");
    out.set_type(UNITTYPE_CURRENCY);
    auto& params = *out.mutable_params();
    params.set_version(1);
    params.set_unit_of_account(CITEMTYPE_BTC);
    params.set_short_name("BTC");
    auto& scale = *params.add_scales();
    scale.set_version(1);
    scale.set_name("BTC");
    auto& ratio = *scale.add_ratios();
    ratio.set_version(1);
    ratio.set_base(10);
    ratio.set_power(3);
    *out.mutable_issuer_nym() = issuer_nym(1);
    auto& sig = *out.mutable_signature();
    sig.set_version(1);
    sig.set_role(SIGROLE_UNITDEFINITION);
    *sig.mutable_credentialid() = identifier('k');
    sig.set_hashtype(HASHTYPE_BLAKE2B256);
    sig.set_signature(std::string(64, 'x'));

    return out;
}

}  // namespace

TEST(UnitDefinitionValidator, VersionsOneToThree)
{
    using Unit = UnitDefinition;
    auto rows = std::vector<Row<Unit>>{
        {"v2 issuer nym of version 7",
         changed(
             unit(2), [](auto& r) { r.mutable_issuer_nym()->set_version(7); }),
         outside_range("Nym", 7, "[1, 6]"), 2,
         line<Unit>(2, "invalid issuer_nym")},
        {"v3 issuer nym of version 8",
         changed(
             unit(3), [](auto& r) { r.mutable_issuer_nym()->set_version(8); }),
         outside_range("Nym", 8, "[1, 7]"), 2,
         line<Unit>(3, "invalid issuer_nym")},
        {"version 4", changed(unit(3), [](auto& r) { r.set_version(4); }),
         line<Unit>(4, "undefined version(4)"), 0},
    };

    for (auto v = 1u; v <= 3u; ++v) {
        rows.insert(
            rows.end(),
            {
                {"currency", unit(v), ""},
                {"currency with basket and security parameters too",
                 changed(
                     unit(v),
                     [](auto& r) {
                         r.mutable_basket()->set_version(9);
                         r.mutable_security()->set_version(9);
                     }),
                 ""},
                {"no issuer nym",
                 changed(unit(v), [](auto& r) { r.clear_issuer_nym(); }), ""},
                {"issuer nym of the same hash, another algorithm and type",
                 changed(
                     unit(v),
                     [](auto& r) {
                         r.mutable_issuer()->set_algorithm(3);
                         r.mutable_issuer()->set_type(4);
                     }),
                 ""},
                {"security",
                 changed(
                     unit(v),
                     [](auto& r) {
                         r.set_type(UNITTYPE_SECURITY);
                         r.mutable_security()->set_version(1);
                         r.mutable_security()->set_type(EQUITYTYPE_SHARES);
                     }),
                 ""},
                {"no id", changed(unit(v), [](auto& r) { r.clear_id(); }),
                 line<Unit>(v, "missing id")},
                {"id of version 2",
                 changed(
                     unit(v), [](auto& r) { r.mutable_id()->set_version(2); }),
                 outside_range("Identifier", 2, "[1, 1]"), 2,
                 line<Unit>(v, "invalid id")},
                {"no issuer",
                 changed(unit(v), [](auto& r) { r.clear_issuer(); }),
                 line<Unit>(v, "missing issuer")},
                {"no terms", changed(unit(v), [](auto& r) { r.clear_terms(); }),
                 line<Unit>(v, "missing terms")},
                {"no name", changed(unit(v), [](auto& r) { r.clear_name(); }),
                 line<Unit>(v, "missing name")},
                {"no type", changed(unit(v), [](auto& r) { r.clear_type(); }),
                 line<Unit>(v, "missing type")},
                {"type 0",
                 changed(unit(v), [](auto& r) { r.set_type(UNITTYPE_ERROR); }),
                 line<Unit>(v, "invalid type")},
                {"currency without parameters",
                 changed(unit(v), [](auto& r) { r.clear_params(); }),
                 line<Unit>(v, "missing params")},
                {"currency parameters of version 2",
                 changed(
                     unit(v),
                     [](auto& r) { r.mutable_params()->set_version(2); }),
                 outside_range("CurrencyParams", 2, "[1, 1]"), 2,
                 line<Unit>(v, "invalid params")},
                {"security without parameters",
                 changed(
                     unit(v), [](auto& r) { r.set_type(UNITTYPE_SECURITY); }),
                 line<Unit>(v, "missing security")},
                {"security parameters without a type",
                 changed(
                     unit(v),
                     [](auto& r) {
                         r.set_type(UNITTYPE_SECURITY);
                         r.mutable_security()->set_version(1);
                     }),
                 line<EquityParams>(1, "missing type"), 2,
                 line<Unit>(v, "invalid security")},
                {"basket without parameters",
                 changed(unit(v), [](auto& r) { r.set_type(UNITTYPE_BASKET); }),
                 line<Unit>(v, "missing basket")},
                {"basket parameters of version 2",
                 changed(
                     unit(v),
                     [](auto& r) {
                         r.set_type(UNITTYPE_BASKET);
                         r.mutable_basket()->set_version(2);
                     }),
                 outside_range("BasketParams", 2, "[1, 1]"), 2,
                 line<Unit>(v, "invalid basket")},
                {"issuer nym without version",
                 changed(
                     unit(v),
                     [](auto& r) { r.mutable_issuer_nym()->clear_version(); }),
                 "missing version for lumvex.protobuf.Nym", 2,
                 line<Unit>(v, "invalid issuer_nym")},
                {"issuer nym of another hash",
                 changed(
                     unit(v),
                     [](auto& r) {
                         r.mutable_issuer()->set_hash(std::string(32, 'o'));
                     }),
                 line<Unit>(v, "wrong nym")},
                {"no signature",
                 changed(unit(v), [](auto& r) { r.clear_signature(); }),
                 line<Unit>(v, "missing signature")},
                {"signature of another role",
                 changed(
                     unit(v),
                     [](auto& r) {
                         r.mutable_signature()->set_role(
                             SIGROLE_SERVERCONTRACT);
                     }),
                 line<Signature>(1, "incorrect role(5) specified (6)"), 2,
                 line<Unit>(v, "invalid signature")},
            });
    }

    expect_checked_rows(rows);
}

TEST(UnitDefinitionValidator, TheSignatureIsCheckedOnlyWhenAskedFor)
{
    const auto unchecked = [](const auto& record) {
        return check(util::LogError(), record, false);
    };

    for (auto v = 1u; v <= 3u; ++v) {
        expect_row(
            Row<UnitDefinition>{
                "no signature",
                changed(unit(v), [](auto& r) { r.clear_signature(); }), ""},
            unchecked);
        expect_row(
            Row<UnitDefinition>{
                "signature of another role",
                changed(
                    unit(v),
                    [](auto& r) {
                        r.mutable_signature()->set_role(SIGROLE_SERVERCONTRACT);
                    }),
                ""},
            unchecked);
    }

    expect_row(
        Row<UnitDefinition>{
            "version 4 under the version-1 rules",
            changed(unit(1), [](auto& r) { r.set_version(4); }),
            line<UnitDefinition>(
                4, "allowed id version not defined for version(4)")},
        [](const auto& record) {
            return version_1(record, util::LogError(), true);
        });
}
}  // namespace lumvex::protobuf::test
