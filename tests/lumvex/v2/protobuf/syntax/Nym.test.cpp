#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/Authority.pb.h"
#include "lumvex/protobuf/Nym.pb.h"
#include "lumvex/protobuf/NymIDSource.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/Nym.hpp"
#include "CredentialRecords.hpp"
#include "NymRecords.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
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
