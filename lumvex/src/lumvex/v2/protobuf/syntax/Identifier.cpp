#include "lumvex/v2/protobuf/syntax/check/Identifier.hpp"

#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto maximum_hash_size_ = std::size_t{64};
}  // namespace

// Only the hash is limited; what the numbers mean is for the code that
// turns the record back into an identifier.
auto version_1(const Identifier& input, const util::Logger& log) -> bool
{
    if (input.hash().size() > maximum_hash_size_) {
        return fail(input, log, "hash too long");
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(Identifier, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(Identifier)
}  // namespace syntax
}  // namespace lumvex::protobuf
