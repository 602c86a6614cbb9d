#include "lumvex/v2/rpc/message/Push.factory.hpp"

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include "lumvex/protobuf/RPCPush.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/Types.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCPush.hpp"
#include "lumvex/v2/rpc/message/Push.internal.hpp"

namespace lumvex::factory
{
namespace
{
using rpc::message::PushPrivate;
using rpc::message::PushType;
using rpc::message::VersionNumber;

auto wrap(
    util::alloc::Strategy& alloc,
    VersionNumber version,
    int instance,
    PushType type,
    std::optional<std::string_view> nym,
    std::optional<base::activity::AccountEvent> account,
    std::optional<base::activity::BlockchainEvent> blockchain,
    std::optional<base::activity::ContactEvent> contact,
    std::optional<rpc::message::TaskComplete> task) noexcept(false)
    -> rpc::message::Push
{
    const auto result = alloc.result;

    return {
        std::unique_ptr<rpc::message::internal::Push, util::pmr::Deleter>{
            util::pmr::construct<PushPrivate>(
                result, version, instance, type, nym, std::move(account),
                std::move(blockchain), std::move(contact), std::move(task),
                result)},
        result};
}

auto blank(util::alloc::Strategy& alloc) noexcept -> rpc::message::Push
{
    try {
        return {rpc::message::Push::Null(), alloc.result};
    } catch (...) {
        // Out of memory for the blank itself: nothing sensible is left.
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }
}
}  // namespace

auto RPCPush(
    int instance,
    std::string_view nym,
    base::activity::AccountEvent event,
    util::alloc::Strategy& alloc) noexcept(false) -> rpc::message::Push
{
    const auto version = protobuf::syntax::minimum_parent_version(
        protobuf::syntax::RPCPushAllowedAccountEvent(), event.Version(),
        "RPCPush", "AccountEvent");

    return wrap(
        alloc, version, instance, PushType::account, nym, std::move(event),
        std::nullopt, std::nullopt, std::nullopt);
}

auto RPCPush(
    int instance,
    base::activity::BlockchainEvent event,
    util::alloc::Strategy& alloc) noexcept(false) -> rpc::message::Push
{
    const auto version = protobuf::syntax::minimum_parent_version(
        protobuf::syntax::RPCPushAllowedBlockchainEvent(), event.Version(),
        "RPCPush", "BlockchainEvent");

    return wrap(
        alloc, version, instance, PushType::blockchain, std::nullopt,
        std::nullopt, std::move(event), std::nullopt, std::nullopt);
}

auto RPCPush(
    int instance,
    std::string_view nym,
    base::activity::ContactEvent event,
    util::alloc::Strategy& alloc) noexcept(false) -> rpc::message::Push
{
    const auto version = protobuf::syntax::minimum_parent_version(
        protobuf::syntax::RPCPushAllowedContactEvent(), event.Version(),
        "RPCPush", "ContactEvent");

    return wrap(
        alloc, version, instance, PushType::contact,
        nym.empty() ? std::nullopt : std::optional<std::string_view>{nym},
        std::nullopt, std::nullopt, std::move(event), std::nullopt);
}

auto RPCPush(
    int instance,
    std::string_view nym,
    rpc::message::TaskComplete task,
    util::alloc::Strategy& alloc) noexcept(false) -> rpc::message::Push
{
    // A notice is written as version 2 at least: the push must admit the
    // version written, not the one the notice was made with.
    constexpr auto lowest_written = VersionNumber{2};
    const auto version = protobuf::syntax::minimum_parent_version(
        protobuf::syntax::RPCPushAllowedRPCTaskComplete(),
        std::max(task.Version(), lowest_written), "RPCPush", "TaskComplete");

    return wrap(
        alloc, version, instance, PushType::task, nym, std::nullopt,
        std::nullopt, std::nullopt, std::move(task));
}

auto RPCPush(std::string_view bytes, util::alloc::Strategy& alloc) noexcept
    -> rpc::message::Push
{
    try {
        if (bytes.size() > protobuf::max_record_size_) {
            throw std::runtime_error{"input too large"};
        }

        return RPCPush(
            protobuf::Factory<protobuf::RPCPush>(bytes.data(), bytes.size()),
            alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    return blank(alloc);
}

auto RPCPush(const protobuf::RPCPush& in, util::alloc::Strategy& alloc) noexcept
    -> rpc::message::Push
{
    try {
        if (false == protobuf::check<protobuf::RPCPush>(util::LogError(), in)) {
            throw std::runtime_error{"invalid protobuf::RPCPush"};
        }

        const auto result = alloc.result;

        return {
            std::unique_ptr<rpc::message::internal::Push, util::pmr::Deleter>{
                util::pmr::construct<PushPrivate>(result, in, alloc, result)},
            result};
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    return blank(alloc);
}
}  // namespace lumvex::factory
