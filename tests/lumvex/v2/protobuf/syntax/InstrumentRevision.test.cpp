#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lumvex/protobuf/InstrumentRevision.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/InstrumentRevision.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto revision(std::size_t idSize) -> InstrumentRevision
{
    auto out = InstrumentRevision{};
    out.set_version(1);
    out.set_id(std::string(idSize, 'i'));
    out.set_revision(3);
    out.set_item("serialized cheque");

    return out;
}
}  // namespace

TEST(InstrumentRevisionValidator, IdentifierSizedIdRevisionAndItem)
{
    const auto l = [](const std::string& text) {
        return line<InstrumentRevision>(1, text);
    };
    const auto rows = std::vector<Row<InstrumentRevision>>{
        {"20-byte id", revision(20), ""},
        {"116-byte id", revision(116), ""},
        {"revision 0 and an empty item",
         changed(
             revision(40),
             [](auto& r) {
                 r.set_revision(0);
                 r.set_item("");
             }),
         ""},
        {"empty id", revision(0), l("missing id")},
        {"no id", changed(revision(40), [](auto& r) { r.clear_id(); }),
         l("missing id")},
        {"19-byte id", revision(19), l("invalid id size(19)")},
        {"117-byte id", revision(117), l("invalid id size(117)")},
        {"no revision nor item",
         changed(
             revision(40),
             [](auto& r) {
                 r.clear_revision();
                 r.clear_item();
             }),
         l("missing revision")},
        {"no item", changed(revision(40), [](auto& r) { r.clear_item(); }),
         l("missing item")},
        {"version 2", changed(revision(40), [](auto& r) { r.set_version(2); }),
         line<InstrumentRevision>(2, "undefined version(2)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}

TEST(InstrumentRevisionValidator, WorkflowWindowRefusesLaterVersions)
{
    auto output = Output{};
    EXPECT_FALSE(check_version(
        changed(revision(40), [](auto& r) { r.set_version(2); }),
        util::LogError(), 1, 1));
    EXPECT_NE(
        output.Text().find("version outside allowed range [1, 1](2)"),
        std::string::npos)
        << output.Text();
}
}  // namespace lumvex::protobuf::test
