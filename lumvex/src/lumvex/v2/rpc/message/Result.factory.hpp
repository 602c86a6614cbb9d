#pragma once

#include <span>

#include "lumvex/protobuf/Types.hpp"
#include "lumvex/rpc/message/Request.hpp"
#include "lumvex/rpc/message/Result.hpp"
#include "lumvex/rpc/message/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::factory
{
// No outcomes.
auto RPCResult(
    rpc::message::VersionNumber version,
    rpc::message::ResponseIndex index,
    util::alloc::Strategy& alloc) noexcept(false) -> rpc::message::Result;
// The results version a reply of the request's version admits; a request
// version without a table row throws std::invalid_argument.
auto RPCResult(
    const rpc::message::Request& request,
    rpc::message::ResponseIndex index,
    std::span<const rpc::message::Outcome> outcomes,
    util::alloc::Strategy& alloc) noexcept(false) -> rpc::message::Result;
// Reads a record whose reply has passed its check.
auto RPCResult(
    const protobuf::RPCResults& in,
    util::alloc::Strategy& alloc) noexcept(false) -> rpc::message::Result;
}  // namespace lumvex::factory
