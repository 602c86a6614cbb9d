#pragma once

// Everything one nym holds on one chain: its HD, EVM, payment-code and
// notification subaccounts. The handle holds a weak reference: once the
// account is gone it answers as the null account.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::blockchain::crypto::internal
{
class Account;
}  // namespace lumvex::blockchain::crypto::internal

namespace lumvex::blockchain::crypto
{
class Element;
class Subaccount;
class Wallet;

class Account
{
public:
    // The process-wide handle over the null account; Null() is the same
    // handle.
    static auto Blank() noexcept -> const Account&;
    static auto Null() noexcept -> const Account&;

    [[nodiscard]] auto AccountID() const noexcept
        -> const base::identifier::Account&;
    // The address of the next free deposit key in style; empty when no HD
    // subaccount can hand one out.
    [[nodiscard]] auto GetDepositAddress(
        AddressStyle style,
        const PasswordPrompt& reason,
        util::alloc::Strategy alloc = {},
        std::string_view label = {}) const noexcept -> std::pmr::string;
    // Throws std::runtime_error when no HD subaccount can hand out a key.
    [[nodiscard]] auto GetNextChangeKey(const PasswordPrompt& reason) const
        noexcept(false) -> Element;
    [[nodiscard]] auto GetSubaccounts(util::alloc::Strategy alloc = {})
        const noexcept -> std::pmr::vector<Subaccount>;
    [[nodiscard]] auto GetSubaccounts(
        SubaccountType type,
        util::alloc::Strategy alloc) const noexcept
        -> std::pmr::vector<Subaccount>;
    [[nodiscard]] auto Internal() const noexcept
        -> std::shared_ptr<const internal::Account>;
    [[nodiscard]] auto Internal() noexcept
        -> std::shared_ptr<internal::Account>;
    [[nodiscard]] auto IsValid() const noexcept -> bool;
    [[nodiscard]] auto NymID() const noexcept -> const base::identifier::Nym&;
    [[nodiscard]] auto Parent() const noexcept -> const Wallet&;
    // Throws std::out_of_range when the account holds no subaccount id.
    [[nodiscard]] auto Subaccount(const base::identifier::Account& id) const
        noexcept(false) -> crypto::Subaccount;
    [[nodiscard]] auto Target() const noexcept -> crypto::Target;

    // Stops the process when imp is empty or gone.
    explicit Account(std::shared_ptr<internal::Account> imp) noexcept;
    Account(const Account&) noexcept;
    Account(Account&&) noexcept;
    auto operator=(const Account&) noexcept -> Account&;
    auto operator=(Account&&) noexcept -> Account&;

    virtual ~Account();

private:
    internal::Account* imp_;
    std::weak_ptr<internal::Account> weak_;
};
}  // namespace lumvex::blockchain::crypto
