#include "lumvex/v2/protobuf/syntax/check/StorageBip47NymAddressIndex.hpp"

#include "lumvex/protobuf/StorageBip47NymAddressIndex.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// A required identifier, reported by its length only.
auto check_identifier(
    const StorageBip47NymAddressIndex& input,
    const util::Logger& log,
    const std::string& value,
    const char* missing,
    const char* invalid,
    const std::source_location& location =
        std::source_location::current()) noexcept -> bool
{
    const auto size = value.size();

    if (0u == size) { return fail(input, log, missing, location); }

    if (false == in_identifier_bounds(size)) {
        return fail(
            input, log, invalid, static_cast<std::int64_t>(size), location);
    }

    return true;
}
}  // namespace

// A target tied to a nym and one of its payment-code channels.
auto version_1(
    const StorageBip47NymAddressIndex& input,
    const util::Logger& log) -> bool
{
    return check_identifier(
               input, log, input.target(), "missing target",
               "invalid target size") &&
           check_identifier(
               input, log, input.nymid(), "missing nymid",
               "invalid nymid size") &&
           check_identifier(
               input, log, input.channelid(), "missing channelid",
               "invalid channelid size");
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(StorageBip47NymAddressIndex, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(StorageBip47NymAddressIndex)
}  // namespace syntax
}  // namespace lumvex::protobuf
