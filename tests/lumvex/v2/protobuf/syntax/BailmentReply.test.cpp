#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/BailmentReply.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/BailmentReply.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
TEST(BailmentReplyValidator, Instructions)
{
    using Record = BailmentReply;
    auto rows = std::vector<Row<Record>>{};

    for (const auto v : {1u, 2u, 3u, 4u}) {
        auto reply = Record{};
        reply.set_version(v);
        reply.set_instructions("Send to the vault at 5 Bank Street");
        rows.insert(
            rows.end(),
            {
                {"instructions", reply, ""},
                {"empty instructions",
                 changed(reply, [](auto& r) { r.set_instructions(""); }), ""},
                {"no instructions",
                 changed(reply, [](auto& r) { r.clear_instructions(); }),
                 line<Record>(v, "missing instructions")},
            });
    }

    auto reply = Record{};
    reply.set_version(5);
    reply.set_instructions("x");
    rows.push_back(
        {"version 5", reply, line<Record>(5, "undefined version(5)"), 0});

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
