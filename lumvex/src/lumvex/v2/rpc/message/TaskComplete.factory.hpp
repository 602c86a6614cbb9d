#pragma once

#include <string_view>

#include "lumvex/protobuf/Types.hpp"
#include "lumvex/rpc/message/TaskComplete.hpp"
#include "lumvex/rpc/message/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::factory
{
// Code invalid, no identifier. Never throws: a failure gives a blank notice
// and an error line.
auto RPCTaskComplete(
    rpc::message::VersionNumber version,
    std::string_view taskID,
    bool result,
    util::alloc::Strategy& alloc) noexcept -> rpc::message::TaskComplete;
// A record refused by its check gives a blank notice and "invalid serialized
// rpc task complete".
auto RPCTaskComplete(
    const protobuf::RPCTaskComplete& in,
    util::alloc::Strategy& alloc) noexcept -> rpc::message::TaskComplete;
}  // namespace lumvex::factory
