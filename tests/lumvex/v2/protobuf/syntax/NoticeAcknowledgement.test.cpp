#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "lumvex/protobuf/NoticeAcknowledgement.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/NoticeAcknowledgement.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto notice(std::uint32_t version, bool ack) -> NoticeAcknowledgement
{
    auto out = NoticeAcknowledgement{};
    out.set_version(version);
    out.set_ack(ack);

    return out;
}
}  // namespace

TEST(NoticeAcknowledgementValidator, EitherAnswerPassesNoAnswerFails)
{
    const auto none = [](std::uint32_t v) {
        return changed(notice(v, true), [](auto& r) { r.clear_ack(); });
    };
    const auto rows = std::vector<Row<NoticeAcknowledgement>>{
        {"v1 ack", notice(1, true), ""},
        {"v2 nack", notice(2, false), ""},
        {"v4 nack", notice(4, false), ""},
        {"v1 no answer", none(1),
         line<NoticeAcknowledgement>(1, "missing ack/nack")},
        {"v3 no answer", none(3),
         line<NoticeAcknowledgement>(3, "missing ack/nack")},
        {"version 5", notice(5, true),
         line<NoticeAcknowledgement>(5, "undefined version(5)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
