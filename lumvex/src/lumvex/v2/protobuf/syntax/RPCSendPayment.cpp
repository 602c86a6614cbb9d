#include "lumvex/v2/protobuf/syntax/check/RPCSendPayment.hpp"

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "lumvex/protobuf/RPCSendPayment.pb.h"
#include "lumvex/v2/protobuf/syntax/RPCIdentifier.internal.hpp"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto maximum_memo_size_ = std::size_t{512};

// Absent or empty passes.
auto check_optional(
    const RPCSendPayment& input,
    const util::Logger& log,
    std::string_view value,
    const char* invalid) noexcept -> bool
{
    if (value.empty() || in_identifier_bounds(value.size())) { return true; }

    return fail(input, log, invalid, static_cast<std::int64_t>(value.size()));
}
}  // namespace

// A block-chain payment may name its recipient by contact, by address in
// the destination, or neither; every other kind pays a contact, and only a
// transfer names the receiving account.
auto version_1(const RPCSendPayment& input, const util::Logger& log) -> bool
{
    const auto type = input.type();
    const auto blockchain = (PAYMENTTYPE_BLOCKCHAIN == type);

    switch (type) {
    case PAYMENTTYPE_CHEQUE:
    case PAYMENTTYPE_TRANSFER:
    case PAYMENTTYPE_VOUCHER:
    case PAYMENTTYPE_INVOICE:
    case PAYMENTTYPE_BLINDED:
    case PAYMENTTYPE_BLOCKCHAIN: {
    } break;
    case PAYMENTTYPE_ERROR:
    default: {
        return fail(
            input, log, "Invalid type", static_cast<std::int64_t>(type));
    }
    }

    if (blockchain) {
        if (false == check_optional(
                         input, log, input.contact(), "invalid contact size")) {
            return false;
        }
    } else if (
        false == check_required_identifier(
                     input, log, input.contact(), "missing contact",
                     "invalid contact size")) {
        return false;
    }

    if (false == check_required_identifier(
                     input, log, input.sourceaccount(), "missing sourceaccount",
                     "invalid sourceaccount size")) {
        return false;
    }

    if (maximum_memo_size_ < input.memo().size()) {
        return fail(
            input, log, "invalid memo size",
            static_cast<std::int64_t>(input.memo().size()));
    }

    if (PAYMENTTYPE_TRANSFER == type) {
        return check_required_identifier(
            input, log, input.destinationaccount(),
            "missing destinationaccount", "invalid destinationaccount size");
    }

    if (blockchain) {
        return check_optional(
            input, log, input.destinationaccount(),
            "invalid destinationaccount size");
    }

    return check_forbidden(
        input, log,
        {{input.has_destinationaccount(),
          "unexpected destinationaccount present"}});
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(RPCSendPayment, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(RPCSendPayment)
}  // namespace syntax
}  // namespace lumvex::protobuf
