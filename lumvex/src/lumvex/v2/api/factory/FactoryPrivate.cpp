#include "lumvex/v2/api/factory/FactoryPrivate.hpp"

#include <algorithm>
#include <cctype>
#include <exception>
#include <memory>
#include <string>

#include "core/armored/Armored.hpp"
#include "lumvex/v2/api/factory/ArmoredEnvelope.hpp"
#include "lumvex/v2/api/factory/BlockchainAddress.hpp"
#include "lumvex/v2/api/factory/ClaimMakers.hpp"
#include "lumvex/v2/api/factory/PathAccountID.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/network/blockchain/Address.hpp"
#include "lumvex/network/zeromq/message/Frame.hpp"
#include "lumvex/protobuf/Claim.pb.h"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/base/Hex.hpp"
#include "lvx/common/String.internal.hpp"

namespace lumvex::factory
{
auto FactoryAPI(const api::Crypto& crypto) noexcept
    -> std::shared_ptr<api::internal::Factory>
{
    return std::make_shared<api::FactoryPrivate>(crypto);
}
}  // namespace lumvex::factory

namespace lumvex::api::internal
{
std::atomic<ArmoredEnvelope> armored_envelope_{nullptr};
std::atomic<PathForAccountID> path_for_account_id_{nullptr};
std::atomic<BlockchainAddressMaker> blockchain_address_{nullptr};
std::atomic<const ClaimMakers*> claim_makers_{nullptr};
}  // namespace lumvex::api::internal

namespace lumvex::api
{
namespace
{
auto adopt(lumvex::Armored* armored) noexcept -> util::Pimpl<lumvex::Armored>
{
    util::Expects(nullptr != armored);

    return util::Pimpl<lumvex::Armored>{armored};
}

// The record's serialisation; empty when it does not serialise.
auto serialize(
    const google::protobuf::MessageLite& record,
    util::alloc::Default alloc) -> base::ByteArray
{
    auto out = base::ByteArray{alloc};

    if (false == protobuf::write(record, out.WriteInto())) { out.clear(); }

    return out;
}

// Digits with an optional "0x" in front, and nothing else.
auto is_hex(std::string_view text) noexcept -> bool
{
    if (base::has_hex_prefix(text)) { text.remove_prefix(2U); }

    for (const auto c : text) {
        if (0 == std::isxdigit(static_cast<unsigned char>(c))) { return false; }
    }

    return true;
}
}  // namespace

FactoryPrivate::FactoryPrivate(const api::Crypto& crypto) noexcept
    : crypto_(crypto)
    , self_(this)
{
}

auto FactoryPrivate::Armored() const -> util::Pimpl<lumvex::Armored>
{
    return adopt(lumvex::Factory::Armored(crypto_));
}

auto FactoryPrivate::Armored(ReadView bytes, std::string_view header) const
    -> util::Pimpl<lvx::String>
{
    const auto armored = Armored(base::ByteArray{bytes});
    auto out = lvx::String::Factory();
    armored->WriteArmoredString(out, header, false);

    return out;
}

auto FactoryPrivate::Armored(std::string_view text) const
    -> util::Pimpl<lumvex::Armored>
{
    return Armored(base::ByteArray{text});
}

auto FactoryPrivate::Armored(const Record& record) const
    -> util::Pimpl<lumvex::Armored>
{
    return Armored(serialize(record, {}));
}

auto FactoryPrivate::Armored(const Record& record, std::string_view header)
    const -> util::Pimpl<lvx::String>
{
    return Armored(serialize(record, {}).Bytes(), header);
}

auto FactoryPrivate::Armored(const base::Data& input) const
    -> util::Pimpl<lumvex::Armored>
{
    return adopt(lumvex::Factory::Armored(crypto_, input));
}

auto FactoryPrivate::Armored(const lumvex::crypto::Envelope& envelope) const
    -> util::Pimpl<lumvex::Armored>
{
    const auto make = internal::armored_envelope_.load();

    if (nullptr == make) {
        util::LogError()(LVX_LOC)("envelopes are not available").Flush();

        return Armored();
    }

    return adopt(make(crypto_, envelope));
}

namespace
{
// The claim make builds with the linked claim makers; a blank claim when
// none are linked.
template <typename Make>
auto make_claim(util::alloc::Strategy alloc, Make make) noexcept
    -> base::web_of_trust::Claim
{
    const auto* makers = internal::claim_makers_.load();

    if (nullptr == makers) {
        util::LogError()(LVX_LOC)("claims are not available").Flush();

        return base::web_of_trust::Claim{alloc.result};
    }

    return base::web_of_trust::Claim{make(*makers)};
}
}  // namespace

auto FactoryPrivate::Claim(ReadView bytes, util::alloc::Strategy alloc)
    const noexcept -> base::web_of_trust::Claim
{
    const auto record =
        protobuf::Factory<protobuf::Claim>(bytes.data(), bytes.size());

    return Claim(record, alloc);
}

auto FactoryPrivate::Claim(
    const base::web_of_trust::Claimant& claimant,
    base::web_of_trust::claim::SectionType section,
    const protobuf::ContactItem& item,
    util::alloc::Strategy alloc) const noexcept -> base::web_of_trust::Claim
{
    return make_claim(alloc, [&](const internal::ClaimMakers& make) {
        return make.item_(self_, claimant, section, item, alloc);
    });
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
    return make_claim(alloc, [&](const internal::ClaimMakers& make) {
        return make.parts_(
            self_, claimant, section, type, value, subtype, attributes, start,
            stop, version, alloc);
    });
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
    return make_claim(alloc, [&](const internal::ClaimMakers& make) {
        return make.nym_(
            self_, nym, section, type, value, subtype, attributes, start, stop,
            version, alloc);
    });
}

auto FactoryPrivate::Claim(
    const protobuf::Claim& record,
    util::alloc::Strategy alloc) const noexcept -> base::web_of_trust::Claim
{
    return make_claim(alloc, [&](const internal::ClaimMakers& make) {
        return make.record_(self_, record, alloc);
    });
}

auto FactoryPrivate::Armored(const lvx::String& text) const
    -> util::Pimpl<lumvex::Armored>
{
    // The text without the terminator its bytes end with.
    return Armored(std::string_view{text.Get(), text.GetLength()});
}

auto FactoryPrivate::Amount(const Frame& frame) const noexcept -> base::Amount
{
    const auto text = frame.Bytes();
    // Optional minus sign, then one or more decimal digits.
    const auto digits = text.starts_with('-') ? text.substr(1) : text;
    const auto decimal = (false == digits.empty()) &&
                         std::all_of(digits.begin(), digits.end(), [](char c) {
                             return ('0' <= c) && ('9' >= c);
                         });

    if (text.empty()) { return {}; }

    if (false == decimal) {
        util::LogError()(LVX_LOC)("an amount frame of ")(text.size())(
            " bytes is not decimal digits: it is read as zero")
            .Flush();

        return {};
    }

    try {
        return lumvex::factory::Amount(frame);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)("an amount frame of ")(text.size())(
            " bytes does not parse (")(e.what())("): it is read as zero")
            .Flush();

        return {};
    }
}

auto FactoryPrivate::BlockchainAddress(
    ReadView serialized,
    util::alloc::Strategy alloc) const noexcept
    -> lumvex::network::blockchain::Address
{
    using lumvex::network::blockchain::Address;

    try {
        const auto make = internal::blockchain_address_.load();

        if (nullptr == make) {
            util::LogError()(LVX_LOC)(
                "no peer address maker is installed: the address is blank")
                .Flush();

            return Address{alloc.result};
        }

        return Address{make(crypto_, self_, serialized, alloc), alloc.result};
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return Address{util::alloc::System()};
    }
}

auto FactoryPrivate::AmountFromSerialized(std::string_view text) const noexcept
    -> base::Amount
{
    try {
        return lumvex::factory::AmountFromSerialized(text);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)("an amount of ")(text.size())(
            " characters does not parse (")(e.what())("): it is read as zero")
            .Flush();

        return {};
    }
}

auto FactoryPrivate::Data() const -> base::ByteArray
{
    return base::ByteArray{};
}

auto FactoryPrivate::Data(const std::vector<std::byte>& bytes) const
    -> base::ByteArray
{
    return base::ByteArray{bytes.size(), bytes.data()};
}

auto FactoryPrivate::Data(const std::vector<unsigned char>& bytes) const
    -> base::ByteArray
{
    return base::ByteArray{bytes.size(), bytes.data()};
}

auto FactoryPrivate::Data(const Record& record, Alloc alloc) const
    -> base::ByteArray
{
    return serialize(record, alloc);
}

auto FactoryPrivate::Data(const lumvex::Armored& armored) const
    -> base::ByteArray
{
    auto out = base::ByteArray{};

    if (armored.Exists() && (false == armored.GetData(out, true))) {
        out.clear();
    }

    return out;
}

auto FactoryPrivate::Data(const Frame& frame) const -> base::ByteArray
{
    return base::ByteArray{ReadView{frame.Bytes()}};
}

auto FactoryPrivate::Data(std::uint32_t value) const -> base::ByteArray
{
    return base::ByteArray{value};
}

auto FactoryPrivate::Data(std::uint8_t value) const -> base::ByteArray
{
    return base::ByteArray{value};
}

auto FactoryPrivate::DataFromBytes(ReadView bytes) const -> base::ByteArray
{
    return base::ByteArray{bytes};
}

// Outside text: a character other than a hex digit is refused, never read as
// the lenient decoder reads it.
auto FactoryPrivate::DataFromHex(std::string_view text) const -> base::ByteArray
{
    auto out = base::ByteArray{};

    if ((false == is_hex(text)) || (false == out.DecodeHex(text))) {
        util::LogError()(LVX_LOC)("unable to decode input as hex").Flush();
        out.clear();
    }

    return out;
}

auto FactoryPrivate::Secret(std::size_t size) const noexcept(false)
    -> base::Secret
{
    return lumvex::factory::Secret(size);
}

auto FactoryPrivate::SecretFromBytes(ReadView bytes) const noexcept(false)
    -> base::Secret
{
    return lumvex::factory::Secret(bytes, true);
}

auto FactoryPrivate::SecretFromText(std::string_view text) const noexcept(false)
    -> base::Secret
{
    return lumvex::factory::Secret(text, false);
}

auto FactoryPrivate::Session() const noexcept
    -> const api::session::internal::Factory&
{
    util::LogAbort()(LVX_LOC)("not a session instance").Abort();
}

auto FactoryPrivate::Session() noexcept -> api::session::internal::Factory&
{
    util::LogAbort()(LVX_LOC)("not a session instance").Abort();
}

// self_ points at this object; it must not destroy it a second time.
FactoryPrivate::~FactoryPrivate()
{
    internal::Factory::Detach(self_);
}
}  // namespace lumvex::api
