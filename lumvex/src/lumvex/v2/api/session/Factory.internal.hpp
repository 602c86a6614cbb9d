#pragma once

// What a session's object factory builds beyond the context's factory,
// whose operations it forwards unchanged.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/base/web_of_trust/Verification.hpp"
#include "lumvex/base/web_of_trust/verification/Types.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/crypto/symmetric/Key.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/PasswordPrompt.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/api/session/BlockchainObjects.hpp"

namespace lumvex::api::session
{
class Factory;
}  // namespace lumvex::api::session

namespace lumvex
{
using VersionNumber = std::uint32_t;

class Armored;
}  // namespace lumvex

namespace lumvex::api::session::crypto
{
class Asymmetric;
class Symmetric;
}  // namespace lumvex::api::session::crypto

namespace lumvex::base
{
class Secret;
}  // namespace lumvex::base

namespace lumvex::crypto
{
class Envelope;
class Parameters;
}  // namespace lumvex::crypto

namespace lumvex::crypto::asymmetric
{
class Key;
class Keypair;
}  // namespace lumvex::crypto::asymmetric

namespace lumvex::crypto::hd
{
class Path;
class Seed;
}  // namespace lumvex::crypto::hd

namespace lumvex::crypto::provider
{
class Symmetric;
}  // namespace lumvex::crypto::provider

namespace lumvex::network::lvdht
{
class Base;
}  // namespace lumvex::network::lvdht

namespace lumvex::network::zeromq
{
class Message;
}  // namespace lumvex::network::zeromq

namespace lumvex::protobuf
{
class AsymmetricKey;
class Envelope;
class PaymentCode;
class SymmetricKey;
class Verification;
class VerificationItem;
}  // namespace lumvex::protobuf

namespace lumvex::identity
{
class Nym;
}  // namespace lumvex::identity

namespace lumvex::api::session::internal
{
class Factory : virtual public api::internal::Factory
{
public:
    using Engine = lumvex::crypto::provider::Symmetric;
    using KeyAlgorithm = lumvex::crypto::asymmetric::Algorithm;
    using KeyRole = lumvex::crypto::asymmetric::Role;
    using KeySubtype = lumvex::crypto::asymmetric::Subtype;
    using Strategy = util::alloc::Strategy;
    using SymmetricAlgorithm = lumvex::crypto::symmetric::Algorithm;
    using SymmetricSource = lumvex::crypto::symmetric::Source;

    // The session's asymmetric-key service.
    [[nodiscard]] virtual auto Asymmetric() const noexcept
        -> const api::session::crypto::Asymmetric& = 0;
    // A new key of the algorithm parameters give role, on the system
    // allocator. Throws std::runtime_error "Failed to create asymmetric key"
    // when the key is not valid.
    [[nodiscard]] virtual auto AsymmetricKey(
        VersionNumber version,
        KeyRole role,
        KeySubtype subtype,
        const lumvex::crypto::Parameters& parameters,
        const lumvex::PasswordPrompt& reason) const noexcept(false)
        -> lumvex::crypto::asymmetric::Key = 0;
    // A secp256k1 or Ed25519 key of the private key and the further
    // secrets, its public key computed by the algorithm's provider. Any
    // other algorithm gives a blank key and an error line naming it.
    [[nodiscard]] virtual auto AsymmetricKey(
        VersionNumber version,
        KeyRole role,
        KeyAlgorithm algorithm,
        KeySubtype subtype,
        const base::Secret& privateKey,
        const base::Secret& secret2,
        const base::Secret& secret3,
        const base::Secret& secret4,
        const lumvex::PasswordPrompt& reason,
        Strategy& alloc) const noexcept -> lumvex::crypto::asymmetric::Key = 0;
    // The stored key; a blank key and "Failed to instantiate asymmetric
    // key" when it is not valid.
    [[nodiscard]] virtual auto AsymmetricKey(
        const protobuf::AsymmetricKey& record) const noexcept
        -> lumvex::crypto::asymmetric::Key = 0;
    // A key of the default elliptic-curve version and role Sign holding
    // only publicKey.
    [[nodiscard]] auto AsymmetricPubkey(
        KeyAlgorithm algorithm,
        ReadView publicKey,
        const lumvex::PasswordPrompt& reason,
        Strategy& alloc) const noexcept -> lumvex::crypto::asymmetric::Key;
    // A secp256k1 or Ed25519 key holding only publicKey. Any other
    // algorithm gives a copy of the null key and "unsupported key type: "
    // with the algorithm's name. This interface answers with the null key
    // for every algorithm.
    [[nodiscard]] virtual auto AsymmetricPubkey(
        VersionNumber version,
        KeyRole role,
        KeyAlgorithm algorithm,
        ReadView publicKey,
        const lumvex::PasswordPrompt& reason,
        Strategy& alloc) const noexcept -> lumvex::crypto::asymmetric::Key;
    // A new block on top of previous: the Bitcoin-family forms of the
    // generation transaction and then of the further transactions, in their
    // order, under a header mined to nBits (abort, asked before each
    // attempt, stops the search). A blank block, logged, on failure.
    [[nodiscard]] virtual auto BitcoinBlock(
        const lumvex::blockchain::block::Header& previous,
        const lumvex::blockchain::Transaction& generation,
        std::uint32_t nBits,
        std::span<const lumvex::blockchain::Transaction> transactions,
        std::int32_t version,
        const std::function<bool()>& abort,
        Alloc alloc = {}) const noexcept -> lumvex::blockchain::Block = 0;
    // The standard output scripts of the chain; each gives the blank script,
    // logged, when it cannot be built. The hashing forms use the process's
    // crypto.
    [[nodiscard]] virtual auto BitcoinScriptNullData(
        lumvex::blockchain::Type chain,
        std::span<const std::string_view> data,
        Alloc alloc = {}) const noexcept -> BlockchainObjects::Script = 0;
    [[nodiscard]] virtual auto BitcoinScriptP2MS(
        lumvex::blockchain::Type chain,
        std::uint8_t M,
        std::uint8_t N,
        std::span<const BlockchainObjects::ECKey* const> keys,
        Alloc alloc = {}) const noexcept -> BlockchainObjects::Script = 0;
    [[nodiscard]] virtual auto BitcoinScriptP2PK(
        lumvex::blockchain::Type chain,
        const BlockchainObjects::ECKey& key,
        Alloc alloc = {}) const noexcept -> BlockchainObjects::Script = 0;
    [[nodiscard]] virtual auto BitcoinScriptP2PKH(
        lumvex::blockchain::Type chain,
        const BlockchainObjects::ECKey& key,
        Alloc alloc = {}) const noexcept -> BlockchainObjects::Script = 0;
    [[nodiscard]] virtual auto BitcoinScriptP2SH(
        lumvex::blockchain::Type chain,
        const BlockchainObjects::Script& script,
        Alloc alloc = {}) const noexcept -> BlockchainObjects::Script = 0;
    [[nodiscard]] virtual auto BitcoinScriptP2WPKH(
        lumvex::blockchain::Type chain,
        const BlockchainObjects::ECKey& key,
        Alloc alloc = {}) const noexcept -> BlockchainObjects::Script = 0;
    [[nodiscard]] virtual auto BitcoinScriptP2WSH(
        lumvex::blockchain::Type chain,
        const BlockchainObjects::Script& script,
        Alloc alloc = {}) const noexcept -> BlockchainObjects::Script = 0;
    // The stored header: a record its validator refuses ("invalid
    // protobuf") or one of a chain whose blocks are not of the Bitcoin style
    // ("unsupported header type: " and the chain's name) gives a blank
    // header after an error line.
    [[nodiscard]] virtual auto BlockHeader(
        const protobuf::BlockchainBlockHeader& record,
        Alloc alloc = {}) const noexcept
        -> lumvex::blockchain::block::Header = 0;
    // A header the chain's minimum difficulty allows, of the UnitTest chain.
    [[nodiscard]] virtual auto BlockHeaderForUnitTests(
        const lumvex::blockchain::merkle::Hash& merkle,
        const lumvex::blockchain::block::Hash& parent,
        lumvex::blockchain::block::Height height,
        Alloc alloc = {}) const noexcept
        -> lumvex::blockchain::block::Header = 0;
    // The header at the front of the bytes; a blank header after "failed to
    // decode block header" when there is none.
    [[nodiscard]] virtual auto BlockHeaderFromNative(
        lumvex::blockchain::Type chain,
        ReadView bytes,
        Alloc alloc = {}) const noexcept
        -> lumvex::blockchain::block::Header = 0;
    // The serialized record, as BlockHeader.
    [[nodiscard]] virtual auto BlockHeaderFromProtobuf(
        ReadView bytes,
        Alloc alloc = {}) const noexcept
        -> lumvex::blockchain::block::Header = 0;
    // The block the bytes hold, checked by the chain's block parser.
    [[nodiscard]] virtual auto BlockchainBlock(
        lumvex::blockchain::Type chain,
        ReadView bytes,
        Alloc alloc = {}) const noexcept -> lumvex::blockchain::Block = 0;
    // The block-sync message the message carries; never null: a message
    // that cannot be read gives the empty message.
    [[nodiscard]] virtual auto BlockchainSyncMessage(
        const lumvex::network::zeromq::Message& message) const noexcept
        -> std::unique_ptr<lumvex::network::lvdht::Base> = 0;
    // One serialized transaction, the first of its block when isGeneration
    // is set and in no position otherwise.
    [[nodiscard]] virtual auto BlockchainTransaction(
        lumvex::blockchain::Type chain,
        ReadView bytes,
        bool isGeneration,
        lumvex::blockchain::Time time,
        Alloc alloc = {}) const noexcept -> lumvex::blockchain::Transaction = 0;
    // The generation transaction of a block at height paying the outputs,
    // with text as coinbase data.
    [[nodiscard]] virtual auto BlockchainTransaction(
        lumvex::blockchain::Type chain,
        lumvex::blockchain::block::Height height,
        std::span<const BlockchainObjects::GenerationOutput> outputs,
        std::string_view text,
        std::int32_t version,
        Alloc alloc = {}) const noexcept -> lumvex::blockchain::Transaction = 0;
    // A transaction read from the wallet database.
    [[nodiscard]] virtual auto BlockchainTransaction(
        const protobuf::BlockchainTransaction& record,
        Alloc alloc = {}) const noexcept -> lumvex::blockchain::Transaction = 0;
    // A new empty envelope.
    [[nodiscard]] virtual auto Envelope() const noexcept(false)
        -> std::unique_ptr<lumvex::crypto::Envelope> = 0;
    // Throws std::runtime_error "Invalid armored envelope" for text that
    // does not decode, and as the record's form below otherwise.
    [[nodiscard]] virtual auto Envelope(const lumvex::Armored& armored) const
        noexcept(false) -> std::unique_ptr<lumvex::crypto::Envelope> = 0;
    [[nodiscard]] virtual auto Envelope(ReadView bytes) const noexcept(false)
        -> std::unique_ptr<lumvex::crypto::Envelope> = 0;
    // Throws std::runtime_error "Invalid serialized envelope" for a record
    // its validator refuses.
    [[nodiscard]] virtual auto Envelope(const protobuf::Envelope& record) const
        noexcept(false) -> std::unique_ptr<lumvex::crypto::Envelope> = 0;
    // The pair of the stored keys, the public one built with the private
    // key's seed; a copy of the null pair (logged) when either fails.
    [[nodiscard]] virtual auto Keypair(
        const protobuf::AsymmetricKey& publicKey,
        const protobuf::AsymmetricKey& privateKey,
        Strategy& alloc) const noexcept
        -> lumvex::crypto::asymmetric::Keypair = 0;
    // The stored public key with a blank private key, of the role the
    // record stores; a copy of the null pair (logged) when it fails.
    [[nodiscard]] virtual auto Keypair(
        const protobuf::AsymmetricKey& publicKey,
        Strategy& alloc) const noexcept
        -> lumvex::crypto::asymmetric::Keypair = 0;
    // The nym identifier of the code text is; the null identifier for text
    // that is not a code.
    [[nodiscard]] virtual auto NymIDFromPaymentCode(
        std::string_view text) const noexcept -> base::identifier::Nym = 0;

    // A prompt with only rhs's display text.
    [[nodiscard]] virtual auto PasswordPrompt(const lumvex::PasswordPrompt& rhs)
        const noexcept(false) -> lumvex::PasswordPrompt = 0;
    // A prompt showing text, bound to the session, without a password; on
    // the system memory resource.
    [[nodiscard]] virtual auto PasswordPrompt(std::string_view text) const
        noexcept(false) -> lumvex::PasswordPrompt = 0;
    // Derived from seed at its root / 47' / coin of chain' / index' with
    // the HD algorithm of version; a copy of the blank code (logged) when it
    // cannot be made.
    [[nodiscard]] virtual auto PaymentCode(
        const lumvex::crypto::hd::Seed& seed,
        lumvex::crypto::hd::Index index,
        blockchain::Type chain,
        base::PaymentCode::VersionNumber version,
        bool bitmessage,
        std::uint8_t bitmessageVersion,
        std::uint8_t bitmessageStream,
        const lumvex::PasswordPrompt& reason,
        Strategy& alloc) const noexcept -> base::PaymentCode = 0;
    // From the record, with its private keys derived from seed at path.
    // Throws std::invalid_argument "unable deserialize payment code", "unable
    // to load seed" or "unable to load private keys".
    [[nodiscard]] virtual auto PaymentCode(
        const protobuf::PaymentCode& record,
        const lumvex::crypto::hd::Seed& seed,
        const lumvex::crypto::hd::Path& path,
        const lumvex::PasswordPrompt& reason,
        Strategy& alloc) const noexcept(false) -> base::PaymentCode = 0;
    // From the record; the blank code (logged) for a record of no known
    // version.
    [[nodiscard]] virtual auto PaymentCode(
        const protobuf::PaymentCode& record,
        Strategy& alloc) const noexcept -> base::PaymentCode = 0;
    // From the Base58Check text; the blank code (logged) for text that is
    // not a code.
    [[nodiscard]] virtual auto PaymentCodeFromBase58(
        std::string_view text,
        Strategy& alloc) const noexcept -> base::PaymentCode = 0;
    // From the serialized record; bytes that are no record give the blank
    // code.
    [[nodiscard]] virtual auto PaymentCodeFromProtobuf(
        ReadView bytes,
        Strategy& alloc) const noexcept -> base::PaymentCode = 0;
    [[nodiscard]] auto Session() const noexcept -> const Factory& final
    {
        return *this;
    }
    [[nodiscard]] virtual auto SessionPublic() const noexcept
        -> const api::session::Factory& = 0;
    // The session's symmetric-key service.
    [[nodiscard]] virtual auto Symmetric() const noexcept
        -> const api::session::crypto::Symmetric& = 0;
    // The symmetric keys of engine; see lumvex::factory::SymmetricKey. A
    // failure gives a blank key on alloc.
    [[nodiscard]] virtual auto SymmetricKey(
        const Engine& engine,
        const lumvex::PasswordPrompt& reason,
        Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key = 0;
    [[nodiscard]] virtual auto SymmetricKey(
        const Engine& engine,
        const base::Secret& raw,
        const lumvex::PasswordPrompt& reason,
        Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key = 0;
    [[nodiscard]] virtual auto SymmetricKey(
        const Engine& engine,
        const base::Secret& seed,
        ReadView salt,
        std::uint64_t operations,
        std::uint64_t difficulty,
        std::uint64_t parallel,
        std::size_t size,
        SymmetricAlgorithm mode,
        SymmetricSource source,
        Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key = 0;
    [[nodiscard]] virtual auto SymmetricKey(
        const Engine& engine,
        const base::Secret& seed,
        std::uint64_t operations,
        std::uint64_t difficulty,
        std::size_t size,
        SymmetricSource source,
        Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key = 0;
    [[nodiscard]] virtual auto SymmetricKey(
        const Engine& engine,
        SymmetricAlgorithm mode,
        const lumvex::PasswordPrompt& reason,
        Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key = 0;
    [[nodiscard]] virtual auto SymmetricKey(
        const Engine& engine,
        const lumvex::protobuf::SymmetricKey& serialized,
        Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key = 0;
    // Verifications. Each gives the blank verification, after an error
    // line, when the verifier is not in the session's wallet, when it cannot
    // sign or when the verification does not check.
    //
    // Issues and signs a verification of claim by the wallet's nym of
    // verifier.
    [[nodiscard]] virtual auto Verification(
        const base::identifier::Nym& verifier,
        const lumvex::PasswordPrompt& reason,
        const base::web_of_trust::ClaimID& claim,
        base::web_of_trust::verification::Type value,
        base::web_of_trust::Time start,
        base::web_of_trust::Time end,
        std::span<const base::web_of_trust::VerificationID> superscedes,
        Strategy alloc) const noexcept -> base::web_of_trust::Verification = 0;
    // The same, signed by verifier itself.
    [[nodiscard]] virtual auto Verification(
        const identity::Nym& verifier,
        const lumvex::PasswordPrompt& reason,
        const base::web_of_trust::ClaimID& claim,
        base::web_of_trust::verification::Type value,
        base::web_of_trust::Time start,
        base::web_of_trust::Time end,
        std::span<const base::web_of_trust::VerificationID> superscedes,
        Strategy alloc) const noexcept -> base::web_of_trust::Verification = 0;
    // A stored item of the wallet's nym of verifier, checked.
    [[nodiscard]] virtual auto Verification(
        const base::identifier::Nym& verifier,
        const protobuf::VerificationItem& item,
        Strategy alloc) const noexcept -> base::web_of_trust::Verification = 0;
    // A verification record, checked; its verifier must be in the wallet.
    [[nodiscard]] virtual auto Verification(
        const protobuf::Verification& record,
        Strategy alloc) const noexcept -> base::web_of_trust::Verification = 0;
    // The serialized record, as the record's form; bytes that are no record
    // give the blank verification.
    [[nodiscard]] virtual auto Verification(ReadView bytes, Strategy alloc)
        const noexcept -> base::web_of_trust::Verification = 0;
    [[nodiscard]] auto Session() noexcept -> Factory& final { return *this; }
    [[nodiscard]] virtual auto SessionPublic() noexcept
        -> api::session::Factory& = 0;

    ~Factory() override = default;
};
}  // namespace lumvex::api::session::internal
