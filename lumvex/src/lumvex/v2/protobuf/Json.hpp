#pragma once

// The print options of every record's JSON text. They belong to the display
// utilities of the library; this declaration is the name they will keep.

namespace google::protobuf::util
{
struct JsonPrintOptions;
}  // namespace google::protobuf::util

namespace lumvex
{
// One process-wide constant: indented output ending in a line break, field
// names as declared in the schema, enumerations by name, absent fields and
// empty lists left out, 64-bit integers as quoted strings.
auto protobuf_json_options() noexcept
    -> const google::protobuf::util::JsonPrintOptions&;
}  // namespace lumvex
