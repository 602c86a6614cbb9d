#include "lumvex/v2/blockchain/crypto/subaccount/EVMPrivate.hpp"

#include <lumvex/protobuf/BlockchainEthereumAccountData.pb.h>
#include <lumvex/protobuf/BlockchainImportedAccountData.pb.h>
#include <lumvex/protobuf/HDPath.pb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/api/session/crypto/Seed.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/asymmetric/key/EllipticCurve.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/api/session/Storage.internal.hpp"
#include "lumvex/v2/blockchain/crypto/EVM.factory.hpp"
#include "lumvex/v2/blockchain/crypto/subaccount/ElementPrivate.hpp"
#include "lumvex/v2/blockchain/style/evm/Amount.hpp"
#include "lumvex/v2/crypto/hd/Path.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"

namespace lumvex::blockchain::crypto
{
namespace
{
auto evm_version() noexcept(false) -> VersionNumber
{
    return protobuf::highest_defined_version(
        protobuf::BlockchainEthereumAccountDataAllowedHDPath(),
        "BlockchainEVMAccountData");
}

auto unit(const Target& target) noexcept
{
    return blockchain_to_unit(base_chain(target));
}
}  // namespace

EVMPrivate::EVMPrivate(
    const api::Session& api,
    const crypto::Account& parent,
    base::identifier::Account id,
    const lumvex::crypto::hd::Path& path,
    HDProtocol standard,
    base::Identifier source,
    std::string_view sourceName,
    lumvex::crypto::asymmetric::Algorithm algorithm) noexcept(false)
    : ImportedPrivate(
          api,
          parent,
          std::move(id),
          std::move(source),
          sourceName,
          get_name(path, standard),
          algorithm)
    , path_(path)
    , standard_(standard)
    , version_(evm_version())
    , balance_()
    , next_nonce_(0)
    , known_outgoing_()
    , incoming_()
    , outgoing_()
    , self_()
{
}

EVMPrivate::EVMPrivate(
    const api::Session& api,
    const crypto::Account& parent,
    base::identifier::Account id,
    const protobuf::BlockchainEthereumAccountData& record,
    const lumvex::crypto::hd::Path& path,
    base::Identifier source,
    std::string_view sourceName) noexcept(false)
    : ImportedPrivate(
          api,
          parent,
          std::move(id),
          record.imported(),
          std::move(source),
          sourceName,
          get_name(path, static_cast<HDProtocol>(record.standard())))
    , path_(path)
    , standard_(static_cast<HDProtocol>(record.standard()))
    , version_(std::max(record.version(), evm_version()))
    , balance_(style::evm::native_to_amount(record.balance()).value_or(0))
    , next_nonce_(
          static_cast<Nonce>(std::max<std::int64_t>(record.next_nonce(), 0)))
    , known_outgoing_()
    , incoming_()
    , outgoing_()
    , self_()
{
    for (const auto nonce : record.known_outgoing()) {
        if (0 <= nonce) { known_outgoing_.emplace(static_cast<Nonce>(nonce)); }
    }

    for (const auto& txid : record.incoming_txid()) {
        incoming_.emplace(ReadView{txid});
    }

    for (const auto& txid : record.outgoing_txid()) {
        outgoing_.emplace(ReadView{txid});
    }
}

auto EVMPrivate::account_already_exists(const rLock&) const noexcept -> bool
{
    const auto& nym = parent_.NymID();
    const auto ids = api_.Internal().Storage().BlockchainEthereumAccountList(
        nym, unit(target_), {});

    return ids.end() != std::find(ids.begin(), ids.end(), id_);
}

auto EVMPrivate::AddIncoming(
    const base::Amount& balance,
    const transaction::Hash& txid,
    bool confirmed) noexcept -> bool
{
    auto lock = rLock{lock_};
    incoming_.emplace(txid);
    record(lock, txid, confirmed);
    balance_ = balance;

    return save(lock);
}

auto EVMPrivate::AddIncoming(
    const transaction::Hash& txid,
    bool confirmed) noexcept -> bool
{
    auto lock = rLock{lock_};
    incoming_.emplace(txid);
    record(lock, txid, confirmed);

    return save(lock);
}

auto EVMPrivate::AddOutgoing(
    const base::Amount& balance,
    Nonce nonce,
    const transaction::Hash& txid,
    bool confirmed) noexcept -> bool
{
    auto lock = rLock{lock_};
    balance_ = balance;
    known_outgoing_.emplace(nonce);
    // A transaction with this nonce exists, so the next one takes a later
    // nonce: a wallet that reused it would have its transaction refused.
    next_nonce_ = std::max(next_nonce_, nonce + 1U);
    outgoing_.emplace(txid);
    record(lock, txid, confirmed);

    return save(lock);
}

auto EVMPrivate::AddOutgoing(
    Nonce nonce,
    const transaction::Hash& txid,
    bool confirmed) noexcept -> bool
{
    auto lock = rLock{lock_};
    known_outgoing_.emplace(nonce);
    next_nonce_ = std::max(next_nonce_, nonce + 1U);
    outgoing_.emplace(txid);
    record(lock, txid, confirmed);

    return save(lock);
}

auto EVMPrivate::AsEVM() const noexcept -> const internal::EVM*
{
    return this;
}

auto EVMPrivate::AsEVM() noexcept -> internal::EVM*
{
    return this;
}

auto EVMPrivate::Balance() const noexcept -> base::Amount
{
    auto lock = rLock{lock_};

    return balance_;
}

auto EVMPrivate::InitSelf(std::shared_ptr<internal::Subaccount> me) noexcept
    -> void
{
    self_.emplace(std::move(me));
}

auto EVMPrivate::KnownIncoming(util::alloc::Default alloc) const noexcept
    -> Txids
{
    auto lock = rLock{lock_};

    return Txids{incoming_.begin(), incoming_.end(), alloc};
}

auto EVMPrivate::KnownOutgoing(util::alloc::Default alloc) const noexcept
    -> Txids
{
    auto lock = rLock{lock_};

    return Txids{outgoing_.begin(), outgoing_.end(), alloc};
}

auto EVMPrivate::MissingOutgoing(util::alloc::Default alloc) const noexcept
    -> Nonces
{
    auto lock = rLock{lock_};
    auto out = Nonces{alloc};

    // Every nonce below the next one belongs to some transaction; those the
    // subaccount has not seen are the gaps to search for.
    for (auto nonce = Nonce{0}; nonce < next_nonce_; ++nonce) {
        if (false == known_outgoing_.contains(nonce)) { out.emplace(nonce); }
    }

    return out;
}

auto EVMPrivate::NextOutgoing() const noexcept -> Nonce
{
    auto lock = rLock{lock_};

    return next_nonce_;
}

auto EVMPrivate::record(
    const rLock& lock,
    const transaction::Hash& txid,
    bool confirmed) noexcept -> void
{
    try {
        auto& element = mutable_element(lock, Subchain::None, 0);

        if (confirmed) {
            element.Confirm(txid);
        } else {
            element.Unconfirm(
                txid, std::chrono::time_point_cast<std::chrono::microseconds>(
                          std::chrono::system_clock::now()));
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }
}

auto EVMPrivate::save(const rLock& lock) const noexcept -> bool
{
    const auto name = print(target_);

    try {
        auto out = protobuf::BlockchainEthereumAccountData{};
        out.set_version(version_);
        serialize_imported(lock, *out.mutable_imported());

        if (false == style::evm::amount_to_native(
                         balance_, util::writer(out.mutable_balance()))) {
            throw std::runtime_error{"failed to serialize amount"};
        }

        out.set_next_nonce(static_cast<std::int64_t>(next_nonce_));

        for (const auto nonce : known_outgoing_) {
            out.add_known_outgoing(static_cast<std::int64_t>(nonce));
        }

        for (const auto& txid : incoming_) {
            out.add_incoming_txid(txid.data(), txid.size());
        }

        for (const auto& txid : outgoing_) {
            out.add_outgoing_txid(txid.data(), txid.size());
        }

        path_.Internal().Serialize(
            protobuf::BlockchainEthereumAccountDataAllowedHDPath(), version_,
            "BlockchainEVMAccountData", *out.mutable_path());
        out.set_standard(static_cast<std::uint32_t>(standard_));

        if (false == api_.Internal().Storage().Store(
                         parent_.NymID(), unit(target_), out)) {
            throw std::runtime_error{
                "failed to save " + name + " ethereum subaccount " +
                id_.AsBase58(api_.Crypto())};
        }

        util::LogTrace()(LVX_LOC)("Saved ")(name)(" ethereum subaccount ")(
            id_.AsBase58(api_.Crypto()))
            .Flush();

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto EVMPrivate::Self() const noexcept -> const crypto::Subaccount&
{
    return self_.value();
}

auto EVMPrivate::Self() noexcept -> crypto::Subaccount&
{
    return self_.value();
}

auto EVMPrivate::UpdateBalance(const base::Amount& balance) noexcept -> bool
{
    auto lock = rLock{lock_};
    balance_ = balance;

    return save(lock);
}

EVMPrivate::~EVMPrivate() = default;
}  // namespace lumvex::blockchain::crypto

namespace lumvex::factory
{
using blockchain::crypto::EVMPrivate;
using blockchain::crypto::Subchain;

auto BlockchainEthereumSubaccount(
    const api::Session& api,
    const blockchain::crypto::Account& parent,
    const base::identifier::Account& id,
    const crypto::hd::Path& path,
    blockchain::crypto::HDProtocol standard,
    crypto::asymmetric::Algorithm algorithm,
    const PasswordPrompt& reason) noexcept
    -> std::shared_ptr<blockchain::crypto::internal::Subaccount>
{
    try {
        const auto seed = api.Crypto().Seed().Load(path.DerivedFrom());
        auto children = std::vector<crypto::hd::Index>{
            path.Children().begin(), path.Children().end()};
        children.emplace_back(0U);
        children.emplace_back(0U);
        auto derived = seed.DeriveKey(
            api, crypto::Parameters::HDKey(algorithm, 0), path.Type(), children,
            reason);
        auto key = std::move(derived).AsEllipticCurve();

        if (false == key.IsValid()) {
            throw std::runtime_error{"Failed to derive account key"};
        }

        auto out = std::make_shared<EVMPrivate>(
            api, parent, id, path, standard, seed.ID(), seed.Description(),
            algorithm);
        out->InitSelf(out);
        out->Init(
            BlockchainAccountElement(
                api, api.Crypto().Blockchain(), out->Self(),
                blockchain::crypto::base_chain(parent.Target()), Subchain::None,
                0U, key, base::Identifier::Null()),
            false);

        return out;
    } catch (const std::exception& e) {
        util::LogVerbose()(LVX_LOC)(e.what()).Flush();

        return {};
    }
}

auto BlockchainEthereumSubaccount(
    const api::Session& api,
    const blockchain::crypto::Account& parent,
    const base::identifier::Account& id,
    const protobuf::BlockchainEthereumAccountData& record) noexcept
    -> std::shared_ptr<blockchain::crypto::internal::Subaccount>
{
    try {
        auto alloc = util::alloc::Strategy{};
        const auto path = HDPath(api.Factory(), record.path(), alloc);
        const auto seed = api.Crypto().Seed().Load(path.DerivedFrom());
        auto out = std::make_shared<EVMPrivate>(
            api, parent, id, record, path, seed.ID(), seed.Description());
        out->InitSelf(out);
        out->Init(
            BlockchainAccountElement(
                api, api.Crypto().Blockchain(), out->Self(),
                blockchain::crypto::base_chain(parent.Target()), Subchain::None,
                record.imported().key()),
            true);

        return out;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {};
    }
}
}  // namespace lumvex::factory
