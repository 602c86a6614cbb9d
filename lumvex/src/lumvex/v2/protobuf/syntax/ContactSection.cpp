#include "lumvex/v2/protobuf/syntax/check/ContactSection.hpp"

#include <cstdint>

#include "lumvex/protobuf/ContactItem.pb.h"
#include "lumvex/protobuf/ContactSection.pb.h"
#include "lumvex/v2/protobuf/syntax/ContactValidity.hpp"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/ContactItem.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
auto check_name(
    const ContactSection& input,
    const util::Logger& log,
    const std::uint32_t profileVersion) noexcept -> bool
{
    if (false == input.has_name()) { return fail(input, log, "missing name"); }

    // Section names are keyed by the version of the contact data.
    if (false == ValidContactSectionName(profileVersion, input.name())) {
        return fail(
            input, log, "invalid name",
            static_cast<std::int64_t>(input.name()));
    }

    return true;
}

auto check_items(
    const ContactSection& input,
    const util::Logger& log,
    const ClaimCheckType checkType) noexcept -> bool
{
    // Item types are keyed by the section's own version and name.
    const auto section =
        contact::ContactSectionVersion{input.version(), input.name()};

    for (const auto& item : input.item()) {
        if (false == check_child(
                         input, log, ContactSectionAllowedItem(), "item", item,
                         checkType, section)) {
            return false;
        }
    }

    return true;
}
}  // namespace

auto version_1(
    const ContactSection& input,
    const util::Logger& log,
    ClaimCheckType checkType,
    std::uint32_t profileVersion) -> bool
{
    return check_name(input, log, profileVersion) &&
           check_items(input, log, checkType);
}

auto version_6(
    const ContactSection& input,
    const util::Logger& log,
    ClaimCheckType checkType,
    std::uint32_t profileVersion) -> bool
{
    if (false == check_name(input, log, profileVersion)) { return false; }

    if (0 == input.item_size()) { return fail(input, log, "missing item"); }

    return check_items(input, log, checkType);
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(
    ContactSection,
    (ClaimCheckType, std::uint32_t),
    2,
    5,
    1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(
    ContactSection,
    (ClaimCheckType, std::uint32_t),
    7,
    20)
}  // namespace syntax
}  // namespace lumvex::protobuf
