#pragma once

#include <memory>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/crypto/Types.hpp"

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::blockchain::crypto
{
class Account;
}  // namespace lumvex::blockchain::crypto

namespace lumvex::blockchain::crypto::internal
{
class Subaccount;
}  // namespace lumvex::blockchain::crypto::internal

namespace lumvex::crypto::hd
{
class Path;
}  // namespace lumvex::crypto::hd

namespace lumvex::protobuf
{
class BlockchainEthereumAccountData;
}  // namespace lumvex::protobuf

namespace lumvex::factory
{
// A new EVM subaccount whose key is derived at path / 0 / 0. Never throws:
// a failure is logged and gives nothing.
auto BlockchainEthereumSubaccount(
    const api::Session& api,
    const blockchain::crypto::Account& parent,
    const base::identifier::Account& id,
    const crypto::hd::Path& path,
    blockchain::crypto::HDProtocol standard,
    crypto::asymmetric::Algorithm algorithm,
    const PasswordPrompt& reason) noexcept
    -> std::shared_ptr<blockchain::crypto::internal::Subaccount>;
// A stored EVM subaccount. Never throws: a failure is logged and gives
// nothing.
auto BlockchainEthereumSubaccount(
    const api::Session& api,
    const blockchain::crypto::Account& parent,
    const base::identifier::Account& id,
    const protobuf::BlockchainEthereumAccountData& record) noexcept
    -> std::shared_ptr<blockchain::crypto::internal::Subaccount>;
}  // namespace lumvex::factory
