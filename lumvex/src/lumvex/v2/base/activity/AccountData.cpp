#include "lumvex/base/activity/AccountData.hpp"

#include <utility>

#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/base/activity/AccountData.internal.hpp"

namespace lumvex::base::activity::internal
{
AccountData::AccountData(allocator_type alloc) noexcept
    : Allocated(alloc)
{
}

auto AccountData::Blank(allocator_type alloc) noexcept(false)
    -> std::unique_ptr<AccountData, util::pmr::Deleter>
{
    return std::unique_ptr<AccountData, util::pmr::Deleter>{
        util::pmr::construct<AccountData>(alloc, alloc)};
}

auto AccountData::clone(allocator_type alloc) const noexcept(false)
    -> std::unique_ptr<AccountData, util::pmr::Deleter>
{
    return Blank(alloc);
}

auto AccountData::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto AccountData::ConfirmedBalance() const noexcept -> const Amount&
{
    return Amount::Null();
}

auto AccountData::ConfirmedBalanceStr() const noexcept -> std::string_view
{
    return {};
}

auto AccountData::ID() const noexcept -> std::string_view
{
    return {};
}

auto AccountData::Issuer() const noexcept -> std::string_view
{
    return {};
}

auto AccountData::Name() const noexcept -> std::string_view
{
    return {};
}

auto AccountData::Owner() const noexcept -> std::string_view
{
    return {};
}

auto AccountData::PendingBalance() const noexcept -> const Amount&
{
    return Amount::Null();
}

auto AccountData::PendingBalanceStr() const noexcept -> std::string_view
{
    return {};
}

auto AccountData::Type() const noexcept -> AccountType
{
    return AccountType::Error;
}

auto AccountData::Unit() const noexcept -> std::string_view
{
    return {};
}

auto AccountData::Version() const noexcept -> VersionNumber
{
    return 0;
}

auto AccountData::Serialize(protobuf::AccountData&) const noexcept -> bool
{
    return false;
}

AccountData::~AccountData() = default;
}  // namespace lumvex::base::activity::internal

namespace lumvex::base::activity
{
AccountDataPrivate::AccountDataPrivate(
    VersionNumber version,
    std::string_view id,
    std::string_view name,
    std::string_view unit,
    std::string_view owner,
    std::string_view issuer,
    std::string_view balance_text,
    std::string_view pending_text,
    const Amount& balance,
    const Amount& pending,
    AccountType type,
    allocator_type alloc) noexcept(false)
    : internal::AccountData(alloc)
    , version_(version)
    , id_(id, alloc)
    , name_(name, alloc)
    , unit_(unit, alloc)
    , owner_(owner, alloc)
    , issuer_(issuer, alloc)
    , balance_text_(balance_text, alloc)
    , pending_text_(pending_text, alloc)
    , balance_(balance)
    , pending_(pending)
    , type_(type)
{
}

AccountDataPrivate::AccountDataPrivate(
    const AccountDataPrivate& rhs,
    allocator_type alloc) noexcept(false)
    : internal::AccountData(alloc)
    , version_(rhs.version_)
    , id_(rhs.id_, alloc)
    , name_(rhs.name_, alloc)
    , unit_(rhs.unit_, alloc)
    , owner_(rhs.owner_, alloc)
    , issuer_(rhs.issuer_, alloc)
    , balance_text_(rhs.balance_text_, alloc)
    , pending_text_(rhs.pending_text_, alloc)
    , balance_(rhs.balance_)
    , pending_(rhs.pending_)
    , type_(rhs.type_)
{
}

auto AccountDataPrivate::clone(allocator_type alloc) const noexcept(false)
    -> std::unique_ptr<internal::AccountData, util::pmr::Deleter>
{
    return std::unique_ptr<internal::AccountData, util::pmr::Deleter>{
        util::pmr::construct<AccountDataPrivate>(alloc, *this, alloc)};
}

auto AccountDataPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto AccountDataPrivate::ConfirmedBalance() const noexcept -> const Amount&
{
    return balance_;
}

auto AccountDataPrivate::ConfirmedBalanceStr() const noexcept
    -> std::string_view
{
    return balance_text_;
}

auto AccountDataPrivate::ID() const noexcept -> std::string_view
{
    return id_;
}

auto AccountDataPrivate::Issuer() const noexcept -> std::string_view
{
    return issuer_;
}

auto AccountDataPrivate::Name() const noexcept -> std::string_view
{
    return name_;
}

auto AccountDataPrivate::Owner() const noexcept -> std::string_view
{
    return owner_;
}

auto AccountDataPrivate::PendingBalance() const noexcept -> const Amount&
{
    return pending_;
}

auto AccountDataPrivate::PendingBalanceStr() const noexcept -> std::string_view
{
    return pending_text_;
}

auto AccountDataPrivate::Type() const noexcept -> AccountType
{
    return type_;
}

auto AccountDataPrivate::Unit() const noexcept -> std::string_view
{
    return unit_;
}

auto AccountDataPrivate::Version() const noexcept -> VersionNumber
{
    return version_;
}

AccountDataPrivate::~AccountDataPrivate() = default;

namespace
{
auto adopt(
    std::unique_ptr<internal::AccountData, util::pmr::Deleter> imp,
    util::alloc::Default alloc) noexcept(false)
    -> std::unique_ptr<internal::AccountData, util::pmr::Deleter>
{
    if (!imp) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }

    if (util::pmr::same_resource(imp->get_allocator(), alloc)) { return imp; }

    return imp->clone(alloc);
}
}  // namespace

AccountData::AccountData(allocator_type alloc) noexcept(false)
    : AccountData(internal::AccountData::Blank(alloc), alloc)
{
}

AccountData::AccountData(
    std::unique_ptr<internal::AccountData, util::pmr::Deleter> imp,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(adopt(std::move(imp), alloc))
{
}

AccountData::AccountData(const AccountData& rhs, allocator_type alloc) noexcept(
    false)
    : AccountData(rhs.imp_->clone(alloc), alloc)
{
}

AccountData::AccountData(AccountData&& rhs) noexcept(false)
    : AccountData(std::move(rhs), rhs.get_allocator())
{
}

AccountData::AccountData(AccountData&& rhs, allocator_type alloc) noexcept(
    false)
    : AccountData(
          std::exchange(
              rhs.imp_,
              internal::AccountData::Blank(rhs.get_allocator())),
          alloc)
{
}

auto AccountData::operator=(const AccountData& rhs) noexcept(false)
    -> AccountData&
{
    if (this != &rhs) { imp_ = rhs.imp_->clone(get_allocator()); }

    return *this;
}

auto AccountData::operator=(AccountData&& rhs) noexcept(false) -> AccountData&
{
    if (util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        imp_.swap(rhs.imp_);

        return *this;
    }

    return operator=(static_cast<const AccountData&>(rhs));
}

auto AccountData::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto AccountData::Internal() const noexcept -> const internal::AccountData&
{
    return *imp_;
}

auto AccountData::ID() const noexcept -> std::string_view
{
    return imp_->ID();
}

auto AccountData::Unit() const noexcept -> std::string_view
{
    return imp_->Unit();
}

auto AccountData::Null() noexcept -> const AccountData&
{
    static const auto blank = AccountData{util::alloc::Default{}};

    return blank;
}

auto AccountData::Null(allocator_type alloc) noexcept(false) -> AccountData
{
    return AccountData{alloc};
}

AccountData::~AccountData() = default;
}  // namespace lumvex::base::activity
