#include "lumvex/v2/protobuf/syntax/check/RPCMoveFunds.hpp"

#include <cstddef>
#include <cstdint>

#include "lumvex/protobuf/RPCMoveFunds.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto maximum_memo_size_ = std::size_t{512};
}  // namespace

// Only a transfer names the account that receives; which payment types the
// processor can carry out is its own decision.
auto version_1(const RPCMoveFunds& input, const util::Logger& log) -> bool
{
    const auto& source = input.sourceaccount();

    if (source.empty()) { return fail(input, log, "missing sourceaccount"); }

    if (false == in_identifier_bounds(source.size())) {
        return fail(
            input, log, "invalid sourceaccount size",
            static_cast<std::int64_t>(source.size()));
    }

    if (maximum_memo_size_ < input.memo().size()) {
        return fail(
            input, log, "invalid memo size",
            static_cast<std::int64_t>(input.memo().size()));
    }

    const auto type = input.type();

    if (static_cast<std::uint32_t>(PAYMENTTYPE_BLOCKCHAIN) <
        static_cast<std::uint32_t>(type)) {
        return fail(
            input, log, "Invalid type", static_cast<std::int64_t>(type));
    }

    if (PAYMENTTYPE_TRANSFER != type) { return true; }

    const auto& destination = input.destinationaccount();

    if (destination.empty()) {
        return fail(input, log, "missing destinationaccount");
    }

    if (false == in_identifier_bounds(destination.size())) {
        return fail(
            input, log, "invalid destinationaccount size",
            static_cast<std::int64_t>(destination.size()));
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(RPCMoveFunds, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(RPCMoveFunds)
}  // namespace syntax
}  // namespace lumvex::protobuf
