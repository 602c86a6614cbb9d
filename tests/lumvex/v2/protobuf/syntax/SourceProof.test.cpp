#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/SourceProof.pb.h"
#include "lumvex/protobuf/SpentTokenList.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/SourceProof.hpp"
#include "lumvex/v2/protobuf/syntax/check/SpentTokenList.hpp"
#include "Records.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto proof(SourceProofType type) -> SourceProof
{
    auto out = SourceProof{};
    out.set_version(1);
    out.set_type(type);

    return out;
}

auto spent() -> SpentTokenList
{
    auto out = SpentTokenList{};
    out.set_version(1);
    out.set_notary(std::string(32, 'n'));
    out.set_unit(std::string(32, 'u'));
    out.set_series(3);
    out.add_spent(std::string(32, 's'));

    return out;
}
}  // namespace

// Each row runs twice, with the caller's flag false and true before the
// call: a passing proof sets it by its type, a failing one leaves it.
TEST(SourceProofValidator, VersionOneTellsTheCallerWhatToExpect)
{
    using Record = SourceProof;
    struct Case
    {
        Row<Record> row_;
        bool passes_;
        bool expect_;
    };
    const auto cases = std::vector<Case>{
        {{"signature by the id source", proof(SOURCEPROOFTYPE_SIGNATURE), ""},
         true,
         true},
        {{"self-signature", proof(SOURCEPROOFTYPE_SELF_SIGNATURE), ""},
         true,
         false},
        {{"no type",
          changed(
              proof(SOURCEPROOFTYPE_SIGNATURE),
              [](auto& r) { r.clear_type(); }),
          line<Record>(1, "missing type")},
         false,
         false},
        {{"error type", proof(SOURCEPROOFTYPE_ERROR),
          line<Record>(1, "incorrect or unknown type(0)")},
         false,
         false},
        {{"version 2",
          changed(
              proof(SOURCEPROOFTYPE_SIGNATURE),
              [](auto& r) { r.set_version(2); }),
          line<Record>(2, "undefined version(2)"), 0},
         false,
         false},
    };

    for (const auto& item : cases) {
        for (const auto before : {false, true}) {
            SCOPED_TRACE(before);
            auto flag = before;
            expect_row(item.row_, [&](const auto& record) {
                return check(util::LogError(), record, flag);
            });
            EXPECT_EQ(flag, item.passes_ ? item.expect_ : before);
        }
    }
}

TEST(SourceProofValidator, AnUndeclaredTypeOnTheWireReadsAsMissing)
{
    // Field 1 = 1, field 2 = 7 (no such proof type).
    auto record = SourceProof{};
    ASSERT_TRUE(record.ParseFromString(std::string{"\x08\x01\x10\x07", 4}));
    auto flag = true;
    expect_row(
        Row<SourceProof>{
            "type 7", record, line<SourceProof>(1, "missing type")},
        [&](const auto& r) { return check(util::LogError(), r, flag); });
    EXPECT_TRUE(flag);
}

TEST(SpentTokenListValidator, VersionOne)
{
    using Record = SpentTokenList;
    const auto rows = std::vector<Row<Record>>{
        {"valid", spent(), ""},
        {"no entries, no series",
         changed(
             spent(),
             [](auto& r) {
                 r.clear_spent();
                 r.clear_series();
             }),
         ""},
        {"bounds",
         changed(
             spent(),
             [](auto& r) {
                 r.set_notary(std::string(20, 'n'));
                 r.set_unit(std::string(116, 'u'));
                 r.add_spent(std::string(116, 's'));
             }),
         ""},
        {"nothing but the version",
         changed(Record{}, [](auto& r) { r.set_version(1); }),
         line<Record>(1, "missing notary")},
        {"empty notary", changed(spent(), [](auto& r) { r.set_notary(""); }),
         line<Record>(1, "missing notary")},
        {"19-byte notary",
         changed(spent(), [](auto& r) { r.set_notary(std::string(19, 'n')); }),
         line<Record>(1, "invalid notary size(19)")},
        {"117-byte notary",
         changed(spent(), [](auto& r) { r.set_notary(std::string(117, 'n')); }),
         line<Record>(1, "invalid notary size(117)")},
        {"no unit", changed(spent(), [](auto& r) { r.clear_unit(); }),
         line<Record>(1, "missing unit")},
        {"empty unit", changed(spent(), [](auto& r) { r.set_unit(""); }),
         line<Record>(1, "missing unit")},
        {"117-byte unit",
         changed(spent(), [](auto& r) { r.set_unit(std::string(117, 'u')); }),
         line<Record>(1, "invalid unit size(117)")},
        {"the first short token stops the check",
         changed(
             spent(),
             [](auto& r) {
                 r.clear_spent();
                 r.add_spent(std::string(20, 's'));
                 r.add_spent(std::string(5, 's'));
                 r.add_spent(std::string(200, 's'));
             }),
         line<Record>(1, "invalid spent size(5)")},
        {"empty token", changed(spent(), [](auto& r) { r.add_spent(""); }),
         line<Record>(1, "invalid spent size(0)")},
        {"version 2", changed(spent(), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
    };

    expect_checked_rows(rows);
}
}  // namespace lumvex::protobuf::test
