#include "lumvex/v2/api/session/crypto/blockchain/Enabled.hpp"

#include <lumvex/protobuf/BlockchainTransaction.pb.h>
#include <lumvex/protobuf/StorageThread.pb.h>
#include <lumvex/protobuf/StorageThreadItem.pb.h>

#include <algorithm>
#include <array>
#include <exception>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

#include "lumvex/api/Options.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/api/network/Blockchain.hpp"
#include "lumvex/api/network/ZeroMQ.hpp"
#include "lumvex/api/session/Client.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Endpoints.hpp"
#include "lumvex/api/session/Network.hpp"
#include "lumvex/api/session/client/Activity.hpp"
#include "lumvex/api/session/client/Contacts.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Contact.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/crypto/Hasher.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/WorkType.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/network/Blockchain.internal.hpp"
#include "lumvex/v2/api/session/Endpoints.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/api/session/Storage.internal.hpp"
#include "lumvex/v2/api/session/crypto/Services.hpp"
#include "lumvex/v2/api/session/crypto/blockchain/BalanceOracle.hpp"
#include "lumvex/v2/blockchain/block/Transaction.internal.hpp"
#include "lumvex/v2/blockchain/database/Common.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"
#include "network/zeromq/context/Context.internal.hpp"

namespace lumvex::api::session::crypto
{
namespace
{
using namespace std::literals;

// Named apart from std::bind, which argument-dependent lookup would prefer
// for a std::string endpoint.
auto bind_publisher(
    util::Pimpl<lumvex::network::zeromq::socket::Publish>& socket,
    std::string_view endpoint) noexcept -> void
{
    if (false == socket->Start(endpoint)) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }
}

auto hex(const lumvex::blockchain::transaction::Hash& id) noexcept
    -> std::string
{
    return id.AsHex();
}

// The names in ascending byte order, the last one after ", and ".
auto join(const std::set<std::string>& names) noexcept -> std::string
{
    auto out = std::string{};
    auto remaining = names.size();

    for (const auto& name : names) {
        if (remaining != names.size()) {
            out.append((1U == remaining) ? ", and "sv : ", "sv);
        }

        out.append(name);
        --remaining;
    }

    return out;
}
}  // namespace

BlockchainPrivate::Enabled::Enabled(
    const api::session::Client& client,
    const api::session::client::Activity& activity,
    const api::session::client::Contacts& contacts,
    const lumvex::network::zeromq::Context& zmq) noexcept
    : BlockchainPrivate(client, contacts, zmq)
    , client_(client)
    , activity_(activity)
    , zmq_(zmq)
    , key_generated_endpoint_(lumvex::network::zeromq::MakeArbitraryInproc())
    , lock_()
    , transaction_updates_(zmq.Internal().PublishSocket())
    , key_updates_(zmq.Internal().PublishSocket())
    , scan_updates_(zmq.Internal().PublishSocket())
{
    const auto& endpoints = client_.Internal().Endpoints();
    bind_publisher(transaction_updates_, endpoints.BlockchainTransactions());
    bind_publisher(key_updates_, key_generated_endpoint_);
    bind_publisher(scan_updates_, endpoints.BlockchainScanProgress());
}

auto BlockchainPrivate::Enabled::ActivityDescription(
    const Nym& nym,
    const base::Identifier& thread,
    std::string_view itemID,
    util::alloc::Strategy alloc) const noexcept -> std::pmr::string
{
    auto out = std::pmr::string{alloc.result};

    try {
        const auto& crypto = client_.Crypto();
        auto record = protobuf::StorageThread{};

        if (false == client_.Internal().Storage().Load(nym, thread, record)) {
            throw std::runtime_error{"thread "s.append(thread.AsBase58(crypto))
                                         .append(" does not exist for nym ")
                                         .append(nym.AsBase58(crypto))};
        }

        const auto& items = record.item();
        const auto item = std::find_if(
            items.begin(), items.end(), [&](const auto& candidate) {
                return std::string_view{candidate.id()} == itemID;
            });

        if (items.end() == item) {
            throw std::runtime_error{
                "item "s.append(itemID).append(" not found ")};
        }

        const auto id = lumvex::blockchain::transaction::Hash{item->txid()};
        const auto chain = static_cast<Chain>(item->chain());
        const auto transaction = LoadTransaction(id, alloc);

        if (false == transaction.IsValid()) {
            throw std::runtime_error{
                "failed to load transaction "s.append(hex(id))};
        }

        out.assign(ActivityDescription(nym, chain, transaction));
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        out.clear();
    }

    return out;
}

auto BlockchainPrivate::Enabled::ActivityDescription(
    const Nym& nym,
    Chain chain,
    const lumvex::blockchain::Transaction& transaction) const noexcept
    -> std::string
{
    const auto& tx = transaction.Internal();
    const auto amount = tx.NetBalanceChange(self(), nym);
    const auto memo = tx.Memo(self());
    const auto unit = lumvex::blockchain::blockchain_to_unit(chain);
    auto names = std::set<std::string>{};

    for (const auto& contact :
         tx.AssociatedRemoteContacts(client_, nym, util::alloc::Default{})) {
        names.emplace(Contacts().ContactName(contact, unit));
    }

    auto out = std::string{};

    if (amount > 0) {
        out.append("Incoming "sv);
    } else if (amount < 0) {
        out.append("Outgoing "sv);
    }

    out.append(lumvex::blockchain::print(chain)).append(" transaction"sv);

    if (false == names.empty()) {
        out.append(" "sv)
            .append((amount > 0) ? "from "sv : "to "sv)
            .append(join(names));
    }

    if (false == memo.empty()) { out.append(": "sv).append(memo); }

    return out;
}

auto BlockchainPrivate::Enabled::AssignTransactionMemo(
    const util::Logger& log,
    const Txid& id,
    std::string_view memo,
    util::alloc::Strategy alloc) const noexcept -> bool
{
    auto lock = std::lock_guard{lock_};
    auto record = protobuf::BlockchainTransaction{};
    auto transaction = load_transaction(id, record, alloc);

    if (false == transaction.IsValid()) {
        util::LogError()(LVX_LOC)("transaction ")(hex(id))(" does not exist")
            .Flush();

        return false;
    }

    transaction.Internal().AsTXO().SetMemo(memo);

    if (false == database().StoreTransaction(log, transaction, record, alloc)) {
        util::LogError()(LVX_LOC)("failed to save updated transaction ")(
            hex(id))
            .Flush();

        return false;
    }

    broadcast_update_signal(record, transaction);

    return true;
}

auto BlockchainPrivate::Enabled::broadcast_update_signal(
    const protobuf::BlockchainTransaction& record,
    const lumvex::blockchain::Transaction& transaction) const noexcept -> void
{
    const auto& id = transaction.ID();

    for (const auto chain :
         transaction.Internal().Chains(util::alloc::Default{})) {
        auto message = lumvex::network::zeromq::tagged_message(
            util::WorkType::BlockchainNewTransaction, true);
        message.AddFrame(id.data(), id.size());
        message.AddFrame(static_cast<std::uint32_t>(chain));
        message.AddFrame(record);

        if (false == transaction_updates_->Send(std::move(message))) {
            util::LogError()(LVX_LOC)("failed to announce transaction ")(
                hex(id))
                .Flush();
        }
    }
}

auto BlockchainPrivate::Enabled::broadcast_update_signals(
    const std::vector<Txid>& transactions,
    util::alloc::Strategy alloc) const noexcept -> void
{
    for (const auto& id : transactions) {
        auto record = protobuf::BlockchainTransaction{};
        const auto transaction = load_transaction(id, record, alloc);

        if (transaction.IsValid()) {
            broadcast_update_signal(record, transaction);
        }
    }
}

auto BlockchainPrivate::Enabled::database() const noexcept
    -> const lumvex::blockchain::database::Common&
{
    return client_.Network().Blockchain().Internal().Database();
}

auto BlockchainPrivate::Enabled::IndexItem(
    std::string_view bytes) const noexcept -> std::uint64_t
{
    const auto key = database().HashKey();

    // The null database has no key and indexes nothing.
    if (key.empty()) { return 0U; }

    auto alloc = util::alloc::Strategy{};
    auto hasher = client_.Crypto().Hash().HasherBasic(
        lumvex::crypto::HashType::SipHash24, key, alloc);
    auto out = std::array<std::byte, sizeof(std::uint64_t)>{};

    if ((false == hasher.IsValid()) ||
        (false == hasher(bytes, util::preallocated(out.size(), out.data())))) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    auto value = std::uint64_t{};

    for (auto i = out.size(); i > 0U; --i) {
        value = (value << 8U) | std::to_integer<std::uint64_t>(out[i - 1U]);
    }

    return value;
}

auto BlockchainPrivate::Enabled::KeyEndpoint() const noexcept
    -> std::string_view
{
    return key_generated_endpoint_;
}

auto BlockchainPrivate::Enabled::KeyGenerated(
    const lumvex::blockchain::crypto::Target& target,
    const Nym& nym,
    const AccountID& subaccount,
    SubaccountType type,
    Subchain subchain) const noexcept -> void
{
    auto message = lumvex::network::zeromq::tagged_message(
        LV_ZMQ_NEW_BLOCKCHAIN_WALLET_KEY_SIGNAL, true);
    lumvex::blockchain::crypto::serialize(target, message);
    message.AddFrame(nym.data(), nym.size());
    message.AddFrame(subaccount.data(), subaccount.size());
    message.AddFrame(subchain);
    message.AddFrame(type);

    if (false == key_updates_->Send(std::move(message))) {
        util::LogError()(LVX_LOC)("failed to announce new keys").Flush();
    }
}

auto BlockchainPrivate::Enabled::load_transaction(
    const Txid& id,
    protobuf::BlockchainTransaction& record,
    util::alloc::Strategy alloc) const noexcept
    -> lumvex::blockchain::Transaction
{
    return database().LoadTransaction(id, record, alloc);
}

auto BlockchainPrivate::Enabled::LoadTransaction(
    const Txid& id,
    util::alloc::Strategy alloc) const noexcept
    -> lumvex::blockchain::Transaction
{
    auto lock = std::lock_guard{lock_};

    return database().LoadTransaction(id, alloc);
}

auto BlockchainPrivate::Enabled::LookupContacts(
    std::string_view pubkeyHash,
    util::alloc::Strategy alloc) const noexcept -> ContactSet
{
    return database().LookupContact(base::ByteArray{pubkeyHash}, alloc);
}

auto BlockchainPrivate::Enabled::ProcessContact(
    const Contact& contact,
    util::alloc::Strategy alloc) const noexcept -> bool
{
    broadcast_update_signals(
        database().UpdateContact(*contact.Internal()), alloc);

    return true;
}

auto BlockchainPrivate::Enabled::ProcessMergedContact(
    const Contact& parent,
    const Contact& child,
    util::alloc::Strategy alloc) const noexcept -> bool
{
    broadcast_update_signals(
        database().UpdateMergedContact(*parent.Internal(), *child.Internal()),
        alloc);

    return true;
}

auto BlockchainPrivate::Enabled::ProcessTransactions(
    const util::Logger& log,
    Chain chain,
    std::vector<lumvex::blockchain::Transaction>&& transactions,
    const PasswordPrompt&,
    util::alloc::Strategy alloc) const noexcept -> bool
{
    auto lock = std::lock_guard{lock_};
    const auto& db = database();

    for (auto& found : transactions) {
        const auto& id = found.ID();
        auto record = protobuf::BlockchainTransaction{};
        auto stored = db.LoadTransaction(id, alloc);
        const auto exists = stored.IsValid();

        if (exists) {
            stored.Internal().AsTXO().MergeMetadata(
                self(), chain, found.Internal().AsTXO(), util::LogTrace());
        }

        const auto& keep = exists ? stored : found;

        if (false == db.StoreTransaction(log, keep, record, alloc)) {
            util::LogError()(LVX_LOC)(
                exists ? "failed to save updated transaction "
                       : "failed to save new transaction ")(hex(id))
                .Flush();

            return false;
        }

        const auto hashes =
            found.Internal().AsTXO().IndexElements(client_, alloc.result);

        if (false == db.AssociateTransaction(id, hashes)) {
            util::LogError()(LVX_LOC)(
                "failed to associate patterns for transaction ")(hex(id))
                .Flush();

            return false;
        }

        if (false == activity_.AddBlockchainTransaction(self(), keep)) {
            return false;
        }

        broadcast_update_signal(record, keep);
    }

    return true;
}

auto BlockchainPrivate::Enabled::reconcile_contact_activities(
    const Txid& id,
    util::alloc::Strategy alloc) const noexcept -> bool
{
    auto record = protobuf::BlockchainTransaction{};
    const auto transaction = load_transaction(id, record, alloc);

    if (transaction.IsValid() &&
        activity_.AddBlockchainTransaction(self(), transaction)) {
        broadcast_update_signal(record, transaction);

        return true;
    }

    return false;
}

auto BlockchainPrivate::Enabled::ReportScan(
    Chain chain,
    const Nym& owner,
    SubaccountType type,
    const AccountID& subaccount,
    Subchain subchain,
    const lumvex::blockchain::block::Position& progress,
    std::int64_t target) const noexcept -> void
{
    if (owner.empty() || subaccount.empty()) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    auto message = lumvex::network::zeromq::tagged_message(
        util::WorkType::BlockchainWalletScanProgress, true);
    message.AddFrame(static_cast<std::uint32_t>(chain));
    message.AddFrame(owner.data(), owner.size());
    message.AddFrame(type);
    subaccount.Serialize(message);
    message.AddFrame(subchain);
    message.AddFrame(static_cast<std::int64_t>(progress.height_));
    message.AddFrame(progress.hash_.data(), progress.hash_.size());
    message.AddFrame(target);

    if (false == scan_updates_->Send(std::move(message))) {
        util::LogError()(LVX_LOC)("failed to announce scan progress").Flush();
    }
}

auto BlockchainPrivate::Enabled::Start(
    std::shared_ptr<const api::internal::Session> api) noexcept -> void
{
    BlockchainPrivate::Start(api);

    if (api) {
        auto oracle = blockchain::BalanceOracle{
            std::move(api), zmq_, BalanceOracleEndpoint()};
        oracle.Start();
    }
}

auto BlockchainPrivate::Enabled::Unconfirm(
    const util::Logger& log,
    const Key& key,
    const Txid& tx,
    Time time,
    util::alloc::Strategy alloc) const noexcept -> bool
{
    const auto unconfirmed =
        BlockchainPrivate::Unconfirm(log, key, tx, time, alloc);
    auto saved = true;
    {
        auto lock = std::lock_guard{lock_};
        auto transaction = database().LoadTransaction(tx, alloc);

        if (transaction.IsValid()) {
            transaction.Internal().SetMinedPosition(
                lumvex::blockchain::block::Position{});
            saved = database().StoreTransaction(log, transaction, alloc);

            if (false == saved) {
                util::LogError()(LVX_LOC)(
                    "failed to save updated transaction ")(hex(tx))
                    .Flush();
            }
        }
    }

    return unconfirmed && saved;
}

auto BlockchainPrivate::Enabled::UpdateElement(
    std::span<const std::string_view> pubkeyHashes,
    util::alloc::Strategy alloc) const noexcept -> void
{
    auto ids = std::vector<Txid>{};

    for (const auto& bytes : pubkeyHashes) {
        const auto found = database().LookupTransactions(IndexItem(bytes));
        ids.insert(ids.end(), found.begin(), found.end());
    }

    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    auto lock = std::lock_guard{lock_};

    for (const auto& id : ids) { reconcile_contact_activities(id, alloc); }
}

BlockchainPrivate::Enabled::~Enabled()
{
    scan_updates_->Close();
    key_updates_->Close();
    transaction_updates_->Close();
}
}  // namespace lumvex::api::session::crypto

namespace lumvex::factory
{
auto BlockchainAPI(
    const api::session::Client& client,
    const api::session::client::Activity& activity,
    const api::session::client::Contacts& contacts,
    const api::Options&) noexcept
    -> std::shared_ptr<api::session::crypto::internal::Blockchain>
{
    using Imp = api::session::crypto::BlockchainPrivate::Enabled;

    try {
        const auto& zmq = client.Network().ZeroMQ().Context();

        // A session without a network has nowhere to announce.
        if (&zmq == &lumvex::network::zeromq::Context::Null()) {
            throw std::runtime_error{"the session has no ZeroMQ context"};
        }

        auto out = std::make_shared<Imp>(client, activity, contacts, zmq);
        out->InitSelf(out);

        return out;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {};
    }
}
}  // namespace lumvex::factory

namespace lumvex::api::session::crypto
{
namespace
{
// What this library installs while the program starts: the client
// session's service and the null database of the blank network.
const auto installed_ = [] {
    internal::blockchain_maker_.store(&lumvex::factory::BlockchainAPI);
    api::network::internal::null_database_.store(
        &lumvex::blockchain::database::Common::Null);

    return true;
}();
}  // namespace
}  // namespace lumvex::api::session::crypto

// What a program linking this library is made to need (CMakeLists.txt), so
// that the linker keeps this file and its initialiser even when nothing
// else here is called by name.
extern "C"
{
    extern const bool lumvex_session_blockchain_service;
    const bool lumvex_session_blockchain_service = true;
}
