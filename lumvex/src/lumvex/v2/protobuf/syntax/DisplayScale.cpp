#include "lumvex/v2/protobuf/syntax/check/DisplayScale.hpp"

#include "lumvex/protobuf/DisplayScale.pb.h"
#include "lumvex/protobuf/ScaleRatio.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/ScaleRatio.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// Every built-in scale needs one or two ratios; the display library refuses
// scales of more than this many, which only cost time to build.
constexpr auto maximum_ratios_ = 8;
}  // namespace

// One way of showing an amount: a name (which may be empty) and its ratios.
// How it is printed (prefix, suffix, decimals) is the display's business.
auto version_1(const DisplayScale& input, const util::Logger& log) -> bool
{
    if (false == input.has_name()) { return fail(input, log, "missing name"); }

    if (maximum_ratios_ < input.ratios_size()) {
        return fail(input, log, "too many ratios", input.ratios_size());
    }

    for (const auto& ratio : input.ratios()) {
        if (false == check_child(
                         input, log, DisplayScaleAllowedScaleRatios(), "ratios",
                         ratio)) {
            return false;
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(DisplayScale, (), 2, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(DisplayScale)
}  // namespace syntax
}  // namespace lumvex::protobuf
