// The record forms of the four activity records: reading a checked record
// and writing one.

#include <cstdint>
#include <stdexcept>
#include <string>

#include "lumvex/Instance.hpp"
#include "lumvex/protobuf/AccountData.pb.h"
#include "lumvex/protobuf/AccountEvent.pb.h"
#include "lumvex/protobuf/BlockchainEvent.pb.h"
#include "lumvex/protobuf/ContactEvent.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/base/activity/AccountData.internal.hpp"
#include "lumvex/v2/base/activity/AccountEvent.internal.hpp"
#include "lumvex/v2/base/activity/BlockchainEvent.internal.hpp"
#include "lumvex/v2/base/activity/ContactEvent.internal.hpp"

namespace lumvex::base::activity
{
namespace
{
// A stored time stamp is seconds since the epoch; a negative one names no
// time this record can hold and is refused.
auto read_time(std::int64_t seconds) noexcept(false) -> util::Time
{
    return util::seconds_since_epoch_unsigned(
               static_cast<std::uint64_t>(seconds))
        .value();
}

auto write_time(util::Time time) noexcept(false) -> std::int64_t
{
    return util::seconds_since_epoch(time).value();
}

auto write_amount(
    const Amount& amount,
    std::string* out,
    const char* what) noexcept -> bool
{
    try {
        if (amount.Serialize(util::writer(out))) { return true; }
    } catch (...) {
    }

    util::LogError()(LVX_LOC)("failed to serialize ")(what).Flush();

    return false;
}

auto is_message(ContactEventType type) noexcept -> bool
{
    return (ContactEventType::IncomingMessage == type) ||
           (ContactEventType::OutgoingMessage == type);
}

auto is_payment(ContactEventType type) noexcept -> bool
{
    return (ContactEventType::IncomingPayment == type) ||
           (ContactEventType::OutgoingPayment == type);
}
}  // namespace

AccountDataPrivate::AccountDataPrivate(
    const protobuf::AccountData& in,
    allocator_type alloc) noexcept(false)
    : internal::AccountData(alloc)
    , version_(in.version())
    , id_(in.id(), alloc)
    , name_(in.label(), alloc)
    , unit_(in.unit(), alloc)
    , owner_(in.owner(), alloc)
    , issuer_(in.issuer(), alloc)
    , balance_text_(in.balanceformatted(), alloc)
    , pending_text_(in.pendingbalanceformatted(), alloc)
    , balance_(factory::AmountFromSerialized(in.balance()))
    , pending_(factory::AmountFromSerialized(in.pendingbalance()))
    , type_(protobuf::translate(in.type()))
{
}

auto AccountDataPrivate::Serialize(protobuf::AccountData& out) const noexcept
    -> bool
{
    try {
        out.set_version(version_);
        out.set_id(id_.data(), id_.size());
        out.set_label(name_.data(), name_.size());
        out.set_unit(unit_.data(), unit_.size());
        out.set_owner(owner_.data(), owner_.size());
        out.set_issuer(issuer_.data(), issuer_.size());

        if (false == write_amount(balance_, out.mutable_balance(), "balance")) {
            return false;
        }

        if (false ==
            write_amount(
                pending_, out.mutable_pendingbalance(), "pending balance")) {
            return false;
        }

        out.set_type(translate(type_));
        out.set_balanceformatted(balance_text_.data(), balance_text_.size());
        out.set_pendingbalanceformatted(
            pending_text_.data(), pending_text_.size());

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

AccountEventPrivate::AccountEventPrivate(
    const protobuf::AccountEvent& in,
    allocator_type alloc) noexcept(false)
    : internal::AccountEvent(alloc)
    , version_(in.version())
    , account_(in.id(), alloc)
    , type_(protobuf::translate(in.type()))
    , contact_(in.contact(), alloc)
    , workflow_(in.workflow(), alloc)
    , amount_text_(in.amountformatted(), alloc)
    , pending_text_(in.pendingamountformatted(), alloc)
    , amount_(factory::AmountFromSerialized(in.amount()))
    , pending_(factory::AmountFromSerialized(in.pendingamount()))
    , time_(read_time(in.timestamp()))
    , memo_(in.memo(), alloc)
    , uuid_(in.uuid(), alloc)
    , state_(protobuf::translate(in.state()))
{
}

auto AccountEventPrivate::Serialize(protobuf::AccountEvent& out) const noexcept
    -> bool
{
    try {
        out.set_version(version_);
        out.set_id(account_.data(), account_.size());
        out.set_type(translate(type_));
        out.set_contact(contact_.data(), contact_.size());
        out.set_workflow(workflow_.data(), workflow_.size());

        if (false == write_amount(amount_, out.mutable_amount(), "amount")) {
            return false;
        }

        if (false ==
            write_amount(
                pending_, out.mutable_pendingamount(), "pending amount")) {
            return false;
        }

        out.set_timestamp(write_time(time_));
        out.set_memo(memo_.data(), memo_.size());
        // Version 1 has no uuid field: its check refuses a record carrying
        // one, even an empty one.
        if (version_ >= 2u) { out.set_uuid(uuid_.data(), uuid_.size()); }

        out.set_state(translate(state_));
        out.set_amountformatted(amount_text_.data(), amount_text_.size());
        out.set_pendingamountformatted(
            pending_text_.data(), pending_text_.size());

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

ContactEventPrivate::ContactEventPrivate(
    const protobuf::ContactEvent& in,
    activity::AccountEvent event,
    allocator_type alloc) noexcept(false)
    : internal::ContactEvent(alloc)
    , version_(in.version())
    , contact_(in.id(), alloc)
    , type_(protobuf::translate(in.type()))
    , account_(in.account(), alloc)
    , time_(in.has_timestamp() ? read_time(in.timestamp()) : Time{})
    , message_(in.message(), alloc)
    , event_(std::move(event), alloc)
{
}

auto ContactEventPrivate::Serialize(protobuf::ContactEvent& out) const noexcept
    -> bool
{
    try {
        out.set_version(version_);
        out.set_id(contact_.data(), contact_.size());
        out.set_type(translate(type_));

        if (is_message(type_)) {
            out.set_timestamp(write_time(time_));
            out.set_message(message_.data(), message_.size());
        } else if (is_payment(type_)) {
            out.set_account(account_.data(), account_.size());

            return event_.Internal().Serialize(*out.mutable_accountevent());
        }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

BlockchainEventPrivate::BlockchainEventPrivate(
    const protobuf::BlockchainEvent& in,
    allocator_type alloc) noexcept(false)
    : internal::BlockchainEvent(alloc)
    , version_(in.version())
    , unit_(in.id(), alloc)
    , event_(protobuf::translate(in.type()))
{
}

auto BlockchainEventPrivate::Serialize(
    protobuf::BlockchainEvent& out) const noexcept -> bool
{
    try {
        out.set_version(version_);
        out.set_id(unit_.data(), unit_.size());
        out.set_type(translate(event_));

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}
}  // namespace lumvex::base::activity
