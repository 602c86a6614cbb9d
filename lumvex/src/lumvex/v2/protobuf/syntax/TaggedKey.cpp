#include "lumvex/v2/protobuf/syntax/check/TaggedKey.hpp"

#include "lumvex/protobuf/TaggedKey.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/SymmetricKey.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// The tag and the asymmetric key type are not examined.
auto version_1(const TaggedKey& input, const util::Logger& log) -> bool
{
    if (false == input.has_key()) { return fail(input, log, "missing key"); }

    return check_child(
        input, log, TaggedKeyAllowedSymmetricKey(), "key", input.key());
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(TaggedKey, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(TaggedKey)
}  // namespace syntax
}  // namespace lumvex::protobuf
