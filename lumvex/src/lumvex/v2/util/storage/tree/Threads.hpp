#pragma once

// The conversation threads of one nym, and the index of the block-chain
// transactions the nym knows with the threads that hold each of them.
// Threads are built on first use and handed out for reading or through
// editors; when an editor ends, the thread's new key and alias are recorded
// and this node is saved.

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/v2/util/Editor.internal.hpp"
#include "lumvex/v2/util/storage/tree/Node.hpp"
#include "lumvex/v2/util/storage/tree/Thread.hpp"

namespace lumvex::blockchain::transaction
{
class Hash;
}  // namespace lumvex::blockchain::transaction

namespace lumvex::protobuf
{
class StorageNymList;
}  // namespace lumvex::protobuf

namespace lumvex::util::storage::tree
{
class Mailbox;

class Threads final : public Node
{
public:
    // The transaction ids the nym knows, each with the threads holding it.
    class BlockchainThreadIndex
    {
    public:
        // guards transaction_threads_ and stored_
        std::mutex lock_;
        std::map<base::ByteArray, std::set<base::Identifier>>
            transaction_threads_;
        // The key of each transaction's record as last stored, while its
        // threads stay unchanged: a save stores only the records of the
        // transactions that changed.
        std::map<base::ByteArray, Hash> stored_;
    };

    auto BlockchainThreadMap(const blockchain::transaction::Hash& txid)
        const noexcept -> std::vector<base::Identifier>;
    // Every indexed transaction id, in byte order, also those that no
    // thread holds.
    auto BlockchainTransactionList() const noexcept
        -> std::vector<base::ByteArray>;
    auto Exists(const base::Identifier& id) const noexcept -> bool;
    // With unreadOnly, only the threads that hold unread items.
    auto List(bool unreadOnly) const noexcept -> ObjectList;
    using Node::List;
    // The thread, loaded on first use; a thread not in the index is blank.
    auto Thread(const base::Identifier& id) const noexcept
        -> const tree::Thread&;

    // Records that the thread holds the transaction; the empty thread id
    // records the transaction with no thread. Written with the next save.
    auto AddIndex(
        const blockchain::transaction::Hash& txid,
        const base::Identifier& thread) noexcept -> bool;
    // Makes and stores a new thread with these participants. A stored thread
    // of that id is left as it is and the creation is refused: the result is
    // then the empty identifier.
    auto Create(
        const base::Identifier& id,
        const std::set<base::Identifier>& participants) noexcept
        -> base::Identifier;
    // Removes the item from every thread that holds it; false when none
    // does.
    auto FindAndDeleteItem(const base::Identifier& itemID) noexcept -> bool;
    // Holds this node's lock for the editor's life; id must outlive it.
    auto MutableThread(const base::Identifier& id) noexcept
        -> Editor<tree::Thread>;
    auto RemoveIndex(
        const blockchain::transaction::Hash& txid,
        const base::Identifier& thread) noexcept -> void;
    // Moves a thread to a new id; refused when the old id is unknown or the
    // new id already has a stored thread.
    auto Rename(
        const base::Identifier& existingID,
        const base::Identifier& newID) noexcept -> bool;

    // Loads the index stored under key, or starts blank when the key is
    // blank. Throws when the index or a transaction record cannot be
    // loaded.
    Threads(
        const api::Crypto& crypto,
        const api::internal::Factory& factory,
        const Plugin& plugin,
        const Hash& key,
        Mailbox& mailInbox,
        Mailbox& mailOutbox) noexcept(false);
    Threads() = delete;
    Threads(const Threads&) = delete;
    Threads(Threads&&) = delete;
    auto operator=(const Threads&) -> Threads& = delete;
    auto operator=(Threads&&) -> Threads& = delete;

    ~Threads() final;

private:
    mutable std::map<base::Identifier, std::unique_ptr<tree::Thread>> threads_;
    Mailbox& mail_inbox_;
    Mailbox& mail_outbox_;
    mutable BlockchainThreadIndex blockchain_;

    auto create(
        const Lock& lock,
        const base::Identifier& id,
        const std::set<base::Identifier>& participants) noexcept
        -> base::Identifier;
    auto dump(const Lock& lock, const Logger& log, std::vector<Hash>& out)
        const noexcept -> bool final;
    // Whether the id names a stored thread.
    auto holds(const Lock& lock, const base::Identifier& id) const noexcept
        -> bool;
    auto init(const Hash& key) noexcept(false) -> void final;
    auto save(const Lock& lock) const noexcept -> bool final;
    auto save(
        tree::Thread* thread,
        const Lock& lock,
        const base::Identifier& id) noexcept -> void;
    // False when a transaction record cannot be stored.
    auto serialize(protobuf::StorageNymList& out) const noexcept -> bool;
    auto thread(const base::Identifier& id, const Lock& lock) const noexcept
        -> tree::Thread*;
    auto upgrade(const Lock& lock) noexcept -> bool final;
};
}  // namespace lumvex::util::storage::tree
