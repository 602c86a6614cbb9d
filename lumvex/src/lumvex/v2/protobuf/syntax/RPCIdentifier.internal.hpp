#pragma once

// The rule the RPC argument records share for an identifier they require.

#include <cstdint>
#include <string_view>

#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// value must be present (not empty: missing) and of an identifier's size
// (invalid, with the size).
template <typename Record>
auto check_required_identifier(
    const Record& input,
    const util::Logger& log,
    std::string_view value,
    const char* missing,
    const char* invalid) noexcept -> bool
{
    if (value.empty()) { return fail(input, log, missing); }

    if (false == in_identifier_bounds(value.size())) {
        return fail(
            input, log, invalid, static_cast<std::int64_t>(value.size()));
    }

    return true;
}
}  // namespace syntax
}  // namespace lumvex::protobuf
