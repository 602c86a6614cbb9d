#pragma once

// One source of keys inside a nym's block-chain account: an HD key tree, a
// payment-code channel, the notification address of one of the nym's
// payment codes, an imported key or an EVM key. The handle holds a weak
// reference: once the subaccount is gone it answers as the null subaccount
// (not valid, type Invalid, empty description and id).

#include <memory>
#include <set>
#include <string>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/crypto/hd/Types.hpp"

namespace lumvex::blockchain::block
{
class Position;
}  // namespace lumvex::blockchain::block

namespace lumvex::blockchain::crypto
{
class Account;
class Deterministic;
class Element;
class Notification;
}  // namespace lumvex::blockchain::crypto

namespace lumvex::blockchain::crypto::internal
{
class Subaccount;
}  // namespace lumvex::blockchain::crypto::internal

namespace lumvex::blockchain::crypto
{
class Subaccount
{
public:
    // The one handle over the shared null subaccount.
    static auto Blank() noexcept -> const Subaccount&;

    [[nodiscard]] auto AllowedSubchains() const noexcept -> std::set<Subchain>;
    [[nodiscard]] auto AsDeterministic() const noexcept -> Deterministic;
    [[nodiscard]] auto AsNotification() const noexcept -> Notification;
    // Throws std::out_of_range when the subaccount holds no such element.
    [[nodiscard]] auto BalanceElement(
        Subchain type,
        lumvex::crypto::hd::Index index) const noexcept(false) -> Element;
    [[nodiscard]] auto Describe() const noexcept -> std::string_view;
    [[nodiscard]] auto ID() const noexcept -> const base::identifier::Account&;
    [[nodiscard]] auto Internal() const noexcept
        -> std::shared_ptr<const internal::Subaccount>;
    [[nodiscard]] auto Internal() noexcept
        -> std::shared_ptr<internal::Subaccount>;
    [[nodiscard]] auto IsValid() const noexcept -> bool;
    [[nodiscard]] auto Parent() const noexcept -> const Account&;
    [[nodiscard]] auto ScanProgress(Subchain subchain) const noexcept
        -> block::Position;
    [[nodiscard]] auto Type() const noexcept -> SubaccountType;

    // Stops the process when imp is empty or already gone.
    explicit Subaccount(std::shared_ptr<internal::Subaccount> imp) noexcept;
    // A handle over nothing: answers as the null subaccount.
    Subaccount() noexcept;
    Subaccount(const Subaccount& rhs) noexcept;
    Subaccount(Subaccount&& rhs) noexcept;
    auto operator=(const Subaccount& rhs) noexcept -> Subaccount&;
    auto operator=(Subaccount&& rhs) noexcept -> Subaccount&;

    virtual ~Subaccount();

protected:
    internal::Subaccount* imp_;
    std::weak_ptr<internal::Subaccount> weak_;

    // The implementation while it lives, else the null subaccount.
    [[nodiscard]] auto lock() const noexcept
        -> std::shared_ptr<internal::Subaccount>;
};
}  // namespace lumvex::blockchain::crypto
