#include "lumvex/v2/protobuf/syntax/check/StorageThreadItem.hpp"

#include "lumvex/protobuf/StorageThreadItem.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// The identifiers an item names are at least this long; no upper bound.
constexpr auto minimum_thread_identifier_size = std::size_t{20};
}  // namespace

// The index, time, unread flag, chain and transaction id are not examined.
// The account is optional: only a stored one is held to the length.
auto version_1(const StorageThreadItem& input, const util::Logger& log) -> bool
{
    if (false == input.has_id()) { return fail(input, log, "missing id"); }

    if (input.id().size() < minimum_thread_identifier_size) {
        return fail(input, log, "invalid id");
    }

    if (0u == input.box()) { return fail(input, log, "invalid box"); }

    const auto account = input.account().size();

    if ((0u < account) && (account < minimum_thread_identifier_size)) {
        return fail(input, log, "invalid account");
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(StorageThreadItem, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(StorageThreadItem)
}  // namespace syntax
}  // namespace lumvex::protobuf
