#include "lumvex/v2/protobuf/syntax/check/RPCCreateNym.hpp"

#include <cstddef>
#include <cstdint>

#include "lumvex/protobuf/ContactSectionName.pb.h"
#include "lumvex/protobuf/RPCCreateNym.pb.h"
#include "lumvex/v2/protobuf/syntax/ContactValidity.hpp"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCAddClaim.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto maximum_text_size_ = std::size_t{512};
}  // namespace

// Versions 1 and 2 share these rules; the claims' window is the one of the
// record's own version.
auto version_1(const RPCCreateNym& input, const util::Logger& log) -> bool
{
    // The kinds of nym are the item types of the scope section of contact
    // data version 5.
    if (false ==
        ValidContactItemType({5u, CONTACTSECTION_SCOPE}, input.type())) {
        return fail(input, log, "Invalid type");
    }

    const auto& name = input.name();

    if (name.empty()) { return fail(input, log, "missing name"); }

    if (maximum_text_size_ < name.size()) {
        return fail(
            input, log, "invalid name size",
            static_cast<std::int64_t>(name.size()));
    }

    const auto& seed = input.seedid();

    if ((false == seed.empty()) &&
        (false == in_identifier_bounds(seed.size()))) {
        return fail(
            input, log, "invalid seedid size",
            static_cast<std::int64_t>(seed.size()));
    }

    for (const auto& claim : input.claims()) {
        if (false == check_child(
                         input, log, RPCCreateNymAllowedRPCAddClaim(), "claims",
                         claim)) {
            return false;
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(RPCCreateNym, (), 2, 2, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(RPCCreateNym, (), 3, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(RPCCreateNym)
}  // namespace syntax
}  // namespace lumvex::protobuf
