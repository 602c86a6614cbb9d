#include "lumvex/v2/blockchain/crypto/subaccount/HDPrivate.hpp"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/api/session/crypto/Seed.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/protobuf/HDAccount.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/PasswordPrompt.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/api/session/Storage.internal.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/blockchain/crypto/subaccount/ElementPrivate.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"

namespace lumvex::blockchain::crypto
{
namespace
{
auto system_strategy() noexcept -> util::alloc::Strategy
{
    return {util::alloc::System(), util::alloc::System()};
}

auto highest_version() noexcept(false) -> VersionNumber
{
    return protobuf::highest_defined_version(
        protobuf::HDAccountAllowedBlockchainDeterministicAccountData(),
        "HDAccount");
}

auto birth_dates(
    const crypto::Account& parent,
    const lumvex::crypto::hd::Seed& seed) noexcept(false)
    -> SubaccountPrivate::BirthDateMap
{
    const auto height = params::get(base_chain(parent.Target()))
                            .BirthDate(seed.CreatedTime())
                            .height_;

    return {
        {crypto::Subchain::Internal, height},
        {crypto::Subchain::External, height}};
}
}  // namespace

HDPrivate::HDPrivate(
    const api::Session& api,
    const crypto::Account& parent,
    const base::identifier::Account& id,
    const lumvex::crypto::hd::Seed& seed,
    const lumvex::crypto::hd::Path& path,
    HDProtocol standard,
    lumvex::crypto::asymmetric::Algorithm algorithm) noexcept(false)
    : DeterministicPrivate(
          api,
          parent,
          SubaccountType::HD,
          algorithm,
          id,
          seed,
          seed.ID(),
          seed.Description(),
          get_name(path, standard),
          path,
          birth_dates(parent, seed),
          crypto::Subchain::Internal,
          crypto::Subchain::External,
          true)
    , standard_(standard)
    , version_(highest_version())
    , internal_master_()
    , external_master_()
    , self_()
{
}

HDPrivate::HDPrivate(
    const api::Session& api,
    const crypto::Account& parent,
    const base::identifier::Account& id,
    const lumvex::crypto::hd::Seed& seed,
    const lumvex::crypto::hd::Path& path,
    HDProtocol standard,
    const SerializedType& serialized) noexcept(false)
    : DeterministicPrivate(
          api,
          parent,
          SubaccountType::HD,
          id,
          seed,
          path,
          serialized.deterministic(),
          seed.ID(),
          seed.Description(),
          get_name(path, standard),
          crypto::Subchain::Internal,
          crypto::Subchain::External)
    , standard_(standard)
    , version_(serialized.version())
    , internal_master_()
    , external_master_()
    , self_()
{
}

auto HDPrivate::account_already_exists(const rLock&) const noexcept -> bool
{
    const auto ids = api_.Internal().Storage().BlockchainAccountList(
        parent_.NymID(), target_to_unit(target_), system_strategy());

    return ids.end() != std::find(ids.begin(), ids.end(), id_);
}

auto HDPrivate::AsDeterministicPublic() const noexcept
    -> const crypto::Deterministic&
{
    return *self_;
}

auto HDPrivate::AsDeterministicPublic() noexcept -> crypto::Deterministic&
{
    return *self_;
}

auto HDPrivate::AsHdPublic() const noexcept -> const crypto::HD&
{
    return *self_;
}

auto HDPrivate::AsHdPublic() noexcept -> crypto::HD&
{
    return *self_;
}

auto HDPrivate::InitSelf(std::shared_ptr<internal::Subaccount> self) noexcept
    -> void
{
    self_.emplace(std::move(self));
}

auto HDPrivate::PrivateKey(
    crypto::Subchain type,
    Index index,
    const PasswordPrompt& reason) const noexcept -> EC
{
    auto child = Index{};

    switch (type) {
    case crypto::Subchain::Internal: {
        child = 1;
    } break;
    case crypto::Subchain::External: {
        child = 0;
    } break;
    case crypto::Subchain::Invalid: {
        util::LogAbort()(LVX_LOC)("invalid subchain").Abort();
    }
    case crypto::Subchain::Incoming:
    case crypto::Subchain::Outgoing:
    case crypto::Subchain::NotificationV3:
    case crypto::Subchain::NotificationV1:
    case crypto::Subchain::NotificationV2:
    case crypto::Subchain::NotificationV4:
    case crypto::Subchain::None:
    default: {
        util::LogError()(LVX_LOC)("Invalid subchain (")(print(type))(
            "). Only ")("internal")(" and ")("external")(
            " are valid for this account.")
            .Flush();

        return EC::Blank();
    }
    }

    auto lock = rLock{lock_};
    auto& master = (1 == child) ? internal_master_ : external_master_;

    if (false == master.IsValid()) {
        const auto seed = api_.Crypto().Seed().Load(path_.DerivedFrom());
        auto children = std::vector<Index>{
            path_.Children().begin(), path_.Children().end()};
        children.emplace_back(child);
        auto alloc = system_strategy();
        auto key = seed.DeriveKey(
            api_, lumvex::crypto::Parameters::HDKey(key_algorithm_, 0),
            path_.Type(), children, reason, alloc);
        master = std::move(key).AsEllipticCurve().AsHd();

        if (false == master.IsValid()) {
            util::LogError()(LVX_LOC)("Failed to derive account key").Flush();

            return EC::Blank();
        }

        if (false == master.HasPrivate()) {
            util::LogError()(LVX_LOC)("subchain master key missing secret key")
                .Flush();
            master = HDKey{};

            return EC::Blank();
        }

        if (master.PublicKey().empty()) {
            util::LogError()(LVX_LOC)("subchain master key missing public key")
                .Flush();
            master = HDKey{};

            return EC::Blank();
        }
    }

    return master.ChildKey(api_, index, reason);
}

auto HDPrivate::save(const rLock& lock) const noexcept -> bool
{
    try {
        auto record = SerializedType{};
        const auto version = std::max(version_, highest_version());
        record.set_version(version);
        *record.mutable_deterministic() = serialize_deterministic(
            lock,
            protobuf::HDAccountAllowedBlockchainDeterministicAccountData(),
            version, "HDAccount");
        serialize_keys(
            lock, crypto::Subchain::Internal,
            *record.mutable_internaladdress());
        serialize_keys(
            lock, crypto::Subchain::External,
            *record.mutable_externaladdress());
        auto& hd = *record.mutable_hd();
        hd.set_version(protobuf::highest_allowed_version(
            protobuf::HDAccountAllowedBlockchainHDAccountData(), version,
            "HDAccount", "HDAccountData"));
        hd.set_standard(static_cast<std::uint32_t>(standard_));

        if (false == api_.Internal().Storage().Store(
                         parent_.NymID(), target_to_unit(target_), record)) {
            throw std::runtime_error{"failed to save HD account"};
        }

        util::LogTrace()(LVX_LOC)("Saved ")(print(target_))(" HD subaccount ")(
            id_.AsBase58(api_.Crypto()))
            .Flush();

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto HDPrivate::Self() const noexcept -> const crypto::Subaccount&
{
    return *self_;
}

auto HDPrivate::Self() noexcept -> crypto::Subaccount&
{
    return *self_;
}

HDPrivate::~HDPrivate() = default;
}  // namespace lumvex::blockchain::crypto

namespace lumvex::factory
{
using blockchain::crypto::HDPrivate;

auto BlockchainHDSubaccount(
    const api::Session& api,
    const blockchain::crypto::Account& account,
    const base::identifier::Account& id,
    const crypto::hd::Path& path,
    blockchain::crypto::HDProtocol standard,
    crypto::asymmetric::Algorithm algorithm,
    const PasswordPrompt& reason) noexcept
    -> std::shared_ptr<blockchain::crypto::internal::Subaccount>
{
    try {
        const auto seed = api.Crypto().Seed().Load(path.DerivedFrom());
        auto out = std::make_shared<HDPrivate>(
            api, account, id, seed, path, standard, algorithm);
        out->InitSelf(out);
        // Through the interface: a qualified call would skip the override.
        auto& det =
            static_cast<blockchain::crypto::internal::Deterministic&>(*out);
        det.Init(reason);

        return out;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return BlockchainSubaccount();
    }
}

auto BlockchainHDSubaccount(
    const api::Session& api,
    const blockchain::crypto::Account& account,
    const base::identifier::Account& id,
    const protobuf::HDAccount& serialized) noexcept
    -> std::shared_ptr<blockchain::crypto::internal::Subaccount>
{
    using blockchain::crypto::Subchain;

    try {
        auto alloc =
            util::alloc::Strategy{util::alloc::System(), util::alloc::System()};
        const auto path =
            HDPath(api.Factory(), serialized.deterministic().path(), alloc);
        const auto seed = api.Crypto().Seed().Load(path.DerivedFrom());
        const auto standard = [&] {
            if (serialized.has_hd() && (0 != serialized.hd().standard())) {
                return static_cast<blockchain::crypto::HDProtocol>(
                    serialized.hd().standard());
            }

            return blockchain::crypto::get_standard(path);
        }();
        auto out = std::make_shared<HDPrivate>(
            api, account, id, seed, path, standard, serialized);
        out->InitSelf(out);
        out->load_keys(
            serialized.internaladdress(), serialized.externaladdress(), true,
            serialized.deterministic(), base::Identifier{});

        return out;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return BlockchainSubaccount();
    }
}
}  // namespace lumvex::factory
