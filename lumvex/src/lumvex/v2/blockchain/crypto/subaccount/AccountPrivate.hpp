#pragma once

// Everything one nym holds on one chain: the notification subaccount of each
// of the nym's payment codes, and the HD, EVM and payment-code subaccounts
// storage lists or callers add. Subaccounts are never removed.

#include <atomic>
#include <functional>
#include <memory>
#include <memory_resource>
#include <optional>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/crypto/Account.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/v2/blockchain/crypto/Account.internal.hpp"

namespace lumvex::api::session
{
class Client;
}  // namespace lumvex::api::session

namespace lumvex::api::session::client
{
class Contacts;
}  // namespace lumvex::api::session::client

namespace lumvex::blockchain::crypto::internal
{
class Subaccount;
}  // namespace lumvex::blockchain::crypto::internal

namespace lumvex::blockchain::crypto::account
{
// The subaccounts of one account under their kind and under their id; both
// always hold the same subaccounts.
struct Data
{
    using Pointer = std::shared_ptr<internal::Subaccount>;

    std::pmr::unordered_multimap<SubaccountType, Pointer> by_type_;
    std::pmr::unordered_map<base::identifier::Account, Pointer> by_id_;

    // Records subaccount under its kind and id; an id already present keeps
    // its earlier entry.
    auto Add(Pointer subaccount) noexcept -> void;
};
}  // namespace lumvex::blockchain::crypto::account

namespace lumvex::blockchain::crypto
{
class AccountPrivate final : public internal::Account
{
public:
    [[nodiscard]] auto AccountID() const noexcept
        -> const base::identifier::Account& final;
    [[nodiscard]] auto CanSpend() const noexcept -> bool final;
    auto FindNym(const base::identifier::Nym& nym) const noexcept -> void final;
    auto Get(Notifications& out) const noexcept -> void final;
    [[nodiscard]] auto GetDepositAddress(
        AddressStyle style,
        const PasswordPrompt& reason,
        util::alloc::Strategy alloc,
        std::string_view label) const noexcept -> std::pmr::string final;
    [[nodiscard]] auto GetDepositAddress(
        AddressStyle style,
        const base::Identifier& contact,
        const PasswordPrompt& reason,
        util::alloc::Strategy alloc,
        std::string_view label) const noexcept -> std::pmr::string final;
    [[nodiscard]] auto GetNextChangeKey(const PasswordPrompt& reason) const
        noexcept(false) -> crypto::Element final;
    [[nodiscard]] auto GetNextDepositKey(const PasswordPrompt& reason) const
        noexcept(false) -> crypto::Element final;
    [[nodiscard]] auto GetSubaccounts(
        SubaccountType type,
        util::alloc::Strategy alloc) const noexcept
        -> std::pmr::vector<crypto::Subaccount> final;
    [[nodiscard]] auto GetSubaccounts(util::alloc::Strategy alloc)
        const noexcept -> std::pmr::vector<crypto::Subaccount> final;
    [[nodiscard]] auto IsValid() const noexcept -> bool final;
    [[nodiscard]] auto NymID() const noexcept
        -> const base::identifier::Nym& final;
    [[nodiscard]] auto Parent() const noexcept -> const crypto::Wallet& final;
    [[nodiscard]] auto Subaccount(const base::identifier::Account& id) const
        noexcept(false) -> crypto::Subaccount final;
    [[nodiscard]] auto Target() const noexcept -> crypto::Target final;
    auto AddEVM(
        const lumvex::crypto::hd::Path& path,
        HDProtocol standard,
        lumvex::crypto::asymmetric::Algorithm algorithm,
        const PasswordPrompt& reason) noexcept -> crypto::Subaccount final;
    auto AddHD(
        const lumvex::crypto::hd::Path& path,
        HDProtocol standard,
        lumvex::crypto::asymmetric::Algorithm algorithm,
        const PasswordPrompt& reason) noexcept -> crypto::Subaccount final;
    auto AddPaymentCode(
        const base::PaymentCode& local,
        const base::PaymentCode& remote,
        block::Height birth,
        const PasswordPrompt& reason) noexcept -> crypto::Subaccount final;
    auto Init(
        IDs hd,
        IDs evm,
        IDs paymentCode,
        const PasswordPrompt& reason) noexcept -> void final;
    auto InitSelf(std::shared_ptr<internal::Account> me) noexcept -> void final;
    auto SetSpendability(bool value) noexcept -> void final;

    AccountPrivate(
        const api::session::Client& api,
        const api::session::client::Contacts& contacts,
        const crypto::Wallet& parent,
        const base::identifier::Nym& nym) noexcept;
    AccountPrivate() = delete;
    AccountPrivate(const AccountPrivate&) = delete;
    AccountPrivate(AccountPrivate&&) = delete;
    auto operator=(const AccountPrivate&) -> AccountPrivate& = delete;
    auto operator=(AccountPrivate&&) -> AccountPrivate& = delete;

    ~AccountPrivate() final;

private:
    enum class Kind
    {
        hd,
        evm,
        payment_code
    };
    using Pointer = account::Data::Pointer;

    const api::session::Client& api_;
    const api::session::client::Contacts& contacts_;
    const crypto::Wallet& parent_;
    const blockchain::Type chain_;
    const base::identifier::Nym nym_id_;
    const base::identifier::Account account_id_;
    // Guards data_.
    mutable std::shared_mutex lock_;
    account::Data data_;
    std::atomic<bool> can_spend_;
    std::optional<crypto::Account> self_;

    // The subaccount of id, loaded or, when none is stored, made by make
    // and recorded; the blank subaccount on failure (logged).
    auto add(
        Kind kind,
        const base::identifier::Account& id,
        const PasswordPrompt& reason,
        const std::function<Pointer()>& make) noexcept -> crypto::Subaccount;
    auto find_next_element(
        Subchain subchain,
        const base::Identifier& contact,
        std::string_view label,
        const PasswordPrompt& reason) const noexcept(false) -> crypto::Element;
    auto init_notification(const PasswordPrompt& reason) noexcept -> void;
    // Requires lock_ held exclusively. The loaded subaccount's handle, or the
    // blank subaccount when there is no record and allowMissing is set.
    auto load(
        Kind kind,
        const base::identifier::Account& id,
        bool allowMissing,
        const PasswordPrompt& reason) noexcept(false) -> crypto::Subaccount;
    // The subaccounts of type, copied under the lock.
    auto list(SubaccountType type) const noexcept -> std::vector<Pointer>;
    auto load_logged(
        Kind kind,
        const base::identifier::Account& id,
        const PasswordPrompt& reason) noexcept -> crypto::Subaccount;
    // The id of the HD or EVM subaccount of path on this chain.
    auto path_id(const lumvex::crypto::hd::Path& path) const noexcept
        -> base::identifier::Account;
    auto send(std::string_view endpoint, network::zeromq::Message&& message)
        const noexcept -> void;
};
}  // namespace lumvex::blockchain::crypto
