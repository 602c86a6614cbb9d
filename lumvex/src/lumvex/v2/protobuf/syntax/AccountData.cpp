#include "lumvex/v2/protobuf/syntax/check/AccountData.hpp"

#include <cstddef>
#include <cstdint>
#include <source_location>
#include <string>
#include <string_view>

#include "lumvex/protobuf/AccountData.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto maximum_label_size_ = std::size_t{512};

// A required identifier: present, not empty, 20 to 116 bytes.
auto check_identifier(
    const AccountData& input,
    const util::Logger& log,
    bool present,
    const std::string& value,
    std::string_view missing,
    std::string_view size,
    const std::source_location& location = std::source_location::current())
    -> bool
{
    if ((false == present) || value.empty()) {
        return fail(input, log, missing, location);
    }

    if (false == in_identifier_bounds(value.size())) {
        return fail(
            input, log, size, static_cast<std::int64_t>(value.size()),
            location);
    }

    return true;
}

// The rules both versions share: the row's identifiers and label.
auto check_row(const AccountData& input, const util::Logger& log) -> bool
{
    if (false == check_identifier(
                     input, log, input.has_id(), input.id(), "missing id",
                     "invalid id size")) {
        return false;
    }

    if (input.has_label() && (input.label().size() > maximum_label_size_)) {
        return fail(
            input, log, "invalid label size",
            static_cast<std::int64_t>(input.label().size()));
    }

    return check_identifier(
               input, log, input.has_unit(), input.unit(), "missing unit",
               "invalid unit size") &&
           check_identifier(
               input, log, input.has_owner(), input.owner(), "missing owner",
               "invalid owner size") &&
           check_identifier(
               input, log, input.has_issuer(), input.issuer(), "missing issuer",
               "invalid issuer size");
}
}  // namespace

auto version_1(const AccountData& input, const util::Logger& log) -> bool
{
    if (false == check_row(input, log)) { return false; }

    return check_forbidden(
        input, log, {{input.has_type(), "unexpected type present"}});
}

auto version_2(const AccountData& input, const util::Logger& log) -> bool
{
    if (false == check_row(input, log)) { return false; }

    // An absent type reads as the error type and fails.
    if (const auto type = input.type(); (ACCOUNTTYPE_NORMAL == type) ||
                                        (ACCOUNTTYPE_ISSUER == type) ||
                                        (ACCOUNTTYPE_BLOCKCHAIN == type)) {
        return true;
    }

    return fail(input, log, "Invalid type");
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(AccountData, (), 3, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(AccountData)
}  // namespace syntax
}  // namespace lumvex::protobuf
