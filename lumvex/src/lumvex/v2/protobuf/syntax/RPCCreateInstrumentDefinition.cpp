#include "lumvex/v2/protobuf/syntax/check/RPCCreateInstrumentDefinition.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lumvex/protobuf/ContactSectionName.pb.h"
#include "lumvex/protobuf/RPCCreateInstrumentDefinition.pb.h"
#include "lumvex/v2/protobuf/syntax/ContactValidity.hpp"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto maximum_text_size_ = std::size_t{512};

auto check_text(
    const RPCCreateInstrumentDefinition& input,
    const util::Logger& log,
    std::string_view value,
    const char* missing,
    const char* invalid) noexcept -> bool
{
    if (value.empty()) { return fail(input, log, missing); }

    if (maximum_text_size_ < value.size()) {
        return fail(
            input, log, invalid, static_cast<std::int64_t>(value.size()));
    }

    return true;
}
}  // namespace

auto version_1(
    const RPCCreateInstrumentDefinition& input,
    const util::Logger& log) -> bool
{
    if (false ==
        check_text(
            input, log, input.name(), "missing name", "invalid name size")) {
        return false;
    }

    if (false == check_text(
                     input, log, input.symbol(), "missing symbol",
                     "invalid symbol size")) {
        return false;
    }

    if (false ==
        check_text(
            input, log, input.terms(), "missing terms", "invalid terms size")) {
        return false;
    }

    // Units are those of the contract section of contact data version 5.
    if (false == ValidContactItemType(
                     {5u, CONTACTSECTION_CONTRACT}, input.unitofaccount())) {
        return fail(input, log, "Invalid unit of account");
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(RPCCreateInstrumentDefinition, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(RPCCreateInstrumentDefinition)
}  // namespace syntax
}  // namespace lumvex::protobuf
