#include "lumvex/v2/protobuf/syntax/check/Nym.hpp"

#include <cstdint>

#include "lumvex/protobuf/Authority.pb.h"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/protobuf/Nym.pb.h"
#include "lumvex/protobuf/NymIDSource.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Authority.hpp"
#include "lumvex/v2/protobuf/syntax/check/Identifier.hpp"
#include "lumvex/v2/protobuf/syntax/check/NymIDSource.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
auto version_1(const Nym& input, const util::Logger& log) -> bool
{
    if (false == input.has_id()) { return fail(input, log, "missing id"); }

    if (false ==
        check_child(input, log, NymAllowedIdentifier(), "id", input.id())) {
        return false;
    }

    // The mode's value is judged once every part has been checked.
    if (false == input.has_mode()) { return fail(input, log, "missing mode"); }

    if (false == input.has_revision()) {
        return fail(input, log, "missing revision");
    }

    if (0u == input.revision()) {
        return fail(
            input, log, "invalid revision",
            static_cast<std::int64_t>(input.revision()));
    }

    if (false == input.has_source()) {
        return fail(input, log, "missing source");
    }

    if (false ==
        check_child(
            input, log, NymAllowedNymIDSource(), "source", input.source())) {
        return false;
    }

    const KeyMode keyMode =
        (NYM_PRIVATE == input.mode()) ? KEYMODE_PRIVATE : KEYMODE_PUBLIC;
    // Set by any authority, active or revoked, holding an HD credential.
    auto hd = false;

    for (const auto& authority : input.activecredentials()) {
        if (false == check_child(
                         input, log, NymAllowedAuthority(), "activecredentials",
                         authority, input.id(), keyMode, hd)) {
            return false;
        }
    }

    for (const auto& authority : input.revokedcredentials()) {
        if (false == check_child(
                         input, log, NymAllowedAuthority(),
                         "revokedcredentials", authority, input.id(), keyMode,
                         hd)) {
            return false;
        }
    }

    switch (input.mode()) {
    case NYM_PUBLIC: {
        if (input.has_index()) {
            return fail(input, log, "index present in public mode");
        }
    } break;
    case NYM_PRIVATE: {
        // HD keys are derived from the nym's index.
        if (hd && (0u == input.index())) {
            return fail(input, log, "missing index");
        }
    } break;
    case NYM_ERROR: {
        return fail(
            input, log, "invalid mode",
            static_cast<std::int64_t>(input.mode()));
    }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(Nym, (), 2, 7, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(Nym, (), 8, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(Nym)
}  // namespace syntax
}  // namespace lumvex::protobuf
