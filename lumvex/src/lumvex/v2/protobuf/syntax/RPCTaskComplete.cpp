#include "lumvex/v2/protobuf/syntax/check/RPCTaskComplete.hpp"

#include <cstdint>

#include "lumvex/protobuf/RPCTaskComplete.pb.h"
#include "lumvex/v2/protobuf/syntax/RPCResponseCode.internal.hpp"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
auto check_id(const RPCTaskComplete& input, const util::Logger& log) noexcept
    -> bool
{
    const auto& id = input.id();

    if (id.empty()) { return fail(input, log, "missing id"); }

    if (false == in_identifier_bounds(id.size())) {
        return fail(
            input, log, "invalid id size",
            static_cast<std::int64_t>(id.size()));
    }

    return true;
}
}  // namespace

auto version_1(const RPCTaskComplete& input, const util::Logger& log) -> bool
{
    return check_id(input, log);
}

// Version 2 adds the result code and the identifier of what the task made.
auto version_2(const RPCTaskComplete& input, const util::Logger& log) -> bool
{
    if (false == check_id(input, log)) { return false; }

    if (false == in_response_codes_2(input.code())) {
        return fail(input, log, "invalid success code");
    }

    const auto& identifier = input.identifier();

    if ((false == identifier.empty()) &&
        (false == in_identifier_bounds(identifier.size()))) {
        return fail(
            input, log, "invalid identifier size",
            static_cast<std::int64_t>(identifier.size()));
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(RPCTaskComplete, (), 3, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(RPCTaskComplete)
}  // namespace syntax
}  // namespace lumvex::protobuf
