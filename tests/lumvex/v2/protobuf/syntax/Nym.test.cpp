#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/Authority.pb.h"
#include "lumvex/protobuf/Nym.pb.h"
#include "lumvex/protobuf/NymIDSource.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/Nym.hpp"
#include "CredentialRecords.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
// The nym's id is the one its credentials name.
constexpr auto nym_ = 'n';

auto authority_head(std::uint32_t version, AuthorityMode mode) -> Authority
{
    auto out = Authority{};
    out.set_version(version);
    *out.mutable_nymid() = identifier(nym_);
    *out.mutable_masterid() = identifier(master_id_);
    out.set_mode(mode);

    return out;
}

// A public nym's authority, its credentials in full.
auto full_authority(std::uint32_t version = 1) -> Authority
{
    auto out = authority_head(version, AUTHORITYMODE_FULL);
    *out.mutable_mastercredential() = master_credential();
    *out.add_activechildren() = child_credential();

    return out;
}

// A private nym's authority, naming its credentials.
auto indexed_authority(std::uint32_t version = 1) -> Authority
{
    auto out = authority_head(version, AUTHORITYMODE_INDEX);
    out.set_index(1);
    *out.add_activechildids() = identifier(child_id_);

    return out;
}

auto nym(std::uint32_t version, NymMode mode = NYM_PUBLIC) -> Nym
{
    auto out = Nym{};
    out.set_version(version);
    *out.mutable_id() = identifier(nym_);
    out.set_mode(mode);
    out.set_revision(1);
    *out.mutable_source() = key_source(1);

    if (NYM_PRIVATE == mode) {
        *out.add_activecredentials() = indexed_authority();
        *out.add_revokedcredentials() = indexed_authority();
    } else {
        *out.add_activecredentials() = full_authority();
        *out.add_revokedcredentials() = full_authority();
    }

    return out;
}

auto outside(const char* record, std::uint32_t v, const char* window)
    -> std::string
{
    return "verify version " + std::to_string(v) + " lumvex.protobuf." +
           record + " failed: version outside allowed range " + window + "(" +
           std::to_string(v) + ")";
}
}  // namespace

TEST(NymValidator, IdRevisionSourceAuthoritiesAndMode)
{
    const auto rows = std::vector<Row<Nym>>{
        {"public", nym(1), ""},
        {"private", nym(1, NYM_PRIVATE), ""},
        {"private with an index",
         changed(nym(1, NYM_PRIVATE), [](auto& r) { r.set_index(3); }), ""},
        {"no authorities",
         changed(
             nym(1),
             [](auto& r) {
                 r.clear_activecredentials();
                 r.clear_revokedcredentials();
             }),
         ""},
        {"no signature", changed(nym(1), [](auto& r) { r.clear_signature(); }),
         ""},
        {"version 6 with a source of version 2",
         changed(nym(6), [](auto& r) { *r.mutable_source() = key_source(2); }),
         ""},
        {"version 7 with a source of version 3 and authorities of version 7",
         changed(
             nym(7),
             [](auto& r) {
                 *r.mutable_source() = key_source(3);
                 *r.mutable_activecredentials(0) = full_authority(7);
                 *r.mutable_revokedcredentials(0) = full_authority(7);
             }),
         ""},
        {"no id", changed(nym(1), [](auto& r) { r.clear_id(); }),
         line<Nym>(1, "missing id")},
        {"id of version 2",
         changed(nym(1), [](auto& r) { r.mutable_id()->set_version(2); }),
         outside("Identifier", 2, "[1, 1]"), 2, line<Nym>(1, "invalid id")},
        {"no mode", changed(nym(1), [](auto& r) { r.clear_mode(); }),
         line<Nym>(1, "missing mode")},
        {"no revision", changed(nym(1), [](auto& r) { r.clear_revision(); }),
         line<Nym>(1, "missing revision")},
        {"revision 0 and no source",
         changed(
             nym(1),
             [](auto& r) {
                 r.set_revision(0);
                 r.clear_source();
             }),
         line<Nym>(1, "invalid revision(0)")},
        {"no source", changed(nym(1), [](auto& r) { r.clear_source(); }),
         line<Nym>(1, "missing source")},
        {"version 5 with a source of version 2",
         changed(nym(5), [](auto& r) { *r.mutable_source() = key_source(2); }),
         outside("NymIDSource", 2, "[1, 1]"), 2,
         line<Nym>(5, "invalid source")},
        {"version 7 with an authority of version 6",
         changed(
             nym(7),
             [](auto& r) {
                 *r.mutable_activecredentials(0) = full_authority(6);
             }),
         outside("Authority", 6, "[7, 7]"), 2,
         line<Nym>(7, "invalid activecredentials")},
        {"private nym with a revoked authority in full",
         changed(
             nym(2, NYM_PRIVATE),
             [](auto& r) {
                 auto& authority = *r.mutable_revokedcredentials(0);
                 authority = full_authority();
                 *authority.mutable_mastercredential() =
                     master_credential(1, KEYMODE_PRIVATE);
                 *authority.mutable_activechildren(0) =
                     child_credential(1, KEYMODE_PRIVATE);
             }),
         line<Authority>(1, "private credentials serialized in public form"), 2,
         line<Nym>(2, "invalid revokedcredentials")},
        {"public nym with an index",
         changed(nym(1), [](auto& r) { r.set_index(0); }),
         line<Nym>(1, "index present in public mode")},
        // The authorities are checked, with public keys, before the mode.
        {"error mode", changed(nym(3), [](auto& r) { r.set_mode(NYM_ERROR); }),
         line<Nym>(3, "invalid mode(0)")},
        {"error mode with an authority of another nym",
         changed(
             nym(3),
             [](auto& r) {
                 r.set_mode(NYM_ERROR);
                 r.mutable_activecredentials(0)->set_version(4);
             }),
         outside("Authority", 4, "[1, 3]"), 2,
         line<Nym>(3, "invalid activecredentials")},
        {"version 8", changed(nym(7), [](auto& r) { r.set_version(8); }),
         line<Nym>(8, "undefined version(8)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
