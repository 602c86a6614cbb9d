#include "lumvex/v2/protobuf/syntax/check/P2PBlockchainChainState.hpp"

#include "lumvex/protobuf/P2PBlockchainChainState.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto minimum_hash_size_ = std::size_t{20};
constexpr auto maximum_hash_size_ = std::size_t{116};
}  // namespace

// The chain and height are the peer's claim; only the block hash must have
// the size of a hash.
auto version_1(const P2PBlockchainChainState& input, const util::Logger& log)
    -> bool
{
    const auto size = input.hash().size();

    if (0u == size) { return fail(input, log, "missing hash"); }

    if ((minimum_hash_size_ > size) || (maximum_hash_size_ < size)) {
        return fail(
            input, log, "invalid hash size", static_cast<std::int64_t>(size));
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(P2PBlockchainChainState, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(P2PBlockchainChainState)
}  // namespace syntax
}  // namespace lumvex::protobuf
