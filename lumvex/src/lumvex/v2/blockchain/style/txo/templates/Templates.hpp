#pragma once

// The standard output scripts a wallet pays to. Each logs one error line and
// gives the blank script when it cannot be built; every result is classified
// like any parsed script.

#include <cstdint>
#include <span>
#include <string_view>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/style/txo/Script.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::crypto::asymmetric::key
{
class EllipticCurve;
}  // namespace lumvex::crypto::asymmetric::key

namespace lumvex::factory
{
// OP_RETURN, then one push per byte string. An empty byte string cannot be
// pushed as data and gives the blank script.
auto BitcoinScriptNullData(
    blockchain::type::Type chain,
    std::span<const std::string_view> data,
    util::alloc::Strategy alloc) noexcept -> blockchain::style::txo::Script;
// OP_M, the keys, OP_N, OP_CHECKMULTISIG. M and N must lie in 1 to 16 and
// no key may be null; the number of keys and M against N are left to the
// classification (Malformed or Custom), not refused here.
auto BitcoinScriptP2MS(
    blockchain::type::Type chain,
    std::uint8_t M,
    std::uint8_t N,
    std::span<const crypto::asymmetric::key::EllipticCurve* const> keys,
    util::alloc::Strategy alloc) noexcept -> blockchain::style::txo::Script;
auto BitcoinScriptP2PK(
    blockchain::type::Type chain,
    const crypto::asymmetric::key::EllipticCurve& key,
    util::alloc::Strategy alloc) noexcept -> blockchain::style::txo::Script;
// Pays the chain's hash of the key.
auto BitcoinScriptP2PKH(
    blockchain::type::Type chain,
    const api::Crypto& crypto,
    const crypto::asymmetric::key::EllipticCurve& key,
    util::alloc::Strategy alloc) noexcept -> blockchain::style::txo::Script;
// Pays the HASH160 of the serialised script.
auto BitcoinScriptP2SH(
    blockchain::type::Type chain,
    const api::Crypto& crypto,
    const blockchain::style::txo::Script& script,
    util::alloc::Strategy alloc) noexcept -> blockchain::style::txo::Script;
auto BitcoinScriptP2WPKH(
    blockchain::type::Type chain,
    const api::Crypto& crypto,
    const crypto::asymmetric::key::EllipticCurve& key,
    util::alloc::Strategy alloc) noexcept -> blockchain::style::txo::Script;
// Pays the SHA-256 of the serialised script.
auto BitcoinScriptP2WSH(
    blockchain::type::Type chain,
    const api::Crypto& crypto,
    const blockchain::style::txo::Script& script,
    util::alloc::Strategy alloc) noexcept -> blockchain::style::txo::Script;
}  // namespace lumvex::factory
