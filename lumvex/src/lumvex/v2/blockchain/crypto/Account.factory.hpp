#pragma once

#include <memory>
#include <span>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Types.hpp"

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::api::session
{
class Client;
}  // namespace lumvex::api::session

namespace lumvex::api::session::client
{
class Contacts;
}  // namespace lumvex::api::session::client

namespace lumvex::api::session::crypto
{
class Blockchain;
}  // namespace lumvex::api::session::crypto

namespace lumvex::blockchain::crypto
{
class Wallet;
}  // namespace lumvex::blockchain::crypto

namespace lumvex::blockchain::crypto::internal
{
class Account;
class Wallet;
}  // namespace lumvex::blockchain::crypto::internal

namespace lumvex::factory
{
// A bare null account whose InitSelf has run.
auto BlockchainAccountKeys() noexcept
    -> std::shared_ptr<blockchain::crypto::internal::Account>;
// The account of nym in wallet, with its notification subaccounts and the
// stored subaccounts of the ids given, already initialised.
auto BlockchainAccountKeys(
    const api::session::Client& api,
    const api::session::client::Contacts& contacts,
    const blockchain::crypto::Wallet& wallet,
    const base::identifier::Nym& nym,
    std::span<const base::identifier::Account> hd,
    std::span<const base::identifier::Account> evm,
    std::span<const base::identifier::Account> paymentCode,
    const PasswordPrompt& reason) noexcept
    -> std::shared_ptr<blockchain::crypto::internal::Account>;
// A bare null wallet whose InitSelf has run.
auto BlockchainWalletKeys() noexcept
    -> std::shared_ptr<blockchain::crypto::internal::Wallet>;
// The wallet of chain with the stored accounts of every local nym, already
// initialised.
auto BlockchainWalletKeys(
    const api::session::Client& api,
    const api::session::client::Contacts& contacts,
    const api::session::crypto::Blockchain& parent,
    blockchain::Type chain) noexcept
    -> std::shared_ptr<blockchain::crypto::internal::Wallet>;
}  // namespace lumvex::factory
