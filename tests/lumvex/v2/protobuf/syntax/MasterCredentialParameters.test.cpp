#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/MasterCredentialParameters.pb.h"
#include "lumvex/protobuf/NymIDSource.pb.h"
#include "lumvex/protobuf/SourceProof.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/MasterCredentialParameters.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
// Each row runs with the caller's flag false and true before the call: a
// passing record sets it by its proof's type, a failing one leaves it.
TEST(MasterCredentialParametersValidator, SourceThenProof)
{
    using Record = MasterCredentialParameters;
    struct Case
    {
        Row<Record> row_;
        bool passes_{};
        bool signature_{};
    };
    const auto cases = std::vector<Case>{
        {{"self-signed, version 1", master_parameters(1), ""}, true, false},
        {{"signed by the source, version 1",
          master_parameters(1, SOURCEPROOFTYPE_SIGNATURE), ""},
         true,
         true},
        {{"source of version 2 in version 2",
          changed(
              master_parameters(2),
              [](auto& r) { *r.mutable_source() = key_source(2); }),
          ""},
         true,
         false},
        {{"source of version 1 in version 2",
          changed(
              master_parameters(2),
              [](auto& r) { *r.mutable_source() = key_source(1); }),
          ""},
         true,
         false},
        {{"version 3", master_parameters(3), ""}, true, false},
        {{"no source and no proof",
          changed(
              master_parameters(1),
              [](auto& r) {
                  r.clear_source();
                  r.clear_sourceproof();
              }),
          line<Record>(1, "missing nym id source")}},
        // The source is judged in full before the proof.
        {{"bad source and no proof",
          changed(
              master_parameters(1),
              [](auto& r) {
                  r.mutable_source()->clear_type();
                  r.clear_sourceproof();
              }),
          line<NymIDSource>(1, "incorrect or unknown type(0)"), 2,
          line<Record>(1, "invalid source")}},
        {{"source of version 2 in version 3",
          changed(
              master_parameters(3),
              [](auto& r) { *r.mutable_source() = key_source(2); }),
          "verify version 2 lumvex.protobuf.NymIDSource failed: version "
          "outside allowed range [3, 3](2)",
          2, line<Record>(3, "invalid source")}},
        {{"no proof",
          changed(master_parameters(1), [](auto& r) { r.clear_sourceproof(); }),
          line<Record>(1, "missing sourceproof")}},
        {{"proof of type 0", master_parameters(1, SOURCEPROOFTYPE_ERROR),
          line<SourceProof>(1, "incorrect or unknown type(0)"), 2,
          line<Record>(1, "invalid sourceproof")}},
        {{"proof of version 2",
          changed(
              master_parameters(2),
              [](auto& r) { r.mutable_sourceproof()->set_version(2); }),
          "verify version 2 lumvex.protobuf.SourceProof failed: version "
          "outside allowed range [1, 1](2)",
          2, line<Record>(2, "invalid sourceproof")}},
        {{"version 4",
          changed(master_parameters(3), [](auto& r) { r.set_version(4); }),
          line<Record>(4, "undefined version(4)"), 0}},
    };

    for (const auto& item : cases) {
        for (const auto before : {false, true}) {
            SCOPED_TRACE(before);
            auto flag = before;
            expect_row(item.row_, [&](const auto& record) {
                return check(util::LogError(), record, flag);
            });
            EXPECT_EQ(flag, item.passes_ ? item.signature_ : before);
        }
    }
}
}  // namespace lumvex::protobuf::test
