#pragma once

#include <string_view>

#include "lumvex/base/activity/AccountEvent.hpp"
#include "lumvex/base/activity/BlockchainEvent.hpp"
#include "lumvex/base/activity/ContactEvent.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/rpc/message/Push.hpp"
#include "lumvex/rpc/message/TaskComplete.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::factory
{
// Pushes for events, on alloc.result, each with the lowest push version that
// admits the event's version. nym is the base58 text of the nym the event
// concerns. An event version no push version admits, or fields that do not
// fit the type, throw std::invalid_argument.
auto RPCPush(
    int instance,
    std::string_view nym,
    base::activity::AccountEvent event,
    util::alloc::Strategy& alloc) noexcept(false) -> rpc::message::Push;
auto RPCPush(
    int instance,
    base::activity::BlockchainEvent event,
    util::alloc::Strategy& alloc) noexcept(false) -> rpc::message::Push;
// A new-contact event goes without a nym (an empty nym), every other contact
// event with one.
auto RPCPush(
    int instance,
    std::string_view nym,
    base::activity::ContactEvent event,
    util::alloc::Strategy& alloc) noexcept(false) -> rpc::message::Push;
auto RPCPush(
    int instance,
    std::string_view nym,
    rpc::message::TaskComplete task,
    util::alloc::Strategy& alloc) noexcept(false) -> rpc::message::Push;
// Received bytes. Bytes that do not parse whole, fail the check, are larger
// than a record may be or break the type rules give a blank push and an
// error line; nothing is thrown.
auto RPCPush(std::string_view bytes, util::alloc::Strategy& alloc) noexcept
    -> rpc::message::Push;
auto RPCPush(const protobuf::RPCPush& in, util::alloc::Strategy& alloc) noexcept
    -> rpc::message::Push;
}  // namespace lumvex::factory
