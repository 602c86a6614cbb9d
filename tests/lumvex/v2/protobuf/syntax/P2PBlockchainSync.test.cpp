#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lumvex/protobuf/P2PBlockchainSync.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/P2PBlockchainSync.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto sync(std::uint32_t version) -> P2PBlockchainSync
{
    auto out = P2PBlockchainSync{};
    out.set_version(version);
    out.set_chain(1);
    out.set_height(800'000);
    out.set_header(std::string(80, 'h'));
    out.set_filter_type(0);
    out.set_filter_element_count(3);
    out.set_filter(std::string(1024, 'f'));

    return out;
}
}  // namespace

TEST(P2PBlockchainSyncValidator, HeaderFilterAndASignedHeight)
{
    const auto l = [](const std::string& text) {
        return line<P2PBlockchainSync>(1, text);
    };
    const auto rows = std::vector<Row<P2PBlockchainSync>>{
        {"block 800000", sync(1), ""},
        {"empty header and filter at height 0",
         changed(
             sync(1),
             [](auto& r) {
                 r.set_header("");
                 r.set_filter("");
                 r.clear_height();
             }),
         ""},
        {"height 2^63 - 1",
         changed(sync(1), [](auto& r) { r.set_height(INT64_MAX); }), ""},
        {"no header nor filter",
         changed(
             sync(1),
             [](auto& r) {
                 r.clear_header();
                 r.clear_filter();
             }),
         l("missing header")},
        {"no filter", changed(sync(1), [](auto& r) { r.clear_filter(); }),
         l("missing filter")},
        {"height 2^63",
         changed(
             sync(1), [](auto& r) { r.set_height(std::uint64_t{1} << 63); }),
         l("height too large(-9223372036854775808)")},
        {"version 2", sync(2),
         line<P2PBlockchainSync>(2, "undefined version(2)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
