#pragma once

// The accounts of every local nym on one chain, one per nym, loaded when the
// wallet is made and created when a nym first needs one.

#include <map>
#include <memory>
#include <optional>
#include <shared_mutex>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/crypto/Wallet.hpp"
#include "lumvex/v2/blockchain/crypto/Wallet.internal.hpp"

namespace lumvex::api::session
{
class Client;
}  // namespace lumvex::api::session

namespace lumvex::api::session::client
{
class Contacts;
}  // namespace lumvex::api::session::client

namespace lumvex::blockchain::crypto
{
namespace internal
{
class Account;
}  // namespace internal

namespace wallet
{
using Data =
    std::map<base::identifier::Nym, std::shared_ptr<internal::Account>>;
}  // namespace wallet

class WalletPrivate final : public internal::Wallet
{
public:
    [[nodiscard]] auto Account(const base::identifier::Nym& nym) const noexcept
        -> crypto::Account final;
    [[nodiscard]] auto Chain() const noexcept -> blockchain::Type final;
    [[nodiscard]] auto Get(util::alloc::Strategy alloc) const noexcept
        -> std::pmr::vector<crypto::Account> final;
    [[nodiscard]] auto IsValid() const noexcept -> bool final;
    [[nodiscard]] auto Parent() const noexcept
        -> const api::session::crypto::Blockchain& final;
    auto AddEVM(
        const base::identifier::Nym& nym,
        const lumvex::crypto::hd::Path& path,
        HDProtocol standard,
        lumvex::crypto::asymmetric::Algorithm algorithm,
        const PasswordPrompt& reason) noexcept -> crypto::Subaccount final;
    auto AddHD(
        const base::identifier::Nym& nym,
        const lumvex::crypto::hd::Path& path,
        HDProtocol standard,
        lumvex::crypto::asymmetric::Algorithm algorithm,
        const PasswordPrompt& reason) noexcept -> crypto::Subaccount final;
    auto AddPaymentCode(
        const base::PaymentCode& local,
        const base::PaymentCode& remote,
        block::Height birth,
        const PasswordPrompt& reason) noexcept -> crypto::Subaccount final;
    auto InitSelf(std::shared_ptr<internal::Wallet> me) noexcept -> void final;

    WalletPrivate(
        const api::session::Client& api,
        const api::session::client::Contacts& contacts,
        const api::session::crypto::Blockchain& parent,
        blockchain::Type chain) noexcept;
    WalletPrivate() = delete;
    WalletPrivate(const WalletPrivate&) = delete;
    WalletPrivate(WalletPrivate&&) = delete;
    auto operator=(const WalletPrivate&) -> WalletPrivate& = delete;
    auto operator=(WalletPrivate&&) -> WalletPrivate& = delete;

    ~WalletPrivate() final;

private:
    const api::session::Client& api_;
    const api::session::client::Contacts& contacts_;
    const api::session::crypto::Blockchain& parent_;
    const blockchain::Type chain_;
    // Guards data_; every operation takes it exclusively, so two threads
    // asking for one nym's account get the same account.
    mutable std::shared_mutex lock_;
    mutable wallet::Data data_;
    std::optional<crypto::Wallet> self_;

    // Requires lock_ held exclusively.
    auto get_or_create(
        const base::identifier::Nym& nym,
        const PasswordPrompt& reason) const noexcept(false)
        -> std::shared_ptr<internal::Account>;
    auto init(const PasswordPrompt& reason) noexcept -> void;
};
}  // namespace lumvex::blockchain::crypto
