#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "lumvex/v2/protobuf/syntax/Check.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// How many items of one basket name each unit, filled by the item checks of
// that basket.
using BasketItemMap = std::map<std::string, std::uint64_t>;

LUMVEX_PROTOBUF_SYNTAX_DECLARE(BasketItem, BasketItemMap&)
}  // namespace syntax
}  // namespace lumvex::protobuf
