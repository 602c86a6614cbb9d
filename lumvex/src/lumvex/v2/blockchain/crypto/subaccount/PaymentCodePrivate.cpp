#include "lumvex/v2/blockchain/crypto/subaccount/PaymentCodePrivate.hpp"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/api/session/client/Contacts.hpp"
#include "lumvex/api/session/crypto/Seed.hpp"
#include "lumvex/crypto/asymmetric/key/HD.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/protobuf/Bip47Channel.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/api/session/Storage.internal.hpp"
#include "lumvex/v2/base/PaymentCode.internal.hpp"
#include "lumvex/v2/blockchain/crypto/Account.internal.hpp"
#include "lumvex/v2/blockchain/crypto/subaccount/ElementPrivate.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"

namespace lumvex::blockchain::crypto
{
namespace
{
auto highest_version() noexcept(false) -> VersionNumber
{
    return protobuf::highest_defined_version(
        protobuf::Bip47ChannelAllowedBlockchainDeterministicAccountData(),
        "Bip47Channel");
}

auto seed_birth(
    const crypto::Account& parent,
    const lumvex::crypto::hd::Seed& seed) noexcept(false) -> std::int64_t
{
    return params::get(base_chain(parent.Target()))
        .BirthDate(seed.CreatedTime())
        .height_;
}

auto check_channel(
    const base::PaymentCode& local,
    const base::PaymentCode& remote,
    const base::Identifier& contact,
    bool compare) noexcept(false) -> void
{
    if (false == local.Key().HasPrivate()) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    if (contact.empty()) { throw std::runtime_error{"Missing contact"}; }

    if (compare && (local == remote)) {
        throw std::runtime_error{
            "remote payment code is the same as local payment code"};
    }
}

template <typename Field>
auto notifications(const Field& field) noexcept(false)
    -> PaymentCodePrivate::Txids
{
    auto out = PaymentCodePrivate::Txids{};

    for (const auto& bytes : field) {
        auto txid = transaction::Hash{ReadView{bytes.data(), bytes.size()}};

        if (false == txid.IsNull()) { out.emplace(std::move(txid)); }
    }

    return out;
}

auto text(const base::PaymentCode& code, std::string_view suffix) noexcept
    -> std::string
{
    return std::string{code.AsBase58()} + std::string{suffix};
}
}  // namespace

auto PaymentCodePrivate::GetID(
    const api::Session& api,
    const crypto::Target& target,
    const base::PaymentCode& local,
    const base::PaymentCode& remote) noexcept -> base::identifier::Account
{
    auto preimage = std::string{};
    serialize(target, preimage);
    preimage.append(local.ID().Bytes());
    preimage.append(remote.ID().Bytes());

    return api.Factory().AccountIDFromPreimage(
        preimage, base::identifier::AccountSubtype::blockchain_subaccount);
}

PaymentCodePrivate::PaymentCodePrivate(
    const api::Session& api,
    const crypto::Account& parent,
    const base::identifier::Account& id,
    const lumvex::crypto::hd::Seed& seed,
    const base::PaymentCode& local,
    const base::PaymentCode& remote,
    const base::Identifier& contact,
    Height birth) noexcept(false)
    : DeterministicPrivate(
          api,
          parent,
          SubaccountType::PaymentCode,
          local.Key().Type(),
          id,
          seed,
          local.ID(),
          text(local, " (local)"),
          text(remote, " (remote)"),
          local.Key().Path(),
          BirthDateMap{
              {crypto::Subchain::Incoming,
               std::max(birth, seed_birth(parent, seed))},
              {crypto::Subchain::Outgoing, seed_birth(parent, seed)}},
          crypto::Subchain::Outgoing,
          crypto::Subchain::Incoming,
          false)
    , version_(highest_version())
    , outgoing_()
    , incoming_()
    , local_(local)
    , remote_(remote)
    , contact_(contact)
    , self_()
{
    check_channel(local_, remote_, contact_, true);
}

PaymentCodePrivate::PaymentCodePrivate(
    const api::Session& api,
    const crypto::Account& parent,
    const base::identifier::Account& id,
    const lumvex::crypto::hd::Seed& seed,
    const base::PaymentCode& local,
    const base::PaymentCode& remote,
    const base::Identifier& contact,
    const SerializedType& serialized) noexcept(false)
    : DeterministicPrivate(
          api,
          parent,
          SubaccountType::PaymentCode,
          id,
          seed,
          local.Key().Path(),
          serialized.deterministic(),
          local.ID(),
          text(local, " (local)"),
          text(remote, " (remote)"),
          crypto::Subchain::Outgoing,
          crypto::Subchain::Incoming)
    , version_(serialized.version())
    , outgoing_(notifications(serialized.outgoing().notification()))
    , incoming_(notifications(serialized.incoming().notification()))
    , local_(local)
    , remote_(remote)
    , contact_(contact)
    , self_()
{
    check_channel(local_, remote_, contact_, false);
}

auto PaymentCodePrivate::account_already_exists(const rLock&) const noexcept
    -> bool
{
    const auto ids = api_.Internal().Storage().Bip47ChannelsByChain(
        parent_.NymID(), target_to_unit(target_),
        {util::alloc::System(), util::alloc::System()});

    return ids.end() != std::find(ids.begin(), ids.end(), id_);
}

auto PaymentCodePrivate::AddIncomingNotification(
    const transaction::Hash& tx) const noexcept -> bool
{
    auto lock = rLock{lock_};

    if (incoming_.contains(tx)) { return true; }

    incoming_.emplace(tx);

    if (save(lock)) { return true; }

    incoming_.erase(tx);

    return false;
}

auto PaymentCodePrivate::AddNotification(
    const transaction::Hash& tx) const noexcept -> bool
{
    auto lock = rLock{lock_};

    if (outgoing_.contains(tx)) { return true; }

    outgoing_.emplace(tx);

    if (save(lock)) { return true; }

    outgoing_.erase(tx);

    return false;
}

auto PaymentCodePrivate::AsDeterministicPublic() const noexcept
    -> const crypto::Deterministic&
{
    return *self_;
}

auto PaymentCodePrivate::AsDeterministicPublic() noexcept
    -> crypto::Deterministic&
{
    return *self_;
}

auto PaymentCodePrivate::AsPaymentCodePublic() const noexcept
    -> const crypto::PaymentCode&
{
    return *self_;
}

auto PaymentCodePrivate::AsPaymentCodePublic() noexcept -> crypto::PaymentCode&
{
    return *self_;
}

auto PaymentCodePrivate::IncomingNotificationCount() const noexcept
    -> std::size_t
{
    auto lock = rLock{lock_};

    return incoming_.size();
}

auto PaymentCodePrivate::InitSelf(
    std::shared_ptr<internal::Subaccount> self) noexcept -> void
{
    self_.emplace(std::move(self));
}

auto PaymentCodePrivate::NotificationCount() const noexcept -> std::size_t
{
    auto lock = rLock{lock_};

    return incoming_.size() + outgoing_.size();
}

auto PaymentCodePrivate::OutgoingNotificationCount() const noexcept
    -> std::size_t
{
    auto lock = rLock{lock_};

    return outgoing_.size();
}

auto PaymentCodePrivate::PrivateKey(
    crypto::Subchain type,
    Index index,
    const PasswordPrompt& reason) const noexcept -> EC
{
    if (false == local_.Key().HasPrivate()) {
        util::LogError()(LVX_LOC)("Missing private key").Flush();

        return EC::Blank();
    }

    const auto chain = base_chain(target_);

    switch (type) {
    case crypto::Subchain::Incoming: {
        return local_.Incoming(api_, remote_, index, chain, reason);
    }
    case crypto::Subchain::Outgoing: {
        return local_.Outgoing(api_, remote_, index, chain, reason);
    }
    default: {
        util::LogError()(LVX_LOC)("Invalid subchain").Flush();

        return EC::Blank();
    }
    }
}

auto PaymentCodePrivate::ReorgNotification(
    const transaction::Hash& tx) const noexcept -> bool
{
    auto lock = rLock{lock_};

    if (false == outgoing_.contains(tx)) { return true; }

    outgoing_.erase(tx);

    if (save(lock)) { return true; }

    outgoing_.emplace(tx);

    return false;
}

auto PaymentCodePrivate::Reserve(
    crypto::Subchain type,
    std::size_t batch,
    const base::Identifier&,
    const PasswordPrompt& reason,
    std::string_view label,
    Time time) const noexcept -> Batch
{
    // Every key handed out on a channel belongs to the remote side.
    return DeterministicPrivate::Reserve(
        type, batch, contact_, reason, label, time);
}

auto PaymentCodePrivate::save(const rLock& lock) const noexcept -> bool
{
    try {
        auto record = SerializedType{};
        const auto version = std::max(version_, highest_version());
        record.set_version(version);
        *record.mutable_deterministic() = serialize_deterministic(
            lock,
            protobuf::Bip47ChannelAllowedBlockchainDeterministicAccountData(),
            version, "Bip47Channel");
        local_.Internal().SerializePrivate(*record.mutable_local());
        remote_.Internal().SerializePublic(*record.mutable_remote());
        const auto direction = protobuf::highest_allowed_version(
            protobuf::Bip47ChannelAllowedBip47Direction(), version,
            "Bip47Channel", "Bip47Direction");
        const auto write = [&](crypto::Subchain type, const Txids& txids,
                               protobuf::Bip47Direction& out) {
            out.set_version(direction);

            for (const auto& txid : txids) {
                const auto bytes = txid.Bytes();
                out.add_notification(bytes.data(), bytes.size());
            }

            serialize_keys(lock, type, *out.mutable_address());
        };
        write(
            crypto::Subchain::Incoming, incoming_, *record.mutable_incoming());
        write(
            crypto::Subchain::Outgoing, outgoing_, *record.mutable_outgoing());

        if (false ==
            api_.Internal().Storage().Store(parent_.NymID(), id_, record)) {
            throw std::runtime_error{"failed to save HD account"};
        }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto PaymentCodePrivate::Self() const noexcept -> const crypto::Subaccount&
{
    return *self_;
}

auto PaymentCodePrivate::Self() noexcept -> crypto::Subaccount&
{
    return *self_;
}

PaymentCodePrivate::~PaymentCodePrivate() = default;
}  // namespace lumvex::blockchain::crypto

namespace lumvex::factory
{
using blockchain::crypto::PaymentCodePrivate;

auto BlockchainPCSubaccount(
    const api::Session& api,
    const api::session::client::Contacts& contacts,
    const blockchain::crypto::Account& parent,
    const base::identifier::Account& id,
    const base::PaymentCode& local,
    const base::PaymentCode& remote,
    std::int64_t birth,
    const PasswordPrompt& reason) noexcept
    -> std::shared_ptr<blockchain::crypto::internal::Subaccount>
{
    try {
        const auto& path = local.Key().Path();

        if (false == path.IsValid()) {
            util::LogAbort()(LVX_LOC)("assertion failure").Abort();
        }

        const auto seed = api.Crypto().Seed().Load(path.DerivedFrom());
        const auto contact = contacts.PaymentCodeToContact(
            remote, blockchain::crypto::target_to_unit(parent.Target()));
        auto out = std::make_shared<PaymentCodePrivate>(
            api, parent, id, seed, local, remote, contact, birth);
        out->InitSelf(out);
        static_cast<blockchain::crypto::internal::Deterministic&>(*out).Init(
            reason);

        if (const auto account = parent.Internal(); account) {
            account->FindNym(remote.ID());
        }

        return out;
    } catch (const std::exception& e) {
        util::LogVerbose()(LVX_LOC)(e.what()).Flush();

        return BlockchainSubaccount();
    }
}

auto BlockchainPCSubaccount(
    const api::Session& api,
    const api::session::client::Contacts& contacts,
    const blockchain::crypto::Account& parent,
    const base::identifier::Account& id,
    const protobuf::Bip47Channel& serialized,
    const PasswordPrompt& reason) noexcept
    -> std::shared_ptr<blockchain::crypto::internal::Subaccount>
{
    using blockchain::crypto::Subchain;

    try {
        auto alloc =
            util::alloc::Strategy{util::alloc::System(), util::alloc::System()};
        const auto path =
            HDPath(api.Factory(), serialized.deterministic().path(), alloc);
        const auto seed = api.Crypto().Seed().Load(path.DerivedFrom());
        const auto& factory = api.Internal().SessionFactory();
        const auto local =
            factory.PaymentCode(serialized.local(), seed, path, reason, alloc);
        const auto remote = factory.PaymentCode(serialized.remote(), alloc);
        const auto contact = contacts.PaymentCodeToContact(
            remote, blockchain::crypto::target_to_unit(parent.Target()));

        if (contact.empty()) {
            util::LogAbort()(LVX_LOC)("assertion failure").Abort();
        }

        auto out = std::make_shared<PaymentCodePrivate>(
            api, parent, id, seed, local, remote, contact, serialized);
        out->InitSelf(out);
        out->load_keys(
            serialized.outgoing().address(), serialized.incoming().address(),
            false, serialized.deterministic(), contact);

        if (const auto account = parent.Internal(); account) {
            account->FindNym(remote.ID());
        }

        return out;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return BlockchainSubaccount();
    }
}
}  // namespace lumvex::factory
