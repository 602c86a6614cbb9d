#include "lumvex/v2/blockchain/crypto/subaccount/ElementPrivate.hpp"

#include <algorithm>
#include <chrono>
#include <exception>
#include <stdexcept>
#include <utility>
#include <vector>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/api/session/crypto/Asymmetric.hpp"
#include "lumvex/api/session/crypto/Blockchain.hpp"
#include "lumvex/blockchain/crypto/Account.hpp"
#include "lumvex/protobuf/AsymmetricKey.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/crypto/Asymmetric.internal.hpp"
#include "lumvex/v2/api/session/crypto/Blockchain.internal.hpp"
#include "lumvex/v2/blockchain/crypto/Subaccount.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"

namespace lumvex::blockchain::crypto
{
namespace
{
using namespace std::literals;

// A key handed out stays reserved this long after its last activity...
constexpr auto reservation_ = std::chrono::microseconds{176'400'000'000};
// ... or this long when unconfirmed transactions touch it.
constexpr auto unconfirmed_reservation_ =
    std::chrono::microseconds{608'400'000'000};

auto is_channel(crypto::Subchain subchain) noexcept -> bool
{
    return (crypto::Subchain::Incoming == subchain) ||
           (crypto::Subchain::Outgoing == subchain);
}

auto system_strategy() noexcept -> util::alloc::Strategy
{
    return {util::alloc::System(), util::alloc::System()};
}

auto max_version() noexcept(false) -> VersionNumber
{
    return protobuf::highest_defined_version(
        protobuf::BlockchainAddressAllowedAsymmetricKey(), "BlockchainAddress");
}

auto to_time(std::uint64_t seconds) noexcept(false) -> internal::Element::Time
{
    using Rep = internal::Element::Time::rep;
    constexpr auto limit =
        static_cast<std::uint64_t>(std::numeric_limits<Rep>::max() / 1'000'000);

    if (seconds > limit) {
        throw std::out_of_range{"record time does not fit a time point"};
    }

    return internal::Element::Time{std::chrono::seconds{seconds}};
}

auto to_seconds(internal::Element::Time time) noexcept(false) -> std::uint64_t
{
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                             time.time_since_epoch())
                             .count();

    if (seconds < 0) {
        throw std::out_of_range{"element time before the epoch"};
    }

    return static_cast<std::uint64_t>(seconds);
}

template <typename Field>
auto txids(const Field& field) noexcept(false) -> internal::Element::Txids
{
    auto out = internal::Element::Txids{};

    for (const auto& bytes : field) {
        out.emplace(ReadView{bytes.data(), bytes.size()});
    }

    return out;
}

auto instantiate(
    const api::Session& api,
    const protobuf::AsymmetricKey& record) noexcept(false)
    -> lumvex::crypto::asymmetric::key::EllipticCurve
{
    auto alloc = system_strategy();
    auto key = api.Crypto().Asymmetric().Internal().InstantiateKey(
        nullptr, record, alloc);
    auto out = std::move(key).AsEllipticCurve();

    if (false == out.IsValid()) {
        throw std::runtime_error{"Failed to instantiate key"};
    }

    return out;
}
}  // namespace

ElementPrivate::ElementPrivate(
    const api::Session& api,
    const api::session::crypto::Blockchain& blockchain,
    const crypto::Subaccount& parent,
    blockchain::Type chain,
    VersionNumber version,
    crypto::Subchain subchain,
    lumvex::crypto::hd::Index index,
    std::string_view label,
    base::Identifier contact,
    const EC& key,
    Time time,
    Txids unconfirmed,
    Txids confirmed,
    std::optional<SerializedType> cached) noexcept(false)
    : api_(api)
    , blockchain_(blockchain)
    , parent_(parent)
    , chain_(chain)
    , version_(version)
    , subchain_(subchain)
    , index_(index)
    , key_(key)
    , data_(element::Data{
          std::string{label}, std::move(contact), time, std::move(unconfirmed),
          std::move(confirmed), std::move(cached), std::nullopt})
{
    if (false == key_.IsValid()) {
        throw std::runtime_error{"No key provided"};
    }

    if (is_channel(subchain_) && data_.lock_shared()->contact_.empty()) {
        throw std::runtime_error{"Missing contact"};
    }

    if (crypto::Subchain::Invalid == subchain_) {
        throw std::invalid_argument{
            "subchain element created with invalid type"};
    }

    if (key_.PublicKey().empty()) {
        throw std::invalid_argument{"missing public key on subchain element"};
    }
}

auto ElementPrivate::Address(AddressStyle style, util::alloc::Default alloc)
    const noexcept -> std::pmr::string
{
    return std::pmr::string{
        blockchain_.EncodeAddress(style, chain_, key_), alloc};
}

auto ElementPrivate::Confirmed(util::alloc::Default alloc) const noexcept
    -> Txids
{
    const auto data = data_.lock_shared();

    return Txids{data->confirmed_, alloc};
}

auto ElementPrivate::Contact() const noexcept -> base::Identifier
{
    return data_.lock_shared()->contact_;
}

auto ElementPrivate::Elements(util::alloc::Default alloc) const noexcept
    -> Patterns
{
    auto out = Patterns{alloc};
    // A key the chain cannot hash (not 33 bytes) has no pattern to match.
    auto hash = PubkeyHash(alloc);

    if (false == hash.empty()) { out.emplace(std::move(hash)); }

    return out;
}

auto ElementPrivate::ID() const noexcept -> const base::identifier::Account&
{
    return parent_.ID();
}

auto ElementPrivate::Index() const noexcept -> lumvex::crypto::hd::Index
{
    return index_;
}

auto ElementPrivate::IsAvailable(
    const base::Identifier& contact,
    std::string_view memo) const noexcept -> Availability
{
    const auto data = data_.lock_shared();

    if (false == data->confirmed_.empty()) { return Availability::Used; }

    const auto metadata =
        (false == data->contact_.empty()) || (false == data->label_.empty());
    const auto match =
        metadata && (data->contact_ == contact) && (data->label_ == memo);
    const auto age = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now() - data->last_activity_);
    const auto unconfirmed = (false == data->unconfirmed_.empty());

    if (age < reservation_) { return Availability::Reserved; }

    if (age < unconfirmed_reservation_) {
        if (unconfirmed) { return Availability::Reserved; }
        if (match) { return Availability::Recyclable; }
        if (metadata) { return Availability::MetadataConflict; }

        return Availability::NeverUsed;
    }

    if (match) { return Availability::Recyclable; }
    if (metadata) { return Availability::MetadataConflict; }
    if (unconfirmed) { return Availability::StaleUnconfirmed; }

    return Availability::NeverUsed;
}

auto ElementPrivate::Key() const noexcept -> const EC&
{
    return key_;
}

auto ElementPrivate::KeyID() const noexcept -> crypto::Key
{
    return crypto::Key{parent_.ID(), subchain_, index_};
}

auto ElementPrivate::Label(util::alloc::Default alloc) const noexcept
    -> std::pmr::string
{
    return std::pmr::string{data_.lock_shared()->label_, alloc};
}

auto ElementPrivate::LastActivity() const noexcept -> Time
{
    return data_.lock_shared()->last_activity_;
}

auto ElementPrivate::NymID() const noexcept -> const base::identifier::Nym&
{
    return parent_.Parent().NymID();
}

auto ElementPrivate::Parent() const noexcept -> const crypto::Subaccount&
{
    return parent_;
}

auto ElementPrivate::PrivateKey(const PasswordPrompt& reason) const noexcept
    -> EC
{
    if (key_.HasPrivate()) { return key_; }

    {
        const auto data = data_.lock_shared();

        if (data->private_key_.has_value()) { return *data->private_key_; }
    }

    // Outside the element's lock: the subaccount takes its own.
    return parent_.Internal()->PrivateKey(*this, subchain_, index_, reason);
}

auto ElementPrivate::PubkeyHash(util::alloc::Default alloc) const noexcept
    -> base::ByteArray
{
    try {
        const auto hash =
            blockchain_.Internal()->PubkeyHash(chain_, key_.PublicKey());

        return base::ByteArray{hash.Bytes(), alloc};
    } catch (const std::exception& e) {
        util::LogVerbose()(LVX_LOC)(e.what()).Flush();

        return base::ByteArray{alloc};
    }
}

auto ElementPrivate::PublicKey() const noexcept -> std::string
{
    const auto view = key_.PublicKey();

    return std::string{view.data(), view.size()};
}

auto ElementPrivate::Serialize(bool withPrivate) const noexcept
    -> SerializedType
{
    auto data = data_.lock();

    if (data->cached_.has_value()) { return *data->cached_; }

    try {
        auto out = SerializedType{};
        out.set_version(std::max(version_, max_version()));
        out.set_index(index_);
        out.set_label(data->label_);
        out.set_contact(data->contact_.AsBase58(api_.Crypto()));
        auto& key = *out.mutable_key();

        if (key_.HasPrivate() && (false == withPrivate)) {
            if (false == key_.AsPublic().Internal().Serialize(key)) {
                throw std::runtime_error{"failed to serialize public key"};
            }
        } else {
            if (withPrivate && (false == key_.HasPrivate())) {
                // A key whose private part the record must keep: writing it
                // public only would lose the funds it controls.
                throw std::runtime_error{
                    "refusing to store a key without its private part"};
            }

            if (false == key_.Internal().Serialize(key)) {
                throw std::runtime_error{"failed to serialize key"};
            }
        }

        out.set_modified(to_seconds(data->last_activity_));

        for (const auto& txid : data->unconfirmed_) {
            const auto bytes = txid.Bytes();
            out.add_unconfirmed(bytes.data(), bytes.size());
        }

        for (const auto& txid : data->confirmed_) {
            const auto bytes = txid.Bytes();
            out.add_confirmed(bytes.data(), bytes.size());
        }

        data->cached_.emplace(out);

        return out;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {};
    }
}

auto ElementPrivate::SetPrivateKey(const EC& key) const noexcept -> EC
{
    auto data = data_.lock();

    if (false == data->private_key_.has_value()) {
        data->private_key_.emplace(key);
    }

    return *data->private_key_;
}

auto ElementPrivate::Subchain() const noexcept -> crypto::Subchain
{
    return subchain_;
}

auto ElementPrivate::Unconfirmed(util::alloc::Default alloc) const noexcept
    -> Txids
{
    const auto data = data_.lock_shared();

    return Txids{data->unconfirmed_, alloc};
}

auto ElementPrivate::Confirm(const transaction::Hash& tx) noexcept -> bool
{
    auto data = data_.lock();
    data->unconfirmed_.erase(tx);
    data->confirmed_.emplace(tx);
    data->last_activity_ =
        std::chrono::time_point_cast<std::chrono::microseconds>(
            std::chrono::system_clock::now());
    data->cached_.reset();

    return true;
}

auto ElementPrivate::Reserve(Time time) noexcept -> bool
{
    auto data = data_.lock();
    data->last_activity_ = time;
    data->cached_.reset();

    return true;
}

auto ElementPrivate::SetContact(
    const base::Identifier& contact,
    util::alloc::Default alloc) noexcept -> bool
{
    if (is_channel(subchain_)) { return false; }

    {
        auto data = data_.lock();

        if (data->contact_ == contact) { return true; }

        data->contact_ = contact;
        data->cached_.reset();
    }

    update_element(alloc);

    return true;
}

auto ElementPrivate::SetLabel(
    std::string_view label,
    util::alloc::Default alloc) noexcept -> bool
{
    {
        auto data = data_.lock();

        if (data->label_ == label) { return true; }

        data->label_ = label;
        data->cached_.reset();
    }

    update_element(alloc);

    return true;
}

auto ElementPrivate::SetMetadata(
    const base::Identifier& contact,
    std::string_view label,
    util::alloc::Default alloc) noexcept -> bool
{
    {
        auto data = data_.lock();

        if (false == is_channel(subchain_)) { data->contact_ = contact; }

        data->label_ = label;
        data->cached_.reset();
    }

    update_element(alloc);

    return true;
}

auto ElementPrivate::Unconfirm(const transaction::Hash& tx, Time time) noexcept
    -> bool
{
    auto data = data_.lock();
    data->confirmed_.erase(tx);
    data->unconfirmed_.emplace(tx);
    data->last_activity_ = time;
    data->cached_.reset();

    return true;
}

auto ElementPrivate::Unreserve() noexcept -> bool
{
    auto data = data_.lock();

    if (false == data->confirmed_.empty()) {
        util::LogVerbose()(LVX_LOC)(
            "element is already associated with transactions")
            .Flush();

        return false;
    }

    data->last_activity_ = Time{};
    data->label_.clear();
    data->contact_ = base::Identifier{};
    data->cached_.reset();

    return true;
}

auto ElementPrivate::update_element(util::alloc::Default alloc) const noexcept
    -> void
{
    const auto patterns = Elements(alloc);
    auto views = std::vector<std::string_view>{};
    views.reserve(patterns.size());

    for (const auto& pattern : patterns) {
        const auto bytes = pattern.Bytes();
        views.emplace_back(bytes.data(), bytes.size());
    }

    std::sort(views.begin(), views.end());
    parent_.Internal()->UpdateElement(views);
}

ElementPrivate::~ElementPrivate() = default;
}  // namespace lumvex::blockchain::crypto

namespace lumvex::factory
{
using blockchain::crypto::ElementPrivate;

auto BlockchainAccountElement(
    const api::Session& api,
    const api::session::crypto::Blockchain& blockchain,
    const blockchain::crypto::Subaccount& parent,
    blockchain::Type chain,
    blockchain::crypto::Subchain subchain,
    lumvex::crypto::hd::Index index,
    const lumvex::crypto::asymmetric::key::EllipticCurve& key,
    const base::Identifier& contact) noexcept(false) -> BlockchainElement
{
    return std::make_shared<ElementPrivate>(
        api, blockchain, parent, chain, blockchain::crypto::max_version(),
        subchain, index, std::string_view{}, contact, key,
        blockchain::crypto::internal::Element::Time{},
        blockchain::crypto::internal::Element::Txids{},
        blockchain::crypto::internal::Element::Txids{}, std::nullopt);
}

auto BlockchainAccountElement(
    const api::Session& api,
    const api::session::crypto::Blockchain& blockchain,
    const blockchain::crypto::Subaccount& parent,
    blockchain::Type chain,
    blockchain::crypto::Subchain subchain,
    const protobuf::BlockchainAddress& record) noexcept(false)
    -> BlockchainElement
{
    return BlockchainAccountElement(
        api, blockchain, parent, chain, subchain, record,
        api.Factory().IdentifierFromBase58(record.contact()));
}

auto BlockchainAccountElement(
    const api::Session& api,
    const api::session::crypto::Blockchain& blockchain,
    const blockchain::crypto::Subaccount& parent,
    blockchain::Type chain,
    blockchain::crypto::Subchain subchain,
    const protobuf::BlockchainAddress& record,
    const base::Identifier& contact) noexcept(false) -> BlockchainElement
{
    return std::make_shared<ElementPrivate>(
        api, blockchain, parent, chain, record.version(), subchain,
        record.index(), record.label(), contact,
        blockchain::crypto::instantiate(api, record.key()),
        blockchain::crypto::to_time(record.modified()),
        blockchain::crypto::txids(record.unconfirmed()),
        blockchain::crypto::txids(record.confirmed()), record);
}
}  // namespace lumvex::factory
