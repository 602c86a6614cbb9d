#include "lumvex/v2/protobuf/syntax/check/RPCAPIArgument.hpp"

#include <cstddef>
#include <cstdint>

#include "lumvex/protobuf/RPCAPIArgument.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto maximum_text_size_ = std::size_t{512};
}  // namespace

auto version_1(const RPCAPIArgument& input, const util::Logger& log) -> bool
{
    const auto& key = input.key();

    if (key.empty()) { return fail(input, log, "missing key"); }

    if (maximum_text_size_ < key.size()) {
        return fail(
            input, log, "invalid key size",
            static_cast<std::int64_t>(key.size()));
    }

    for (const auto& value : input.value()) {
        if (value.empty() || (maximum_text_size_ < value.size())) {
            return fail(
                input, log, "invalid value size",
                static_cast<std::int64_t>(value.size()));
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(RPCAPIArgument, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(RPCAPIArgument)
}  // namespace syntax
}  // namespace lumvex::protobuf
