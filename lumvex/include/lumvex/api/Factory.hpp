#pragma once

// The library context's object factory: builds the value objects that the
// rest of the library hands around. One exists per context; sessions offer
// the same builders by forwarding to it. The identifier builders never throw
// and are told in the internal interface (Factory.internal.hpp), which also
// has the forms not offered here.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "lumvex/base/Amount.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/web_of_trust/Claim.hpp"
#include "lumvex/base/web_of_trust/claim/Types.hpp"
// Not used here: many sources still reach the record declarations through
// this header only.
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex
{
class Armored;
}  // namespace lumvex

namespace lumvex::base
{
class Secret;
}  // namespace lumvex::base

namespace lumvex::api::internal
{
class Factory;
}  // namespace lumvex::api::internal

namespace lumvex::identity
{
class Nym;
}  // namespace lumvex::identity

namespace lumvex::network::blockchain
{
class Address;
}  // namespace lumvex::network::blockchain

namespace lumvex::network::zeromq
{
class Frame;
}  // namespace lumvex::network::zeromq

namespace lumvex::rpc::message
{
class Push;
class Response;
}  // namespace lumvex::rpc::message

namespace lumvex::api
{
class Factory
{
public:
    using Alloc = util::alloc::Default;
    using Algorithm = base::identifier::Algorithm;
    using Subtype = base::identifier::AccountSubtype;
    using Frame = lumvex::network::zeromq::Frame;

    [[nodiscard]] auto AccountIDFromBase58(
        std::string_view text,
        Alloc alloc = {}) const noexcept -> base::identifier::Account;
    [[nodiscard]] auto AccountIDFromHash(
        ReadView hash,
        Subtype subtype,
        Alloc alloc = {}) const noexcept -> base::identifier::Account;
    [[nodiscard]] auto AccountIDFromHash(
        ReadView hash,
        Subtype subtype,
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept -> base::identifier::Account;
    [[nodiscard]] auto AccountIDFromPreimage(
        ReadView preimage,
        Subtype subtype,
        Alloc alloc = {}) const noexcept -> base::identifier::Account;
    [[nodiscard]] auto AccountIDFromPreimage(
        ReadView preimage,
        Subtype subtype,
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept -> base::identifier::Account;
    [[nodiscard]] auto AccountIDFromProtobuf(ReadView bytes, Alloc alloc = {})
        const noexcept -> base::identifier::Account;
    [[nodiscard]] auto AccountIDFromRandom(Subtype subtype, Alloc alloc = {})
        const noexcept -> base::identifier::Account;
    [[nodiscard]] auto AccountIDFromRandom(
        Subtype subtype,
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept -> base::identifier::Account;
    [[nodiscard]] auto AccountIDFromZMQ(ReadView bytes, Alloc alloc = {})
        const noexcept -> base::identifier::Account;
    [[nodiscard]] auto AccountIDFromZMQ(const Frame& frame, Alloc alloc = {})
        const noexcept -> base::identifier::Account;
    // The amount in a frame from a peer: its bytes are the serialised text
    // in decimal digits. Anything else gives zero and an error line.
    [[nodiscard]] auto Amount(const Frame& frame) const noexcept
        -> base::Amount;
    // A peer address from the serialised bytes of a BlockchainPeerAddress
    // record, on the strategy's result allocator; bytes that do not make an
    // address give the blank address and an error line.
    [[nodiscard]] auto BlockchainAddress(
        ReadView serialized,
        util::alloc::Strategy alloc = {}) const noexcept
        -> lumvex::network::blockchain::Address;
    // The amount in stored serialised text; text that does not parse gives
    // zero and an error line.
    [[nodiscard]] auto AmountFromSerialized(
        std::string_view text) const noexcept -> base::Amount;
    // Claims on the strategy's result allocator; a failure is logged and
    // gives a blank claim. From the serialised bytes of a Claim record:
    [[nodiscard]] auto Claim(ReadView bytes, util::alloc::Strategy alloc = {})
        const noexcept -> base::web_of_trust::Claim;
    // From its parts; the id is the hash of the content.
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
        util::alloc::Strategy alloc = {}) const noexcept
        -> base::web_of_trust::Claim;
    // From its parts, the nym's id as the claimant.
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
        util::alloc::Strategy alloc = {}) const noexcept
        -> base::web_of_trust::Claim;
    [[nodiscard]] auto IdentifierFromBase58(
        std::string_view text,
        Alloc alloc = {}) const noexcept -> base::Identifier;
    [[nodiscard]] auto IdentifierFromHash(ReadView hash, Alloc alloc = {})
        const noexcept -> base::Identifier;
    [[nodiscard]] auto IdentifierFromHash(
        ReadView hash,
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept -> base::Identifier;
    [[nodiscard]] auto IdentifierFromPreimage(
        ReadView preimage,
        Alloc alloc = {}) const noexcept -> base::Identifier;
    [[nodiscard]] auto IdentifierFromPreimage(
        ReadView preimage,
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept -> base::Identifier;
    [[nodiscard]] auto IdentifierFromProtobuf(ReadView bytes, Alloc alloc = {})
        const noexcept -> base::Identifier;
    [[nodiscard]] auto IdentifierFromRandom(Alloc alloc = {}) const noexcept
        -> base::Identifier;
    [[nodiscard]] auto IdentifierFromRandom(
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept -> base::Identifier;
    [[nodiscard]] auto IdentifierFromZMQ(const Frame& frame, Alloc alloc = {})
        const noexcept -> base::Identifier;
    [[nodiscard]] auto NotaryIDFromBase58(
        std::string_view text,
        Alloc alloc = {}) const noexcept -> base::identifier::Notary;
    [[nodiscard]] auto NotaryIDFromHash(ReadView hash, Alloc alloc = {})
        const noexcept -> base::identifier::Notary;
    [[nodiscard]] auto NotaryIDFromHash(
        ReadView hash,
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept -> base::identifier::Notary;
    [[nodiscard]] auto NotaryIDFromPreimage(ReadView preimage, Alloc alloc = {})
        const noexcept -> base::identifier::Notary;
    [[nodiscard]] auto NotaryIDFromPreimage(
        ReadView preimage,
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept -> base::identifier::Notary;
    [[nodiscard]] auto NotaryIDFromProtobuf(ReadView bytes, Alloc alloc = {})
        const noexcept -> base::identifier::Notary;
    [[nodiscard]] auto NotaryIDFromRandom(Alloc alloc = {}) const noexcept
        -> base::identifier::Notary;
    [[nodiscard]] auto NotaryIDFromRandom(Algorithm algorithm, Alloc alloc = {})
        const noexcept -> base::identifier::Notary;
    [[nodiscard]] auto NymIDFromBase58(std::string_view text, Alloc alloc = {})
        const noexcept -> base::identifier::Nym;
    [[nodiscard]] auto NymIDFromHash(ReadView hash, Alloc alloc = {})
        const noexcept -> base::identifier::Nym;
    [[nodiscard]] auto NymIDFromHash(
        ReadView hash,
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept -> base::identifier::Nym;
    [[nodiscard]] auto NymIDFromPreimage(ReadView preimage, Alloc alloc = {})
        const noexcept -> base::identifier::Nym;
    [[nodiscard]] auto NymIDFromPreimage(
        ReadView preimage,
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept -> base::identifier::Nym;
    [[nodiscard]] auto NymIDFromProtobuf(ReadView bytes, Alloc alloc = {})
        const noexcept -> base::identifier::Nym;
    [[nodiscard]] auto NymIDFromRandom(Alloc alloc = {}) const noexcept
        -> base::identifier::Nym;
    [[nodiscard]] auto NymIDFromRandom(Algorithm algorithm, Alloc alloc = {})
        const noexcept -> base::identifier::Nym;
    [[nodiscard]] auto NymIDFromZMQ(ReadView bytes, Alloc alloc = {})
        const noexcept -> base::identifier::Nym;
    [[nodiscard]] auto NymIDFromZMQ(const Frame& frame, Alloc alloc = {})
        const noexcept -> base::identifier::Nym;
    [[nodiscard]] auto PaymentCodeIDFromBase58(
        std::string_view text,
        Alloc alloc = {}) const noexcept -> base::identifier::PaymentCode;
    [[nodiscard]] auto PaymentCodeIDFromProtobuf(
        ReadView bytes,
        Alloc alloc = {}) const noexcept -> base::identifier::PaymentCode;
    [[nodiscard]] auto PaymentCodeIDFromZMQ(
        const Frame& frame,
        Alloc alloc = {}) const noexcept -> base::identifier::PaymentCode;
    [[nodiscard]] auto SeedIDFromBase58(std::string_view text, Alloc alloc = {})
        const noexcept -> base::identifier::HDSeed;
    [[nodiscard]] auto SeedIDFromHash(ReadView hash, Alloc alloc = {})
        const noexcept -> base::identifier::HDSeed;
    [[nodiscard]] auto SeedIDFromHash(
        ReadView hash,
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept -> base::identifier::HDSeed;
    [[nodiscard]] auto SeedIDFromPreimage(ReadView preimage, Alloc alloc = {})
        const noexcept -> base::identifier::HDSeed;
    [[nodiscard]] auto SeedIDFromPreimage(
        ReadView preimage,
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept -> base::identifier::HDSeed;
    [[nodiscard]] auto SeedIDFromProtobuf(ReadView bytes, Alloc alloc = {})
        const noexcept -> base::identifier::HDSeed;
    [[nodiscard]] auto SeedIDFromRandom(Alloc alloc = {}) const noexcept
        -> base::identifier::HDSeed;
    [[nodiscard]] auto SeedIDFromRandom(Algorithm algorithm, Alloc alloc = {})
        const noexcept -> base::identifier::HDSeed;
    [[nodiscard]] auto UnitIDFromBase58(std::string_view text, Alloc alloc = {})
        const noexcept -> base::identifier::UnitDefinition;
    [[nodiscard]] auto UnitIDFromHash(ReadView hash, Alloc alloc = {})
        const noexcept -> base::identifier::UnitDefinition;
    [[nodiscard]] auto UnitIDFromHash(
        ReadView hash,
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept -> base::identifier::UnitDefinition;
    [[nodiscard]] auto UnitIDFromPreimage(ReadView preimage, Alloc alloc = {})
        const noexcept -> base::identifier::UnitDefinition;
    [[nodiscard]] auto UnitIDFromPreimage(
        ReadView preimage,
        Algorithm algorithm,
        Alloc alloc = {}) const noexcept -> base::identifier::UnitDefinition;
    [[nodiscard]] auto UnitIDFromProtobuf(ReadView bytes, Alloc alloc = {})
        const noexcept -> base::identifier::UnitDefinition;
    [[nodiscard]] auto UnitIDFromRandom(Alloc alloc = {}) const noexcept
        -> base::identifier::UnitDefinition;
    [[nodiscard]] auto UnitIDFromRandom(Algorithm algorithm, Alloc alloc = {})
        const noexcept -> base::identifier::UnitDefinition;
    // An empty byte string.
    [[nodiscard]] auto Data() const -> base::ByteArray;
    [[nodiscard]] auto Data(const std::vector<std::byte>& bytes) const
        -> base::ByteArray;
    [[nodiscard]] auto Data(const std::vector<unsigned char>& bytes) const
        -> base::ByteArray;
    // The bytes the armored text decodes to; empty when it holds none.
    [[nodiscard]] auto Data(const lumvex::Armored& armored) const
        -> base::ByteArray;
    [[nodiscard]] auto Data(const Frame& frame) const -> base::ByteArray;
    // Four bytes, most significant first.
    [[nodiscard]] auto Data(std::uint32_t value) const -> base::ByteArray;
    [[nodiscard]] auto Data(std::uint8_t value) const -> base::ByteArray;
    [[nodiscard]] auto DataFromBytes(ReadView bytes) const -> base::ByteArray;
    // The bytes of hexadecimal text; text that is not hex is logged and
    // gives no bytes.
    [[nodiscard]] auto DataFromHex(std::string_view text) const
        -> base::ByteArray;
    // A secret of size bytes in secure memory (empty for 0).
    [[nodiscard]] auto Secret(std::size_t size) const noexcept(false)
        -> base::Secret;
    // A secret in secure memory holding a copy of bytes.
    [[nodiscard]] auto SecretFromBytes(ReadView bytes) const noexcept(false)
        -> base::Secret;
    // A text-mode secret in secure memory holding a copy of text.
    [[nodiscard]] auto SecretFromText(std::string_view text) const
        noexcept(false) -> base::Secret;

    // A push or a response read from received bytes on alloc.result; bytes
    // that cannot be read give a blank and an error line, never an
    // exception.
    [[nodiscard]] static auto RPCPush(
        ReadView bytes,
        util::alloc::Strategy& alloc) noexcept -> rpc::message::Push;
    [[nodiscard]] static auto RPCResponse(
        ReadView bytes,
        util::alloc::Strategy& alloc) noexcept -> rpc::message::Response;

    [[nodiscard]] auto Internal() const noexcept -> const internal::Factory&;
    [[nodiscard]] auto Internal() noexcept -> internal::Factory&;

    // Takes imp; a null imp ends the process. The handle destroys the
    // implementation it still points to when it goes.
    explicit Factory(internal::Factory* imp) noexcept;
    Factory() = delete;
    Factory(const Factory&) = delete;
    Factory(Factory&&) = delete;
    auto operator=(const Factory&) -> Factory& = delete;
    auto operator=(Factory&&) -> Factory& = delete;

    virtual ~Factory();

private:
    friend internal::Factory;

    internal::Factory* imp_;
};
}  // namespace lumvex::api
