#include "lumvex/v2/protobuf/syntax/check/StorageNymAlternateID.hpp"

#include "lumvex/protobuf/StorageNymAlternateID.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Identifier.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// The main identifier is required and checked before the alternates.
auto version_1(const StorageNymAlternateID& input, const util::Logger& log)
    -> bool
{
    const auto& identifiers = StorageNymAlternateIDAllowedIdentifier();

    if (false == input.has_main()) { return fail(input, log, "missing main"); }

    if (false == check_child(input, log, identifiers, "main", input.main())) {
        return false;
    }

    for (const auto& alternate : input.alternate()) {
        if (false ==
            check_child(input, log, identifiers, "alternate", alternate)) {
            return false;
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(StorageNymAlternateID, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(StorageNymAlternateID)
}  // namespace syntax
}  // namespace lumvex::protobuf
