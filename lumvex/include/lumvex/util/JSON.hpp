#pragma once

#include <iosfwd>
#include <string>

namespace boost::json
{
class value;
}  // namespace boost::json

namespace lumvex::util
{
// Writes value as indented text (four spaces a level, ": " after keys, members
// in stored order). indent is the current indentation, shared by the nested
// calls; null starts at the top level, where the text ends with a line feed.
// Returns false, after an error line, when writing threw; the partial output
// stays on the stream.
auto print(
    const boost::json::value& value,
    std::ostream& out,
    std::string* indent) noexcept -> bool;
}  // namespace lumvex::util
