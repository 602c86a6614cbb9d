#include "lumvex/v2/protobuf/syntax/check/PendingCommand.hpp"

#include <cstddef>
#include <cstdint>

#include "lumvex/protobuf/PendingCommand.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto maximum_label_size_ = std::size_t{512};
}  // namespace

// The serialized command itself is checked when it is parsed to be sent.
auto version_1(const PendingCommand& input, const util::Logger& log) -> bool
{
    if (input.has_accountlabel() &&
        (input.accountlabel().size() > maximum_label_size_)) {
        return fail(
            input, log, "invalid accountlabel size",
            static_cast<std::int64_t>(input.accountlabel().size()));
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(PendingCommand, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(PendingCommand)
}  // namespace syntax
}  // namespace lumvex::protobuf
