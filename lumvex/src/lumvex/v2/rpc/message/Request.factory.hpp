#pragma once

#include "lumvex/protobuf/Types.hpp"
#include "lumvex/rpc/message/Request.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::factory
{
// The typed request a checked record describes, on alloc.result. A record
// that fails its check, a command without a typed form or a value its
// constructor refuses gives a blank request of type error and an error line;
// nothing is thrown.
auto RPCRequest(
    const protobuf::RPCCommand& in,
    util::alloc::Strategy& alloc) noexcept -> rpc::message::Request;
}  // namespace lumvex::factory
