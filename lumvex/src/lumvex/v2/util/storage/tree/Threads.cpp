#include "lumvex/v2/util/storage/tree/Threads.hpp"

#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/protobuf/StorageBlockchainTransactions.pb.h"
#include "lumvex/protobuf/StorageNymList.pb.h"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageBlockchainTransactions.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageNymList.hpp"
#include "lumvex/v2/util/storage/tree/Mailbox.hpp"

namespace lumvex::util::storage::tree
{
Threads::Threads(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Plugin& plugin,
    const Hash& key,
    Mailbox& mailInbox,
    Mailbox& mailOutbox) noexcept(false)
    : Node(
          crypto,
          factory,
          plugin,
          key,
          "lumvex::storage::tree::Threads::Threads(const api::Crypto &, const "
          "api::session::Factory &, const Plugin &, const Hash &, Mailbox &, "
          "Mailbox &)",
          3u)
    , threads_()
    , mail_inbox_(mailInbox)
    , mail_outbox_(mailOutbox)
    , blockchain_()
{
    if (is_valid(key)) {
        init(key);
    } else {
        blank();
    }
}

auto Threads::AddIndex(
    const blockchain::transaction::Hash& txid,
    const base::Identifier& thread) noexcept -> bool
{
    try {
        auto lock = std::lock_guard{blockchain_.lock_};
        auto key = base::ByteArray{txid.Bytes()};
        auto& threads = blockchain_.transaction_threads_[key];

        if (thread.empty()) {
            threads.clear();
        } else {
            std::erase_if(threads, [](const auto& id) { return id.empty(); });
            threads.emplace(thread);
        }

        blockchain_.stored_.erase(key);

        return true;
    } catch (...) {
        LogError()(LVX_LOC)(name_)(": out of memory").Flush();

        return false;
    }
}

auto Threads::BlockchainThreadMap(const blockchain::transaction::Hash& txid)
    const noexcept -> std::vector<base::Identifier>
{
    auto out = std::vector<base::Identifier>{};

    try {
        auto lock = std::lock_guard{blockchain_.lock_};
        const auto& map = blockchain_.transaction_threads_;

        if (auto i = map.find(base::ByteArray{txid.Bytes()}); map.end() != i) {
            out.assign(i->second.begin(), i->second.end());
        }
    } catch (...) {
        LogError()(LVX_LOC)(name_)(": out of memory").Flush();
    }

    return out;
}

auto Threads::BlockchainTransactionList() const noexcept
    -> std::vector<base::ByteArray>
{
    auto out = std::vector<base::ByteArray>{};

    try {
        auto lock = std::lock_guard{blockchain_.lock_};

        for (const auto& [txid, threads] : blockchain_.transaction_threads_) {
            out.emplace_back(txid);
        }
    } catch (...) {
        LogError()(LVX_LOC)(name_)(": out of memory").Flush();
    }

    return out;
}

auto Threads::Create(
    const base::Identifier& id,
    const std::set<base::Identifier>& participants) noexcept -> base::Identifier
{
    auto lock = Lock{write_lock_};

    return create(lock, id, participants);
}

auto Threads::create(
    const Lock& lock,
    const base::Identifier& id,
    const std::set<base::Identifier>& participants) noexcept -> base::Identifier
{
    if (false == verify_write_lock(lock)) {
        LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    try {
        if (holds(lock, id)) {
            LogError()(LVX_LOC)("Thread already exists.").Flush();

            return base::Identifier{};
        }

        auto thread = std::make_unique<tree::Thread>(
            crypto_, factory_, plugin_, id, participants, mail_inbox_,
            mail_outbox_);

        {
            auto threadLock = Lock{thread->write_lock_};

            if (false == thread->save(threadLock)) {
                LogError()(LVX_LOC)("Failed to save thread.").Flush();

                return base::Identifier{};
            }
        }

        auto& item = item_map_[id];
        std::get<0>(item) = thread->Root();
        std::get<1>(item) = thread->Alias();
        threads_[id] = std::move(thread);

        if (false == save(lock)) {
            LogError()(LVX_LOC)("Failed to save index.").Flush();
        }

        return id;
    } catch (...) {
        LogError()(LVX_LOC)(name_)(": out of memory").Flush();

        return base::Identifier{};
    }
}

auto Threads::dump(const Lock&, const Logger& log, std::vector<Hash>& out)
    const noexcept -> bool
{
    if (false == is_valid(root_)) { return true; }

    // Items that no edit has given a key yet name nothing stored.
    log(LVX_LOC)(name_)(": copying root hash ")(root_).Flush();
    out.emplace_back(root_);

    for (const auto& [id, item] : item_map_) {
        const auto& key = std::get<0>(item);

        if (false == is_valid(key)) { continue; }

        log(LVX_LOC)(name_)(": adding item hash ")(key).Flush();
        out.emplace_back(key);
    }

    auto record = std::shared_ptr<protobuf::StorageNymList>{};

    if (false == load_proto(root_, record, ErrorReporting::verbose)) {
        LogError()(LVX_LOC)("failed to load root object file ")(root_).Flush();

        return false;
    }

    for (const auto& entry : record->localnymid()) {
        const auto key = read(entry);
        log(LVX_LOC)(name_)(": adding blockchain transaction index hash ")(key)
            .Flush();
        out.emplace_back(key);
    }

    return true;
}

auto Threads::Exists(const base::Identifier& id) const noexcept -> bool
{
    auto lock = Lock{write_lock_};

    return item_map_.contains(id);
}

auto Threads::FindAndDeleteItem(const base::Identifier& itemID) noexcept -> bool
{
    auto lock = Lock{write_lock_};
    auto found = false;

    for (auto& [id, item] : item_map_) {
        auto* child = thread(id, lock);

        if (false == child->Check(itemID)) { continue; }

        found = true;
        child->Remove(itemID);

        if (auto key = child->Root(); is_valid(key)) {
            std::get<0>(item) = std::move(key);
        }
    }

    if (false == found) { return false; }

    return save(lock);
}

auto Threads::holds(const Lock&, const base::Identifier& id) const noexcept
    -> bool
{
    // A thread exists once it is stored: an index entry or a node that was
    // only handed out, and never saved, does not count.
    if (auto i = item_map_.find(id);
        (item_map_.end() != i) && is_valid(std::get<0>(i->second))) {
        return true;
    }

    if (auto i = threads_.find(id); threads_.end() != i) {
        return is_valid(i->second->Root());
    }

    return false;
}

auto Threads::init(const Hash& key) noexcept(false) -> void
{
    auto record = std::shared_ptr<protobuf::StorageNymList>{};

    if (false == load_proto(key, record, ErrorReporting::verbose)) {
        throw std::runtime_error{
            "failed to load root object file in virtual void "
            "lumvex::storage::tree::Threads::init(const Hash &)"};
    }

    set_original_version(record->version());
    // Transaction records are listed from the current version on, and an
    // older index's rules refuse them: the node saves at the current version
    // from the start.
    version_.store(current_version_);
    auto entries = std::vector<const protobuf::StorageItemHash*>{};

    for (const auto& entry : record->nym()) { entries.emplace_back(&entry); }

    init_map(entries);
    auto lock = std::lock_guard{blockchain_.lock_};

    for (const auto& entry : record->localnymid()) {
        const auto index = read(entry);
        auto transaction =
            std::shared_ptr<protobuf::StorageBlockchainTransactions>{};

        if (false == load_proto(index, transaction, ErrorReporting::verbose)) {
            throw std::runtime_error{
                "failed to load blockchain index object with hash " +
                to_string(index)};
        }

        if (transaction->txid().empty()) {
            throw std::runtime_error{"empty txid "};
        }

        auto txid = base::ByteArray{transaction->txid()};
        auto& threads = blockchain_.transaction_threads_[txid];
        const auto first = threads.empty();

        for (const auto& thread : transaction->thread()) {
            threads.emplace(factory_.IdentifierFromHash(thread));
        }

        if (first) {
            blockchain_.stored_[txid] = index;
        } else {
            blockchain_.stored_.erase(txid);
        }
    }
}

auto Threads::List(bool unreadOnly) const noexcept -> ObjectList
{
    if (false == unreadOnly) { return Node::List(); }

    auto out = ObjectList{};

    try {
        auto lock = Lock{write_lock_};

        for (const auto& [id, item] : item_map_) {
            if (0u < thread(id, lock)->UnreadCount()) {
                out.emplace_back(id.AsBase58(crypto_), std::get<1>(item));
            }
        }
    } catch (...) {
        LogError()(LVX_LOC)(name_)(": out of memory").Flush();
    }

    return out;
}

auto Threads::MutableThread(const base::Identifier& id) noexcept
    -> Editor<tree::Thread>
{
    auto lock = Lock{write_lock_};
    auto* child = thread(id, lock);
    lock.unlock();

    return {write_lock_, child, [this, &id](tree::Thread* in, Lock& locked) {
                save(in, locked, id);
            }};
}

auto Threads::RemoveIndex(
    const blockchain::transaction::Hash& txid,
    const base::Identifier& thread) noexcept -> void
{
    try {
        auto lock = std::lock_guard{blockchain_.lock_};
        auto& map = blockchain_.transaction_threads_;
        const auto key = base::ByteArray{txid.Bytes()};
        auto i = map.find(key);

        if (map.end() == i) { return; }

        i->second.erase(thread);
        blockchain_.stored_.erase(key);

        if (i->second.empty()) { map.erase(i); }
    } catch (...) {
        LogError()(LVX_LOC)(name_)(": out of memory").Flush();
    }
}

auto Threads::Rename(
    const base::Identifier& existingID,
    const base::Identifier& newID) noexcept -> bool
{
    try {
        auto lock = Lock{write_lock_};
        const auto old = item_map_.find(existingID);

        if (item_map_.end() == old) {
            LogError()(LVX_LOC)("Thread ")(existingID.AsBase58(crypto_))(
                " does not exist.")
                .Flush();

            return false;
        }

        if (holds(lock, newID)) {
            LogError()(LVX_LOC)("Thread ")(newID.AsBase58(crypto_))(
                " already exists.")
                .Flush();

            return false;
        }

        auto* child = thread(existingID, lock);

        if (false == child->Rename(newID)) {
            LogError()(LVX_LOC)("Failed to rename thread ")(
                existingID.AsBase58(crypto_))(".")
                .Flush();

            return false;
        }

        auto node = std::move(threads_.at(existingID));
        threads_.erase(existingID);
        threads_[newID] = std::move(node);
        const auto alias = std::get<1>(old->second);
        item_map_.erase(old);
        item_map_[newID] = Metadata{child->Root(), alias, 0u, false};

        return save(lock);
    } catch (...) {
        LogError()(LVX_LOC)(name_)(": out of memory").Flush();

        return false;
    }
}

auto Threads::save(const Lock& lock) const noexcept -> bool
{
    if (false == verify_write_lock(lock)) {
        LogAbort()(LVX_LOC)("Lock failure").Abort();
    }

    // One key per indexed transaction: an arena keeps them in a few blocks,
    // freed at once.
    auto arena = google::protobuf::Arena{};
    auto* record =
        google::protobuf::Arena::CreateMessage<protobuf::StorageNymList>(
            &arena);

    if (false == serialize(*record)) { return false; }

    return store_root(*record);
}

auto Threads::save(
    tree::Thread* thread,
    const Lock& lock,
    const base::Identifier& id) noexcept -> void
{
    if (false == verify_write_lock(lock)) {
        LogAbort()(LVX_LOC)("Lock failure").Abort();
    }

    if (nullptr == thread) { LogAbort()(LVX_LOC)("null target").Abort(); }

    try {
        auto& item = item_map_[id];

        // A thread that holds no stored record (one that could not be
        // loaded, or a blank one whose edits failed) leaves the index entry
        // naming what was stored before.
        if (auto key = thread->Root(); is_valid(key)) {
            std::get<0>(item) = std::move(key);
        }

        std::get<1>(item) = thread->Alias();
    } catch (...) {
        LogError()(LVX_LOC)(name_)(": out of memory").Flush();
    }

    // The change stays in memory and is written by the next save.
    if (false == save(lock)) { LogError()(LVX_LOC)("save error").Flush(); }
}

auto Threads::serialize(protobuf::StorageNymList& out) const noexcept -> bool
{
    try {
        out.set_version(version_.load());

        serialize_items(*out.mutable_nym(), protobuf::STORAGEHASH_PROTO);

        auto lock = std::lock_guard{blockchain_.lock_};
        auto& stored = blockchain_.stored_;
        // Both maps are in transaction order: one walk finds each stored key.
        auto known = stored.begin();

        for (const auto& [txid, threads] : blockchain_.transaction_threads_) {
            if (threads.empty()) { continue; }

            while ((stored.end() != known) && (known->first < txid)) {
                ++known;
            }

            if ((stored.end() == known) || (txid < known->first)) {
                known = stored.try_emplace(known, txid);
            }

            auto& key = known->second;

            if (false == is_valid(key)) {
                auto record = protobuf::StorageBlockchainTransactions{};
                record.set_version(1u);
                record.set_txid(std::string{txid.Bytes()});

                for (const auto& thread : threads) {
                    record.add_thread(std::string{thread.Bytes()});
                }

                auto bytes = std::string{};

                if (false == store_proto(record, key, bytes)) {
                    LogError()(LVX_LOC)(
                        name_)(": failed to store a transaction index record")
                        .Flush();
                    stored.erase(known);

                    return false;
                }
            }

            write(key, *out.add_localnymid());
        }

        return true;
    } catch (...) {
        LogError()(LVX_LOC)(name_)(": out of memory").Flush();

        return false;
    }
}

auto Threads::Thread(const base::Identifier& id) const noexcept
    -> const tree::Thread&
{
    auto lock = Lock{write_lock_};

    return *thread(id, lock);
}

auto Threads::thread(const base::Identifier& id, const Lock& lock)
    const noexcept -> tree::Thread*
{
    if (false == verify_write_lock(lock)) {
        LogAbort()(LVX_LOC)("Lock failure").Abort();
    }

    try {
        auto& out = threads_[id];

        if (out) { return out.get(); }

        auto key = Hash{};
        auto alias = std::string{};

        if (auto i = item_map_.find(id); item_map_.end() != i) {
            key = std::get<0>(i->second);
            alias = std::get<1>(i->second);
        }

        try {
            out = std::make_unique<tree::Thread>(
                crypto_, factory_, plugin_, id, key, alias, mail_inbox_,
                mail_outbox_);
        } catch (const std::exception& e) {
            // A stored thread that cannot be loaded is handed out blank; its
            // index entry keeps naming the stored record.
            LogError()(LVX_LOC)("failed to instantiate thread ")(
                id.AsBase58(crypto_))(": ")(e.what())
                .Flush();
            out = std::make_unique<tree::Thread>(
                crypto_, factory_, plugin_, id, Hash{}, alias, mail_inbox_,
                mail_outbox_);
        }

        return out.get();
    } catch (...) {
        LogAbort()(LVX_LOC)("failed to instantiate thread").Abort();
    }
}

auto Threads::upgrade(const Lock& lock) noexcept -> bool
{
    auto changed = Node::upgrade(lock);

    for (auto& [id, item] : item_map_) {
        if (false == is_valid(std::get<0>(item))) { continue; }

        auto* child = thread(id, lock);
        child->Upgrade();

        if (auto key = child->Root(); key != std::get<0>(item)) {
            std::get<0>(item) = std::move(key);
            changed = true;
        }
    }

    return changed;
}

Threads::~Threads() = default;
}  // namespace lumvex::util::storage::tree
