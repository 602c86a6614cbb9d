#include "lumvex/v2/protobuf/syntax/check/Contact.hpp"

#include <cstdint>
#include <string_view>

#include "lumvex/protobuf/Contact.pb.h"
#include "lumvex/protobuf/ContactData.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/ContactData.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto maximum_label_ = std::size_t{512};

auto valid_id(std::string_view id) noexcept -> bool
{
    return (minimum_identifier_size <= id.size()) &&
           (maximum_identifier_size >= id.size());
}
}  // namespace

auto version_1(const Contact& input, const util::Logger& log) -> bool
{
    if (false == input.has_id()) { return fail(input, log, "missing id"); }

    if (false == valid_id(input.id())) {
        return fail(input, log, "invalid id", std::string_view{input.id()});
    }

    // The report names the contact, not the label.
    if (input.has_label() && (input.label().size() > maximum_label_)) {
        return fail(input, log, "invalid label", std::string_view{input.id()});
    }

    // A contact's profile is published data: its items carry no ids.
    if (input.has_contactdata() &&
        (false == check_child(
                      input, log, ContactAllowedContactData(), "contactdata",
                      input.contactdata(), ClaimCheckType::WithoutId))) {
        return false;
    }

    // An empty mergedto is no merge.
    if (false == input.mergedto().empty()) {
        if (0 < input.merged_size()) {
            return fail(
                input, log, "merged contact may not contain child merges");
        }

        if (false == input.has_mergedto()) {
            return fail(input, log, "missing mergedto");
        }

        if (false == valid_id(input.mergedto())) {
            return fail(
                input, log, "invalid mergedto size",
                static_cast<std::int64_t>(input.mergedto().size()));
        }
    }

    for (const auto& merged : input.merged()) {
        if (false == valid_id(merged)) {
            return fail(
                input, log, "invalid merged size",
                static_cast<std::int64_t>(merged.size()));
        }
    }

    return true;
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(Contact, (), 2, 3, 1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(Contact, (), 4, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(Contact)
}  // namespace syntax
}  // namespace lumvex::protobuf
