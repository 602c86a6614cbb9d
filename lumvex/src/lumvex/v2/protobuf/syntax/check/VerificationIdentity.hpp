#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory_resource>
#include <string_view>

#include "lumvex/v2/protobuf/syntax/Check.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// How often each nym (by its identifier's hash, viewed in the group being
// checked) appears among the identities of one verification group: each
// accepted identity adds one. The group check gives it a buffer of its own.
using VerificationNymMap =
    std::pmr::map<std::string_view, std::uint64_t, std::less<>>;

LUMVEX_PROTOBUF_SYNTAX_DECLARE(
    VerificationIdentity,
    VerificationNymMap&,
    VerificationCheckType)
}  // namespace syntax
}  // namespace lumvex::protobuf
