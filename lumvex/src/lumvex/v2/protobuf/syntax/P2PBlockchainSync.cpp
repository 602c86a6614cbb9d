#include "lumvex/v2/protobuf/syntax/check/P2PBlockchainSync.hpp"

#include <limits>

#include "lumvex/protobuf/P2PBlockchainSync.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto maximum_height_ =
    static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
}  // namespace

// The header and filter may be empty but must be there; whether they fit the
// chain, and whether successive records follow each other, is the sync
// parser's business. Heights are signed elsewhere in the wallet.
auto version_1(const P2PBlockchainSync& input, const util::Logger& log) -> bool
{
    if (false == input.has_header()) {
        return fail(input, log, "missing header");
    }

    if (false == input.has_filter()) {
        return fail(input, log, "missing filter");
    }

    if (maximum_height_ < input.height()) {
        return fail(
            input, log, "height too large",
            static_cast<std::int64_t>(input.height()));
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(P2PBlockchainSync, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(P2PBlockchainSync)
}  // namespace syntax
}  // namespace lumvex::protobuf
