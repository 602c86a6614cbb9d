#include "lumvex/v2/protobuf/syntax/check/ContactData.hpp"

#include <cstdint>
#include <set>

#include "lumvex/protobuf/ContactData.pb.h"
#include "lumvex/protobuf/ContactSection.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/ContactSection.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
auto version_1(
    const ContactData& input,
    const util::Logger& log,
    ClaimCheckType checkType) -> bool
{
    const auto& table = ContactDataAllowedContactSection();
    auto names = std::set<ContactSectionName>{};

    for (const auto& section : input.section()) {
        // The messages of this child are fixed texts, not built from one
        // field word, so the window is looked up here.
        const auto row = table.find(VersionNumber{input.version()});

        if (table.end() == row) {
            return fail(
                input, log,
                "allowed contact section version not defined for version",
                static_cast<std::int64_t>(input.version()));
        }

        // The sections learn the profile's version: it decides their names.
        if (false == check_version(
                         section, log, row->second.first, row->second.second,
                         checkType, input.version())) {
            return fail(input, log, "invalid section");
        }

        if (false == names.emplace(section.name()).second) {
            return fail(input, log, "duplicate section");
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(ContactData, (ClaimCheckType), 2, 6, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(ContactData, (ClaimCheckType), 7, 20)
}  // namespace syntax
}  // namespace lumvex::protobuf
