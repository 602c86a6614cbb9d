#include "lumvex/v2/protobuf/syntax/check/RPCAddContact.hpp"

#include <cstddef>
#include <cstdint>

#include "lumvex/protobuf/RPCAddContact.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto maximum_text_size_ = std::size_t{512};
}  // namespace

// Every field is optional: a contact may be added by label, payment code or
// nym id alone.
auto version_1(const RPCAddContact& input, const util::Logger& log) -> bool
{
    if (input.has_label() && (maximum_text_size_ < input.label().size())) {
        return fail(
            input, log, "invalid label size",
            static_cast<std::int64_t>(input.label().size()));
    }

    if (input.has_paymentcode() &&
        (maximum_text_size_ < input.paymentcode().size())) {
        return fail(
            input, log, "invalid paymentcode size",
            static_cast<std::int64_t>(input.paymentcode().size()));
    }

    const auto& nym = input.nymid();

    if (input.has_nymid() && (false == nym.empty()) &&
        (false == in_identifier_bounds(nym.size()))) {
        return fail(
            input, log, "invalid nymid size",
            static_cast<std::int64_t>(nym.size()));
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(RPCAddContact, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(RPCAddContact)
}  // namespace syntax
}  // namespace lumvex::protobuf
