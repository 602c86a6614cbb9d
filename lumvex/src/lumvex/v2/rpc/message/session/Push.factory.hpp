#pragma once

// Pushes for events of a session: the nym an event concerns is given as an
// identifier and written as the session's text form of it.

#include "lumvex/base/activity/AccountEvent.hpp"
#include "lumvex/base/activity/BlockchainEvent.hpp"
#include "lumvex/base/activity/ContactEvent.hpp"
#include "lumvex/rpc/message/Push.hpp"
#include "lumvex/rpc/message/TaskComplete.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::base::identifier
{
class Nym;
}  // namespace lumvex::base::identifier

namespace lumvex::factory
{
// Each push gets the lowest version that admits the event's version; an
// event version no push version admits, or fields that do not fit the type,
// throw std::invalid_argument.
auto RPCPush(
    const api::Session& api,
    int instance,
    const base::identifier::Nym& nym,
    base::activity::AccountEvent event,
    util::alloc::Strategy& alloc) noexcept(false) -> rpc::message::Push;
auto RPCPush(
    const api::Session& api,
    int instance,
    base::activity::BlockchainEvent event,
    util::alloc::Strategy& alloc) noexcept(false) -> rpc::message::Push;
// A contact event about a nym's conversation (not a new contact).
auto RPCPush(
    const api::Session& api,
    int instance,
    const base::identifier::Nym& nym,
    base::activity::ContactEvent event,
    util::alloc::Strategy& alloc) noexcept(false) -> rpc::message::Push;
// A new contact of the session: no nym, the session's own instance.
auto RPCPush(
    const api::Session& api,
    base::activity::ContactEvent event,
    util::alloc::Strategy& alloc) noexcept(false) -> rpc::message::Push;
auto RPCPush(
    const api::Session& api,
    int instance,
    const base::identifier::Nym& nym,
    rpc::message::TaskComplete task,
    util::alloc::Strategy& alloc) noexcept(false) -> rpc::message::Push;
}  // namespace lumvex::factory
