#include "lumvex/v2/protobuf/syntax/check/StorageBip47ChannelList.hpp"

#include "lumvex/protobuf/ContactSectionName.pb.h"
#include "lumvex/protobuf/StorageBip47ChannelList.pb.h"
#include "lumvex/v2/protobuf/syntax/ContactValidity.hpp"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// One channel and the chain it belongs to.
auto version_1(const StorageBip47ChannelList& input, const util::Logger& log)
    -> bool
{
    const auto size = input.channelid().size();

    if (0u == size) { return fail(input, log, "missing channelid"); }

    if (false == in_identifier_bounds(size)) {
        return fail(
            input, log, "invalid channelid size",
            static_cast<std::int64_t>(size));
    }

    if (false ==
        ValidContactItemType({6u, CONTACTSECTION_CONTRACT}, input.chain())) {
        return fail(input, log, "invalid chain");
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(StorageBip47ChannelList, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(StorageBip47ChannelList)
}  // namespace syntax
}  // namespace lumvex::protobuf
