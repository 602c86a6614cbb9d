#include "lumvex/v2/protobuf/syntax/check/BlockchainBlockLocalData.hpp"

#include <cstddef>
#include <cstdint>

#include "lumvex/protobuf/BlockchainBlockLocalData.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// Work is hexadecimal text of a 512-bit number at most.
constexpr auto maximum_work_size_ = std::size_t{128};
}  // namespace

auto version_1(const BlockchainBlockLocalData& input, const util::Logger& log)
    -> bool
{
    if (input.has_work() && (input.work().size() > maximum_work_size_)) {
        return fail(
            input, log, "invalid work size",
            static_cast<std::int64_t>(input.work().size()));
    }

    if (input.has_inherit_work() &&
        (input.inherit_work().size() > maximum_work_size_)) {
        return fail(
            input, log, "invalid inherit_work size",
            static_cast<std::int64_t>(input.inherit_work().size()));
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(BlockchainBlockLocalData, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(BlockchainBlockLocalData)
}  // namespace syntax
}  // namespace lumvex::protobuf
