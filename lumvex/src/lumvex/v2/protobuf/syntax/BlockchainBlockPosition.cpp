#include "lumvex/v2/protobuf/syntax/check/BlockchainBlockPosition.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

#include "lumvex/protobuf/BlockchainBlockPosition.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// Height -1 is the null position, not yet in a block.
constexpr auto minimum_height_ = std::int64_t{-1};
constexpr auto hash_size_ = std::size_t{32};
}  // namespace

auto version_1(const BlockchainBlockPosition& input, const util::Logger& log)
    -> bool
{
    if (input.height() < minimum_height_) {
        return fail(
            input, log, "Invalid height", std::to_string(input.height()));
    }

    if (hash_size_ != input.hash().size()) {
        return fail(input, log, "Invalid hash");
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(BlockchainBlockPosition, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(BlockchainBlockPosition)
}  // namespace syntax
}  // namespace lumvex::protobuf
