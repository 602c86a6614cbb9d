#pragma once

// The makers of the four activity records. Each builds on alloc.result and
// never throws: a failure (a record refused by its check, a request version
// without a row in the allowed-version table, a malformed amount, a negative
// time stamp) is logged at error level and answered with a copy of the
// record's blank. The forms taking a request write the highest record
// version a reply of the request's version admits.

#include <string_view>

#include "lumvex/Instance.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/base/activity/AccountData.hpp"
#include "lumvex/base/activity/AccountEvent.hpp"
#include "lumvex/base/activity/BlockchainEvent.hpp"
#include "lumvex/base/activity/ContactEvent.hpp"
#include "lumvex/base/activity/Types.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/rpc/message/Request.hpp"
#include "lumvex/rpc/message/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::factory
{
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
    base::activity::AccountType type,
    util::alloc::Strategy& alloc) noexcept -> base::activity::AccountData;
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
    base::activity::AccountType type,
    util::alloc::Strategy& alloc) noexcept -> base::activity::AccountData;
auto ActivityAccountData(
    const protobuf::AccountData& in,
    util::alloc::Strategy& alloc) noexcept -> base::activity::AccountData;

auto ActivityAccountEvent(
    rpc::message::VersionNumber version,
    std::string_view account,
    base::activity::AccountEventType type,
    std::string_view contact,
    std::string_view workflow,
    std::string_view amountText,
    std::string_view pendingText,
    const base::Amount& amount,
    const base::Amount& pending,
    util::Time time,
    std::string_view memo,
    std::string_view uuid,
    base::activity::PaymentWorkflowState state,
    util::alloc::Strategy& alloc) noexcept -> base::activity::AccountEvent;
auto ActivityAccountEvent(
    const rpc::message::Request& request,
    std::string_view account,
    base::activity::AccountEventType type,
    std::string_view contact,
    std::string_view workflow,
    std::string_view amountText,
    std::string_view pendingText,
    const base::Amount& amount,
    const base::Amount& pending,
    util::Time time,
    std::string_view memo,
    std::string_view uuid,
    base::activity::PaymentWorkflowState state,
    util::alloc::Strategy& alloc) noexcept -> base::activity::AccountEvent;
auto ActivityAccountEvent(
    const protobuf::AccountEvent& in,
    util::alloc::Strategy& alloc) noexcept -> base::activity::AccountEvent;

auto ActivityContactEvent(
    rpc::message::VersionNumber version,
    std::string_view contact,
    base::activity::ContactEventType type,
    std::string_view account,
    util::Time time,
    std::string_view message,
    base::activity::AccountEvent event,
    util::alloc::Strategy& alloc) noexcept -> base::activity::ContactEvent;
auto ActivityContactEvent(
    const rpc::message::Request& request,
    std::string_view contact,
    base::activity::ContactEventType type,
    std::string_view account,
    util::Time time,
    std::string_view message,
    base::activity::AccountEvent event,
    util::alloc::Strategy& alloc) noexcept -> base::activity::ContactEvent;
// No account and a blank account event.
auto ActivityContactEvent(
    rpc::message::VersionNumber version,
    std::string_view contact,
    base::activity::ContactEventType type,
    util::Time time,
    std::string_view message,
    util::alloc::Strategy& alloc) noexcept -> base::activity::ContactEvent;
auto ActivityContactEvent(
    const rpc::message::Request& request,
    std::string_view contact,
    base::activity::ContactEventType type,
    util::Time time,
    std::string_view message,
    util::alloc::Strategy& alloc) noexcept -> base::activity::ContactEvent;
// An embedded account event that fails its own check becomes blank; the
// contact event stands.
auto ActivityContactEvent(
    const protobuf::ContactEvent& in,
    util::alloc::Strategy& alloc) noexcept -> base::activity::ContactEvent;
// Version 3, the contact's identifier text, type new contact, the epoch.
auto ActivityNewContact(
    std::string_view contact,
    util::alloc::Strategy& alloc) noexcept -> base::activity::ContactEvent;
// Version 1, an incoming or outgoing message.
auto ActivityNewMessage(
    std::string_view contact,
    bool incoming,
    util::Time time,
    std::string_view message,
    util::alloc::Strategy& alloc) noexcept -> base::activity::ContactEvent;

// Version 1; the unit definition's identifier text.
auto ActivityBlockchainEvent(
    std::string_view unit,
    base::activity::BlockchainEventType event,
    util::alloc::Strategy& alloc) noexcept(false)
    -> base::activity::BlockchainEvent;
auto ActivityBlockchainEvent(
    const protobuf::BlockchainEvent& in,
    util::alloc::Strategy& alloc) noexcept -> base::activity::BlockchainEvent;
}  // namespace lumvex::factory
