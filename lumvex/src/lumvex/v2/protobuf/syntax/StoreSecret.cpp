#include "lumvex/v2/protobuf/syntax/check/StoreSecret.hpp"

#include "lumvex/protobuf/StoreSecret.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// Only the kind of secret is judged; the two secret texts are not examined,
// and the record's dump shows them redacted.
auto version_1(const StoreSecret& input, const util::Logger& log) -> bool
{
    if (false == input.has_type()) { return fail(input, log, "missing type"); }

    if (SECRETTYPE_BIP39 != input.type()) {
        return fail(
            input, log, "invalid type",
            static_cast<std::int64_t>(input.type()));
    }

    return true;
}

// A peer request of versions 1 to 4 carries a secret of its own version.
LUMVEX_PROTOBUF_SYNTAX_FORWARD(StoreSecret, (), 2, 4, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(StoreSecret, (), 5, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(StoreSecret)
}  // namespace syntax
}  // namespace lumvex::protobuf
