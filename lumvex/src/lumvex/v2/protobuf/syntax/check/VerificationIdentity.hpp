#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "lumvex/v2/protobuf/syntax/Check.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// How often each nym (by its identifier's hash) appears among the
// identities of one verification group: each accepted identity adds one.
using VerificationNymMap = std::map<std::string, std::uint64_t, std::less<>>;

LUMVEX_PROTOBUF_SYNTAX_DECLARE(
    VerificationIdentity,
    VerificationNymMap&,
    VerificationCheckType)
}  // namespace syntax
}  // namespace lumvex::protobuf
