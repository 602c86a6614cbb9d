#include "lumvex/v2/protobuf/syntax/check/StorageContactNymIndex.hpp"

#include "lumvex/protobuf/StorageContactNymIndex.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
auto outside_identifier_size(std::size_t size) noexcept -> bool
{
    return (size < minimum_identifier_size) || (size > maximum_identifier_size);
}
}  // namespace

// The nyms that belong to one contact.
auto version_1(const StorageContactNymIndex& input, const util::Logger& log)
    -> bool
{
    if (false == input.has_contact()) { return fail(input, log, "missing contact"); }

    if (outside_identifier_size(input.contact().size())) {
        return fail(input, log, "invalid contact", std::string_view{input.contact()});
    }

    for (const auto& nym : input.nym()) {
        if (outside_identifier_size(nym.size())) {
            return fail(input, log, "invalid nym", std::string_view{nym});
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(StorageContactNymIndex, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(StorageContactNymIndex)
}  // namespace syntax
}  // namespace lumvex::protobuf
