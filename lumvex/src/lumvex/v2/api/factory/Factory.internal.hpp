#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "lumvex/base/Amount.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/base/web_of_trust/Claim.hpp"
#include "lumvex/base/web_of_trust/claim/Types.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Pimpl.hpp"

namespace lumvex
{
class Armored;
class Writer;
}  // namespace lumvex

namespace lumvex::api
{
class Crypto;
class Factory;
}  // namespace lumvex::api

namespace lumvex::crypto
{
class Envelope;
}  // namespace lumvex::crypto

namespace lumvex::crypto::hd
{
class Path;
}  // namespace lumvex::crypto::hd

namespace lumvex::identity
{
class Nym;
}  // namespace lumvex::identity

namespace lumvex::api::session
{
class Factory;
}  // namespace lumvex::api::session

namespace lumvex::api::session::internal
{
class Factory;
}  // namespace lumvex::api::session::internal

namespace lumvex::lvx
{
class String;
}  // namespace lumvex::lvx

namespace lumvex::network::blockchain
{
class Address;
}  // namespace lumvex::network::blockchain

namespace lumvex::network::zeromq
{
class Frame;
}  // namespace lumvex::network::zeromq

namespace lumvex::api::internal
{
// What the context's factory and the session factories implement. Every
// builder is const and leaves the factory unchanged. The identifier builders
// never throw: a failure is logged (text forms at trace level, the others at
// error level, conversions not at all) and gives the invalid identifier,
// except the hash forms, which give an identifier without hash. The text
// forms ("lv" and Base58Check) take only the text an identifier writes:
// characters outside the Base58 alphabet, algorithm, type or subtype numbers
// the enumerations do not know, an account subtype of 0 and bytes after the
// fields are refused. alloc is the allocator of the result.
class Factory
{
public:
    using Alloc = util::alloc::Default;
    using Algorithm = base::identifier::Algorithm;
    using Subtype = base::identifier::AccountSubtype;
    using Record = google::protobuf::MessageLite;
    using IdentifierRecord = lumvex::protobuf::Identifier;
    using Frame = lumvex::network::zeromq::Frame;

    // Leaves the handle without an implementation, destroying nothing: an
    // implementation that owns its own handle calls it before it goes.
    static auto Detach(api::Factory& self) noexcept -> void;

    [[nodiscard]] virtual auto AccountID(
        const IdentifierRecord& in,
        Alloc alloc = {}) const noexcept -> base::identifier::Account = 0;
    // The id of the subaccount at path on the chain of a claim type: the
    // path's account-id bytes followed by the claim type as 4 little-endian
    // bytes, subtype blockchain_subaccount. The null account id when the
    // path cannot be written.
    [[nodiscard]] virtual auto AccountID(
        base::web_of_trust::claim::Type chain,
        const lumvex::crypto::hd::Path& path,
        Alloc alloc = {}) const noexcept -> base::identifier::Account = 0;
    [[nodiscard]] virtual auto AccountIDConvertSafe(
        const base::Identifier& in,
        Alloc alloc = {}) const noexcept -> base::identifier::Account = 0;
    [[nodiscard]] virtual auto AccountIDFromBase58(
        std::string_view text,
        Alloc alloc = {}) const noexcept -> base::identifier::Account = 0;
    [[nodiscard]] virtual auto AccountIDFromHash(
        ReadView hash,
        Subtype subtype,
        Alloc alloc = {}) const noexcept -> base::identifier::Account = 0;
    [[nodiscard]] virtual auto AccountIDFromHash(
        ReadView hash,
        Subtype subtype,
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept -> base::identifier::Account = 0;
    [[nodiscard]] virtual auto AccountIDFromPreimage(
        ReadView preimage,
        Subtype subtype,
        Alloc alloc = {}) const noexcept -> base::identifier::Account = 0;
    [[nodiscard]] virtual auto AccountIDFromPreimage(
        ReadView preimage,
        Subtype subtype,
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept -> base::identifier::Account = 0;
    [[nodiscard]] virtual auto AccountIDFromProtobuf(
        ReadView bytes,
        Alloc alloc = {}) const noexcept -> base::identifier::Account = 0;
    [[nodiscard]] virtual auto AccountIDFromRandom(
        Subtype subtype,
        Alloc alloc = {}) const noexcept -> base::identifier::Account = 0;
    [[nodiscard]] virtual auto AccountIDFromRandom(
        Subtype subtype,
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept -> base::identifier::Account = 0;
    [[nodiscard]] virtual auto AccountIDFromZMQ(
        ReadView bytes,
        Alloc alloc = {}) const noexcept -> base::identifier::Account = 0;
    [[nodiscard]] virtual auto AccountIDFromZMQ(
        const Frame& frame,
        Alloc alloc = {}) const noexcept -> base::identifier::Account = 0;
    // The amount in a frame from a peer: its bytes are the serialised text
    // in decimal digits. Anything else gives zero and an error line.
    [[nodiscard]] virtual auto Amount(const Frame& frame) const noexcept
        -> base::Amount = 0;
    // The amount in stored serialised text (decimal, or octal and hex as
    // stored data may hold them). Text that does not parse gives zero and an
    // error line.
    [[nodiscard]] virtual auto AmountFromSerialized(
        std::string_view text) const noexcept -> base::Amount = 0;
    // A peer address from the serialised bytes of a BlockchainPeerAddress
    // record (api/factory/BlockchainAddress.hpp); the blank address, after
    // an error line, for bytes that do not make one.
    [[nodiscard]] virtual auto BlockchainAddress(
        ReadView serialized,
        util::alloc::Strategy alloc) const noexcept
        -> lumvex::network::blockchain::Address = 0;
    // An empty armored-text object.
    [[nodiscard]] virtual auto Armored() const
        -> util::Pimpl<lumvex::Armored> = 0;
    // The armored text, framed with header, of the Base64 text of bytes.
    [[nodiscard]] virtual auto Armored(ReadView bytes, std::string_view header)
        const -> util::Pimpl<lvx::String> = 0;
    // An armored-text object whose body is the Base64 text of text's bytes.
    [[nodiscard]] virtual auto Armored(std::string_view text) const
        -> util::Pimpl<lumvex::Armored> = 0;
    // An armored-text object whose body is the Base64 text of the record's
    // serialisation (empty when the record does not serialise).
    [[nodiscard]] virtual auto Armored(const Record& record) const
        -> util::Pimpl<lumvex::Armored> = 0;
    // The armored text, framed with header, of the record's serialisation.
    [[nodiscard]] virtual auto Armored(
        const Record& record,
        std::string_view header) const -> util::Pimpl<lvx::String> = 0;
    // An armored-text object whose body is the Base64 text of input.
    [[nodiscard]] virtual auto Armored(const base::Data& input) const
        -> util::Pimpl<lumvex::Armored> = 0;
    // An armored-text object whose body is the Base64 text of text's bytes.
    [[nodiscard]] virtual auto Armored(const lvx::String& text) const
        -> util::Pimpl<lumvex::Armored> = 0;
    // An armored-text object whose body is the Base64 text of the
    // envelope's record (empty when the envelope does not serialise).
    [[nodiscard]] virtual auto Armored(const lumvex::crypto::Envelope& envelope)
        const -> util::Pimpl<lumvex::Armored> = 0;
    // Claims (base/web_of_trust/Claim.hpp) on the strategy's result
    // allocator; a failure is logged and gives a blank claim. From the
    // serialised bytes of a Claim record:
    [[nodiscard]] virtual auto Claim(
        ReadView bytes,
        util::alloc::Strategy alloc) const noexcept
        -> base::web_of_trust::Claim = 0;
    // From one ContactItem of a section; the item's id is not read.
    [[nodiscard]] virtual auto Claim(
        const base::web_of_trust::Claimant& claimant,
        base::web_of_trust::claim::SectionType section,
        const protobuf::ContactItem& item,
        util::alloc::Strategy alloc) const noexcept
        -> base::web_of_trust::Claim = 0;
    // From its parts.
    [[nodiscard]] virtual auto Claim(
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
        -> base::web_of_trust::Claim = 0;
    // From its parts, the nym's id as the claimant.
    [[nodiscard]] virtual auto Claim(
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
        -> base::web_of_trust::Claim = 0;
    // From a Claim record; the id is computed over the record as received.
    [[nodiscard]] virtual auto Claim(
        const protobuf::Claim& record,
        util::alloc::Strategy alloc) const noexcept
        -> base::web_of_trust::Claim = 0;
    [[nodiscard]] virtual auto Data() const -> base::ByteArray = 0;
    [[nodiscard]] virtual auto Data(const std::vector<std::byte>& bytes) const
        -> base::ByteArray = 0;
    [[nodiscard]] virtual auto Data(
        const std::vector<unsigned char>& bytes) const -> base::ByteArray = 0;
    // The record's serialisation (empty when it does not serialise).
    [[nodiscard]] virtual auto Data(const Record& record, Alloc alloc) const
        -> base::ByteArray = 0;
    // The bytes the armored text decodes to; empty when it holds none.
    [[nodiscard]] virtual auto Data(const lumvex::Armored& armored) const
        -> base::ByteArray = 0;
    [[nodiscard]] virtual auto Data(const Frame& frame) const
        -> base::ByteArray = 0;
    // Four bytes, most significant first.
    [[nodiscard]] virtual auto Data(std::uint32_t value) const
        -> base::ByteArray = 0;
    [[nodiscard]] virtual auto Data(std::uint8_t value) const
        -> base::ByteArray = 0;
    [[nodiscard]] virtual auto DataFromBytes(ReadView bytes) const
        -> base::ByteArray = 0;
    // The bytes of hexadecimal text (an optional "0x" prefix, an even number
    // of hex digits); anything else is logged and gives no bytes.
    [[nodiscard]] virtual auto DataFromHex(std::string_view text) const
        -> base::ByteArray = 0;
    [[nodiscard]] virtual auto Identifier(
        const IdentifierRecord& in,
        Alloc alloc = {}) const noexcept -> base::Identifier = 0;
    [[nodiscard]] virtual auto IdentifierFromBase58(
        std::string_view text,
        Alloc alloc = {}) const noexcept -> base::Identifier = 0;
    [[nodiscard]] virtual auto IdentifierFromHash(
        ReadView hash,
        Alloc alloc = {}) const noexcept -> base::Identifier = 0;
    [[nodiscard]] virtual auto IdentifierFromHash(
        ReadView hash,
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept -> base::Identifier = 0;
    [[nodiscard]] virtual auto IdentifierFromPreimage(
        const Record& record,
        Alloc alloc = {}) const noexcept -> base::Identifier = 0;
    [[nodiscard]] virtual auto IdentifierFromPreimage(
        const Record& record,
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept -> base::Identifier = 0;
    [[nodiscard]] virtual auto IdentifierFromPreimage(
        ReadView preimage,
        Alloc alloc = {}) const noexcept -> base::Identifier = 0;
    [[nodiscard]] virtual auto IdentifierFromPreimage(
        ReadView preimage,
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept -> base::Identifier = 0;
    [[nodiscard]] virtual auto IdentifierFromProtobuf(
        ReadView bytes,
        Alloc alloc = {}) const noexcept -> base::Identifier = 0;
    [[nodiscard]] virtual auto IdentifierFromRandom(
        Alloc alloc = {}) const noexcept -> base::Identifier = 0;
    [[nodiscard]] virtual auto IdentifierFromRandom(
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept -> base::Identifier = 0;
    [[nodiscard]] virtual auto IdentifierFromZMQ(
        const Frame& frame,
        Alloc alloc = {}) const noexcept -> base::Identifier = 0;
    [[nodiscard]] virtual auto IdentifierFromZMQ(
        ReadView bytes,
        Alloc alloc = {}) const noexcept -> base::Identifier = 0;
    [[nodiscard]] virtual auto NotaryID(
        const IdentifierRecord& in,
        Alloc alloc = {}) const noexcept -> base::identifier::Notary = 0;
    [[nodiscard]] virtual auto NotaryIDConvertSafe(
        const base::Identifier& in,
        Alloc alloc = {}) const noexcept -> base::identifier::Notary = 0;
    [[nodiscard]] virtual auto NotaryIDFromBase58(
        std::string_view text,
        Alloc alloc = {}) const noexcept -> base::identifier::Notary = 0;
    [[nodiscard]] virtual auto NotaryIDFromHash(ReadView hash, Alloc alloc = {})
        const noexcept -> base::identifier::Notary = 0;
    [[nodiscard]] virtual auto NotaryIDFromHash(
        ReadView hash,
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept -> base::identifier::Notary = 0;
    [[nodiscard]] virtual auto NotaryIDFromPreimage(
        const Record& record,
        Alloc alloc = {}) const noexcept -> base::identifier::Notary = 0;
    [[nodiscard]] virtual auto NotaryIDFromPreimage(
        const Record& record,
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept -> base::identifier::Notary = 0;
    [[nodiscard]] virtual auto NotaryIDFromPreimage(
        ReadView preimage,
        Alloc alloc = {}) const noexcept -> base::identifier::Notary = 0;
    [[nodiscard]] virtual auto NotaryIDFromPreimage(
        ReadView preimage,
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept -> base::identifier::Notary = 0;
    [[nodiscard]] virtual auto NotaryIDFromProtobuf(
        ReadView bytes,
        Alloc alloc = {}) const noexcept -> base::identifier::Notary = 0;
    [[nodiscard]] virtual auto NotaryIDFromRandom(
        Alloc alloc = {}) const noexcept -> base::identifier::Notary = 0;
    [[nodiscard]] virtual auto NotaryIDFromRandom(
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept -> base::identifier::Notary = 0;
    [[nodiscard]] virtual auto NymID(
        const IdentifierRecord& in,
        Alloc alloc = {}) const noexcept -> base::identifier::Nym = 0;
    [[nodiscard]] virtual auto NymIDConvertSafe(
        const base::Identifier& in,
        Alloc alloc = {}) const noexcept -> base::identifier::Nym = 0;
    [[nodiscard]] virtual auto NymIDFromBase58(
        std::string_view text,
        Alloc alloc = {}) const noexcept -> base::identifier::Nym = 0;
    [[nodiscard]] virtual auto NymIDFromHash(ReadView hash, Alloc alloc = {})
        const noexcept -> base::identifier::Nym = 0;
    [[nodiscard]] virtual auto NymIDFromHash(
        ReadView hash,
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept -> base::identifier::Nym = 0;
    [[nodiscard]] virtual auto NymIDFromPreimage(
        ReadView preimage,
        Alloc alloc = {}) const noexcept -> base::identifier::Nym = 0;
    [[nodiscard]] virtual auto NymIDFromPreimage(
        ReadView preimage,
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept -> base::identifier::Nym = 0;
    [[nodiscard]] virtual auto NymIDFromProtobuf(
        ReadView bytes,
        Alloc alloc = {}) const noexcept -> base::identifier::Nym = 0;
    [[nodiscard]] virtual auto NymIDFromRandom(Alloc alloc = {}) const noexcept
        -> base::identifier::Nym = 0;
    [[nodiscard]] virtual auto NymIDFromRandom(
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept -> base::identifier::Nym = 0;
    [[nodiscard]] virtual auto NymIDFromZMQ(ReadView bytes, Alloc alloc = {})
        const noexcept -> base::identifier::Nym = 0;
    [[nodiscard]] virtual auto NymIDFromZMQ(
        const Frame& frame,
        Alloc alloc = {}) const noexcept -> base::identifier::Nym = 0;
    [[nodiscard]] virtual auto PaymentCodeID(
        const IdentifierRecord& in,
        Alloc alloc = {}) const noexcept -> base::identifier::PaymentCode = 0;
    [[nodiscard]] virtual auto PaymentCodeIDConvertSafe(
        const base::Identifier& in,
        Alloc alloc = {}) const noexcept -> base::identifier::PaymentCode = 0;
    [[nodiscard]] virtual auto PaymentCodeIDFromBase58(
        std::string_view text,
        Alloc alloc = {}) const noexcept -> base::identifier::PaymentCode = 0;
    // Algorithm obpp5: the hash is the payment code's own.
    [[nodiscard]] virtual auto PaymentCodeIDFromHash(
        ReadView hash,
        Alloc alloc = {}) const noexcept -> base::identifier::PaymentCode = 0;
    [[nodiscard]] virtual auto PaymentCodeIDFromProtobuf(
        ReadView bytes,
        Alloc alloc = {}) const noexcept -> base::identifier::PaymentCode = 0;
    [[nodiscard]] virtual auto PaymentCodeIDFromRandom(
        Alloc alloc = {}) const noexcept -> base::identifier::PaymentCode = 0;
    [[nodiscard]] virtual auto PaymentCodeIDFromRandom(
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept -> base::identifier::PaymentCode = 0;
    [[nodiscard]] virtual auto PaymentCodeIDFromZMQ(
        ReadView bytes,
        Alloc alloc = {}) const noexcept -> base::identifier::PaymentCode = 0;
    [[nodiscard]] virtual auto PaymentCodeIDFromZMQ(
        const Frame& frame,
        Alloc alloc = {}) const noexcept -> base::identifier::PaymentCode = 0;
    [[nodiscard]] virtual auto Secret(std::size_t size) const noexcept(false)
        -> base::Secret = 0;
    [[nodiscard]] virtual auto SecretFromBytes(ReadView bytes) const
        noexcept(false) -> base::Secret = 0;
    // A text-mode secret holding a copy of text.
    [[nodiscard]] virtual auto SecretFromText(std::string_view text) const
        noexcept(false) -> base::Secret = 0;
    [[nodiscard]] virtual auto SeedID(
        const IdentifierRecord& in,
        Alloc alloc = {}) const noexcept -> base::identifier::HDSeed = 0;
    [[nodiscard]] virtual auto SeedIDFromBase58(
        std::string_view text,
        Alloc alloc = {}) const noexcept -> base::identifier::HDSeed = 0;
    [[nodiscard]] virtual auto SeedIDFromHash(ReadView hash, Alloc alloc = {})
        const noexcept -> base::identifier::HDSeed = 0;
    [[nodiscard]] virtual auto SeedIDFromHash(
        ReadView hash,
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept -> base::identifier::HDSeed = 0;
    [[nodiscard]] virtual auto SeedIDFromPreimage(
        ReadView preimage,
        Alloc alloc = {}) const noexcept -> base::identifier::HDSeed = 0;
    [[nodiscard]] virtual auto SeedIDFromPreimage(
        ReadView preimage,
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept -> base::identifier::HDSeed = 0;
    [[nodiscard]] virtual auto SeedIDFromProtobuf(
        ReadView bytes,
        Alloc alloc = {}) const noexcept -> base::identifier::HDSeed = 0;
    [[nodiscard]] virtual auto SeedIDFromRandom(Alloc alloc = {}) const noexcept
        -> base::identifier::HDSeed = 0;
    [[nodiscard]] virtual auto SeedIDFromRandom(
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept -> base::identifier::HDSeed = 0;
    [[nodiscard]] virtual auto Self() const noexcept -> const api::Factory& = 0;
    // The session factory this is; the context's factory is none and ends
    // the process.
    [[nodiscard]] virtual auto Session() const noexcept
        -> const api::session::internal::Factory& = 0;
    [[nodiscard]] virtual auto UnitID(
        const IdentifierRecord& in,
        Alloc alloc = {}) const noexcept
        -> base::identifier::UnitDefinition = 0;
    [[nodiscard]] virtual auto UnitIDConvertSafe(
        const base::Identifier& in,
        Alloc alloc = {}) const noexcept
        -> base::identifier::UnitDefinition = 0;
    [[nodiscard]] virtual auto UnitIDFromBase58(
        std::string_view text,
        Alloc alloc = {}) const noexcept
        -> base::identifier::UnitDefinition = 0;
    [[nodiscard]] virtual auto UnitIDFromHash(ReadView hash, Alloc alloc = {})
        const noexcept -> base::identifier::UnitDefinition = 0;
    [[nodiscard]] virtual auto UnitIDFromHash(
        ReadView hash,
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept
        -> base::identifier::UnitDefinition = 0;
    [[nodiscard]] virtual auto UnitIDFromPreimage(
        const Record& record,
        Alloc alloc = {}) const noexcept
        -> base::identifier::UnitDefinition = 0;
    [[nodiscard]] virtual auto UnitIDFromPreimage(
        const Record& record,
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept
        -> base::identifier::UnitDefinition = 0;
    [[nodiscard]] virtual auto UnitIDFromPreimage(
        ReadView preimage,
        Alloc alloc = {}) const noexcept
        -> base::identifier::UnitDefinition = 0;
    [[nodiscard]] virtual auto UnitIDFromPreimage(
        ReadView preimage,
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept
        -> base::identifier::UnitDefinition = 0;
    [[nodiscard]] virtual auto UnitIDFromProtobuf(
        ReadView bytes,
        Alloc alloc = {}) const noexcept
        -> base::identifier::UnitDefinition = 0;
    [[nodiscard]] virtual auto UnitIDFromRandom(Alloc alloc = {}) const noexcept
        -> base::identifier::UnitDefinition = 0;
    [[nodiscard]] virtual auto UnitIDFromRandom(
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept
        -> base::identifier::UnitDefinition = 0;
    [[nodiscard]] virtual auto Self() noexcept -> api::Factory& = 0;
    [[nodiscard]] virtual auto Session() noexcept
        -> api::session::internal::Factory& = 0;

    Factory(const Factory&) = delete;
    Factory(Factory&&) = delete;
    auto operator=(const Factory&) -> Factory& = delete;
    auto operator=(Factory&&) -> Factory& = delete;

    virtual ~Factory() = default;

protected:
    Factory() = default;
};
}  // namespace lumvex::api::internal

namespace lumvex::factory
{
// The context's factory over its crypto service, which must outlive it.
auto FactoryAPI(const api::Crypto& crypto) noexcept
    -> std::shared_ptr<api::internal::Factory>;

// Writes the digest of input under type through the crypto service's hash
// front end into output. The front end lies above the factory's library, so
// it installs this when it is built (SetIdentifierDigest); until then the
// factory's preimage builders fail.
using IdentifierDigest = auto(*)(
                             const api::Crypto& crypto,
                             crypto::HashType type,
                             ReadView input,
                             Writer&& output) noexcept -> bool;

auto SetIdentifierDigest(IdentifierDigest function) noexcept -> void;
}  // namespace lumvex::factory
