#pragma once

// The accounts of all local nyms on one chain. The handle holds a weak
// reference: once the wallet is gone it answers as the null wallet.

#include <memory>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Types.hpp"

namespace lumvex::api::session::crypto
{
class Blockchain;
}  // namespace lumvex::api::session::crypto

namespace lumvex::blockchain::crypto::internal
{
class Wallet;
}  // namespace lumvex::blockchain::crypto::internal

namespace lumvex::blockchain::crypto
{
class Account;

class Wallet
{
public:
    // The process-wide handle over the null wallet; Null() is the same
    // handle.
    static auto Blank() noexcept -> const Wallet&;
    static auto Null() noexcept -> const Wallet&;

    // The nym's account on this chain, made on first use.
    [[nodiscard]] auto Account(const base::identifier::Nym& nym) const noexcept
        -> crypto::Account;
    [[nodiscard]] auto Chain() const noexcept -> blockchain::Type;
    [[nodiscard]] auto Internal() const noexcept
        -> std::shared_ptr<internal::Wallet>;
    [[nodiscard]] auto IsValid() const noexcept -> bool;
    [[nodiscard]] auto Parent() const noexcept
        -> const api::session::crypto::Blockchain&;

    // Stops the process when imp is empty or gone.
    explicit Wallet(std::shared_ptr<internal::Wallet> imp) noexcept;
    Wallet(const Wallet&) noexcept;
    Wallet(Wallet&&) noexcept;
    auto operator=(const Wallet&) noexcept -> Wallet&;
    auto operator=(Wallet&&) noexcept -> Wallet&;

    virtual ~Wallet();

private:
    internal::Wallet* imp_;
    std::weak_ptr<internal::Wallet> weak_;
};
}  // namespace lumvex::blockchain::crypto
