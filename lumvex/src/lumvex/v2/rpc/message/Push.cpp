#include "lumvex/rpc/message/Push.hpp"

#include <exception>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/protobuf/RPCPush.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/base/activity/AccountEvent.internal.hpp"
#include "lumvex/v2/base/activity/BlockchainEvent.internal.hpp"
#include "lumvex/v2/base/activity/ContactEvent.internal.hpp"
#include "lumvex/v2/rpc/message/Activity.factory.hpp"
#include "lumvex/v2/rpc/message/Push.internal.hpp"
#include "lumvex/v2/rpc/message/TaskComplete.factory.hpp"
#include "lumvex/v2/rpc/message/TaskComplete.internal.hpp"

namespace lumvex::rpc::message::internal
{
Push::Push(allocator_type alloc) noexcept
    : Allocated(alloc)
{
}

auto Push::Blank(allocator_type alloc) noexcept(false)
    -> std::unique_ptr<Push, util::pmr::Deleter>
{
    return std::unique_ptr<Push, util::pmr::Deleter>{
        util::pmr::construct<Push>(alloc, alloc)};
}

auto Push::AccountEvent() const noexcept -> const base::activity::AccountEvent&
{
    return base::activity::AccountEvent::Null();
}

auto Push::BlockchainEvent() const noexcept
    -> const base::activity::BlockchainEvent&
{
    return base::activity::BlockchainEvent::Null();
}

auto Push::clone(allocator_type alloc) const noexcept(false)
    -> std::unique_ptr<Push, util::pmr::Deleter>
{
    return Blank(alloc);
}

auto Push::ContactEvent() const noexcept -> const base::activity::ContactEvent&
{
    return base::activity::ContactEvent::Null();
}

auto Push::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Push::Instance() const noexcept -> int
{
    return std::numeric_limits<int>::min();
}

auto Push::RelevantToNym() const noexcept -> std::string_view
{
    return {};
}

auto Push::Serialize(protobuf::RPCPush&) const noexcept -> bool
{
    return false;
}

auto Push::Serialize(Writer&& out) const noexcept -> bool
{
    try {
        auto record = protobuf::RPCPush{};

        if (Serialize(record)) {
            return protobuf::write(record, std::move(out));
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    util::LogError()(LVX_LOC)("serialization error").Flush();

    return false;
}

auto Push::TaskComplete() const noexcept -> const message::TaskComplete&
{
    return message::TaskComplete::Null();
}

auto Push::Type() const noexcept -> PushType
{
    return PushType::error;
}

auto Push::Version() const noexcept -> VersionNumber
{
    return 0;
}

Push::~Push() = default;
}  // namespace lumvex::rpc::message::internal

namespace lumvex::rpc::message
{
namespace
{
// The value on alloc: taken over between equal resources, copied otherwise.
template <typename T>
auto on(std::optional<T>&& in, util::alloc::Default alloc) noexcept(false)
    -> std::optional<T>
{
    if (false == in.has_value()) { return std::nullopt; }

    return std::optional<T>{std::in_place, std::move(*in), alloc};
}

template <typename T>
auto copy(const std::optional<T>& in, util::alloc::Default alloc) noexcept(
    false) -> std::optional<T>
{
    if (false == in.has_value()) { return std::nullopt; }

    return std::optional<T>{std::in_place, *in, alloc};
}

auto nym_of(
    std::optional<std::string_view> in,
    util::alloc::Default alloc) noexcept(false)
    -> std::optional<std::pmr::string>
{
    if (false == in.has_value()) { return std::nullopt; }

    return std::optional<std::pmr::string>{std::in_place, *in, alloc};
}

auto optional_nym(const protobuf::RPCPush& in) noexcept
    -> std::optional<std::string_view>
{
    if (false == in.has_id()) { return std::nullopt; }

    return in.id();
}
}  // namespace

PushPrivate::PushPrivate(
    VersionNumber version,
    int instance,
    PushType type,
    std::optional<std::string_view> nym,
    std::optional<base::activity::AccountEvent> account,
    std::optional<base::activity::BlockchainEvent> blockchain,
    std::optional<base::activity::ContactEvent> contact,
    std::optional<message::TaskComplete> task,
    allocator_type alloc) noexcept(false)
    : internal::Push(alloc)
    , version_(version)
    , instance_(instance)
    , type_(type)
    , nym_(nym_of(nym, alloc))
    , account_(on(std::move(account), alloc))
    , blockchain_(on(std::move(blockchain), alloc))
    , contact_(on(std::move(contact), alloc))
    , task_(on(std::move(task), alloc))
{
    check();
}

PushPrivate::PushPrivate(
    const protobuf::RPCPush& in,
    util::alloc::Strategy& strategy,
    allocator_type alloc) noexcept(false)
    : PushPrivate(
          in.version(),
          in.session(),
          protobuf::translate(in.type()),
          optional_nym(in),
          in.has_accountevent()
              ? std::optional<
                    base::activity::AccountEvent>{factory::ActivityAccountEvent(
                    in.accountevent(),
                    strategy)}
              : std::nullopt,
          in.has_blockchainevent()
              ? std::optional<
                    base::activity::
                        BlockchainEvent>{factory::ActivityBlockchainEvent(
                    in.blockchainevent(),
                    strategy)}
              : std::nullopt,
          in.has_contactevent()
              ? std::optional<
                    base::activity::ContactEvent>{factory::ActivityContactEvent(
                    in.contactevent(),
                    strategy)}
              : std::nullopt,
          in.has_taskcomplete()
              ? std::optional<message::TaskComplete>{factory::RPCTaskComplete(
                    in.taskcomplete(),
                    strategy)}
              : std::nullopt,
          alloc)
{
}

PushPrivate::PushPrivate(const PushPrivate& rhs, allocator_type alloc) noexcept(
    false)
    : internal::Push(alloc)
    , version_(rhs.version_)
    , instance_(rhs.instance_)
    , type_(rhs.type_)
    , nym_(
          rhs.nym_.has_value()
              ? std::optional<std::pmr::string>{std::in_place, *rhs.nym_, alloc}
              : std::nullopt)
    , account_(copy(rhs.account_, alloc))
    , blockchain_(copy(rhs.blockchain_, alloc))
    , contact_(copy(rhs.contact_, alloc))
    , task_(copy(rhs.task_, alloc))
{
}

auto PushPrivate::AccountEvent() const noexcept
    -> const base::activity::AccountEvent&
{
    return account_.has_value() ? *account_
                                : base::activity::AccountEvent::Null();
}

auto PushPrivate::BlockchainEvent() const noexcept
    -> const base::activity::BlockchainEvent&
{
    return blockchain_.has_value() ? *blockchain_
                                   : base::activity::BlockchainEvent::Null();
}

auto PushPrivate::check() const noexcept(false) -> void
{
    const auto name = std::string{print(type_)};
    const auto need = [&](bool present, std::string_view field) {
        if (false == present) {
            throw std::invalid_argument{
                "type " + name + " rpc push missing " + std::string{field}};
        }
    };
    const auto refuse = [&](bool present, std::string_view field) {
        if (present) {
            throw std::invalid_argument{
                "type " + name + " rpc push incorrectly contains " +
                std::string{field}};
        }
    };
    const auto nym = nym_.has_value();
    const auto account = account_.has_value();
    const auto blockchain = blockchain_.has_value();
    const auto contact = contact_.has_value();
    const auto task = task_.has_value();

    switch (type_) {
    case PushType::error: {
        refuse(nym, "associated nym");
        refuse(account, "account event");
        refuse(blockchain, "blockchain event");
        refuse(contact, "contact event");
        refuse(task, "task complete");
    } break;
    case PushType::account: {
        need(nym, "associated nym");
        need(account, "account event");
        refuse(blockchain, "blockchain event");
        refuse(contact, "contact event");
        refuse(task, "task complete");
    } break;
    case PushType::contact: {
        refuse(account, "account event");
        refuse(blockchain, "blockchain event");
        need(contact, "contact event");
        refuse(task, "task complete");

        if (base::activity::ContactEventType::NewContact == contact_->Type()) {
            refuse(nym, "associated nym");
        } else {
            need(nym, "associated nym");
        }
    } break;
    case PushType::task: {
        need(nym, "associated nym");
        refuse(account, "account event");
        refuse(blockchain, "blockchain event");
        refuse(contact, "contact event");
        need(task, "task complete");
    } break;
    case PushType::blockchain: {
        refuse(nym, "associated nym");
        refuse(account, "account event");
        need(blockchain, "blockchain event");
        refuse(contact, "contact event");
        refuse(task, "task complete");
    } break;
    default: {
        throw std::invalid_argument{"unsupported rpc push type"};
    }
    }
}

auto PushPrivate::clone(allocator_type alloc) const noexcept(false)
    -> std::unique_ptr<internal::Push, util::pmr::Deleter>
{
    return std::unique_ptr<internal::Push, util::pmr::Deleter>{
        util::pmr::construct<PushPrivate>(alloc, *this, alloc)};
}

auto PushPrivate::ContactEvent() const noexcept
    -> const base::activity::ContactEvent&
{
    return contact_.has_value() ? *contact_
                                : base::activity::ContactEvent::Null();
}

auto PushPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto PushPrivate::Instance() const noexcept -> int
{
    return instance_;
}

auto PushPrivate::RelevantToNym() const noexcept -> std::string_view
{
    return nym_.has_value() ? std::string_view{*nym_} : std::string_view{};
}

auto PushPrivate::Serialize(protobuf::RPCPush& out) const noexcept -> bool
{
    try {
        out.set_version(version_);
        out.set_type(translate(type_));

        if (nym_.has_value() && (false == nym_->empty())) {
            out.set_id(nym_->data(), nym_->size());
        }

        if (account_.has_value() &&
            (false ==
             account_->Internal().Serialize(*out.mutable_accountevent()))) {
            util::LogError()(LVX_LOC)("failed to serialize account event")
                .Flush();

            return false;
        }

        if ((4U <= version_) && blockchain_.has_value() &&
            (false == blockchain_->Internal().Serialize(
                          *out.mutable_blockchainevent()))) {
            util::LogError()(LVX_LOC)("failed to serialize blockchain event")
                .Flush();

            return false;
        }

        if (contact_.has_value() &&
            (false ==
             contact_->Internal().Serialize(*out.mutable_contactevent()))) {
            util::LogError()(LVX_LOC)("failed to serialize contact event")
                .Flush();

            return false;
        }

        if (task_.has_value() && (false == task_->Internal().Serialize(
                                               *out.mutable_taskcomplete()))) {
            util::LogError()(LVX_LOC)("failed to serialize task complete event")
                .Flush();

            return false;
        }

        if (4U <= version_) { out.set_session(instance_); }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto PushPrivate::TaskComplete() const noexcept -> const message::TaskComplete&
{
    return task_.has_value() ? *task_ : message::TaskComplete::Null();
}

auto PushPrivate::Type() const noexcept -> PushType
{
    return type_;
}

auto PushPrivate::Version() const noexcept -> VersionNumber
{
    return version_;
}

PushPrivate::~PushPrivate() = default;

Push::Push(allocator_type alloc) noexcept(false)
    : Push(internal::Push::Blank(alloc), alloc)
{
}

Push::Push(
    std::unique_ptr<internal::Push, util::pmr::Deleter> imp,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_([&] {
        if (!imp) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }

        if (util::pmr::same_resource(imp->get_allocator(), alloc)) {
            return std::move(imp);
        }

        return imp->clone(alloc);
    }())
{
}

Push::Push(const Push& rhs, allocator_type alloc) noexcept(false)
    : Push(rhs.imp_->clone(alloc), alloc)
{
}

auto Push::Null() noexcept -> const Push&
{
    static const auto blank = Push{util::alloc::Default{}};

    return blank;
}

auto Push::ContactEvent() const noexcept -> const base::activity::ContactEvent&
{
    return imp_->ContactEvent();
}

auto Push::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Push::Internal() const noexcept -> const internal::Push&
{
    return *imp_;
}

auto Push::Type() const noexcept -> PushType
{
    return imp_->Type();
}

Push::~Push() = default;
}  // namespace lumvex::rpc::message
