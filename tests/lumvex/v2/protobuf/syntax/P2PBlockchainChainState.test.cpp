#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lumvex/protobuf/P2PBlockchainChainState.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/P2PBlockchainChainState.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto state(std::uint32_t version, std::size_t hashSize)
    -> P2PBlockchainChainState
{
    auto out = P2PBlockchainChainState{};
    out.set_version(version);
    out.set_chain(4'000'000'000u);
    out.set_height(0);
    out.set_hash(std::string(hashSize, '\xab'));

    return out;
}
}  // namespace

TEST(P2PBlockchainChainStateValidator, HashOf20To116Bytes)
{
    const auto l = [](const std::string& text) {
        return line<P2PBlockchainChainState>(1, text);
    };
    const auto rows = std::vector<Row<P2PBlockchainChainState>>{
        {"20-byte hash", state(1, 20), ""},
        {"116-byte hash", state(1, 116), ""},
        {"any chain and height",
         changed(
             state(1, 32),
             [](auto& r) {
                 r.set_chain(0);
                 r.set_height(UINT64_MAX);
             }),
         ""},
        {"empty hash", state(1, 0), l("missing hash")},
        {"no hash", changed(state(1, 32), [](auto& r) { r.clear_hash(); }),
         l("missing hash")},
        {"19-byte hash", state(1, 19), l("invalid hash size(19)")},
        {"117-byte hash", state(1, 117), l("invalid hash size(117)")},
        {"version 2", state(2, 32),
         line<P2PBlockchainChainState>(2, "undefined version(2)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
