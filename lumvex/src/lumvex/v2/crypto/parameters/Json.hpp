#pragma once

// Reading integers out of JSON documents.

namespace boost::json
{
class value;
}  // namespace boost::json

namespace lumvex
{
// The integer value holds, as T. A value the JSON library holds as a signed
// 64-bit integer must lie in T's range; any other value must be an unsigned
// 64-bit integer (the library's accessor throws for fractions, strings and
// every other kind) within T's range. Out of range: std::out_of_range "value
// can not fit in requested numeric type". Defined for unsigned char,
// unsigned int, unsigned long, unsigned long long and int.
template <typename T>
auto as_number(const boost::json::value& in) noexcept(false) -> T;
}  // namespace lumvex
