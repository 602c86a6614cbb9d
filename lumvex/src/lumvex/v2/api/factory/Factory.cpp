#include "lumvex/api/Factory.hpp"

#include "core/armored/Armored.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/network/blockchain/Address.hpp"
#include "lumvex/network/zeromq/message/Frame.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/rpc/message/Push.factory.hpp"
#include "lumvex/v2/rpc/message/Response.factory.hpp"

namespace lumvex::api
{
Factory::Factory(internal::Factory* imp) noexcept
    : imp_(imp)
{
    util::Expects(nullptr != imp_);
}

auto Factory::Internal() const noexcept -> const internal::Factory&
{
    return *imp_;
}

auto Factory::Internal() noexcept -> internal::Factory&
{
    return *imp_;
}

auto Factory::RPCPush(ReadView bytes, util::alloc::Strategy& alloc) noexcept
    -> rpc::message::Push
{
    return factory::RPCPush(bytes, alloc);
}

auto Factory::RPCResponse(ReadView bytes, util::alloc::Strategy& alloc) noexcept
    -> rpc::message::Response
{
    return factory::RPCResponse(bytes, alloc);
}

auto Factory::AccountIDFromBase58(std::string_view text, Alloc alloc)
    const noexcept -> base::identifier::Account
{
    return imp_->AccountIDFromBase58(text, alloc);
}

auto Factory::AccountIDFromHash(ReadView hash, Subtype subtype, Alloc alloc)
    const noexcept -> base::identifier::Account
{
    return imp_->AccountIDFromHash(hash, subtype, alloc);
}

auto Factory::AccountIDFromHash(
    ReadView hash,
    Subtype subtype,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::identifier::Account
{
    return imp_->AccountIDFromHash(hash, subtype, algorithm, alloc);
}

auto Factory::AccountIDFromPreimage(
    ReadView preimage,
    Subtype subtype,
    Alloc alloc) const noexcept -> base::identifier::Account
{
    return imp_->AccountIDFromPreimage(preimage, subtype, alloc);
}

auto Factory::AccountIDFromPreimage(
    ReadView preimage,
    Subtype subtype,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::identifier::Account
{
    return imp_->AccountIDFromPreimage(preimage, subtype, algorithm, alloc);
}

auto Factory::AccountIDFromProtobuf(ReadView bytes, Alloc alloc) const noexcept
    -> base::identifier::Account
{
    return imp_->AccountIDFromProtobuf(bytes, alloc);
}

auto Factory::AccountIDFromRandom(Subtype subtype, Alloc alloc) const noexcept
    -> base::identifier::Account
{
    return imp_->AccountIDFromRandom(subtype, alloc);
}

auto Factory::AccountIDFromRandom(
    Subtype subtype,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::identifier::Account
{
    return imp_->AccountIDFromRandom(subtype, algorithm, alloc);
}

auto Factory::AccountIDFromZMQ(ReadView bytes, Alloc alloc) const noexcept
    -> base::identifier::Account
{
    return imp_->AccountIDFromZMQ(bytes, alloc);
}

auto Factory::AccountIDFromZMQ(const Frame& frame, Alloc alloc) const noexcept
    -> base::identifier::Account
{
    return imp_->AccountIDFromZMQ(frame, alloc);
}

auto Factory::Amount(const Frame& frame) const noexcept -> base::Amount
{
    return imp_->Amount(frame);
}

auto Factory::AmountFromSerialized(std::string_view text) const noexcept
    -> base::Amount
{
    return imp_->AmountFromSerialized(text);
}

auto Factory::BlockchainAddress(
    ReadView serialized,
    util::alloc::Strategy alloc) const noexcept
    -> lumvex::network::blockchain::Address
{
    return imp_->BlockchainAddress(serialized, alloc);
}

auto Factory::IdentifierFromBase58(std::string_view text, Alloc alloc)
    const noexcept -> base::Identifier
{
    return imp_->IdentifierFromBase58(text, alloc);
}

auto Factory::IdentifierFromHash(ReadView hash, Alloc alloc) const noexcept
    -> base::Identifier
{
    return imp_->IdentifierFromHash(hash, alloc);
}

auto Factory::IdentifierFromHash(
    ReadView hash,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::Identifier
{
    return imp_->IdentifierFromHash(hash, algorithm, alloc);
}

auto Factory::IdentifierFromPreimage(ReadView preimage, Alloc alloc)
    const noexcept -> base::Identifier
{
    return imp_->IdentifierFromPreimage(preimage, alloc);
}

auto Factory::IdentifierFromPreimage(
    ReadView preimage,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::Identifier
{
    return imp_->IdentifierFromPreimage(preimage, algorithm, alloc);
}

auto Factory::IdentifierFromProtobuf(ReadView bytes, Alloc alloc) const noexcept
    -> base::Identifier
{
    return imp_->IdentifierFromProtobuf(bytes, alloc);
}

auto Factory::IdentifierFromRandom(Alloc alloc) const noexcept
    -> base::Identifier
{
    return imp_->IdentifierFromRandom(alloc);
}

auto Factory::IdentifierFromRandom(Algorithm algorithm, Alloc alloc)
    const noexcept -> base::Identifier
{
    return imp_->IdentifierFromRandom(algorithm, alloc);
}

auto Factory::IdentifierFromZMQ(const Frame& frame, Alloc alloc) const noexcept
    -> base::Identifier
{
    return imp_->IdentifierFromZMQ(frame, alloc);
}

auto Factory::NotaryIDFromBase58(std::string_view text, Alloc alloc)
    const noexcept -> base::identifier::Notary
{
    return imp_->NotaryIDFromBase58(text, alloc);
}

auto Factory::NotaryIDFromHash(ReadView hash, Alloc alloc) const noexcept
    -> base::identifier::Notary
{
    return imp_->NotaryIDFromHash(hash, alloc);
}

auto Factory::NotaryIDFromHash(ReadView hash, Algorithm algorithm, Alloc alloc)
    const noexcept -> base::identifier::Notary
{
    return imp_->NotaryIDFromHash(hash, algorithm, alloc);
}

auto Factory::NotaryIDFromPreimage(ReadView preimage, Alloc alloc)
    const noexcept -> base::identifier::Notary
{
    return imp_->NotaryIDFromPreimage(preimage, alloc);
}

auto Factory::NotaryIDFromPreimage(
    ReadView preimage,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::identifier::Notary
{
    return imp_->NotaryIDFromPreimage(preimage, algorithm, alloc);
}

auto Factory::NotaryIDFromProtobuf(ReadView bytes, Alloc alloc) const noexcept
    -> base::identifier::Notary
{
    return imp_->NotaryIDFromProtobuf(bytes, alloc);
}

auto Factory::NotaryIDFromRandom(Alloc alloc) const noexcept
    -> base::identifier::Notary
{
    return imp_->NotaryIDFromRandom(alloc);
}

auto Factory::NotaryIDFromRandom(Algorithm algorithm, Alloc alloc)
    const noexcept -> base::identifier::Notary
{
    return imp_->NotaryIDFromRandom(algorithm, alloc);
}

auto Factory::NymIDFromBase58(std::string_view text, Alloc alloc) const noexcept
    -> base::identifier::Nym
{
    return imp_->NymIDFromBase58(text, alloc);
}

auto Factory::NymIDFromHash(ReadView hash, Alloc alloc) const noexcept
    -> base::identifier::Nym
{
    return imp_->NymIDFromHash(hash, alloc);
}

auto Factory::NymIDFromHash(ReadView hash, Algorithm algorithm, Alloc alloc)
    const noexcept -> base::identifier::Nym
{
    return imp_->NymIDFromHash(hash, algorithm, alloc);
}

auto Factory::NymIDFromPreimage(ReadView preimage, Alloc alloc) const noexcept
    -> base::identifier::Nym
{
    return imp_->NymIDFromPreimage(preimage, alloc);
}

auto Factory::NymIDFromPreimage(
    ReadView preimage,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::identifier::Nym
{
    return imp_->NymIDFromPreimage(preimage, algorithm, alloc);
}

auto Factory::NymIDFromProtobuf(ReadView bytes, Alloc alloc) const noexcept
    -> base::identifier::Nym
{
    return imp_->NymIDFromProtobuf(bytes, alloc);
}

auto Factory::NymIDFromRandom(Alloc alloc) const noexcept
    -> base::identifier::Nym
{
    return imp_->NymIDFromRandom(alloc);
}

auto Factory::NymIDFromRandom(Algorithm algorithm, Alloc alloc) const noexcept
    -> base::identifier::Nym
{
    return imp_->NymIDFromRandom(algorithm, alloc);
}

auto Factory::NymIDFromZMQ(ReadView bytes, Alloc alloc) const noexcept
    -> base::identifier::Nym
{
    return imp_->NymIDFromZMQ(bytes, alloc);
}

auto Factory::NymIDFromZMQ(const Frame& frame, Alloc alloc) const noexcept
    -> base::identifier::Nym
{
    return imp_->NymIDFromZMQ(frame, alloc);
}

auto Factory::PaymentCodeIDFromBase58(std::string_view text, Alloc alloc)
    const noexcept -> base::identifier::PaymentCode
{
    return imp_->PaymentCodeIDFromBase58(text, alloc);
}

auto Factory::PaymentCodeIDFromProtobuf(ReadView bytes, Alloc alloc)
    const noexcept -> base::identifier::PaymentCode
{
    return imp_->PaymentCodeIDFromProtobuf(bytes, alloc);
}

auto Factory::PaymentCodeIDFromZMQ(const Frame& frame, Alloc alloc)
    const noexcept -> base::identifier::PaymentCode
{
    return imp_->PaymentCodeIDFromZMQ(frame, alloc);
}

auto Factory::SeedIDFromBase58(std::string_view text, Alloc alloc)
    const noexcept -> base::identifier::HDSeed
{
    return imp_->SeedIDFromBase58(text, alloc);
}

auto Factory::SeedIDFromHash(ReadView hash, Alloc alloc) const noexcept
    -> base::identifier::HDSeed
{
    return imp_->SeedIDFromHash(hash, alloc);
}

auto Factory::SeedIDFromHash(ReadView hash, Algorithm algorithm, Alloc alloc)
    const noexcept -> base::identifier::HDSeed
{
    return imp_->SeedIDFromHash(hash, algorithm, alloc);
}

auto Factory::SeedIDFromPreimage(ReadView preimage, Alloc alloc) const noexcept
    -> base::identifier::HDSeed
{
    return imp_->SeedIDFromPreimage(preimage, alloc);
}

auto Factory::SeedIDFromPreimage(
    ReadView preimage,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::identifier::HDSeed
{
    return imp_->SeedIDFromPreimage(preimage, algorithm, alloc);
}

auto Factory::SeedIDFromProtobuf(ReadView bytes, Alloc alloc) const noexcept
    -> base::identifier::HDSeed
{
    return imp_->SeedIDFromProtobuf(bytes, alloc);
}

auto Factory::SeedIDFromRandom(Alloc alloc) const noexcept
    -> base::identifier::HDSeed
{
    return imp_->SeedIDFromRandom(alloc);
}

auto Factory::SeedIDFromRandom(Algorithm algorithm, Alloc alloc) const noexcept
    -> base::identifier::HDSeed
{
    return imp_->SeedIDFromRandom(algorithm, alloc);
}

auto Factory::UnitIDFromBase58(std::string_view text, Alloc alloc)
    const noexcept -> base::identifier::UnitDefinition
{
    return imp_->UnitIDFromBase58(text, alloc);
}

auto Factory::UnitIDFromHash(ReadView hash, Alloc alloc) const noexcept
    -> base::identifier::UnitDefinition
{
    return imp_->UnitIDFromHash(hash, alloc);
}

auto Factory::UnitIDFromHash(ReadView hash, Algorithm algorithm, Alloc alloc)
    const noexcept -> base::identifier::UnitDefinition
{
    return imp_->UnitIDFromHash(hash, algorithm, alloc);
}

auto Factory::UnitIDFromPreimage(ReadView preimage, Alloc alloc) const noexcept
    -> base::identifier::UnitDefinition
{
    return imp_->UnitIDFromPreimage(preimage, alloc);
}

auto Factory::UnitIDFromPreimage(
    ReadView preimage,
    Algorithm algorithm,
    Alloc alloc) const noexcept -> base::identifier::UnitDefinition
{
    return imp_->UnitIDFromPreimage(preimage, algorithm, alloc);
}

auto Factory::UnitIDFromProtobuf(ReadView bytes, Alloc alloc) const noexcept
    -> base::identifier::UnitDefinition
{
    return imp_->UnitIDFromProtobuf(bytes, alloc);
}

auto Factory::UnitIDFromRandom(Alloc alloc) const noexcept
    -> base::identifier::UnitDefinition
{
    return imp_->UnitIDFromRandom(alloc);
}

auto Factory::UnitIDFromRandom(Algorithm algorithm, Alloc alloc) const noexcept
    -> base::identifier::UnitDefinition
{
    return imp_->UnitIDFromRandom(algorithm, alloc);
}

auto Factory::Data() const -> base::ByteArray
{
    return imp_->Data();
}

auto Factory::Data(const std::vector<std::byte>& bytes) const -> base::ByteArray
{
    return imp_->Data(bytes);
}

auto Factory::Data(const std::vector<unsigned char>& bytes) const
    -> base::ByteArray
{
    return imp_->Data(bytes);
}

auto Factory::Data(const lumvex::Armored& armored) const -> base::ByteArray
{
    return imp_->Data(armored);
}

auto Factory::Data(const Frame& frame) const -> base::ByteArray
{
    return imp_->Data(frame);
}

auto Factory::Data(std::uint32_t value) const -> base::ByteArray
{
    return imp_->Data(value);
}

auto Factory::Data(std::uint8_t value) const -> base::ByteArray
{
    return imp_->Data(value);
}

auto Factory::DataFromBytes(ReadView bytes) const -> base::ByteArray
{
    return imp_->DataFromBytes(bytes);
}

auto Factory::Claim(ReadView bytes, util::alloc::Strategy alloc) const noexcept
    -> base::web_of_trust::Claim
{
    return imp_->Claim(bytes, alloc);
}

auto Factory::Claim(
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
    return imp_->Claim(
        claimant, section, type, value, subtype, attributes, start, stop,
        version, alloc);
}

auto Factory::Claim(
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
    return imp_->Claim(
        nym, section, type, value, subtype, attributes, start, stop, version,
        alloc);
}

auto Factory::DataFromHex(std::string_view text) const -> base::ByteArray
{
    return imp_->DataFromHex(text);
}

auto Factory::Secret(std::size_t size) const noexcept(false) -> base::Secret
{
    return imp_->Secret(size);
}

auto Factory::SecretFromBytes(ReadView bytes) const noexcept(false)
    -> base::Secret
{
    return imp_->SecretFromBytes(bytes);
}

auto Factory::SecretFromText(std::string_view text) const noexcept(false)
    -> base::Secret
{
    return imp_->SecretFromText(text);
}

Factory::~Factory()
{
    if (nullptr != imp_) {
        delete imp_;
        imp_ = nullptr;
    }
}
}  // namespace lumvex::api

namespace lumvex::api::internal
{
auto Factory::Detach(api::Factory& self) noexcept -> void
{
    self.imp_ = nullptr;
}
}  // namespace lumvex::api::internal
