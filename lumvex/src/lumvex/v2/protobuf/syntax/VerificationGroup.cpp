#include "lumvex/v2/protobuf/syntax/check/VerificationGroup.hpp"

#include <array>
#include <cstddef>
#include <memory_resource>

#include "lumvex/protobuf/VerificationGroup.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/VerificationIdentity.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// A group lists each nym once.
auto version_1(
    const VerificationGroup& input,
    const util::Logger& log,
    VerificationCheckType type) -> bool
{
    if (0 == input.identity_size()) {
        return fail(input, log, "missing identity");
    }

    // Room for the counts of a few hundred nyms before the map allocates.
    auto buffer = std::array<std::byte, 16U * 1024U>{};
    auto resource =
        std::pmr::monotonic_buffer_resource{buffer.data(), buffer.size()};
    auto nyms = VerificationNymMap{&resource};

    for (const auto& identity : input.identity()) {
        if (false == check_child(
                         input, log,
                         VerificationGroupAllowedVerificationIdentity(),
                         "identity", identity, nyms, type)) {
            return false;
        }
    }

    for (const auto& [nym, count] : nyms) {
        if (count > 1u) { return fail(input, log, "duplicate identity", nym); }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(
    VerificationGroup,
    (VerificationCheckType),
    2,
    20)
}  // namespace syntax
}  // namespace lumvex::protobuf
