#pragma once

#include <string_view>

#include "lumvex/api/Factory.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/base/IdentifierPrivate.hpp"

namespace lumvex::api
{
// The context's factory. Its only state is the crypto service and the handle
// that points back at it.
class FactoryPrivate final : public internal::Factory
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
    [[nodiscard]] auto Secret(std::size_t size) const noexcept(false)
        -> base::Secret final;
    [[nodiscard]] auto SecretFromBytes(ReadView bytes) const noexcept(false)
        -> base::Secret final;
    [[nodiscard]] auto SecretFromText(std::string_view text) const
        noexcept(false) -> base::Secret final;
    [[nodiscard]] auto Self() const noexcept -> const api::Factory& final
    {
        return self_;
    }
    [[nodiscard]] auto Session() const noexcept
        -> const api::session::internal::Factory& final;
    [[nodiscard]] auto Self() noexcept -> api::Factory& final { return self_; }
    [[nodiscard]] auto Session() noexcept
        -> api::session::internal::Factory& final;

    explicit FactoryPrivate(const api::Crypto& crypto) noexcept;
    FactoryPrivate(const FactoryPrivate&) = delete;
    FactoryPrivate(FactoryPrivate&&) = delete;
    auto operator=(const FactoryPrivate&) -> FactoryPrivate& = delete;
    auto operator=(FactoryPrivate&&) -> FactoryPrivate& = delete;

    ~FactoryPrivate() final;

private:
    using Type = base::identifier::Type;
    using Pointer = lumvex::factory::IdentifierPointer;

    const api::Crypto& crypto_;
    api::Factory self_;

    // The identifier builders of every kind; kind is the type of the kind's
    // identifiers (generic for base::Identifier). Each gives an identifier
    // allocated with alloc, never null.
    auto convert(const base::Identifier& in, Type kind, Alloc alloc) const
        noexcept(false) -> Pointer;
    auto from_base58(std::string_view text, Type kind, Alloc alloc) const
        noexcept(false) -> Pointer;
    auto from_hash(
        ReadView hash,
        Type kind,
        Algorithm algorithm,
        Subtype subtype,
        Alloc alloc) const noexcept(false) -> Pointer;
    auto from_preimage(
        ReadView preimage,
        Type kind,
        Algorithm algorithm,
        Subtype subtype,
        Alloc alloc) const noexcept(false) -> Pointer;
    auto from_preimage(
        const Record& record,
        Type kind,
        Algorithm algorithm,
        Alloc alloc) const noexcept(false) -> Pointer;
    auto from_random(
        Type kind,
        Algorithm algorithm,
        Subtype subtype,
        Alloc alloc) const noexcept(false) -> Pointer;
    auto from_record(const IdentifierRecord& in, Type kind, Alloc alloc) const
        noexcept(false) -> Pointer;
    auto from_serialized(ReadView bytes, Type kind, Alloc alloc) const
        noexcept(false) -> Pointer;
};
}  // namespace lumvex::api
