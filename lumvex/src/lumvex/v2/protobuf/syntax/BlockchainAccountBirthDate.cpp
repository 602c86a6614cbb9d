#include "lumvex/v2/protobuf/syntax/check/BlockchainAccountBirthDate.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "lumvex/protobuf/BlockchainAccountBirthDate.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// Every subchain of an account but the invalid one (0): internal, external,
// incoming, outgoing, the four notification versions, and none.
constexpr auto allowed_subchains_ =
    std::to_array<std::uint32_t>({1, 2, 3, 4, 5, 6, 7, 8, 255});
}  // namespace

auto version_1(const BlockchainAccountBirthDate& input, const util::Logger& log)
    -> bool
{
    if (std::ranges::find(allowed_subchains_, input.subchain()) ==
        allowed_subchains_.end()) {
        return fail(input, log, "invalid subchain");
    }

    if (input.height() < 0) { return fail(input, log, "invalid height"); }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(BlockchainAccountBirthDate, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(BlockchainAccountBirthDate)
}  // namespace syntax
}  // namespace lumvex::protobuf
