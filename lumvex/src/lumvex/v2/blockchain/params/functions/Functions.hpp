#pragma once

// The chain-wide functions that need the crypto and session services or the
// display definitions: which hash a chain uses for each purpose, the
// identifiers that stand for a chain in the notary data model, and the names
// shown to users. The lookups that need only the chain table are declared in
// lumvex/blockchain/Types.hpp.

#include <string>
#include <string_view>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/crypto/Hasher.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::api
{
class Crypto;
class Session;
}  // namespace lumvex::api

namespace lumvex::base::identifier
{
class Notary;
class Nym;
class UnitDefinition;
}  // namespace lumvex::base::identifier

namespace lumvex::display
{
class Definition;
}  // namespace lumvex::display

namespace lumvex::blockchain
{
// Each hash function writes the digest of input into output and is true when
// it could; none throws.

// X11 on Dash, double SHA-256 elsewhere: 32 bytes.
auto block_hash(
    const api::Crypto& crypto,
    Type type,
    std::string_view input,
    Writer&& output) noexcept -> bool;
// Double SHA-256 on every chain: 32 bytes.
auto merkle_hash(
    const api::Crypto& crypto,
    Type type,
    std::string_view input,
    Writer&& output) noexcept -> bool;
// The first 4 bytes of the double SHA-256.
auto p2p_message_hash(
    const api::Crypto& crypto,
    Type type,
    std::string_view input,
    Writer&& output) noexcept -> bool;
// X11 on Dash, scrypt (N 1024, r 1, p 1, the input as password and salt) on
// Litecoin, double SHA-256 elsewhere: 32 bytes.
auto proof_of_work_hash(
    const api::Crypto& crypto,
    Type type,
    std::string_view input,
    Writer&& output) noexcept -> bool;
auto proof_of_work_hash(
    const api::Crypto& crypto,
    Type type,
    std::string_view input,
    Writer&& output,
    util::alloc::Strategy& alloc) noexcept -> bool;
// Keccak-based on the Ethereum-style chains, RIPEMD-160 of SHA-256 on the
// others (Tron included): 20 bytes.
auto pubkey_hash(
    const api::Crypto& crypto,
    Type type,
    std::string_view input,
    Writer&& output) noexcept -> bool;
auto pubkey_hash(
    const api::Crypto& crypto,
    Type type,
    std::string_view input,
    Writer&& output,
    util::alloc::Strategy& alloc) noexcept -> bool;
// RIPEMD-160 of SHA-256 on every chain: 20 bytes.
auto script_hash(
    const api::Crypto& crypto,
    Type type,
    std::string_view input,
    Writer&& output) noexcept -> bool;
// One SHA-256 on every chain: 32 bytes.
auto script_hash_segwit(
    const api::Crypto& crypto,
    Type type,
    std::string_view input,
    Writer&& output) noexcept -> bool;
// A streaming double SHA-256 hasher for transaction ids; the caller feeds it
// and reads the digest.
auto transaction_hasher(const api::Crypto& crypto, Type type) noexcept
    -> lumvex::crypto::hasher::Streaming;

// The identifiers that stand for a chain: made once per process from the
// preimages "blockchain-issuer-", "blockchain-notary-" and
// "blockchain-unit-" followed by the chain number as 4 little-endian bytes.
// A chain that is not defined gets the null identifier of the kind. The
// references stay valid until the process ends.
auto get_issuer(const api::Session& api, Type type) noexcept
    -> const base::identifier::Nym&;
auto get_issuer(
    const api::Session& api,
    Type type,
    util::alloc::Strategy& alloc) noexcept -> const base::identifier::Nym&;
auto get_notary(const api::Session& api, Type type) noexcept
    -> const base::identifier::Notary&;
auto get_notary(
    const api::Session& api,
    Type type,
    util::alloc::Strategy& alloc) noexcept -> const base::identifier::Notary&;
auto get_unit(const api::Session& api, Type type) noexcept
    -> const base::identifier::UnitDefinition&;
auto get_unit(
    const api::Session& api,
    Type type,
    util::alloc::Strategy& alloc) noexcept
    -> const base::identifier::UnitDefinition&;
// The defined chain whose identifier id is; UnknownBlockchain for any other.
auto get_chain(
    const api::Session& api,
    const base::identifier::Notary& id) noexcept -> Type;
auto get_chain(
    const api::Session& api,
    const base::identifier::Nym& id) noexcept -> Type;
auto get_chain(
    const api::Session& api,
    const base::identifier::UnitDefinition& id) noexcept -> Type;

// The English name of the chain's unit, e.g. "Bitcoin (testnet3)";
// "unknown" for a chain without a parameter row.
auto print(Type type) noexcept -> std::string_view;
// "On chain ", the ticker, then " (this device)".
auto account_name(Type type) noexcept -> std::string;
// The display definition of the chain's unit; the unity definition for a
// chain without a parameter row.
auto GetDefinition(Type type) noexcept -> const display::Definition&;
}  // namespace lumvex::blockchain
