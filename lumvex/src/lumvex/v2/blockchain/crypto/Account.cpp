#include "lumvex/blockchain/crypto/Account.hpp"

#include <stdexcept>
#include <utility>

#include "lumvex/blockchain/crypto/Element.hpp"
#include "lumvex/blockchain/crypto/Notifications.hpp"
#include "lumvex/blockchain/crypto/Subaccount.hpp"
#include "lumvex/blockchain/crypto/Wallet.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/crypto/Account.factory.hpp"
#include "lumvex/v2/blockchain/crypto/Account.internal.hpp"

namespace lumvex::blockchain::crypto::internal
{
auto Account::Null() noexcept -> std::shared_ptr<Account>
{
    static const auto null = factory::BlockchainAccountKeys();

    return null;
}

auto Account::AccountID() const noexcept -> const base::identifier::Account&
{
    return base::identifier::Account::Null();
}

auto Account::CanSpend() const noexcept -> bool
{
    return false;
}

auto Account::FindNym(const base::identifier::Nym&) const noexcept -> void {}

auto Account::Get(Notifications&) const noexcept -> void {}

auto Account::GetDepositAddress(
    AddressStyle,
    const PasswordPrompt&,
    util::alloc::Strategy alloc,
    std::string_view) const noexcept -> std::pmr::string
{
    return std::pmr::string{alloc.result};
}

auto Account::GetDepositAddress(
    AddressStyle,
    const base::Identifier&,
    const PasswordPrompt&,
    util::alloc::Strategy alloc,
    std::string_view) const noexcept -> std::pmr::string
{
    return std::pmr::string{alloc.result};
}

auto Account::GetNextChangeKey(const PasswordPrompt&) const noexcept(false)
    -> crypto::Element
{
    return crypto::Element::Blank();
}

auto Account::GetNextDepositKey(const PasswordPrompt&) const noexcept(false)
    -> crypto::Element
{
    return crypto::Element::Blank();
}

auto Account::GetSubaccounts(SubaccountType, util::alloc::Strategy alloc)
    const noexcept -> std::pmr::vector<crypto::Subaccount>
{
    return std::pmr::vector<crypto::Subaccount>{alloc.result};
}

auto Account::GetSubaccounts(util::alloc::Strategy alloc) const noexcept
    -> std::pmr::vector<crypto::Subaccount>
{
    return std::pmr::vector<crypto::Subaccount>{alloc.result};
}

auto Account::IsValid() const noexcept -> bool
{
    return false;
}

auto Account::NymID() const noexcept -> const base::identifier::Nym&
{
    return base::identifier::Nym::Null();
}

auto Account::Parent() const noexcept -> const crypto::Wallet&
{
    return crypto::Wallet::Blank();
}

auto Account::Subaccount(const base::identifier::Account&) const noexcept(false)
    -> crypto::Subaccount
{
    throw std::runtime_error{"subaccount does not exist"};
}

auto Account::Target() const noexcept -> crypto::Target
{
    return crypto::Target{blockchain::Type{}};
}

auto Account::AddEVM(
    const lumvex::crypto::hd::Path&,
    HDProtocol,
    lumvex::crypto::asymmetric::Algorithm,
    const PasswordPrompt&) noexcept -> crypto::Subaccount
{
    return crypto::Subaccount::Blank();
}

auto Account::AddHD(
    const lumvex::crypto::hd::Path&,
    HDProtocol,
    lumvex::crypto::asymmetric::Algorithm,
    const PasswordPrompt&) noexcept -> crypto::Subaccount
{
    return crypto::Subaccount::Blank();
}

auto Account::AddPaymentCode(
    const base::PaymentCode&,
    const base::PaymentCode&,
    block::Height,
    const PasswordPrompt&) noexcept -> crypto::Subaccount
{
    return crypto::Subaccount::Blank();
}

auto Account::Init(IDs, IDs, IDs, const PasswordPrompt&) noexcept -> void {}

auto Account::InitSelf(std::shared_ptr<Account>) noexcept -> void {}

auto Account::SetSpendability(bool) noexcept -> void {}

auto Account::Startup() noexcept -> void {}
}  // namespace lumvex::blockchain::crypto::internal

namespace lumvex::factory
{
auto BlockchainAccountKeys() noexcept
    -> std::shared_ptr<blockchain::crypto::internal::Account>
{
    auto out = std::make_shared<blockchain::crypto::internal::Account>();
    out->InitSelf(out);

    return out;
}
}  // namespace lumvex::factory

namespace lumvex::blockchain::crypto
{
namespace
{
// The implementation while it lives, else the null account.
auto lock(const std::weak_ptr<internal::Account>& weak) noexcept
    -> std::shared_ptr<internal::Account>
{
    if (auto out = weak.lock(); out) { return out; }

    return internal::Account::Null();
}
}  // namespace

Account::Account(std::shared_ptr<internal::Account> imp) noexcept
    : imp_(imp.get())
    , weak_(imp)
{
    if ((nullptr == imp_) || weak_.expired()) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }
}

Account::Account(const Account&) noexcept = default;

Account::Account(Account&& rhs) noexcept
    : imp_(std::exchange(rhs.imp_, nullptr))
    , weak_(std::move(rhs.weak_))
{
}

auto Account::operator=(const Account&) noexcept -> Account& = default;

auto Account::operator=(Account&& rhs) noexcept -> Account&
{
    if (this != &rhs) {
        imp_ = std::exchange(rhs.imp_, nullptr);
        weak_ = std::move(rhs.weak_);
    }

    return *this;
}

auto Account::Blank() noexcept -> const Account&
{
    static const auto blank = Account{internal::Account::Null()};

    return blank;
}

auto Account::Null() noexcept -> const Account&
{
    return Blank();
}

auto Account::AccountID() const noexcept -> const base::identifier::Account&
{
    // The id lives as long as the account; a gone account answers with the
    // null account's id, which lives as long as the process.
    return lock(weak_)->AccountID();
}

auto Account::GetDepositAddress(
    AddressStyle style,
    const PasswordPrompt& reason,
    util::alloc::Strategy alloc,
    std::string_view label) const noexcept -> std::pmr::string
{
    return lock(weak_)->GetDepositAddress(style, reason, alloc, label);
}

auto Account::GetNextChangeKey(const PasswordPrompt& reason) const
    noexcept(false) -> Element
{
    return lock(weak_)->GetNextChangeKey(reason);
}

auto Account::GetSubaccounts(util::alloc::Strategy alloc) const noexcept
    -> std::pmr::vector<crypto::Subaccount>
{
    return lock(weak_)->GetSubaccounts(alloc);
}

auto Account::GetSubaccounts(SubaccountType type, util::alloc::Strategy alloc)
    const noexcept -> std::pmr::vector<crypto::Subaccount>
{
    return lock(weak_)->GetSubaccounts(type, alloc);
}

auto Account::Internal() const noexcept
    -> std::shared_ptr<const internal::Account>
{
    return lock(weak_);
}

auto Account::Internal() noexcept -> std::shared_ptr<internal::Account>
{
    return lock(weak_);
}

auto Account::IsValid() const noexcept -> bool
{
    return lock(weak_)->IsValid();
}

auto Account::NymID() const noexcept -> const base::identifier::Nym&
{
    return lock(weak_)->NymID();
}

auto Account::Parent() const noexcept -> const Wallet&
{
    return lock(weak_)->Parent();
}

auto Account::Subaccount(const base::identifier::Account& id) const
    noexcept(false) -> crypto::Subaccount
{
    return lock(weak_)->Subaccount(id);
}

auto Account::Target() const noexcept -> crypto::Target
{
    return lock(weak_)->Target();
}

Account::~Account() = default;
}  // namespace lumvex::blockchain::crypto
