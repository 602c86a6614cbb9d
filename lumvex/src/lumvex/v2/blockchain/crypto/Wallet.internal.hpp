#pragma once

// What a chain wallet implementation answers. The bodies here are the null
// wallet's.

#include <memory>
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

namespace lumvex::api::session::crypto
{
class Blockchain;
}  // namespace lumvex::api::session::crypto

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
class Subaccount;
}  // namespace lumvex::blockchain::crypto

namespace lumvex::blockchain::crypto::internal
{
class Wallet
{
public:
    // The process-wide null wallet.
    static auto Null() noexcept -> std::shared_ptr<Wallet>;

    // The nym's account, made on first use.
    [[nodiscard]] virtual auto Account(
        const base::identifier::Nym& nym) const noexcept -> crypto::Account;
    [[nodiscard]] virtual auto Chain() const noexcept -> blockchain::Type;
    // Every account of the wallet, in nym order.
    [[nodiscard]] virtual auto Get(util::alloc::Strategy alloc) const noexcept
        -> std::pmr::vector<crypto::Account>;
    [[nodiscard]] virtual auto IsValid() const noexcept -> bool;
    [[nodiscard]] virtual auto Parent() const noexcept
        -> const api::session::crypto::Blockchain&;
    virtual auto AddEVM(
        const base::identifier::Nym& nym,
        const lumvex::crypto::hd::Path& path,
        HDProtocol standard,
        lumvex::crypto::asymmetric::Algorithm algorithm,
        const PasswordPrompt& reason) noexcept -> crypto::Subaccount;
    virtual auto AddHD(
        const base::identifier::Nym& nym,
        const lumvex::crypto::hd::Path& path,
        HDProtocol standard,
        lumvex::crypto::asymmetric::Algorithm algorithm,
        const PasswordPrompt& reason) noexcept -> crypto::Subaccount;
    // Filed under the nym of local.
    virtual auto AddPaymentCode(
        const base::PaymentCode& local,
        const base::PaymentCode& remote,
        block::Height birth,
        const PasswordPrompt& reason) noexcept -> crypto::Subaccount;
    virtual auto InitSelf(std::shared_ptr<Wallet> me) noexcept -> void;

    Wallet() noexcept = default;
    Wallet(const Wallet&) = delete;
    Wallet(Wallet&&) = delete;
    auto operator=(const Wallet&) -> Wallet& = delete;
    auto operator=(Wallet&&) -> Wallet& = delete;

    virtual ~Wallet() = default;
};
}  // namespace lumvex::blockchain::crypto::internal
