#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "lumvex/protobuf/P2PBlockchainChainState.pb.h"
#include "lumvex/protobuf/P2PBlockchainHello.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/P2PBlockchainHello.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto hello(std::uint32_t version, std::initializer_list<std::uint32_t> chains)
    -> P2PBlockchainHello
{
    auto out = P2PBlockchainHello{};
    out.set_version(version);

    for (const auto chain : chains) {
        auto& state = *out.add_state();
        state.set_version(1);
        state.set_chain(chain);
        state.set_height(chain * 1000u);
        state.set_hash(std::string(32, static_cast<char>(chain)));
    }

    return out;
}

// Chains 0 to count - 1, then the given ones.
auto long_hello(int count, std::initializer_list<std::uint32_t> then)
    -> P2PBlockchainHello
{
    auto out = hello(1, {});

    for (auto i = 0; i < count; ++i) {
        *out.add_state() = hello(1, {static_cast<std::uint32_t>(i)}).state(0);
    }

    for (const auto chain : then) {
        *out.add_state() = hello(1, {chain}).state(0);
    }

    return out;
}
}  // namespace

TEST(P2PBlockchainHelloValidator, EveryStateValidThenOnePerChain)
{
    const auto l = [](const std::string& text) {
        return line<P2PBlockchainHello>(1, text);
    };
    const auto rows = std::vector<Row<P2PBlockchainHello>>{
        {"no state", hello(1, {}), ""},
        {"three chains", hello(1, {1, 2, 3}), ""},
        {"same chain twice", hello(1, {4, 4}), l("Duplicate chain state(4)")},
        {"chains 5, 7, 5", hello(1, {5, 7, 5}), l("Duplicate chain state(5)")},
        {"bad second state before the repeat",
         changed(
             hello(1, {5, 5}),
             [](auto& r) {
                 r.mutable_state(1)->set_hash(std::string(19, 'h'));
             }),
         line<P2PBlockchainChainState>(1, "invalid hash size(19)"), 2,
         l("invalid state")},
        {"state of version 2",
         changed(
             hello(1, {1, 2}),
             [](auto& r) { r.mutable_state(1)->set_version(2); }),
         "verify version 2 lumvex.protobuf.P2PBlockchainChainState failed: "
         "version outside allowed range [1, 1](2)",
         2, l("invalid state")},
        // Long lists are compared another way; the first repeat in list
        // order is still the one reported.
        {"40 chains", long_hello(40, {}), ""},
        {"40 chains, then 9 and 3", long_hello(40, {50, 9, 3}),
         l("Duplicate chain state(9)")},
        {"40 chains, then 60, 3, 60", long_hello(40, {60, 3, 60}),
         l("Duplicate chain state(3)")},
        {"version 2", hello(2, {1}),
         line<P2PBlockchainHello>(2, "undefined version(2)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
