#pragma once

// What an account implementation answers, and the account id of a nym on a
// chain. The bodies here are the null account's.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Types.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::api::internal
{
class Factory;
}  // namespace lumvex::api::internal

namespace lumvex::base
{
class PaymentCode;
}  // namespace lumvex::base

namespace lumvex::crypto::hd
{
class Path;
}  // namespace lumvex::crypto::hd

namespace lumvex::blockchain::crypto
{
class Account;
class Element;
class Subaccount;
class Wallet;
struct Notifications;
}  // namespace lumvex::blockchain::crypto

namespace lumvex::blockchain::crypto::internal
{
class Account
{
public:
    using IDs = std::span<const base::identifier::Account>;

    // The id of nym's block-chain account on chain: the account identifier
    // of subtype blockchain_account of the nym id's bytes followed by the
    // chain's value as 4 little-endian bytes.
    static auto GetID(
        const api::internal::Factory& factory,
        const base::identifier::Nym& nym,
        blockchain::Type chain) noexcept -> base::identifier::Account;
    // The process-wide null account.
    static auto Null() noexcept -> std::shared_ptr<Account>;

    [[nodiscard]] virtual auto AccountID() const noexcept
        -> const base::identifier::Account&;
    [[nodiscard]] virtual auto CanSpend() const noexcept -> bool;
    // Asks the session to search for a nym it has not got.
    virtual auto FindNym(const base::identifier::Nym& nym) const noexcept
        -> void;
    // Adds the account's payment-code channels to out by the notifications
    // they have seen.
    virtual auto Get(Notifications& out) const noexcept -> void;
    [[nodiscard]] virtual auto GetDepositAddress(
        AddressStyle style,
        const PasswordPrompt& reason,
        util::alloc::Strategy alloc,
        std::string_view label) const noexcept -> std::pmr::string;
    [[nodiscard]] virtual auto GetDepositAddress(
        AddressStyle style,
        const base::Identifier& contact,
        const PasswordPrompt& reason,
        util::alloc::Strategy alloc,
        std::string_view label) const noexcept -> std::pmr::string;
    [[nodiscard]] virtual auto GetNextChangeKey(
        const PasswordPrompt& reason) const noexcept(false) -> crypto::Element;
    [[nodiscard]] virtual auto GetNextDepositKey(
        const PasswordPrompt& reason) const noexcept(false) -> crypto::Element;
    [[nodiscard]] virtual auto GetSubaccounts(
        SubaccountType type,
        util::alloc::Strategy alloc) const noexcept
        -> std::pmr::vector<crypto::Subaccount>;
    [[nodiscard]] virtual auto GetSubaccounts(util::alloc::Strategy alloc)
        const noexcept -> std::pmr::vector<crypto::Subaccount>;
    [[nodiscard]] virtual auto IsValid() const noexcept -> bool;
    [[nodiscard]] virtual auto NymID() const noexcept
        -> const base::identifier::Nym&;
    [[nodiscard]] virtual auto Parent() const noexcept -> const crypto::Wallet&;
    // Throws std::out_of_range (the null account: std::runtime_error) when
    // the account holds no subaccount id.
    [[nodiscard]] virtual auto Subaccount(const base::identifier::Account& id)
        const noexcept(false) -> crypto::Subaccount;
    [[nodiscard]] virtual auto Target() const noexcept -> crypto::Target;
    // The EVM subaccount of path, made when the account has none.
    virtual auto AddEVM(
        const lumvex::crypto::hd::Path& path,
        HDProtocol standard,
        lumvex::crypto::asymmetric::Algorithm algorithm,
        const PasswordPrompt& reason) noexcept -> crypto::Subaccount;
    // The HD subaccount of path, made when the account has none.
    virtual auto AddHD(
        const lumvex::crypto::hd::Path& path,
        HDProtocol standard,
        lumvex::crypto::asymmetric::Algorithm algorithm,
        const PasswordPrompt& reason) noexcept -> crypto::Subaccount;
    // The channel between local and remote, made when the account has
    // none; birth is the earliest height of its incoming keys.
    virtual auto AddPaymentCode(
        const base::PaymentCode& local,
        const base::PaymentCode& remote,
        block::Height birth,
        const PasswordPrompt& reason) noexcept -> crypto::Subaccount;
    // Builds the notification subaccounts and loads the stored subaccounts
    // of the ids given.
    virtual auto Init(
        IDs hd,
        IDs evm,
        IDs paymentCode,
        const PasswordPrompt& reason) noexcept -> void;
    virtual auto InitSelf(std::shared_ptr<Account> me) noexcept -> void;
    virtual auto SetSpendability(bool value) noexcept -> void;
    virtual auto Startup() noexcept -> void;

    Account() noexcept = default;
    Account(const Account&) = delete;
    Account(Account&&) = delete;
    auto operator=(const Account&) -> Account& = delete;
    auto operator=(Account&&) -> Account& = delete;

    virtual ~Account() = default;
};
}  // namespace lumvex::blockchain::crypto::internal
