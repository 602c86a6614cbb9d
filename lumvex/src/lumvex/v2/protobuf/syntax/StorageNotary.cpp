#include "lumvex/v2/protobuf/syntax/check/StorageNotary.hpp"

#include "lumvex/protobuf/StorageNotary.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlindedSeriesList.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// A notary's store: its identifier and one series list per unit, each of
// which must name this notary. Version 2 shares the rules.
auto version_1(const StorageNotary& input, const util::Logger& log) -> bool
{
    const auto size = input.id().size();

    if (0u == size) { return fail(input, log, "missing id"); }

    if (false == in_identifier_bounds(size)) {
        return fail(
            input, log, "invalid id size", static_cast<std::int64_t>(size));
    }

    for (const auto& series : input.series()) {
        if (false == check_child(
                         input, log, StorageNotaryAllowedBlindedSeriesList(),
                         "series", series, input.id())) {
            return false;
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(StorageNotary, (), 2, 2, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(StorageNotary, (), 3, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(StorageNotary)
}  // namespace syntax
}  // namespace lumvex::protobuf
