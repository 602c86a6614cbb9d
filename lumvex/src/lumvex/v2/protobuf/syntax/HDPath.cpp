#include "lumvex/v2/protobuf/syntax/check/HDPath.hpp"

#include "lumvex/protobuf/HDPath.pb.h"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Identifier.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto maximum_depth_ = 255;
}  // namespace

auto version_1(const HDPath& input, const util::Logger& log) -> bool
{
    if (false == input.has_seed()) { return fail(input, log, "missing seed"); }

    if (false ==
        check_child(
            input, log, HDPathAllowedIdentifier(), "seed", input.seed())) {
        return false;
    }

    // The indices below the seed may be any numbers.
    if (input.child_size() > maximum_depth_) {
        return fail(input, log, "path too long");
    }

    return true;
}

auto version_2(const HDPath& input, const util::Logger& log) -> bool
{
    if (false == version_1(input, log)) { return false; }

    if (false == input.has_algorithm()) {
        return fail(input, log, "missing algorithm");
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(HDPath, (), 3, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(HDPath)
}  // namespace syntax
}  // namespace lumvex::protobuf
