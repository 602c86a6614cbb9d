#include "lumvex/v2/protobuf/syntax/check/P2PBlockchainHello.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "lumvex/protobuf/P2PBlockchainChainState.pb.h"
#include "lumvex/protobuf/P2PBlockchainHello.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/P2PBlockchainChainState.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
using States = google::protobuf::RepeatedPtrField<P2PBlockchainChainState>;

// A hello names a handful of chains, compared in place; a longer list from a
// peer is sorted instead, so that its cost does not grow with its square.
constexpr auto compared_in_place_ = 32;

// The chain of the first state, in list order, whose chain an earlier state
// already names.
auto first_repeated_chain(const States& states) -> std::optional<std::uint32_t>
{
    if (compared_in_place_ >= states.size()) {
        for (auto i = states.begin(); i != states.end(); ++i) {
            const auto chain = i->chain();
            const auto same = [chain](const auto& other) {
                return other.chain() == chain;
            };

            if (std::any_of(states.begin(), i, same)) { return chain; }
        }

        return std::nullopt;
    }

    // (chain, position), sorted: the second entry of a run of one chain is
    // where that chain repeats; the earliest such position is the answer.
    auto sorted = std::vector<std::pair<std::uint32_t, int>>{};
    sorted.reserve(static_cast<std::size_t>(states.size()));

    for (auto i = 0; i < states.size(); ++i) {
        sorted.emplace_back(states.Get(i).chain(), i);
    }

    std::sort(sorted.begin(), sorted.end());
    auto out = std::optional<std::pair<int, std::uint32_t>>{};

    for (auto i = std::size_t{1}; i < sorted.size(); ++i) {
        const auto& [chain, position] = sorted[i];
        const auto second = (sorted[i - 1u].first == chain) &&
                            ((1u == i) || (sorted[i - 2u].first != chain));

        if (second && ((false == out.has_value()) || (position < out->first))) {
            out.emplace(position, chain);
        }
    }

    return out.has_value() ? std::optional{out->second} : std::nullopt;
}
}  // namespace

// Every state must be well formed before any two are compared: one state per
// chain. A peer that serves no chain says hello with no state.
auto version_1(const P2PBlockchainHello& input, const util::Logger& log) -> bool
{
    for (const auto& state : input.state()) {
        if (false == check_child(
                         input, log,
                         P2PBlockchainHelloAllowedP2PBlockchainChainState(),
                         "state", state)) {
            return false;
        }
    }

    const auto& states = input.state();

    if (const auto chain = first_repeated_chain(states); chain.has_value()) {
        return fail(input, log, "Duplicate chain state", *chain);
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(P2PBlockchainHello, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(P2PBlockchainHello)
}  // namespace syntax
}  // namespace lumvex::protobuf
