#pragma once

// The claim enumerations of the web of trust. Their numbers are those of
// the records' ContactItemType, ContactItemAttribute and ContactSectionName:
// never renumber.

#include <cstdint>

namespace lumvex::base::web_of_trust::claim
{
// What a claim is about: a currency, an identity kind, a profile field...
// The values are the record's ContactItemType numbers.
enum class Type : std::uint32_t
{
};

enum class Attribute : std::uint8_t
{
    Error = 0,
    Active = 1,
    Primary = 2,
    Local = 3,
};

enum class SectionType : std::uint8_t
{
    Error = 0,
    Scope = 1,
    Identifier = 2,
    Address = 3,
    Communication = 4,
    Profile = 5,
    Relationship = 6,
    Descriptor = 7,
    Event = 8,
    Contract = 9,
    Procedure = 10,
};
}  // namespace lumvex::base::web_of_trust::claim
