#include "lumvex/v2/api/session/FactoryPrivate.hpp"

#include <utility>

#include "core/armored/Armored.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/crypto/Asymmetric.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Envelope.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/asymmetric/Keypair.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/protobuf/Verification.pb.h"
#include "lumvex/protobuf/VerificationItem.pb.h"
#include "lumvex/network/blockchain/Address.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/KeyObjects.hpp"
#include "lumvex/v2/api/session/VerificationMakers.hpp"
#include "lumvex/v2/api/session/crypto/Asymmetric.internal.hpp"
#include "lumvex/v2/api/session/crypto/Services.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/api/session/crypto/SymmetricPrivate.hpp"
#include "lumvex/v2/base/web_of_trust/Verification.internal.hpp"
#include "crypto/symmetric/Factory.hpp"
#include "crypto/symmetric/KeyPrivate.hpp"
#include "lvx/common/String.internal.hpp"
#include "util/password/PasswordPromptPrivate.hpp"

namespace lumvex::api::session::internal
{
std::atomic<const KeyObjects*> key_objects_{nullptr};
std::atomic<const VerificationMakers*> verification_makers_{nullptr};

auto InstalledKeyObjects() noexcept -> const KeyObjects&
{
    const auto* out = key_objects_.load();

    if (nullptr == out) {
        util::LogAbort()(LVX_LOC)(
            "no maker of asymmetric keys, envelopes or payment codes is "
            "installed")
            .Abort();
    }

    return *out;
}

auto Factory::AsymmetricPubkey(
    KeyAlgorithm algorithm,
    ReadView publicKey,
    const lumvex::PasswordPrompt& reason,
    Strategy& alloc) const noexcept -> lumvex::crypto::asymmetric::Key
{
    return AsymmetricPubkey(
        InstalledKeyObjects().default_key_version_(), KeyRole::Sign, algorithm,
        publicKey, reason, alloc);
}

auto Factory::AsymmetricPubkey(
    VersionNumber,
    KeyRole,
    KeyAlgorithm,
    ReadView,
    const lumvex::PasswordPrompt&,
    Strategy& alloc) const noexcept -> lumvex::crypto::asymmetric::Key
{
    return InstalledKeyObjects().blank_key_(alloc);
}
}  // namespace lumvex::api::session::internal

namespace lumvex::api::session
{
namespace
{
auto make_asymmetric(const api::internal::Session& session) noexcept
    -> std::unique_ptr<api::session::crypto::internal::Asymmetric>
{
    if (nullptr == api::session::crypto::internal::service_makers_.load()) {
        return {};
    }

    return api::session::crypto::internal::MakeAsymmetric(session);
}

auto make_symmetric(const api::internal::Session& session) noexcept
    -> std::unique_ptr<api::session::crypto::Symmetric>
{
    auto out = lumvex::factory::Symmetric(session);

    if (!out) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }

    return out;
}

// An envelope maker always yields an object; a missing one is a fault of
// the program.
auto whole(std::unique_ptr<lumvex::crypto::Envelope> envelope) noexcept
    -> std::unique_ptr<lumvex::crypto::Envelope>
{
    if (!envelope) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }

    return envelope;
}

// The verification a maker builds, or the blank one when no maker is
// installed: without the nym library no verifier can be loaded.
template <typename Make>
auto make_verification(util::alloc::Strategy alloc, Make make) noexcept
    -> base::web_of_trust::Verification
{
    using Verification = base::web_of_trust::Verification;
    const auto* makers = internal::verification_makers_.load();

    try {
        if (nullptr == makers) {
            util::LogError()(LVX_LOC)("verifications are not available")
                .Flush();

            return Verification{
                base::web_of_trust::internal::Verification::Blank(alloc.result),
                alloc.result};
        }

        return Verification{make(*makers), alloc.result};
    } catch (...) {
        // Only an exhausted allocator throws here.
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }
}

auto wrap(lumvex::crypto::symmetric::KeyPrivate* imp) noexcept
    -> lumvex::crypto::symmetric::Key
{
    return lumvex::crypto::symmetric::Key{imp};
}
}  // namespace

FactoryPrivate::FactoryPrivate(
    const api::internal::Session& session,
    const api::internal::Factory& parent) noexcept
    : session_(session)
    , parent_(parent)
    , asymmetric_p_(make_asymmetric(session_))
    , symmetric_p_(make_symmetric(session_))
    , symmetric_(*symmetric_p_)
    , self_(this)
{
}

auto FactoryPrivate::AccountID(const IdentifierRecord& in, Alloc alloc)
    const noexcept -> base::identifier::Account
{
    return parent_.AccountID(in, alloc);
}

auto FactoryPrivate::AccountID(
    base::web_of_trust::claim::Type chain,
    const lumvex::crypto::hd::Path& path,
    Alloc alloc) const noexcept -> base::identifier::Account
{
    return parent_.AccountID(chain, path, alloc);
}

auto FactoryPrivate::AccountIDConvertSafe(
    const base::Identifier& in,
    Alloc alloc) const noexcept -> base::identifier::Account
{
    return parent_.AccountIDConvertSafe(in, alloc);
}

auto FactoryPrivate::AccountIDFromBase58(std::string_view text, Alloc alloc)
    const noexcept -> base::identifier::Account
{
    return parent_.AccountIDFromBase58(text, alloc);
}

auto FactoryPrivate::AccountIDFromHash(
    ReadView hash,
    Subtype subtype,
    Alloc alloc) const noexcept -> base::identifier::Account
{
    return parent_.AccountIDFromHash(hash, subtype, alloc);
}

auto FactoryPrivate::AccountIDFromHash(
    ReadView hash,
    Subtype subtype,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::identifier::Account
{
    return parent_.AccountIDFromHash(hash, subtype, algorithm, alloc);
}

auto FactoryPrivate::AccountIDFromPreimage(
    ReadView preimage,
    Subtype subtype,
    Alloc alloc) const noexcept -> base::identifier::Account
{
    return parent_.AccountIDFromPreimage(preimage, subtype, alloc);
}

auto FactoryPrivate::AccountIDFromPreimage(
    ReadView preimage,
    Subtype subtype,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::identifier::Account
{
    return parent_.AccountIDFromPreimage(preimage, subtype, algorithm, alloc);
}

auto FactoryPrivate::AccountIDFromProtobuf(ReadView bytes, Alloc alloc)
    const noexcept -> base::identifier::Account
{
    return parent_.AccountIDFromProtobuf(bytes, alloc);
}

auto FactoryPrivate::AccountIDFromRandom(Subtype subtype, Alloc alloc)
    const noexcept -> base::identifier::Account
{
    return parent_.AccountIDFromRandom(subtype, alloc);
}

auto FactoryPrivate::AccountIDFromRandom(
    Subtype subtype,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::identifier::Account
{
    return parent_.AccountIDFromRandom(subtype, algorithm, alloc);
}

auto FactoryPrivate::AccountIDFromZMQ(ReadView bytes, Alloc alloc)
    const noexcept -> base::identifier::Account
{
    return parent_.AccountIDFromZMQ(bytes, alloc);
}

auto FactoryPrivate::AccountIDFromZMQ(const Frame& frame, Alloc alloc)
    const noexcept -> base::identifier::Account
{
    return parent_.AccountIDFromZMQ(frame, alloc);
}

auto FactoryPrivate::Amount(const Frame& frame) const noexcept -> base::Amount
{
    return parent_.Amount(frame);
}

auto FactoryPrivate::AmountFromSerialized(std::string_view text) const noexcept
    -> base::Amount
{
    return parent_.AmountFromSerialized(text);
}

auto FactoryPrivate::BlockchainAddress(
    ReadView serialized,
    util::alloc::Strategy alloc) const noexcept
    -> lumvex::network::blockchain::Address
{
    return parent_.BlockchainAddress(serialized, alloc);
}

auto FactoryPrivate::Armored() const -> util::Pimpl<lumvex::Armored>
{
    return parent_.Armored();
}

auto FactoryPrivate::Armored(ReadView bytes, std::string_view header) const
    -> util::Pimpl<lvx::String>
{
    return parent_.Armored(bytes, header);
}

auto FactoryPrivate::Armored(std::string_view text) const
    -> util::Pimpl<lumvex::Armored>
{
    return parent_.Armored(text);
}

auto FactoryPrivate::Armored(const Record& record) const
    -> util::Pimpl<lumvex::Armored>
{
    return parent_.Armored(record);
}

auto FactoryPrivate::Armored(const Record& record, std::string_view header)
    const -> util::Pimpl<lvx::String>
{
    return parent_.Armored(record, header);
}

auto FactoryPrivate::Armored(const base::Data& input) const
    -> util::Pimpl<lumvex::Armored>
{
    return parent_.Armored(input);
}

auto FactoryPrivate::Armored(const lumvex::crypto::Envelope& envelope) const
    -> util::Pimpl<lumvex::Armored>
{
    return parent_.Armored(envelope);
}

auto FactoryPrivate::Armored(const lvx::String& text) const
    -> util::Pimpl<lumvex::Armored>
{
    return parent_.Armored(text);
}

auto FactoryPrivate::Data() const -> base::ByteArray
{
    return parent_.Data();
}

auto FactoryPrivate::Data(const std::vector<std::byte>& bytes) const
    -> base::ByteArray
{
    return parent_.Data(bytes);
}

auto FactoryPrivate::Data(const std::vector<unsigned char>& bytes) const
    -> base::ByteArray
{
    return parent_.Data(bytes);
}

auto FactoryPrivate::Data(const Record& record, Alloc alloc) const
    -> base::ByteArray
{
    return parent_.Data(record, alloc);
}

auto FactoryPrivate::Data(const lumvex::Armored& armored) const
    -> base::ByteArray
{
    return parent_.Data(armored);
}

auto FactoryPrivate::Data(const Frame& frame) const -> base::ByteArray
{
    return parent_.Data(frame);
}

auto FactoryPrivate::Data(std::uint32_t value) const -> base::ByteArray
{
    return parent_.Data(value);
}

auto FactoryPrivate::Data(std::uint8_t value) const -> base::ByteArray
{
    return parent_.Data(value);
}

auto FactoryPrivate::DataFromBytes(ReadView bytes) const -> base::ByteArray
{
    return parent_.DataFromBytes(bytes);
}

auto FactoryPrivate::Claim(ReadView bytes, util::alloc::Strategy alloc)
    const noexcept -> base::web_of_trust::Claim
{
    return parent_.Claim(bytes, alloc);
}

auto FactoryPrivate::Claim(
    const base::web_of_trust::Claimant& claimant,
    base::web_of_trust::claim::SectionType section,
    const protobuf::ContactItem& item,
    util::alloc::Strategy alloc) const noexcept -> base::web_of_trust::Claim
{
    return parent_.Claim(claimant, section, item, alloc);
}

auto FactoryPrivate::Claim(
    const base::web_of_trust::Claimant& claimant,
    base::web_of_trust::claim::SectionType section,
    base::web_of_trust::claim::Type type,
    std::string_view value,
    std::string_view subtype,
    std::span<const base::web_of_trust::claim::Attribute> attributes,
    base::web_of_trust::Time start,
    base::web_of_trust::Time stop,
    base::web_of_trust::VersionNumber version,
    util::alloc::Strategy alloc) const noexcept -> base::web_of_trust::Claim
{
    return parent_.Claim(
        claimant, section, type, value, subtype, attributes, start, stop,
        version, alloc);
}

auto FactoryPrivate::Claim(
    const identity::Nym& nym,
    base::web_of_trust::claim::SectionType section,
    base::web_of_trust::claim::Type type,
    std::string_view value,
    std::string_view subtype,
    std::span<const base::web_of_trust::claim::Attribute> attributes,
    base::web_of_trust::Time start,
    base::web_of_trust::Time stop,
    base::web_of_trust::VersionNumber version,
    util::alloc::Strategy alloc) const noexcept -> base::web_of_trust::Claim
{
    return parent_.Claim(
        nym, section, type, value, subtype, attributes, start, stop, version,
        alloc);
}

auto FactoryPrivate::Claim(
    const protobuf::Claim& record,
    util::alloc::Strategy alloc) const noexcept -> base::web_of_trust::Claim
{
    return parent_.Claim(record, alloc);
}

auto FactoryPrivate::DataFromHex(std::string_view text) const -> base::ByteArray
{
    return parent_.DataFromHex(text);
}

auto FactoryPrivate::Identifier(const IdentifierRecord& in, Alloc alloc)
    const noexcept -> base::Identifier
{
    return parent_.Identifier(in, alloc);
}

auto FactoryPrivate::IdentifierFromBase58(std::string_view text, Alloc alloc)
    const noexcept -> base::Identifier
{
    return parent_.IdentifierFromBase58(text, alloc);
}

auto FactoryPrivate::IdentifierFromHash(ReadView hash, Alloc alloc)
    const noexcept -> base::Identifier
{
    return parent_.IdentifierFromHash(hash, alloc);
}

auto FactoryPrivate::IdentifierFromHash(
    ReadView hash,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::Identifier
{
    return parent_.IdentifierFromHash(hash, algorithm, alloc);
}

auto FactoryPrivate::IdentifierFromPreimage(const Record& record, Alloc alloc)
    const noexcept -> base::Identifier
{
    return parent_.IdentifierFromPreimage(record, alloc);
}

auto FactoryPrivate::IdentifierFromPreimage(
    const Record& record,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::Identifier
{
    return parent_.IdentifierFromPreimage(record, algorithm, alloc);
}

auto FactoryPrivate::IdentifierFromPreimage(ReadView preimage, Alloc alloc)
    const noexcept -> base::Identifier
{
    return parent_.IdentifierFromPreimage(preimage, alloc);
}

auto FactoryPrivate::IdentifierFromPreimage(
    ReadView preimage,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::Identifier
{
    return parent_.IdentifierFromPreimage(preimage, algorithm, alloc);
}

auto FactoryPrivate::IdentifierFromProtobuf(ReadView bytes, Alloc alloc)
    const noexcept -> base::Identifier
{
    return parent_.IdentifierFromProtobuf(bytes, alloc);
}

auto FactoryPrivate::IdentifierFromRandom(Alloc alloc) const noexcept
    -> base::Identifier
{
    return parent_.IdentifierFromRandom(alloc);
}

auto FactoryPrivate::IdentifierFromRandom(Algorithm algorithm, Alloc alloc)
    const noexcept -> base::Identifier
{
    return parent_.IdentifierFromRandom(algorithm, alloc);
}

auto FactoryPrivate::IdentifierFromZMQ(const Frame& frame, Alloc alloc)
    const noexcept -> base::Identifier
{
    return parent_.IdentifierFromZMQ(frame, alloc);
}

auto FactoryPrivate::IdentifierFromZMQ(ReadView bytes, Alloc alloc)
    const noexcept -> base::Identifier
{
    return parent_.IdentifierFromZMQ(bytes, alloc);
}

auto FactoryPrivate::NotaryID(const IdentifierRecord& in, Alloc alloc)
    const noexcept -> base::identifier::Notary
{
    return parent_.NotaryID(in, alloc);
}

auto FactoryPrivate::NotaryIDConvertSafe(
    const base::Identifier& in,
    Alloc alloc) const noexcept -> base::identifier::Notary
{
    return parent_.NotaryIDConvertSafe(in, alloc);
}

auto FactoryPrivate::NotaryIDFromBase58(std::string_view text, Alloc alloc)
    const noexcept -> base::identifier::Notary
{
    return parent_.NotaryIDFromBase58(text, alloc);
}

auto FactoryPrivate::NotaryIDFromHash(ReadView hash, Alloc alloc) const noexcept
    -> base::identifier::Notary
{
    return parent_.NotaryIDFromHash(hash, alloc);
}

auto FactoryPrivate::NotaryIDFromHash(
    ReadView hash,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::identifier::Notary
{
    return parent_.NotaryIDFromHash(hash, algorithm, alloc);
}

auto FactoryPrivate::NotaryIDFromPreimage(const Record& record, Alloc alloc)
    const noexcept -> base::identifier::Notary
{
    return parent_.NotaryIDFromPreimage(record, alloc);
}

auto FactoryPrivate::NotaryIDFromPreimage(
    const Record& record,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::identifier::Notary
{
    return parent_.NotaryIDFromPreimage(record, algorithm, alloc);
}

auto FactoryPrivate::NotaryIDFromPreimage(ReadView preimage, Alloc alloc)
    const noexcept -> base::identifier::Notary
{
    return parent_.NotaryIDFromPreimage(preimage, alloc);
}

auto FactoryPrivate::NotaryIDFromPreimage(
    ReadView preimage,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::identifier::Notary
{
    return parent_.NotaryIDFromPreimage(preimage, algorithm, alloc);
}

auto FactoryPrivate::NotaryIDFromProtobuf(ReadView bytes, Alloc alloc)
    const noexcept -> base::identifier::Notary
{
    return parent_.NotaryIDFromProtobuf(bytes, alloc);
}

auto FactoryPrivate::NotaryIDFromRandom(Alloc alloc) const noexcept
    -> base::identifier::Notary
{
    return parent_.NotaryIDFromRandom(alloc);
}

auto FactoryPrivate::NotaryIDFromRandom(Algorithm algorithm, Alloc alloc)
    const noexcept -> base::identifier::Notary
{
    return parent_.NotaryIDFromRandom(algorithm, alloc);
}

auto FactoryPrivate::NymID(const IdentifierRecord& in, Alloc alloc)
    const noexcept -> base::identifier::Nym
{
    return parent_.NymID(in, alloc);
}

auto FactoryPrivate::NymIDConvertSafe(const base::Identifier& in, Alloc alloc)
    const noexcept -> base::identifier::Nym
{
    return parent_.NymIDConvertSafe(in, alloc);
}

auto FactoryPrivate::NymIDFromBase58(std::string_view text, Alloc alloc)
    const noexcept -> base::identifier::Nym
{
    return parent_.NymIDFromBase58(text, alloc);
}

auto FactoryPrivate::NymIDFromHash(ReadView hash, Alloc alloc) const noexcept
    -> base::identifier::Nym
{
    return parent_.NymIDFromHash(hash, alloc);
}

auto FactoryPrivate::NymIDFromHash(
    ReadView hash,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::identifier::Nym
{
    return parent_.NymIDFromHash(hash, algorithm, alloc);
}

auto FactoryPrivate::NymIDFromPreimage(ReadView preimage, Alloc alloc)
    const noexcept -> base::identifier::Nym
{
    return parent_.NymIDFromPreimage(preimage, alloc);
}

auto FactoryPrivate::NymIDFromPreimage(
    ReadView preimage,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::identifier::Nym
{
    return parent_.NymIDFromPreimage(preimage, algorithm, alloc);
}

auto FactoryPrivate::NymIDFromProtobuf(ReadView bytes, Alloc alloc)
    const noexcept -> base::identifier::Nym
{
    return parent_.NymIDFromProtobuf(bytes, alloc);
}

auto FactoryPrivate::NymIDFromRandom(Alloc alloc) const noexcept
    -> base::identifier::Nym
{
    return parent_.NymIDFromRandom(alloc);
}

auto FactoryPrivate::NymIDFromRandom(Algorithm algorithm, Alloc alloc)
    const noexcept -> base::identifier::Nym
{
    return parent_.NymIDFromRandom(algorithm, alloc);
}

auto FactoryPrivate::NymIDFromZMQ(ReadView bytes, Alloc alloc) const noexcept
    -> base::identifier::Nym
{
    return parent_.NymIDFromZMQ(bytes, alloc);
}

auto FactoryPrivate::NymIDFromZMQ(const Frame& frame, Alloc alloc)
    const noexcept -> base::identifier::Nym
{
    return parent_.NymIDFromZMQ(frame, alloc);
}

auto FactoryPrivate::PaymentCodeID(const IdentifierRecord& in, Alloc alloc)
    const noexcept -> base::identifier::PaymentCode
{
    return parent_.PaymentCodeID(in, alloc);
}

auto FactoryPrivate::PaymentCodeIDConvertSafe(
    const base::Identifier& in,
    Alloc alloc) const noexcept -> base::identifier::PaymentCode
{
    return parent_.PaymentCodeIDConvertSafe(in, alloc);
}

auto FactoryPrivate::PaymentCodeIDFromBase58(std::string_view text, Alloc alloc)
    const noexcept -> base::identifier::PaymentCode
{
    return parent_.PaymentCodeIDFromBase58(text, alloc);
}

auto FactoryPrivate::PaymentCodeIDFromHash(ReadView hash, Alloc alloc)
    const noexcept -> base::identifier::PaymentCode
{
    return parent_.PaymentCodeIDFromHash(hash, alloc);
}

auto FactoryPrivate::PaymentCodeIDFromProtobuf(ReadView bytes, Alloc alloc)
    const noexcept -> base::identifier::PaymentCode
{
    return parent_.PaymentCodeIDFromProtobuf(bytes, alloc);
}

auto FactoryPrivate::PaymentCodeIDFromRandom(Alloc alloc) const noexcept
    -> base::identifier::PaymentCode
{
    return parent_.PaymentCodeIDFromRandom(alloc);
}

auto FactoryPrivate::PaymentCodeIDFromRandom(Algorithm algorithm, Alloc alloc)
    const noexcept -> base::identifier::PaymentCode
{
    return parent_.PaymentCodeIDFromRandom(algorithm, alloc);
}

auto FactoryPrivate::PaymentCodeIDFromZMQ(ReadView bytes, Alloc alloc)
    const noexcept -> base::identifier::PaymentCode
{
    return parent_.PaymentCodeIDFromZMQ(bytes, alloc);
}

auto FactoryPrivate::PaymentCodeIDFromZMQ(const Frame& frame, Alloc alloc)
    const noexcept -> base::identifier::PaymentCode
{
    return parent_.PaymentCodeIDFromZMQ(frame, alloc);
}

auto FactoryPrivate::Secret(std::size_t size) const noexcept(false)
    -> base::Secret
{
    return parent_.Secret(size);
}

auto FactoryPrivate::SecretFromBytes(ReadView bytes) const noexcept(false)
    -> base::Secret
{
    return parent_.SecretFromBytes(bytes);
}

auto FactoryPrivate::SecretFromText(std::string_view text) const noexcept(false)
    -> base::Secret
{
    return parent_.SecretFromText(text);
}

auto FactoryPrivate::SeedID(const IdentifierRecord& in, Alloc alloc)
    const noexcept -> base::identifier::HDSeed
{
    return parent_.SeedID(in, alloc);
}

auto FactoryPrivate::SeedIDFromBase58(std::string_view text, Alloc alloc)
    const noexcept -> base::identifier::HDSeed
{
    return parent_.SeedIDFromBase58(text, alloc);
}

auto FactoryPrivate::SeedIDFromHash(ReadView hash, Alloc alloc) const noexcept
    -> base::identifier::HDSeed
{
    return parent_.SeedIDFromHash(hash, alloc);
}

auto FactoryPrivate::SeedIDFromHash(
    ReadView hash,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::identifier::HDSeed
{
    return parent_.SeedIDFromHash(hash, algorithm, alloc);
}

auto FactoryPrivate::SeedIDFromPreimage(ReadView preimage, Alloc alloc)
    const noexcept -> base::identifier::HDSeed
{
    return parent_.SeedIDFromPreimage(preimage, alloc);
}

auto FactoryPrivate::SeedIDFromPreimage(
    ReadView preimage,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::identifier::HDSeed
{
    return parent_.SeedIDFromPreimage(preimage, algorithm, alloc);
}

auto FactoryPrivate::SeedIDFromProtobuf(ReadView bytes, Alloc alloc)
    const noexcept -> base::identifier::HDSeed
{
    return parent_.SeedIDFromProtobuf(bytes, alloc);
}

auto FactoryPrivate::SeedIDFromRandom(Alloc alloc) const noexcept
    -> base::identifier::HDSeed
{
    return parent_.SeedIDFromRandom(alloc);
}

auto FactoryPrivate::SeedIDFromRandom(Algorithm algorithm, Alloc alloc)
    const noexcept -> base::identifier::HDSeed
{
    return parent_.SeedIDFromRandom(algorithm, alloc);
}

auto FactoryPrivate::UnitID(const IdentifierRecord& in, Alloc alloc)
    const noexcept -> base::identifier::UnitDefinition
{
    return parent_.UnitID(in, alloc);
}

auto FactoryPrivate::UnitIDConvertSafe(const base::Identifier& in, Alloc alloc)
    const noexcept -> base::identifier::UnitDefinition
{
    return parent_.UnitIDConvertSafe(in, alloc);
}

auto FactoryPrivate::UnitIDFromBase58(std::string_view text, Alloc alloc)
    const noexcept -> base::identifier::UnitDefinition
{
    return parent_.UnitIDFromBase58(text, alloc);
}

auto FactoryPrivate::UnitIDFromHash(ReadView hash, Alloc alloc) const noexcept
    -> base::identifier::UnitDefinition
{
    return parent_.UnitIDFromHash(hash, alloc);
}

auto FactoryPrivate::UnitIDFromHash(
    ReadView hash,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::identifier::UnitDefinition
{
    return parent_.UnitIDFromHash(hash, algorithm, alloc);
}

auto FactoryPrivate::UnitIDFromPreimage(const Record& record, Alloc alloc)
    const noexcept -> base::identifier::UnitDefinition
{
    return parent_.UnitIDFromPreimage(record, alloc);
}

auto FactoryPrivate::UnitIDFromPreimage(
    const Record& record,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::identifier::UnitDefinition
{
    return parent_.UnitIDFromPreimage(record, algorithm, alloc);
}

auto FactoryPrivate::UnitIDFromPreimage(ReadView preimage, Alloc alloc)
    const noexcept -> base::identifier::UnitDefinition
{
    return parent_.UnitIDFromPreimage(preimage, alloc);
}

auto FactoryPrivate::UnitIDFromPreimage(
    ReadView preimage,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::identifier::UnitDefinition
{
    return parent_.UnitIDFromPreimage(preimage, algorithm, alloc);
}

auto FactoryPrivate::UnitIDFromProtobuf(ReadView bytes, Alloc alloc)
    const noexcept -> base::identifier::UnitDefinition
{
    return parent_.UnitIDFromProtobuf(bytes, alloc);
}

auto FactoryPrivate::UnitIDFromRandom(Alloc alloc) const noexcept
    -> base::identifier::UnitDefinition
{
    return parent_.UnitIDFromRandom(alloc);
}

auto FactoryPrivate::UnitIDFromRandom(Algorithm algorithm, Alloc alloc)
    const noexcept -> base::identifier::UnitDefinition
{
    return parent_.UnitIDFromRandom(algorithm, alloc);
}
auto FactoryPrivate::PasswordPrompt(const lumvex::PasswordPrompt& rhs) const
    noexcept(false) -> lumvex::PasswordPrompt
{
    return PasswordPrompt(rhs.GetDisplayString());
}

auto FactoryPrivate::PasswordPrompt(std::string_view text) const noexcept(false)
    -> lumvex::PasswordPrompt
{
    const auto alloc = util::alloc::Default{util::alloc::System()};

    return lumvex::PasswordPrompt{util::pmr::construct<PasswordPromptPrivate>(
        alloc, session_.Self(), text, alloc)};
}

auto FactoryPrivate::SymmetricKey(
    const Engine& engine,
    const lumvex::PasswordPrompt& reason,
    Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key
{
    return SymmetricKey(
        engine, SymmetricAlgorithm::invalid_symmetric_algorithm, reason, alloc);
}

auto FactoryPrivate::SymmetricKey(
    const Engine& engine,
    const base::Secret& raw,
    const lumvex::PasswordPrompt& reason,
    Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key
{
    return wrap(lumvex::factory::SymmetricKey(
        session_.Self(), engine, raw, reason, alloc));
}

auto FactoryPrivate::SymmetricKey(
    const Engine& engine,
    const base::Secret& seed,
    ReadView salt,
    std::uint64_t operations,
    std::uint64_t difficulty,
    std::uint64_t parallel,
    std::size_t size,
    SymmetricAlgorithm mode,
    SymmetricSource source,
    Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key
{
    return wrap(lumvex::factory::SymmetricKey(
        session_.Self(), engine, seed, salt, operations, difficulty, parallel,
        size, mode, source, alloc));
}

auto FactoryPrivate::SymmetricKey(
    const Engine& engine,
    const base::Secret& seed,
    std::uint64_t operations,
    std::uint64_t difficulty,
    std::size_t size,
    SymmetricSource source,
    Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key
{
    return wrap(lumvex::factory::SymmetricKey(
        session_.Self(), engine, seed, operations, difficulty, size, source,
        alloc));
}

auto FactoryPrivate::SymmetricKey(
    const Engine& engine,
    SymmetricAlgorithm mode,
    const lumvex::PasswordPrompt& reason,
    Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key
{
    return wrap(lumvex::factory::SymmetricKey(
        session_.Self(), engine, mode, reason, alloc));
}

auto FactoryPrivate::SymmetricKey(
    const Engine& engine,
    const lumvex::protobuf::SymmetricKey& serialized,
    Alloc alloc) const noexcept -> lumvex::crypto::symmetric::Key
{
    return wrap(lumvex::factory::SymmetricKey(
        session_.Self(), engine, serialized, alloc));
}

auto FactoryPrivate::Asymmetric() const noexcept
    -> const api::session::crypto::Asymmetric&
{
    if (asymmetric_p_) { return *asymmetric_p_; }

    return session_.Crypto().Asymmetric();
}

auto FactoryPrivate::AsymmetricKey(
    VersionNumber version,
    KeyRole role,
    KeySubtype subtype,
    const lumvex::crypto::Parameters& parameters,
    const lumvex::PasswordPrompt& reason) const noexcept(false)
    -> lumvex::crypto::asymmetric::Key
{
    return internal::InstalledKeyObjects().key_from_parameters_(
        Asymmetric().Internal(), version, role, subtype, parameters, reason);
}

auto FactoryPrivate::AsymmetricKey(
    VersionNumber version,
    KeyRole role,
    KeyAlgorithm algorithm,
    KeySubtype subtype,
    const base::Secret& privateKey,
    const base::Secret& secret2,
    const base::Secret& secret3,
    const base::Secret& secret4,
    const lumvex::PasswordPrompt& reason,
    Strategy& alloc) const noexcept -> lumvex::crypto::asymmetric::Key
{
    return internal::InstalledKeyObjects().key_from_secrets_(
        session_.Self(), version, role, algorithm, subtype, privateKey, secret2,
        secret3, secret4, reason, alloc);
}

auto FactoryPrivate::AsymmetricKey(const protobuf::AsymmetricKey& record)
    const noexcept -> lumvex::crypto::asymmetric::Key
{
    return internal::InstalledKeyObjects().key_from_record_(
        Asymmetric().Internal(), record);
}

auto FactoryPrivate::AsymmetricPubkey(
    VersionNumber version,
    KeyRole role,
    KeyAlgorithm algorithm,
    ReadView publicKey,
    const lumvex::PasswordPrompt& reason,
    Strategy& alloc) const noexcept -> lumvex::crypto::asymmetric::Key
{
    return internal::InstalledKeyObjects().public_key_(
        session_.Self(), version, role, algorithm, publicKey, reason, alloc);
}

auto FactoryPrivate::Envelope() const noexcept(false)
    -> std::unique_ptr<lumvex::crypto::Envelope>
{
    return whole(internal::InstalledKeyObjects().envelope_(session_.Self()));
}

auto FactoryPrivate::Envelope(const lumvex::Armored& armored) const
    noexcept(false) -> std::unique_ptr<lumvex::crypto::Envelope>
{
    return whole(internal::InstalledKeyObjects().envelope_from_armored_(
        session_.Self(), armored));
}

auto FactoryPrivate::Envelope(ReadView bytes) const noexcept(false)
    -> std::unique_ptr<lumvex::crypto::Envelope>
{
    return whole(internal::InstalledKeyObjects().envelope_from_bytes_(
        session_.Self(), bytes));
}

auto FactoryPrivate::Envelope(const protobuf::Envelope& record) const
    noexcept(false) -> std::unique_ptr<lumvex::crypto::Envelope>
{
    return whole(internal::InstalledKeyObjects().envelope_from_record_(
        session_.Self(), record));
}

auto FactoryPrivate::Keypair(
    const protobuf::AsymmetricKey& publicKey,
    const protobuf::AsymmetricKey& privateKey,
    Strategy& alloc) const noexcept -> lumvex::crypto::asymmetric::Keypair
{
    return internal::InstalledKeyObjects().pair_(
        Asymmetric().Internal(), publicKey, privateKey, alloc);
}

auto FactoryPrivate::Keypair(
    const protobuf::AsymmetricKey& publicKey,
    Strategy& alloc) const noexcept -> lumvex::crypto::asymmetric::Keypair
{
    return internal::InstalledKeyObjects().public_pair_(
        Asymmetric().Internal(), publicKey, alloc);
}

auto FactoryPrivate::NymIDFromPaymentCode(std::string_view text) const noexcept
    -> base::identifier::Nym
{
    return internal::InstalledKeyObjects().nym_of_code_(session_.Self(), text);
}

auto FactoryPrivate::PaymentCode(
    const lumvex::crypto::hd::Seed& seed,
    lumvex::crypto::hd::Index index,
    blockchain::Type chain,
    base::PaymentCode::VersionNumber version,
    bool bitmessage,
    std::uint8_t bitmessageVersion,
    std::uint8_t bitmessageStream,
    const lumvex::PasswordPrompt& reason,
    Strategy& alloc) const noexcept -> base::PaymentCode
{
    return internal::InstalledKeyObjects().code_from_seed_(
        session_.Self(), seed, index, chain, version, bitmessage,
        bitmessageVersion, bitmessageStream, reason, alloc);
}

auto FactoryPrivate::PaymentCode(
    const protobuf::PaymentCode& record,
    const lumvex::crypto::hd::Seed& seed,
    const lumvex::crypto::hd::Path& path,
    const lumvex::PasswordPrompt& reason,
    Strategy& alloc) const noexcept(false) -> base::PaymentCode
{
    return internal::InstalledKeyObjects().code_with_keys_(
        session_.Self(), record, seed, path, reason, alloc);
}

auto FactoryPrivate::PaymentCode(
    const protobuf::PaymentCode& record,
    Strategy& alloc) const noexcept -> base::PaymentCode
{
    return internal::InstalledKeyObjects().code_from_record_(
        session_.Self(), record, alloc);
}

auto FactoryPrivate::PaymentCodeFromBase58(
    std::string_view text,
    Strategy& alloc) const noexcept -> base::PaymentCode
{
    return internal::InstalledKeyObjects().code_from_text_(
        session_.Self(), text, alloc);
}

auto FactoryPrivate::PaymentCodeFromProtobuf(ReadView bytes, Strategy& alloc)
    const noexcept -> base::PaymentCode
{
    return internal::InstalledKeyObjects().code_from_bytes_(
        session_.Self(), bytes, alloc);
}

auto FactoryPrivate::Verification(
    const base::identifier::Nym& verifier,
    const lumvex::PasswordPrompt& reason,
    const base::web_of_trust::ClaimID& claim,
    base::web_of_trust::verification::Type value,
    base::web_of_trust::Time start,
    base::web_of_trust::Time end,
    std::span<const base::web_of_trust::VerificationID> superscedes,
    Strategy alloc) const noexcept -> base::web_of_trust::Verification
{
    return make_verification(alloc, [&](const auto& makers) {
        // The claim id is the caller's: a copy on the default resource.
        const auto copy = base::web_of_trust::ClaimID{claim, {}};

        return makers.by_id_(
            session_.Self(), verifier, reason, copy, value, start, end,
            superscedes, alloc);
    });
}

auto FactoryPrivate::Verification(
    const identity::Nym& verifier,
    const lumvex::PasswordPrompt& reason,
    const base::web_of_trust::ClaimID& claim,
    base::web_of_trust::verification::Type value,
    base::web_of_trust::Time start,
    base::web_of_trust::Time end,
    std::span<const base::web_of_trust::VerificationID> superscedes,
    Strategy alloc) const noexcept -> base::web_of_trust::Verification
{
    return make_verification(alloc, [&](const auto& makers) {
        return makers.by_nym_(
            session_.Self(), verifier, reason, claim, value, start, end,
            superscedes, alloc);
    });
}

auto FactoryPrivate::Verification(
    const base::identifier::Nym& verifier,
    const protobuf::VerificationItem& item,
    Strategy alloc) const noexcept -> base::web_of_trust::Verification
{
    return make_verification(alloc, [&](const auto& makers) {
        return makers.item_(session_.Self(), verifier, item, alloc);
    });
}

auto FactoryPrivate::Verification(
    const protobuf::Verification& record,
    Strategy alloc) const noexcept -> base::web_of_trust::Verification
{
    return make_verification(alloc, [&](const auto& makers) {
        return makers.record_(session_.Self(), record, alloc);
    });
}

auto FactoryPrivate::Verification(ReadView bytes, Strategy alloc) const noexcept
    -> base::web_of_trust::Verification
{
    const auto record =
        protobuf::Factory<protobuf::Verification>(bytes.data(), bytes.size());

    return Verification(record, alloc);
}

FactoryPrivate::~FactoryPrivate()
{
    // self_ points at this object; it must not destroy it a second time.
    api::internal::Factory::Detach(self_);
}
}  // namespace lumvex::api::session

namespace lumvex::factory
{
auto SessionFactoryAPI(
    const api::internal::Session& session,
    const api::internal::Factory& parent) noexcept
    -> std::unique_ptr<api::session::internal::Factory>
{
    try {
        return std::make_unique<api::session::FactoryPrivate>(session, parent);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {};
    }
}
}  // namespace lumvex::factory
