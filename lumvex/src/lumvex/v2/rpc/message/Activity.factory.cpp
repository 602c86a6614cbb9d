#include "lumvex/v2/rpc/message/Activity.factory.hpp"

#include <exception>
#include <stdexcept>
#include <utility>

#include "lumvex/protobuf/AccountData.pb.h"
#include "lumvex/protobuf/AccountEvent.pb.h"
#include "lumvex/protobuf/BlockchainEvent.pb.h"
#include "lumvex/protobuf/ContactEvent.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/base/activity/AccountData.internal.hpp"
#include "lumvex/v2/base/activity/AccountEvent.internal.hpp"
#include "lumvex/v2/base/activity/BlockchainEvent.internal.hpp"
#include "lumvex/v2/base/activity/ContactEvent.internal.hpp"
#include "lumvex/v2/protobuf/syntax/Types.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/AccountData.hpp"
#include "lumvex/v2/protobuf/syntax/check/AccountEvent.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainEvent.hpp"
#include "lumvex/v2/protobuf/syntax/check/ContactEvent.hpp"

namespace lumvex::factory
{
namespace
{
namespace activity = base::activity;

// Runs make; any standard exception becomes an error line and a blank.
template <typename Handle, typename Make>
auto guarded(util::alloc::Strategy& alloc, Make&& make) noexcept -> Handle
{
    try {
        return std::forward<Make>(make)();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    try {
        return Handle{Handle::Null(), alloc.result};
    } catch (...) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }
}

template <typename Handle, typename Imp, typename... Args>
auto build(util::alloc::Strategy& alloc, Args&&... args) noexcept(false)
    -> Handle
{
    using Internal = std::remove_cvref_t<decltype(Handle::Null().Internal())>;

    return Handle{
        std::unique_ptr<Internal, util::pmr::Deleter>{util::pmr::construct<Imp>(
            alloc.result, std::forward<Args>(args)..., alloc.result)},
        alloc.result};
}

template <typename Record>
auto checked(const Record& in, const char* name) noexcept(false) -> void
{
    if (false == protobuf::check<Record>(util::LogError(), in)) {
        throw std::runtime_error{std::string{"invalid protobuf::"} + name};
    }
}

auto version(
    const protobuf::syntax::AllowedVersionTable& table,
    const rpc::message::Request& request,
    std::string_view child) noexcept(false) -> rpc::message::VersionNumber
{
    return protobuf::syntax::highest_allowed_version(
        table, request.Version(), "RPCResponse", child);
}
}  // namespace

auto ActivityAccountData(
    rpc::message::VersionNumber version,
    std::string_view id,
    std::string_view name,
    std::string_view unit,
    std::string_view owner,
    std::string_view issuer,
    std::string_view balanceText,
    std::string_view pendingText,
    const base::Amount& balance,
    const base::Amount& pending,
    activity::AccountType type,
    util::alloc::Strategy& alloc) noexcept -> activity::AccountData
{
    return guarded<activity::AccountData>(alloc, [&] {
        return build<activity::AccountData, activity::AccountDataPrivate>(
            alloc, version, id, name, unit, owner, issuer, balanceText,
            pendingText, balance, pending, type);
    });
}

auto ActivityAccountData(
    const rpc::message::Request& request,
    std::string_view id,
    std::string_view name,
    std::string_view unit,
    std::string_view owner,
    std::string_view issuer,
    std::string_view balanceText,
    std::string_view pendingText,
    const base::Amount& balance,
    const base::Amount& pending,
    activity::AccountType type,
    util::alloc::Strategy& alloc) noexcept -> activity::AccountData
{
    return guarded<activity::AccountData>(alloc, [&] {
        return ActivityAccountData(
            version(
                protobuf::syntax::RPCResponseAllowedAccountData(), request,
                "AccountData"),
            id, name, unit, owner, issuer, balanceText, pendingText, balance,
            pending, type, alloc);
    });
}

auto ActivityAccountData(
    const protobuf::AccountData& in,
    util::alloc::Strategy& alloc) noexcept -> activity::AccountData
{
    return guarded<activity::AccountData>(alloc, [&] {
        checked(in, "AccountData");

        return build<activity::AccountData, activity::AccountDataPrivate>(
            alloc, in);
    });
}

auto ActivityAccountEvent(
    rpc::message::VersionNumber version,
    std::string_view account,
    activity::AccountEventType type,
    std::string_view contact,
    std::string_view workflow,
    std::string_view amountText,
    std::string_view pendingText,
    const base::Amount& amount,
    const base::Amount& pending,
    util::Time time,
    std::string_view memo,
    std::string_view uuid,
    activity::PaymentWorkflowState state,
    util::alloc::Strategy& alloc) noexcept -> activity::AccountEvent
{
    return guarded<activity::AccountEvent>(alloc, [&] {
        return build<activity::AccountEvent, activity::AccountEventPrivate>(
            alloc, version, account, type, contact, workflow, amountText,
            pendingText, amount, pending, time, memo, uuid, state);
    });
}

auto ActivityAccountEvent(
    const rpc::message::Request& request,
    std::string_view account,
    activity::AccountEventType type,
    std::string_view contact,
    std::string_view workflow,
    std::string_view amountText,
    std::string_view pendingText,
    const base::Amount& amount,
    const base::Amount& pending,
    util::Time time,
    std::string_view memo,
    std::string_view uuid,
    activity::PaymentWorkflowState state,
    util::alloc::Strategy& alloc) noexcept -> activity::AccountEvent
{
    return guarded<activity::AccountEvent>(alloc, [&] {
        return ActivityAccountEvent(
            version(
                protobuf::syntax::RPCResponseAllowedAccountEvent(), request,
                "AccountEvent"),
            account, type, contact, workflow, amountText, pendingText, amount,
            pending, time, memo, uuid, state, alloc);
    });
}

auto ActivityAccountEvent(
    const protobuf::AccountEvent& in,
    util::alloc::Strategy& alloc) noexcept -> activity::AccountEvent
{
    return guarded<activity::AccountEvent>(alloc, [&] {
        checked(in, "AccountEvent");

        return build<activity::AccountEvent, activity::AccountEventPrivate>(
            alloc, in);
    });
}

auto ActivityContactEvent(
    rpc::message::VersionNumber version,
    std::string_view contact,
    activity::ContactEventType type,
    std::string_view account,
    util::Time time,
    std::string_view message,
    activity::AccountEvent event,
    util::alloc::Strategy& alloc) noexcept -> activity::ContactEvent
{
    return guarded<activity::ContactEvent>(alloc, [&] {
        return build<activity::ContactEvent, activity::ContactEventPrivate>(
            alloc, version, contact, type, account, time, message,
            std::move(event));
    });
}

auto ActivityContactEvent(
    const rpc::message::Request& request,
    std::string_view contact,
    activity::ContactEventType type,
    std::string_view account,
    util::Time time,
    std::string_view message,
    activity::AccountEvent event,
    util::alloc::Strategy& alloc) noexcept -> activity::ContactEvent
{
    return guarded<activity::ContactEvent>(alloc, [&] {
        return ActivityContactEvent(
            version(
                protobuf::syntax::RPCResponseAllowedContactEvent(), request,
                "ContactEvent"),
            contact, type, account, time, message, std::move(event), alloc);
    });
}

auto ActivityContactEvent(
    rpc::message::VersionNumber version,
    std::string_view contact,
    activity::ContactEventType type,
    util::Time time,
    std::string_view message,
    util::alloc::Strategy& alloc) noexcept -> activity::ContactEvent
{
    return guarded<activity::ContactEvent>(alloc, [&] {
        return ActivityContactEvent(
            version, contact, type, {}, time, message,
            activity::AccountEvent{alloc.result}, alloc);
    });
}

auto ActivityContactEvent(
    const rpc::message::Request& request,
    std::string_view contact,
    activity::ContactEventType type,
    util::Time time,
    std::string_view message,
    util::alloc::Strategy& alloc) noexcept -> activity::ContactEvent
{
    return guarded<activity::ContactEvent>(alloc, [&] {
        return ActivityContactEvent(
            version(
                protobuf::syntax::RPCResponseAllowedContactEvent(), request,
                "ContactEvent"),
            contact, type, time, message, alloc);
    });
}

auto ActivityContactEvent(
    const protobuf::ContactEvent& in,
    util::alloc::Strategy& alloc) noexcept -> activity::ContactEvent
{
    return guarded<activity::ContactEvent>(alloc, [&] {
        checked(in, "ContactEvent");
        auto event = in.has_accountevent()
                         ? ActivityAccountEvent(in.accountevent(), alloc)
                         : activity::AccountEvent{alloc.result};

        return build<activity::ContactEvent, activity::ContactEventPrivate>(
            alloc, in, std::move(event));
    });
}

auto ActivityNewContact(
    std::string_view contact,
    util::alloc::Strategy& alloc) noexcept -> activity::ContactEvent
{
    constexpr auto newContactVersion = rpc::message::VersionNumber{3};

    return ActivityContactEvent(
        newContactVersion, contact, activity::ContactEventType::NewContact,
        util::Time{}, {}, alloc);
}

auto ActivityNewMessage(
    std::string_view contact,
    bool incoming,
    util::Time time,
    std::string_view message,
    util::alloc::Strategy& alloc) noexcept -> activity::ContactEvent
{
    return ActivityContactEvent(
        1U, contact,
        incoming ? activity::ContactEventType::IncomingMessage
                 : activity::ContactEventType::OutgoingMessage,
        time, message, alloc);
}

auto ActivityBlockchainEvent(
    std::string_view unit,
    activity::BlockchainEventType event,
    util::alloc::Strategy& alloc) noexcept(false) -> activity::BlockchainEvent
{
    return build<activity::BlockchainEvent, activity::BlockchainEventPrivate>(
        alloc, 1U, unit, event);
}

auto ActivityBlockchainEvent(
    const protobuf::BlockchainEvent& in,
    util::alloc::Strategy& alloc) noexcept -> activity::BlockchainEvent
{
    return guarded<activity::BlockchainEvent>(alloc, [&] {
        checked(in, "BlockchainEvent");

        return build<
            activity::BlockchainEvent, activity::BlockchainEventPrivate>(
            alloc, in);
    });
}
}  // namespace lumvex::factory
