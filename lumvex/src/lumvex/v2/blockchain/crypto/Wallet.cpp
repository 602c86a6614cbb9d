#include "lumvex/blockchain/crypto/Wallet.hpp"

#include <utility>

#include "lumvex/blockchain/crypto/Account.hpp"
#include "lumvex/blockchain/crypto/Subaccount.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/crypto/Account.factory.hpp"
#include "lumvex/v2/blockchain/crypto/Account.internal.hpp"
#include "lumvex/v2/blockchain/crypto/NullBlockchain.hpp"
#include "lumvex/v2/blockchain/crypto/Wallet.internal.hpp"

namespace lumvex::blockchain::crypto::internal
{
std::atomic<NullBlockchain> null_blockchain_{nullptr};

auto Wallet::Null() noexcept -> std::shared_ptr<Wallet>
{
    static const auto null = factory::BlockchainWalletKeys();

    return null;
}

auto Wallet::Account(const base::identifier::Nym&) const noexcept
    -> crypto::Account
{
    return crypto::Account::Blank();
}

auto Wallet::Chain() const noexcept -> blockchain::Type
{
    return blockchain::Type{};
}

auto Wallet::Get(util::alloc::Strategy alloc) const noexcept
    -> std::pmr::vector<crypto::Account>
{
    return std::pmr::vector<crypto::Account>{alloc.result};
}

auto Wallet::IsValid() const noexcept -> bool
{
    return false;
}

auto Wallet::Parent() const noexcept -> const api::session::crypto::Blockchain&
{
    const auto null = null_blockchain_.load();

    if (nullptr == null) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    return null();
}

auto Wallet::AddEVM(
    const base::identifier::Nym&,
    const lumvex::crypto::hd::Path&,
    HDProtocol,
    lumvex::crypto::asymmetric::Algorithm,
    const PasswordPrompt&) noexcept -> crypto::Subaccount
{
    return crypto::Subaccount::Blank();
}

auto Wallet::AddHD(
    const base::identifier::Nym&,
    const lumvex::crypto::hd::Path&,
    HDProtocol,
    lumvex::crypto::asymmetric::Algorithm,
    const PasswordPrompt&) noexcept -> crypto::Subaccount
{
    return crypto::Subaccount::Blank();
}

auto Wallet::AddPaymentCode(
    const base::PaymentCode&,
    const base::PaymentCode&,
    block::Height,
    const PasswordPrompt&) noexcept -> crypto::Subaccount
{
    return crypto::Subaccount::Blank();
}

auto Wallet::InitSelf(std::shared_ptr<Wallet>) noexcept -> void {}
}  // namespace lumvex::blockchain::crypto::internal

namespace lumvex::factory
{
auto BlockchainWalletKeys() noexcept
    -> std::shared_ptr<blockchain::crypto::internal::Wallet>
{
    auto out = std::make_shared<blockchain::crypto::internal::Wallet>();
    out->InitSelf(out);

    return out;
}
}  // namespace lumvex::factory

namespace lumvex::blockchain::crypto
{
namespace
{
// The implementation while it lives, else the null wallet.
auto lock(const std::weak_ptr<internal::Wallet>& weak) noexcept
    -> std::shared_ptr<internal::Wallet>
{
    if (auto out = weak.lock(); out) { return out; }

    return internal::Wallet::Null();
}
}  // namespace

Wallet::Wallet(std::shared_ptr<internal::Wallet> imp) noexcept
    : imp_(imp.get())
    , weak_(imp)
{
    if ((nullptr == imp_) || weak_.expired()) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }
}

Wallet::Wallet(const Wallet&) noexcept = default;

Wallet::Wallet(Wallet&& rhs) noexcept
    : imp_(std::exchange(rhs.imp_, nullptr))
    , weak_(std::move(rhs.weak_))
{
}

auto Wallet::operator=(const Wallet&) noexcept -> Wallet& = default;

auto Wallet::operator=(Wallet&& rhs) noexcept -> Wallet&
{
    if (this != &rhs) {
        imp_ = std::exchange(rhs.imp_, nullptr);
        weak_ = std::move(rhs.weak_);
    }

    return *this;
}

auto Wallet::Blank() noexcept -> const Wallet&
{
    static const auto blank = Wallet{internal::Wallet::Null()};

    return blank;
}

auto Wallet::Null() noexcept -> const Wallet&
{
    return Blank();
}

auto Wallet::Account(const base::identifier::Nym& nym) const noexcept
    -> crypto::Account
{
    return lock(weak_)->Account(nym);
}

auto Wallet::Chain() const noexcept -> blockchain::Type
{
    return lock(weak_)->Chain();
}

auto Wallet::Internal() const noexcept -> std::shared_ptr<internal::Wallet>
{
    return lock(weak_);
}

auto Wallet::IsValid() const noexcept -> bool
{
    return lock(weak_)->IsValid();
}

auto Wallet::Parent() const noexcept -> const api::session::crypto::Blockchain&
{
    return lock(weak_)->Parent();
}

Wallet::~Wallet() = default;
}  // namespace lumvex::blockchain::crypto
