#pragma once

#include <string_view>

#include "lumvex/rpc/message/Response.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::factory
{
// The typed response that received bytes describe, on alloc.result. Bytes
// that do not parse whole, fail the check, are larger than a record may be or
// answer a command without a typed response give a blank response of type
// error and an error line; nothing is thrown.
auto RPCResponse(std::string_view bytes, util::alloc::Strategy& alloc) noexcept
    -> rpc::message::Response;
}  // namespace lumvex::factory
