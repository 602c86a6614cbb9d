#include "lumvex/base/activity/AccountEvent.hpp"

#include <utility>

#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/base/activity/AccountEvent.internal.hpp"

namespace lumvex::base::activity::internal
{
AccountEvent::AccountEvent(allocator_type alloc) noexcept
    : Allocated(alloc)
{
}

auto AccountEvent::Blank(allocator_type alloc) noexcept(false)
    -> std::unique_ptr<AccountEvent, util::pmr::Deleter>
{
    return std::unique_ptr<AccountEvent, util::pmr::Deleter>{
        util::pmr::construct<AccountEvent>(alloc, alloc)};
}

auto AccountEvent::clone(allocator_type alloc) const noexcept(false)
    -> std::unique_ptr<AccountEvent, util::pmr::Deleter>
{
    return Blank(alloc);
}

auto AccountEvent::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto AccountEvent::AccountID() const noexcept -> std::string_view
{
    return {};
}

auto AccountEvent::ConfirmedAmount() const noexcept -> Amount
{
    return Amount::Null();
}

auto AccountEvent::ConfirmedAmountStr() const noexcept -> std::string_view
{
    return {};
}

auto AccountEvent::ContactID() const noexcept -> std::string_view
{
    return {};
}

auto AccountEvent::Memo() const noexcept -> std::string_view
{
    return {};
}

auto AccountEvent::PendingAmount() const noexcept -> Amount
{
    return Amount::Null();
}

auto AccountEvent::PendingAmountStr() const noexcept -> std::string_view
{
    return {};
}

auto AccountEvent::State() const noexcept -> PaymentWorkflowState
{
    return PaymentWorkflowState::Error;
}

auto AccountEvent::Timestamp() const noexcept -> Time
{
    return Time{};
}

auto AccountEvent::Type() const noexcept -> AccountEventType
{
    return AccountEventType::Error;
}

auto AccountEvent::UUID() const noexcept -> std::string_view
{
    return {};
}

auto AccountEvent::Version() const noexcept -> VersionNumber
{
    return 0;
}

auto AccountEvent::WorkflowID() const noexcept -> std::string_view
{
    return {};
}

auto AccountEvent::Serialize(protobuf::AccountEvent&) const noexcept -> bool
{
    return false;
}

AccountEvent::~AccountEvent() = default;
}  // namespace lumvex::base::activity::internal

namespace lumvex::base::activity
{
AccountEventPrivate::AccountEventPrivate(
    VersionNumber version,
    std::string_view account,
    AccountEventType type,
    std::string_view contact,
    std::string_view workflow,
    std::string_view amount_text,
    std::string_view pending_text,
    const Amount& amount,
    const Amount& pending,
    Time time,
    std::string_view memo,
    std::string_view uuid,
    PaymentWorkflowState state,
    allocator_type alloc) noexcept(false)
    : internal::AccountEvent(alloc)
    , version_(version)
    , account_(account, alloc)
    , type_(type)
    , contact_(contact, alloc)
    , workflow_(workflow, alloc)
    , amount_text_(amount_text, alloc)
    , pending_text_(pending_text, alloc)
    , amount_(amount)
    , pending_(pending)
    , time_(time)
    , memo_(memo, alloc)
    , uuid_(uuid, alloc)
    , state_(state)
{
}

AccountEventPrivate::AccountEventPrivate(
    const AccountEventPrivate& rhs,
    allocator_type alloc) noexcept(false)
    : internal::AccountEvent(alloc)
    , version_(rhs.version_)
    , account_(rhs.account_, alloc)
    , type_(rhs.type_)
    , contact_(rhs.contact_, alloc)
    , workflow_(rhs.workflow_, alloc)
    , amount_text_(rhs.amount_text_, alloc)
    , pending_text_(rhs.pending_text_, alloc)
    , amount_(rhs.amount_)
    , pending_(rhs.pending_)
    , time_(rhs.time_)
    , memo_(rhs.memo_, alloc)
    , uuid_(rhs.uuid_, alloc)
    , state_(rhs.state_)
{
}

auto AccountEventPrivate::clone(allocator_type alloc) const noexcept(false)
    -> std::unique_ptr<internal::AccountEvent, util::pmr::Deleter>
{
    return std::unique_ptr<internal::AccountEvent, util::pmr::Deleter>{
        util::pmr::construct<AccountEventPrivate>(alloc, *this, alloc)};
}

auto AccountEventPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto AccountEventPrivate::AccountID() const noexcept -> std::string_view
{
    return account_;
}

auto AccountEventPrivate::ConfirmedAmount() const noexcept -> Amount
{
    return amount_;
}

auto AccountEventPrivate::ConfirmedAmountStr() const noexcept
    -> std::string_view
{
    return amount_text_;
}

auto AccountEventPrivate::ContactID() const noexcept -> std::string_view
{
    return contact_;
}

auto AccountEventPrivate::Memo() const noexcept -> std::string_view
{
    return memo_;
}

auto AccountEventPrivate::PendingAmount() const noexcept -> Amount
{
    return pending_;
}

auto AccountEventPrivate::PendingAmountStr() const noexcept -> std::string_view
{
    return pending_text_;
}

auto AccountEventPrivate::State() const noexcept -> PaymentWorkflowState
{
    return state_;
}

auto AccountEventPrivate::Timestamp() const noexcept -> Time
{
    return time_;
}

auto AccountEventPrivate::Type() const noexcept -> AccountEventType
{
    return type_;
}

auto AccountEventPrivate::UUID() const noexcept -> std::string_view
{
    return uuid_;
}

auto AccountEventPrivate::Version() const noexcept -> VersionNumber
{
    return version_;
}

auto AccountEventPrivate::WorkflowID() const noexcept -> std::string_view
{
    return workflow_;
}

AccountEventPrivate::~AccountEventPrivate() = default;

namespace
{
auto adopt(
    std::unique_ptr<internal::AccountEvent, util::pmr::Deleter> imp,
    util::alloc::Default alloc) noexcept(false)
    -> std::unique_ptr<internal::AccountEvent, util::pmr::Deleter>
{
    if (!imp) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }

    if (util::pmr::same_resource(imp->get_allocator(), alloc)) { return imp; }

    return imp->clone(alloc);
}
}  // namespace

AccountEvent::AccountEvent(allocator_type alloc) noexcept(false)
    : AccountEvent(internal::AccountEvent::Blank(alloc), alloc)
{
}

AccountEvent::AccountEvent(
    std::unique_ptr<internal::AccountEvent, util::pmr::Deleter> imp,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(adopt(std::move(imp), alloc))
{
}

AccountEvent::AccountEvent(
    const AccountEvent& rhs,
    allocator_type alloc) noexcept(false)
    : AccountEvent(rhs.imp_->clone(alloc), alloc)
{
}

AccountEvent::AccountEvent(AccountEvent&& rhs) noexcept(false)
    : AccountEvent(std::move(rhs), rhs.get_allocator())
{
}

AccountEvent::AccountEvent(AccountEvent&& rhs, allocator_type alloc) noexcept(
    false)
    : AccountEvent(
          std::exchange(
              rhs.imp_,
              internal::AccountEvent::Blank(rhs.get_allocator())),
          alloc)
{
}

auto AccountEvent::operator=(const AccountEvent& rhs) noexcept(false)
    -> AccountEvent&
{
    if (this != &rhs) { imp_ = rhs.imp_->clone(get_allocator()); }

    return *this;
}

auto AccountEvent::operator=(AccountEvent&& rhs) noexcept(false)
    -> AccountEvent&
{
    if (util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        imp_.swap(rhs.imp_);

        return *this;
    }

    return operator=(static_cast<const AccountEvent&>(rhs));
}

auto AccountEvent::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto AccountEvent::Internal() const noexcept -> const internal::AccountEvent&
{
    return *imp_;
}

auto AccountEvent::Version() const noexcept -> std::uint32_t
{
    return imp_->Version();
}

auto AccountEvent::Null() noexcept -> const AccountEvent&
{
    static const auto blank = AccountEvent{util::alloc::Default{}};

    return blank;
}

auto AccountEvent::Null(allocator_type alloc) noexcept(false) -> AccountEvent
{
    return AccountEvent{alloc};
}

AccountEvent::~AccountEvent() = default;
}  // namespace lumvex::base::activity
