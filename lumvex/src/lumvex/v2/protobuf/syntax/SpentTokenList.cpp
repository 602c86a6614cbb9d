#include "lumvex/v2/protobuf/syntax/check/SpentTokenList.hpp"

#include <string>

#include "lumvex/protobuf/SpentTokenList.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// A required identifier: an empty one counts as missing.
auto check_identifier(
    const SpentTokenList& input,
    const util::Logger& log,
    const std::string& value,
    const char* missing,
    const char* invalid,
    const std::source_location& location =
        std::source_location::current()) noexcept -> bool
{
    if (value.empty()) { return fail(input, log, missing, location); }

    if (false == in_identifier_bounds(value.size())) {
        return fail(
            input, log, invalid, static_cast<std::int64_t>(value.size()),
            location);
    }

    return true;
}
}  // namespace

// The spent tokens of one series of one unit at one notary; the series
// number is not checked.
auto version_1(const SpentTokenList& input, const util::Logger& log) -> bool
{
    if (false == check_identifier(
                     input, log, input.notary(), "missing notary",
                     "invalid notary size")) {
        return false;
    }

    if (false ==
        check_identifier(
            input, log, input.unit(), "missing unit", "invalid unit size")) {
        return false;
    }

    for (const auto& token : input.spent()) {
        if (false == in_identifier_bounds(token.size())) {
            return fail(
                input, log, "invalid spent size",
                static_cast<std::int64_t>(token.size()));
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(SpentTokenList, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(SpentTokenList)
}  // namespace syntax
}  // namespace lumvex::protobuf
