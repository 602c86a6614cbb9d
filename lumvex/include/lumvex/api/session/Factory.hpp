#pragma once

// A session's object factory: everything the context's factory builds
// (forwarded to it unchanged), and the objects that need a session. The
// handle is a member of the implementation it points to and owns nothing.

#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <string_view>
#include <tuple>

#include "lumvex/api/Factory.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Types.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::base
{
class PaymentCode;
}  // namespace lumvex::base

namespace lumvex::base::web_of_trust
{
class Verification;
}  // namespace lumvex::base::web_of_trust

namespace lumvex::blockchain
{
class Block;
class Transaction;
}  // namespace lumvex::blockchain

namespace lumvex::blockchain::block
{
class Header;
}  // namespace lumvex::blockchain::block

namespace lumvex::blockchain::crypto
{
class Key;
}  // namespace lumvex::blockchain::crypto

namespace lumvex::blockchain::style::txo
{
class Script;
}  // namespace lumvex::blockchain::style::txo

namespace lumvex::network::lvdht
{
class Base;
}  // namespace lumvex::network::lvdht

namespace lumvex::network::zeromq
{
class Message;
}  // namespace lumvex::network::zeromq

namespace lumvex::crypto
{
class Parameters;
}  // namespace lumvex::crypto

namespace lumvex::crypto::asymmetric
{
class Key;
}  // namespace lumvex::crypto::asymmetric

namespace lumvex::crypto::asymmetric::key
{
class EllipticCurve;
}  // namespace lumvex::crypto::asymmetric::key

namespace lumvex::api::session::internal
{
class Factory;
}  // namespace lumvex::api::session::internal

namespace lumvex::api::session
{
class Factory : public api::Factory
{
public:
    // A new key of the default elliptic-curve version (no subtype) for
    // role, of the algorithm parameters give, on the system allocator.
    // Throws std::runtime_error "Failed to create asymmetric key" when it
    // cannot be made.
    [[nodiscard]] auto AsymmetricKey(
        lumvex::crypto::asymmetric::Role role,
        const lumvex::crypto::Parameters& parameters,
        const lumvex::PasswordPrompt& reason) const noexcept(false)
        -> lumvex::crypto::asymmetric::Key;
    // The standard output scripts of the chain paying key or script; the
    // blank script, logged, when one cannot be built.
    [[nodiscard]] auto BitcoinScriptP2PK(
        blockchain::Type chain,
        const lumvex::crypto::asymmetric::key::EllipticCurve& key,
        util::alloc::Default alloc = {}) const noexcept
        -> blockchain::style::txo::Script;
    [[nodiscard]] auto BitcoinScriptP2PKH(
        blockchain::Type chain,
        const lumvex::crypto::asymmetric::key::EllipticCurve& key,
        util::alloc::Default alloc = {}) const noexcept
        -> blockchain::style::txo::Script;
    [[nodiscard]] auto BitcoinScriptP2SH(
        blockchain::Type chain,
        const blockchain::style::txo::Script& script,
        util::alloc::Default alloc = {}) const noexcept
        -> blockchain::style::txo::Script;
    [[nodiscard]] auto BitcoinScriptP2WPKH(
        blockchain::Type chain,
        const lumvex::crypto::asymmetric::key::EllipticCurve& key,
        util::alloc::Default alloc = {}) const noexcept
        -> blockchain::style::txo::Script;
    [[nodiscard]] auto BitcoinScriptP2WSH(
        blockchain::Type chain,
        const blockchain::style::txo::Script& script,
        util::alloc::Default alloc = {}) const noexcept
        -> blockchain::style::txo::Script;
    // The block the bytes hold, checked by the chain's block parser; a blank
    // block, logged, when they hold none.
    [[nodiscard]] auto BlockchainBlock(
        blockchain::Type chain,
        ReadView bytes,
        util::alloc::Default alloc = {}) const noexcept -> blockchain::Block;
    // The block-sync message the message carries; never null.
    [[nodiscard]] auto BlockchainSyncMessage(
        const lumvex::network::zeromq::Message& message) const noexcept
        -> std::unique_ptr<lumvex::network::lvdht::Base>;
    // One serialized transaction, the first of its block when isGeneration
    // is set and in no position otherwise; blank, logged, on failure.
    [[nodiscard]] auto BlockchainTransaction(
        blockchain::Type chain,
        ReadView bytes,
        bool isGeneration,
        blockchain::Time time,
        util::alloc::Default alloc = {}) const noexcept
        -> blockchain::Transaction;
    // The generation transaction of a block at height paying the outputs
    // (amount, script, the wallet keys it pays), with text as coinbase
    // data; blank, logged, on failure.
    [[nodiscard]] auto BlockchainTransaction(
        blockchain::Type chain,
        blockchain::block::Height height,
        std::span<const std::tuple<
            base::Amount,
            blockchain::style::txo::Script,
            std::set<blockchain::crypto::Key>>> outputs,
        std::string_view text,
        std::int32_t version,
        util::alloc::Default alloc = {}) const noexcept
        -> blockchain::Transaction;
    // The header at the front of the bytes; a blank header after "failed to
    // decode block header" when there is none.
    [[nodiscard]] auto BlockHeaderFromNative(
        blockchain::Type chain,
        ReadView bytes,
        util::alloc::Default alloc = {}) const noexcept
        -> blockchain::block::Header;
    // A secp256k1 or Ed25519 key holding only publicKey, of the default
    // elliptic-curve version and role Sign. Any other algorithm gives a copy
    // of the null key and an error line naming it.
    [[nodiscard]] auto AsymmetricPubkey(
        lumvex::crypto::asymmetric::Algorithm algorithm,
        ReadView publicKey,
        const lumvex::PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept
        -> lumvex::crypto::asymmetric::Key;
    // The nym identifier of the payment code text is; the null identifier
    // for text that is not a code.
    [[nodiscard]] auto NymIDFromPaymentCode(
        std::string_view text) const noexcept -> base::identifier::Nym;
    // A prompt with only rhs's display text: no password.
    [[nodiscard]] auto PasswordPrompt(const lumvex::PasswordPrompt& rhs) const
        noexcept(false) -> lumvex::PasswordPrompt;
    // A prompt showing text, bound to this factory's session, without a
    // password.
    [[nodiscard]] auto PasswordPrompt(std::string_view text) const
        noexcept(false) -> lumvex::PasswordPrompt;
    // The payment code of the Base58Check text, on the system allocator or
    // alloc; the blank code (logged) for text that is not a code.
    [[nodiscard]] auto PaymentCodeFromBase58(
        std::string_view text) const noexcept -> base::PaymentCode;
    [[nodiscard]] auto PaymentCodeFromBase58(
        std::string_view text,
        util::alloc::Strategy& alloc) const noexcept -> base::PaymentCode;
    // The verification the serialized record holds, checked; the blank
    // verification (logged) when the bytes hold no record, its verifier is
    // not in the session's wallet or it does not check.
    [[nodiscard]] auto Verification(ReadView bytes, util::alloc::Strategy alloc)
        const noexcept -> base::web_of_trust::Verification;

    // imp must not be null; see api::Factory for ownership.
    explicit Factory(internal::Factory* imp) noexcept;
    Factory() = delete;
    Factory(const Factory&) = delete;
    Factory(Factory&&) = delete;
    auto operator=(const Factory&) -> Factory& = delete;
    auto operator=(Factory&&) -> Factory& = delete;

    ~Factory() override;
};
}  // namespace lumvex::api::session
