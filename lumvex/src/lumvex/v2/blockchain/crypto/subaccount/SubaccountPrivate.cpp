#include "lumvex/v2/blockchain/crypto/subaccount/SubaccountPrivate.hpp"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/crypto/Blockchain.hpp"
#include "lumvex/blockchain/crypto/Wallet.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/display/Maps.hpp"
#include "lumvex/protobuf/BlockchainAccountData.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/crypto/Blockchain.internal.hpp"
#include "lumvex/v2/blockchain/crypto/Element.internal.hpp"
#include "lumvex/v2/blockchain/crypto/Notification.internal.hpp"

namespace lumvex::blockchain::crypto
{
namespace
{
auto describe(
    const crypto::Target& target,
    SubaccountType type,
    const base::identifier::Account& id,
    const api::Session& api) noexcept -> std::string
{
    auto out = print(target);
    out.append(" ");
    out.append(print(type));
    out.append(" account ");
    out.append(id.AsBase58(api.Crypto()));

    return out;
}

auto load_algorithm(
    const crypto::Account& parent,
    const protobuf::BlockchainAccountData& data) noexcept(false)
    -> lumvex::crypto::asymmetric::Algorithm
{
    if (data.has_key_type()) {
        // An undecodable value throws std::bad_optional_access.
        return lumvex::crypto::asymmetric::decode_algorithm(
                   static_cast<std::uint8_t>(data.key_type()))
            .value();
    }

    return blockchain::default_key(base_chain(parent.Target()));
}

auto load_birth_dates(
    std::int64_t defaultBirth,
    std::span<const crypto::Subchain> allowed,
    const protobuf::BlockchainAccountData& data) noexcept
    -> SubaccountPrivate::BirthDateMap
{
    auto out = SubaccountPrivate::BirthDateMap{};

    for (const auto& entry : data.birth_dates()) {
        const auto subchain =
            static_cast<crypto::Subchain>(entry.subchain() & 0xffU);
        out.try_emplace(
            subchain,
            std::max<std::int64_t>(
                static_cast<std::int64_t>(entry.height()), defaultBirth));
    }

    for (const auto subchain : allowed) {
        out.try_emplace(subchain, defaultBirth);
    }

    return out;
}
}  // namespace

SubaccountPrivate::SubaccountPrivate(
    const api::Session& api,
    const crypto::Account& parent,
    SubaccountType type,
    lumvex::crypto::asymmetric::Algorithm algorithm,
    base::identifier::Account id,
    std::uint64_t revision,
    base::Identifier source,
    std::string_view sourceName,
    std::string_view displayName,
    BirthDateMap birthDates) noexcept(false)
    : api_(api)
    , parent_(parent)
    , target_(parent.Target())
    , type_(type)
    , key_algorithm_(algorithm)
    , id_(std::move(id))
    , source_(std::move(source))
    , source_description_(sourceName)
    , display_name_(displayName)
    , description_(describe(target_, type_, id_, api_))
    , lock_()
    , revision_(revision)
    , birth_dates_(std::move(birthDates))
{
    const auto& blockchain = api_.Crypto().Blockchain();

    if (blockchain.Internal()->RegisterSubaccount(
            type_, base_chain(target_), parent_.NymID(), parent_.AccountID(),
            id_)) {
        util::LogTrace()(LVX_LOC)("registered ")(
            description_)(" in internal database")
            .Flush();
    }
}

SubaccountPrivate::SubaccountPrivate(
    const api::Session& api,
    const crypto::Account& parent,
    SubaccountType type,
    lumvex::crypto::asymmetric::Algorithm algorithm,
    base::identifier::Account id,
    base::Identifier source,
    std::string_view sourceName,
    std::string_view displayName,
    BirthDateMap birthDates) noexcept(false)
    : SubaccountPrivate(
          api,
          parent,
          type,
          algorithm,
          std::move(id),
          0,
          std::move(source),
          sourceName,
          displayName,
          std::move(birthDates))
{
}

SubaccountPrivate::SubaccountPrivate(
    const api::Session& api,
    const crypto::Account& parent,
    SubaccountType type,
    base::identifier::Account id,
    base::Identifier source,
    std::string_view sourceName,
    std::string_view displayName,
    Height defaultBirth,
    std::span<const crypto::Subchain> allowed,
    const SerializedType& serialized) noexcept(false)
    : SubaccountPrivate(
          api,
          parent,
          type,
          load_algorithm(parent, serialized),
          std::move(id),
          serialized.revision(),
          std::move(source),
          sourceName,
          displayName,
          load_birth_dates(defaultBirth, allowed, serialized))
{
    using base::web_of_trust::claim::ClaimToUnit;
    using Claim = base::web_of_trust::claim::Type;

    if (ClaimToUnit(static_cast<Claim>(serialized.chain())) !=
        target_to_unit(target_)) {
        throw std::runtime_error{"Wrong account type"};
    }
}

auto SubaccountPrivate::AsNotification() noexcept -> internal::Notification&
{
    return *internal::Notification::Null();
}

auto SubaccountPrivate::BirthDate(crypto::Subchain type) const noexcept
    -> Height
{
    auto lock = rLock{lock_};

    if (const auto i = birth_dates_.find(type); birth_dates_.end() != i) {
        return i->second;
    }

    return 0;
}

auto SubaccountPrivate::Confirm(
    crypto::Subchain type,
    Index index,
    const transaction::Hash& tx) noexcept -> bool
{
    auto lock = rLock{lock_};

    try {
        auto& element = mutable_element(lock, type, index);

        if (element.Confirm(tx)) {
            confirm(lock, type, index);

            return save(lock);
        }

        return false;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto SubaccountPrivate::confirm(const rLock&, crypto::Subchain, Index) noexcept
    -> void
{
}

auto SubaccountPrivate::Describe() const noexcept -> std::string_view
{
    return description_;
}

auto SubaccountPrivate::DisplayName() const noexcept -> std::string_view
{
    return display_name_;
}

auto SubaccountPrivate::ID() const noexcept -> const base::identifier::Account&
{
    return id_;
}

auto SubaccountPrivate::Parent() const noexcept -> const crypto::Account&
{
    return parent_;
}

auto SubaccountPrivate::serialize_common(const rLock&) const noexcept(false)
    -> SerializedType
{
    auto out = SerializedType{};
    out.set_version(1);
    out.set_id(id_.AsBase58(api_.Crypto()));
    out.set_revision(revision_.load());
    out.set_chain(static_cast<protobuf::ContactItemType>(
        contract::UnitToClaim(target_to_unit(target_))));
    out.set_key_type(static_cast<std::uint32_t>(key_algorithm_));

    for (const auto& [subchain, height] : birth_dates_) {
        auto& entry = *out.add_birth_dates();
        entry.set_version(1);
        entry.set_subchain(static_cast<std::uint32_t>(subchain));
        entry.set_height(static_cast<std::uint64_t>(height));
    }

    return out;
}

auto SubaccountPrivate::SetBirthDate(
    crypto::Subchain type,
    Height height) noexcept -> Height
{
    auto lock = rLock{lock_};
    auto [i, added] = birth_dates_.try_emplace(type, height);

    if (false == added) { i->second = std::min(i->second, height); }

    return i->second;
}

auto SubaccountPrivate::SetContact(
    crypto::Subchain type,
    Index index,
    const base::Identifier& contact,
    util::alloc::Strategy alloc) noexcept -> bool
{
    auto lock = rLock{lock_};

    try {
        auto& element = mutable_element(lock, type, index);
        [[maybe_unused]] const auto changed =
            element.SetContact(contact, alloc.result);

        return save(lock);
    } catch (...) {
        return false;
    }
}

auto SubaccountPrivate::SetLabel(
    crypto::Subchain type,
    Index index,
    std::string_view label,
    util::alloc::Strategy alloc) noexcept -> bool
{
    auto lock = rLock{lock_};

    try {
        auto& element = mutable_element(lock, type, index);
        [[maybe_unused]] const auto changed =
            element.SetLabel(label, alloc.result);

        return save(lock);
    } catch (...) {
        return false;
    }
}

auto SubaccountPrivate::Source() const noexcept -> const base::Identifier&
{
    return source_;
}

auto SubaccountPrivate::SourceDescription() const noexcept -> std::string_view
{
    return source_description_;
}

auto SubaccountPrivate::Type() const noexcept -> SubaccountType
{
    return type_;
}

auto SubaccountPrivate::UpdateElement(
    std::span<const std::string_view> data) const noexcept -> void
{
    api_.Crypto().Blockchain().Internal()->UpdateElement(
        data, {util::alloc::System(), util::alloc::System()});
}

auto SubaccountPrivate::Unconfirm(
    crypto::Subchain type,
    Index index,
    const transaction::Hash& tx,
    std::chrono::time_point<
        std::chrono::system_clock,
        std::chrono::microseconds> time) noexcept -> bool
{
    auto lock = rLock{lock_};

    try {
        auto& element = mutable_element(lock, type, index);

        if (element.Unconfirm(tx, time)) {
            unconfirm(lock, type, index);

            return save(lock);
        }

        return false;
    } catch (...) {
        return false;
    }
}

auto SubaccountPrivate::unconfirm(
    const rLock&,
    crypto::Subchain,
    Index) noexcept -> void
{
}

auto SubaccountPrivate::Unreserve(crypto::Subchain type, Index index) noexcept
    -> bool
{
    auto lock = rLock{lock_};

    try {
        auto& element = mutable_element(lock, type, index);

        if (element.Unreserve()) { return save(lock); }

        return false;
    } catch (...) {
        return false;
    }
}

SubaccountPrivate::~SubaccountPrivate() = default;
}  // namespace lumvex::blockchain::crypto
