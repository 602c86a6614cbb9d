#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "lumvex/api/session/Factory.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"

namespace lumvex::api::internal
{
class Session;
}  // namespace lumvex::api::internal

namespace lumvex::api::session::crypto::internal
{
class Asymmetric;
}  // namespace lumvex::api::session::crypto::internal

namespace lumvex::api::session
{
// A session's object factory. It answers every operation of the context's
// factory by forwarding it unchanged, so that a holder of the session needs
// one factory. Stateless after construction: every operation is const and
// safe from any thread.
class FactoryPrivate : virtual public internal::Factory
{
public:
    [[nodiscard]] auto AccountID(const IdentifierRecord& in, Alloc alloc)
        const noexcept -> base::identifier::Account final;
    [[nodiscard]] auto AccountID(
        base::web_of_trust::claim::Type chain,
        const lumvex::crypto::hd::Path& path,
        Alloc alloc) const noexcept -> base::identifier::Account final;
    [[nodiscard]] auto AccountIDConvertSafe(
        const base::Identifier& in,
        Alloc alloc) const noexcept -> base::identifier::Account final;
    [[nodiscard]] auto AccountIDFromBase58(std::string_view text, Alloc alloc)
        const noexcept -> base::identifier::Account final;
    [[nodiscard]] auto AccountIDFromHash(
        ReadView hash,
        Subtype subtype,
        Alloc alloc) const noexcept -> base::identifier::Account final;
    [[nodiscard]] auto AccountIDFromHash(
        ReadView hash,
        Subtype subtype,
        Algorithm algorithm,
        Alloc alloc) const noexcept -> base::identifier::Account final;
    [[nodiscard]] auto AccountIDFromPreimage(
        ReadView preimage,
        Subtype subtype,
        Alloc alloc) const noexcept -> base::identifier::Account final;
    [[nodiscard]] auto AccountIDFromPreimage(
        ReadView preimage,
        Subtype subtype,
        Algorithm algorithm,
        Alloc alloc) const noexcept -> base::identifier::Account final;
    [[nodiscard]] auto AccountIDFromProtobuf(ReadView bytes, Alloc alloc)
        const noexcept -> base::identifier::Account final;
    [[nodiscard]] auto AccountIDFromRandom(Subtype subtype, Alloc alloc)
        const noexcept -> base::identifier::Account final;
    [[nodiscard]] auto AccountIDFromRandom(
        Subtype subtype,
        Algorithm algorithm,
        Alloc alloc) const noexcept -> base::identifier::Account final;
    [[nodiscard]] auto AccountIDFromZMQ(ReadView bytes, Alloc alloc)
        const noexcept -> base::identifier::Account final;
    [[nodiscard]] auto AccountIDFromZMQ(const Frame& frame, Alloc alloc)
        const noexcept -> base::identifier::Account final;
    [[nodiscard]] auto Amount(const Frame& frame) const noexcept
        -> base::Amount final;
    [[nodiscard]] auto AmountFromSerialized(
        std::string_view text) const noexcept -> base::Amount final;
    [[nodiscard]] auto BlockchainAddress(
        ReadView serialized,
        util::alloc::Strategy alloc) const noexcept
        -> lumvex::network::blockchain::Address final;
    [[nodiscard]] auto Armored() const -> util::Pimpl<lumvex::Armored> final;
    [[nodiscard]] auto Armored(ReadView bytes, std::string_view header) const
        -> util::Pimpl<lvx::String> final;
    [[nodiscard]] auto Armored(std::string_view text) const
        -> util::Pimpl<lumvex::Armored> final;
    [[nodiscard]] auto Armored(const Record& record) const
        -> util::Pimpl<lumvex::Armored> final;
    [[nodiscard]] auto Armored(const Record& record, std::string_view header)
        const -> util::Pimpl<lvx::String> final;
    [[nodiscard]] auto Armored(const base::Data& input) const
        -> util::Pimpl<lumvex::Armored> final;
    [[nodiscard]] auto Armored(const lvx::String& text) const
        -> util::Pimpl<lumvex::Armored> final;
    [[nodiscard]] auto Armored(const lumvex::crypto::Envelope& envelope) const
        -> util::Pimpl<lumvex::Armored> final;
    [[nodiscard]] auto Claim(ReadView bytes, util::alloc::Strategy alloc)
        const noexcept -> base::web_of_trust::Claim final;
    [[nodiscard]] auto Claim(
        const base::web_of_trust::Claimant& claimant,
        base::web_of_trust::claim::SectionType section,
        const protobuf::ContactItem& item,
        util::alloc::Strategy alloc) const noexcept
        -> base::web_of_trust::Claim final;
    [[nodiscard]] auto Claim(
        const base::web_of_trust::Claimant& claimant,
        base::web_of_trust::claim::SectionType section,
        base::web_of_trust::claim::Type type,
        std::string_view value,
        std::string_view subtype,
        std::span<const base::web_of_trust::claim::Attribute> attributes,
        base::web_of_trust::Time start,
        base::web_of_trust::Time stop,
        base::web_of_trust::VersionNumber version,
        util::alloc::Strategy alloc) const noexcept
        -> base::web_of_trust::Claim final;
    [[nodiscard]] auto Claim(
        const identity::Nym& nym,
        base::web_of_trust::claim::SectionType section,
        base::web_of_trust::claim::Type type,
        std::string_view value,
        std::string_view subtype,
        std::span<const base::web_of_trust::claim::Attribute> attributes,
        base::web_of_trust::Time start,
        base::web_of_trust::Time stop,
        base::web_of_trust::VersionNumber version,
        util::alloc::Strategy alloc) const noexcept
        -> base::web_of_trust::Claim final;
    [[nodiscard]] auto Claim(
        const protobuf::Claim& record,
        util::alloc::Strategy alloc) const noexcept
        -> base::web_of_trust::Claim final;
    [[nodiscard]] auto Data() const -> base::ByteArray final;
    [[nodiscard]] auto Data(const std::vector<std::byte>& bytes) const
        -> base::ByteArray final;
    [[nodiscard]] auto Data(const std::vector<unsigned char>& bytes) const
        -> base::ByteArray final;
    [[nodiscard]] auto Data(const Record& record, Alloc alloc) const
        -> base::ByteArray final;
    [[nodiscard]] auto Data(const lumvex::Armored& armored) const
        -> base::ByteArray final;
    [[nodiscard]] auto Data(const Frame& frame) const -> base::ByteArray final;
    [[nodiscard]] auto Data(std::uint32_t value) const -> base::ByteArray final;
    [[nodiscard]] auto Data(std::uint8_t value) const -> base::ByteArray final;
    [[nodiscard]] auto DataFromBytes(ReadView bytes) const
        -> base::ByteArray final;
    [[nodiscard]] auto DataFromHex(std::string_view text) const
        -> base::ByteArray final;
    [[nodiscard]] auto Identifier(const IdentifierRecord& in, Alloc alloc)
        const noexcept -> base::Identifier final;
    [[nodiscard]] auto IdentifierFromBase58(std::string_view text, Alloc alloc)
        const noexcept -> base::Identifier final;
    [[nodiscard]] auto IdentifierFromHash(ReadView hash, Alloc alloc)
        const noexcept -> base::Identifier final;
    [[nodiscard]] auto IdentifierFromHash(
        ReadView hash,
        Algorithm algorithm,
        Alloc alloc) const noexcept -> base::Identifier final;
    [[nodiscard]] auto IdentifierFromPreimage(const Record& record, Alloc alloc)
        const noexcept -> base::Identifier final;
    [[nodiscard]] auto IdentifierFromPreimage(
        const Record& record,
        Algorithm algorithm,
        Alloc alloc) const noexcept -> base::Identifier final;
    [[nodiscard]] auto IdentifierFromPreimage(ReadView preimage, Alloc alloc)
        const noexcept -> base::Identifier final;
    [[nodiscard]] auto IdentifierFromPreimage(
        ReadView preimage,
        Algorithm algorithm,
        Alloc alloc) const noexcept -> base::Identifier final;
    [[nodiscard]] auto IdentifierFromProtobuf(ReadView bytes, Alloc alloc)
        const noexcept -> base::Identifier final;
    [[nodiscard]] auto IdentifierFromRandom(Alloc alloc) const noexcept
        -> base::Identifier final;
    [[nodiscard]] auto IdentifierFromRandom(Algorithm algorithm, Alloc alloc)
        const noexcept -> base::Identifier final;
    [[nodiscard]] auto IdentifierFromZMQ(const Frame& frame, Alloc alloc)
        const noexcept -> base::Identifier final;
    [[nodiscard]] auto IdentifierFromZMQ(ReadView bytes, Alloc alloc)
        const noexcept -> base::Identifier final;
    [[nodiscard]] auto NotaryID(const IdentifierRecord& in, Alloc alloc)
        const noexcept -> base::identifier::Notary final;
    [[nodiscard]] auto NotaryIDConvertSafe(
        const base::Identifier& in,
        Alloc alloc) const noexcept -> base::identifier::Notary final;
    [[nodiscard]] auto NotaryIDFromBase58(std::string_view text, Alloc alloc)
        const noexcept -> base::identifier::Notary final;
    [[nodiscard]] auto NotaryIDFromHash(ReadView hash, Alloc alloc)
        const noexcept -> base::identifier::Notary final;
    [[nodiscard]] auto NotaryIDFromHash(
        ReadView hash,
        Algorithm algorithm,
        Alloc alloc) const noexcept -> base::identifier::Notary final;
    [[nodiscard]] auto NotaryIDFromPreimage(const Record& record, Alloc alloc)
        const noexcept -> base::identifier::Notary final;
    [[nodiscard]] auto NotaryIDFromPreimage(
        const Record& record,
        Algorithm algorithm,
        Alloc alloc) const noexcept -> base::identifier::Notary final;
    [[nodiscard]] auto NotaryIDFromPreimage(ReadView preimage, Alloc alloc)
        const noexcept -> base::identifier::Notary final;
    [[nodiscard]] auto NotaryIDFromPreimage(
        ReadView preimage,
        Algorithm algorithm,
        Alloc alloc) const noexcept -> base::identifier::Notary final;
    [[nodiscard]] auto NotaryIDFromProtobuf(ReadView bytes, Alloc alloc)
        const noexcept -> base::identifier::Notary final;
    [[nodiscard]] auto NotaryIDFromRandom(Alloc alloc) const noexcept
        -> base::identifier::Notary final;
    [[nodiscard]] auto NotaryIDFromRandom(Algorithm algorithm, Alloc alloc)
        const noexcept -> base::identifier::Notary final;
    [[nodiscard]] auto NymID(const IdentifierRecord& in, Alloc alloc)
        const noexcept -> base::identifier::Nym final;
    [[nodiscard]] auto NymIDConvertSafe(const base::Identifier& in, Alloc alloc)
        const noexcept -> base::identifier::Nym final;
    [[nodiscard]] auto NymIDFromBase58(std::string_view text, Alloc alloc)
        const noexcept -> base::identifier::Nym final;
    [[nodiscard]] auto NymIDFromHash(ReadView hash, Alloc alloc) const noexcept
        -> base::identifier::Nym final;
    [[nodiscard]] auto NymIDFromHash(
        ReadView hash,
        Algorithm algorithm,
        Alloc alloc) const noexcept -> base::identifier::Nym final;
    [[nodiscard]] auto NymIDFromPreimage(ReadView preimage, Alloc alloc)
        const noexcept -> base::identifier::Nym final;
    [[nodiscard]] auto NymIDFromPreimage(
        ReadView preimage,
        Algorithm algorithm,
        Alloc alloc) const noexcept -> base::identifier::Nym final;
    [[nodiscard]] auto NymIDFromProtobuf(ReadView bytes, Alloc alloc)
        const noexcept -> base::identifier::Nym final;
    [[nodiscard]] auto NymIDFromRandom(Alloc alloc) const noexcept
        -> base::identifier::Nym final;
    [[nodiscard]] auto NymIDFromRandom(Algorithm algorithm, Alloc alloc)
        const noexcept -> base::identifier::Nym final;
    [[nodiscard]] auto NymIDFromZMQ(ReadView bytes, Alloc alloc) const noexcept
        -> base::identifier::Nym final;
    [[nodiscard]] auto NymIDFromZMQ(const Frame& frame, Alloc alloc)
        const noexcept -> base::identifier::Nym final;
    [[nodiscard]] auto PaymentCodeID(const IdentifierRecord& in, Alloc alloc)
        const noexcept -> base::identifier::PaymentCode final;
    [[nodiscard]] auto PaymentCodeIDConvertSafe(
        const base::Identifier& in,
        Alloc alloc) const noexcept -> base::identifier::PaymentCode final;
    [[nodiscard]] auto PaymentCodeIDFromBase58(
        std::string_view text,
        Alloc alloc) const noexcept -> base::identifier::PaymentCode final;
    [[nodiscard]] auto PaymentCodeIDFromHash(ReadView hash, Alloc alloc)
        const noexcept -> base::identifier::PaymentCode final;
    [[nodiscard]] auto PaymentCodeIDFromProtobuf(ReadView bytes, Alloc alloc)
        const noexcept -> base::identifier::PaymentCode final;
    [[nodiscard]] auto PaymentCodeIDFromRandom(Alloc alloc) const noexcept
        -> base::identifier::PaymentCode final;
    [[nodiscard]] auto PaymentCodeIDFromRandom(Algorithm algorithm, Alloc alloc)
        const noexcept -> base::identifier::PaymentCode final;
    [[nodiscard]] auto PaymentCodeIDFromZMQ(ReadView bytes, Alloc alloc)
        const noexcept -> base::identifier::PaymentCode final;
    [[nodiscard]] auto PaymentCodeIDFromZMQ(const Frame& frame, Alloc alloc)
        const noexcept -> base::identifier::PaymentCode final;
    [[nodiscard]] auto Secret(std::size_t size) const noexcept(false)
        -> base::Secret final;
    [[nodiscard]] auto SecretFromBytes(ReadView bytes) const noexcept(false)
        -> base::Secret final;
    [[nodiscard]] auto SecretFromText(std::string_view text) const
        noexcept(false) -> base::Secret final;
    [[nodiscard]] auto SeedID(const IdentifierRecord& in, Alloc alloc)
        const noexcept -> base::identifier::HDSeed final;
    [[nodiscard]] auto SeedIDFromBase58(std::string_view text, Alloc alloc)
        const noexcept -> base::identifier::HDSeed final;
    [[nodiscard]] auto SeedIDFromHash(ReadView hash, Alloc alloc) const noexcept
        -> base::identifier::HDSeed final;
    [[nodiscard]] auto SeedIDFromHash(
        ReadView hash,
        Algorithm algorithm,
        Alloc alloc) const noexcept -> base::identifier::HDSeed final;
    [[nodiscard]] auto SeedIDFromPreimage(ReadView preimage, Alloc alloc)
        const noexcept -> base::identifier::HDSeed final;
    [[nodiscard]] auto SeedIDFromPreimage(
        ReadView preimage,
        Algorithm algorithm,
        Alloc alloc) const noexcept -> base::identifier::HDSeed final;
    [[nodiscard]] auto SeedIDFromProtobuf(ReadView bytes, Alloc alloc)
        const noexcept -> base::identifier::HDSeed final;
    [[nodiscard]] auto SeedIDFromRandom(Alloc alloc) const noexcept
        -> base::identifier::HDSeed final;
    [[nodiscard]] auto SeedIDFromRandom(Algorithm algorithm, Alloc alloc)
        const noexcept -> base::identifier::HDSeed final;
    [[nodiscard]] auto UnitID(const IdentifierRecord& in, Alloc alloc)
        const noexcept -> base::identifier::UnitDefinition final;
    [[nodiscard]] auto UnitIDConvertSafe(
        const base::Identifier& in,
        Alloc alloc) const noexcept -> base::identifier::UnitDefinition final;
    [[nodiscard]] auto UnitIDFromBase58(std::string_view text, Alloc alloc)
        const noexcept -> base::identifier::UnitDefinition final;
    [[nodiscard]] auto UnitIDFromHash(ReadView hash, Alloc alloc) const noexcept
        -> base::identifier::UnitDefinition final;
    [[nodiscard]] auto UnitIDFromHash(
        ReadView hash,
        Algorithm algorithm,
        Alloc alloc) const noexcept -> base::identifier::UnitDefinition final;
    [[nodiscard]] auto UnitIDFromPreimage(const Record& record, Alloc alloc)
        const noexcept -> base::identifier::UnitDefinition final;
    [[nodiscard]] auto UnitIDFromPreimage(
        const Record& record,
        Algorithm algorithm,
        Alloc alloc) const noexcept -> base::identifier::UnitDefinition final;
    [[nodiscard]] auto UnitIDFromPreimage(ReadView preimage, Alloc alloc)
        const noexcept -> base::identifier::UnitDefinition final;
    [[nodiscard]] auto UnitIDFromPreimage(
        ReadView preimage,
        Algorithm algorithm,
        Alloc alloc) const noexcept -> base::identifier::UnitDefinition final;
    [[nodiscard]] auto UnitIDFromProtobuf(ReadView bytes, Alloc alloc)
        const noexcept -> base::identifier::UnitDefinition final;
    [[nodiscard]] auto UnitIDFromRandom(Alloc alloc) const noexcept
        -> base::identifier::UnitDefinition final;
    [[nodiscard]] auto UnitIDFromRandom(Algorithm algorithm, Alloc alloc)
        const noexcept -> base::identifier::UnitDefinition final;
    [[nodiscard]] auto PasswordPrompt(const lumvex::PasswordPrompt& rhs) const
        noexcept(false) -> lumvex::PasswordPrompt final;
    [[nodiscard]] auto PasswordPrompt(std::string_view text) const
        noexcept(false) -> lumvex::PasswordPrompt final;
    [[nodiscard]] auto Self() const noexcept -> const api::Factory& final
    {
        return self_;
    }
    [[nodiscard]] auto SessionPublic() const noexcept
        -> const api::session::Factory& final
    {
        return self_;
    }
    [[nodiscard]] auto Symmetric() const noexcept
        -> const api::session::crypto::Symmetric& final
    {
        return symmetric_;
    }
    [[nodiscard]] auto SymmetricKey(
        const Engine& engine,
        const lumvex::PasswordPrompt& reason,
        Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key final;
    [[nodiscard]] auto SymmetricKey(
        const Engine& engine,
        const base::Secret& raw,
        const lumvex::PasswordPrompt& reason,
        Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key final;
    [[nodiscard]] auto SymmetricKey(
        const Engine& engine,
        const base::Secret& seed,
        ReadView salt,
        std::uint64_t operations,
        std::uint64_t difficulty,
        std::uint64_t parallel,
        std::size_t size,
        SymmetricAlgorithm mode,
        SymmetricSource source,
        Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key final;
    [[nodiscard]] auto SymmetricKey(
        const Engine& engine,
        const base::Secret& seed,
        std::uint64_t operations,
        std::uint64_t difficulty,
        std::size_t size,
        SymmetricSource source,
        Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key final;
    [[nodiscard]] auto SymmetricKey(
        const Engine& engine,
        SymmetricAlgorithm mode,
        const lumvex::PasswordPrompt& reason,
        Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key final;
    [[nodiscard]] auto SymmetricKey(
        const Engine& engine,
        const lumvex::protobuf::SymmetricKey& serialized,
        Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key final;
    [[nodiscard]] auto Asymmetric() const noexcept
        -> const api::session::crypto::Asymmetric& final;
    [[nodiscard]] auto AsymmetricKey(
        VersionNumber version,
        KeyRole role,
        KeySubtype subtype,
        const lumvex::crypto::Parameters& parameters,
        const lumvex::PasswordPrompt& reason) const noexcept(false)
        -> lumvex::crypto::asymmetric::Key final;
    [[nodiscard]] auto AsymmetricKey(
        VersionNumber version,
        KeyRole role,
        KeyAlgorithm algorithm,
        KeySubtype subtype,
        const base::Secret& privateKey,
        const base::Secret& secret2,
        const base::Secret& secret3,
        const base::Secret& secret4,
        const lumvex::PasswordPrompt& reason,
        Strategy& alloc) const noexcept
        -> lumvex::crypto::asymmetric::Key final;
    [[nodiscard]] auto AsymmetricKey(const protobuf::AsymmetricKey& record)
        const noexcept -> lumvex::crypto::asymmetric::Key final;
    using internal::Factory::AsymmetricPubkey;
    [[nodiscard]] auto AsymmetricPubkey(
        VersionNumber version,
        KeyRole role,
        KeyAlgorithm algorithm,
        ReadView publicKey,
        const lumvex::PasswordPrompt& reason,
        Strategy& alloc) const noexcept
        -> lumvex::crypto::asymmetric::Key final;
    [[nodiscard]] auto BitcoinBlock(
        const lumvex::blockchain::block::Header& previous,
        const lumvex::blockchain::Transaction& generation,
        std::uint32_t nBits,
        std::span<const lumvex::blockchain::Transaction> transactions,
        std::int32_t version,
        const std::function<bool()>& abort,
        Alloc alloc) const noexcept -> lumvex::blockchain::Block final;
    [[nodiscard]] auto BitcoinScriptNullData(
        lumvex::blockchain::Type chain,
        std::span<const std::string_view> data,
        Alloc alloc) const noexcept
        -> internal::BlockchainObjects::Script final;
    [[nodiscard]] auto BitcoinScriptP2MS(
        lumvex::blockchain::Type chain,
        std::uint8_t M,
        std::uint8_t N,
        std::span<const internal::BlockchainObjects::ECKey* const> keys,
        Alloc alloc) const noexcept
        -> internal::BlockchainObjects::Script final;
    [[nodiscard]] auto BitcoinScriptP2PK(
        lumvex::blockchain::Type chain,
        const internal::BlockchainObjects::ECKey& key,
        Alloc alloc) const noexcept
        -> internal::BlockchainObjects::Script final;
    [[nodiscard]] auto BitcoinScriptP2PKH(
        lumvex::blockchain::Type chain,
        const internal::BlockchainObjects::ECKey& key,
        Alloc alloc) const noexcept
        -> internal::BlockchainObjects::Script final;
    [[nodiscard]] auto BitcoinScriptP2SH(
        lumvex::blockchain::Type chain,
        const internal::BlockchainObjects::Script& script,
        Alloc alloc) const noexcept
        -> internal::BlockchainObjects::Script final;
    [[nodiscard]] auto BitcoinScriptP2WPKH(
        lumvex::blockchain::Type chain,
        const internal::BlockchainObjects::ECKey& key,
        Alloc alloc) const noexcept
        -> internal::BlockchainObjects::Script final;
    [[nodiscard]] auto BitcoinScriptP2WSH(
        lumvex::blockchain::Type chain,
        const internal::BlockchainObjects::Script& script,
        Alloc alloc) const noexcept
        -> internal::BlockchainObjects::Script final;
    [[nodiscard]] auto BlockHeader(
        const protobuf::BlockchainBlockHeader& record,
        Alloc alloc) const noexcept -> lumvex::blockchain::block::Header final;
    [[nodiscard]] auto BlockHeaderForUnitTests(
        const lumvex::blockchain::merkle::Hash& merkle,
        const lumvex::blockchain::block::Hash& parent,
        lumvex::blockchain::block::Height height,
        Alloc alloc) const noexcept -> lumvex::blockchain::block::Header final;
    [[nodiscard]] auto BlockHeaderFromNative(
        lumvex::blockchain::Type chain,
        ReadView bytes,
        Alloc alloc) const noexcept -> lumvex::blockchain::block::Header final;
    [[nodiscard]] auto BlockHeaderFromProtobuf(ReadView bytes, Alloc alloc)
        const noexcept -> lumvex::blockchain::block::Header final;
    [[nodiscard]] auto BlockchainBlock(
        lumvex::blockchain::Type chain,
        ReadView bytes,
        Alloc alloc) const noexcept -> lumvex::blockchain::Block final;
    [[nodiscard]] auto BlockchainSyncMessage(
        const lumvex::network::zeromq::Message& message) const noexcept
        -> std::unique_ptr<lumvex::network::lvdht::Base> final;
    [[nodiscard]] auto BlockchainTransaction(
        lumvex::blockchain::Type chain,
        ReadView bytes,
        bool isGeneration,
        lumvex::blockchain::Time time,
        Alloc alloc) const noexcept -> lumvex::blockchain::Transaction final;
    [[nodiscard]] auto BlockchainTransaction(
        lumvex::blockchain::Type chain,
        lumvex::blockchain::block::Height height,
        std::span<const internal::BlockchainObjects::GenerationOutput> outputs,
        std::string_view text,
        std::int32_t version,
        Alloc alloc) const noexcept -> lumvex::blockchain::Transaction final;
    [[nodiscard]] auto BlockchainTransaction(
        const protobuf::BlockchainTransaction& record,
        Alloc alloc) const noexcept -> lumvex::blockchain::Transaction final;
    [[nodiscard]] auto Envelope() const noexcept(false)
        -> std::unique_ptr<lumvex::crypto::Envelope> final;
    [[nodiscard]] auto Envelope(const lumvex::Armored& armored) const
        noexcept(false) -> std::unique_ptr<lumvex::crypto::Envelope> final;
    [[nodiscard]] auto Envelope(ReadView bytes) const noexcept(false)
        -> std::unique_ptr<lumvex::crypto::Envelope> final;
    [[nodiscard]] auto Envelope(const protobuf::Envelope& record) const
        noexcept(false) -> std::unique_ptr<lumvex::crypto::Envelope> final;
    [[nodiscard]] auto Keypair(
        const protobuf::AsymmetricKey& publicKey,
        const protobuf::AsymmetricKey& privateKey,
        Strategy& alloc) const noexcept
        -> lumvex::crypto::asymmetric::Keypair final;
    [[nodiscard]] auto Keypair(
        const protobuf::AsymmetricKey& publicKey,
        Strategy& alloc) const noexcept
        -> lumvex::crypto::asymmetric::Keypair final;
    [[nodiscard]] auto NymIDFromPaymentCode(
        std::string_view text) const noexcept -> base::identifier::Nym final;
    [[nodiscard]] auto PaymentCode(
        const lumvex::crypto::hd::Seed& seed,
        lumvex::crypto::hd::Index index,
        blockchain::Type chain,
        base::PaymentCode::VersionNumber version,
        bool bitmessage,
        std::uint8_t bitmessageVersion,
        std::uint8_t bitmessageStream,
        const lumvex::PasswordPrompt& reason,
        Strategy& alloc) const noexcept -> base::PaymentCode final;
    [[nodiscard]] auto PaymentCode(
        const protobuf::PaymentCode& record,
        const lumvex::crypto::hd::Seed& seed,
        const lumvex::crypto::hd::Path& path,
        const lumvex::PasswordPrompt& reason,
        Strategy& alloc) const noexcept(false) -> base::PaymentCode final;
    [[nodiscard]] auto PaymentCode(
        const protobuf::PaymentCode& record,
        Strategy& alloc) const noexcept -> base::PaymentCode final;
    [[nodiscard]] auto PaymentCodeFromBase58(
        std::string_view text,
        Strategy& alloc) const noexcept -> base::PaymentCode final;
    [[nodiscard]] auto PaymentCodeFromProtobuf(ReadView bytes, Strategy& alloc)
        const noexcept -> base::PaymentCode final;
    [[nodiscard]] auto Verification(
        const base::identifier::Nym& verifier,
        const lumvex::PasswordPrompt& reason,
        const base::web_of_trust::ClaimID& claim,
        base::web_of_trust::verification::Type value,
        base::web_of_trust::Time start,
        base::web_of_trust::Time end,
        std::span<const base::web_of_trust::VerificationID> superscedes,
        Strategy alloc) const noexcept
        -> base::web_of_trust::Verification final;
    [[nodiscard]] auto Verification(
        const identity::Nym& verifier,
        const lumvex::PasswordPrompt& reason,
        const base::web_of_trust::ClaimID& claim,
        base::web_of_trust::verification::Type value,
        base::web_of_trust::Time start,
        base::web_of_trust::Time end,
        std::span<const base::web_of_trust::VerificationID> superscedes,
        Strategy alloc) const noexcept
        -> base::web_of_trust::Verification final;
    [[nodiscard]] auto Verification(
        const base::identifier::Nym& verifier,
        const protobuf::VerificationItem& item,
        Strategy alloc) const noexcept
        -> base::web_of_trust::Verification final;
    [[nodiscard]] auto Verification(
        const protobuf::Verification& record,
        Strategy alloc) const noexcept
        -> base::web_of_trust::Verification final;
    [[nodiscard]] auto Verification(ReadView bytes, Strategy alloc)
        const noexcept -> base::web_of_trust::Verification final;
    [[nodiscard]] auto Self() noexcept -> api::Factory& final { return self_; }
    [[nodiscard]] auto SessionPublic() noexcept -> api::session::Factory& final
    {
        return self_;
    }

    // Both must outlive the factory. Ends the process when the symmetric-key
    // service cannot be made. Makes its own asymmetric-key service when one
    // is installed (crypto/Services.hpp).
    FactoryPrivate(
        const api::internal::Session& session,
        const api::internal::Factory& parent) noexcept;
    FactoryPrivate(const FactoryPrivate&) = delete;
    FactoryPrivate(FactoryPrivate&&) = delete;
    auto operator=(const FactoryPrivate&) -> FactoryPrivate& = delete;
    auto operator=(FactoryPrivate&&) -> FactoryPrivate& = delete;

    ~FactoryPrivate() override;

private:
    const api::internal::Session& session_;
    const api::internal::Factory& parent_;
    // Null when no asymmetric-key service is installed; Asymmetric() then
    // answers with the session crypto's.
    std::unique_ptr<api::session::crypto::internal::Asymmetric> asymmetric_p_;
    std::unique_ptr<api::session::crypto::Symmetric> symmetric_p_;
    api::session::crypto::Symmetric& symmetric_;
    api::session::Factory self_;
};
}  // namespace lumvex::api::session

namespace lumvex::factory
{
// A session's factory over the context's factory (parent); both arguments
// must outlive it. Null after an error line when it cannot be built.
auto SessionFactoryAPI(
    const api::internal::Session& session,
    const api::internal::Factory& parent) noexcept
    -> std::unique_ptr<api::session::internal::Factory>;
}  // namespace lumvex::factory
