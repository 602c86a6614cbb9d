#include "lumvex/v2/protobuf/syntax/check/StorageRoot.hpp"

#include "lumvex/protobuf/StorageRoot.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// The hash of the root's item record; the garbage collection fields are not
// examined by any version.
auto check_items(const StorageRoot& input, const util::Logger& log) -> bool
{
    const auto size = input.items().size();

    if (0u == size) { return fail(input, log, "missing items"); }

    if ((size < minimum_identifier_size) || (size > maximum_identifier_size)) {
        return fail(
            input, log, "invalid items size", static_cast<std::int64_t>(size));
    }

    return true;
}
}  // namespace

auto version_1(const StorageRoot& input, const util::Logger& log) -> bool
{
    if (false == check_items(input, log)) { return false; }

    if (input.has_sequence()) {
        return fail(input, log, "unexpected sequence present");
    }

    return true;
}

// From version 2 the root carries its sequence number; only its presence is
// required, any value passes.
auto version_2(const StorageRoot& input, const util::Logger& log) -> bool
{
    if (false == check_items(input, log)) { return false; }

    if (false == input.has_sequence()) {
        return fail(input, log, "missing sequence");
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(StorageRoot, (), 3, 3, 2)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(StorageRoot, (), 4, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(StorageRoot)
}  // namespace syntax
}  // namespace lumvex::protobuf
