#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/BlockchainEvent.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainEvent.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto blockchain_event(BlockchainEventType type = BLOCKCHAINEVENTTYPE_STARTED)
    -> BlockchainEvent
{
    auto out = BlockchainEvent{};
    out.set_version(1);
    out.set_id(std::string(20, 'u'));
    out.set_type(type);

    return out;
}
}  // namespace

TEST(BlockchainEventValidator, UnitAndType)
{
    using Record = BlockchainEvent;
    const auto id = [](std::size_t size) {
        return changed(blockchain_event(), [size](auto& r) {
            r.set_id(std::string(size, 'u'));
        });
    };
    const auto rows = std::vector<Row<Record>>{
        {"started", blockchain_event(), ""},
        {"stopped", blockchain_event(BLOCKCHAINEVENTTYPE_STOPPED), ""},
        {"id of 116 bytes", id(116), ""},
        {"id of 19 bytes", id(19), line<Record>(1, "invalid id size(19)")},
        {"id of 117 bytes", id(117), line<Record>(1, "invalid id size(117)")},
        {"empty id, bad type", changed(id(0), [](auto& r) { r.clear_type(); }),
         line<Record>(1, "missing id")},
        {"no id", changed(blockchain_event(), [](auto& r) { r.clear_id(); }),
         line<Record>(1, "missing id")},
        {"type error", blockchain_event(BLOCKCHAINEVENTTYPE_ERROR),
         line<Record>(1, "Invalid type(0)")},
        {"no type",
         changed(blockchain_event(), [](auto& r) { r.clear_type(); }),
         line<Record>(1, "Invalid type(0)")},
        {"version 2",
         changed(blockchain_event(), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
        {"no version",
         changed(blockchain_event(), [](auto& r) { r.clear_version(); }),
         "missing version for lumvex.protobuf.BlockchainEvent"},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
