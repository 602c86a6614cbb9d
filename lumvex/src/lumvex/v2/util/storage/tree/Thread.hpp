#pragma once

// One conversation thread of a nym: its participants and its items, each a
// small index record naming the object shown at one place of the thread,
// when, from which box and whether it has been read. Mail items keep their
// contents in the nym's mail boxes; the others only reference their
// objects. The threads index of the nym builds every thread and keeps its
// key and alias.

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/lvx/client/StorageBox.hpp"
#include "lumvex/Instance.hpp"
#include "lumvex/protobuf/StorageThread.pb.h"
#include "lumvex/protobuf/StorageThreadItem.pb.h"
#include "lumvex/v2/util/storage/tree/Node.hpp"

namespace lumvex::util::storage::tree
{
class Mailbox;

class Thread final : public Node
{
public:
    // Item order within a thread: index, then time, then item id. The key
    // refers to the id held in the thread's item map.
    struct SortKey
    {
        std::uint64_t index_;
        std::int64_t time_;
        const base::Identifier* id_;

        auto operator<(const SortKey& rhs) const noexcept -> bool;
    };
    // In item order; each key is distinct, since item ids are.
    using SortedItems =
        std::vector<std::pair<SortKey, const protobuf::StorageThreadItem*>>;

    // Adds an item, or updates the item with that id. An index of 0 asks
    // for the next free index. Mail items are stored in the matching mail
    // box first; a block-chain item keeps chain and contents (the
    // transaction id). False, with nothing added, when the mail box store,
    // the item's validation or the time fails.
    auto Add(
        const base::Identifier& id,
        Time time,
        lvx::client::StorageBox box,
        std::string_view alias,
        std::string_view contents,
        std::uint64_t index = 0,
        const base::Identifier& account = base::Identifier::Null(),
        std::uint32_t chain = 0) noexcept -> bool;
    auto Alias() const noexcept -> std::string;
    auto Check(const base::Identifier& id) const noexcept -> bool;
    auto Items() const noexcept -> protobuf::StorageThread;
    // Marks an item unread (true) or read (false).
    auto Read(const base::Identifier& id, bool unread) noexcept -> bool;
    // Removes an item; a mail item also leaves its mail box.
    auto Remove(const base::Identifier& id) noexcept -> bool;
    // Gives the thread a new id, also among its participants.
    auto Rename(const base::Identifier& newID) noexcept -> bool;
    // Changes the alias in memory; the parent records it when the editor
    // on this thread ends.
    auto SetAlias(std::string_view alias) noexcept -> bool;
    auto UnreadCount() const noexcept -> std::size_t;

    // Loads the thread stored under key, or starts blank when the key is
    // blank. Throws when a stored thread cannot be loaded.
    Thread(
        const api::Crypto& crypto,
        const api::internal::Factory& factory,
        const Plugin& plugin,
        const base::Identifier& id,
        const Hash& key,
        std::string_view alias,
        Mailbox& mailInbox,
        Mailbox& mailOutbox) noexcept(false);
    // A new blank thread with these participants.
    Thread(
        const api::Crypto& crypto,
        const api::internal::Factory& factory,
        const Plugin& plugin,
        const base::Identifier& id,
        const std::set<base::Identifier>& participants,
        Mailbox& mailInbox,
        Mailbox& mailOutbox) noexcept(false);
    Thread() = delete;
    Thread(const Thread&) = delete;
    Thread(Thread&&) = delete;
    auto operator=(const Thread&) -> Thread& = delete;
    auto operator=(Thread&&) -> Thread& = delete;

    ~Thread() final;

private:
    friend class Threads;

    base::Identifier id_;
    std::string alias_;
    Mailbox& mail_inbox_;
    Mailbox& mail_outbox_;
    std::map<base::Identifier, protobuf::StorageThreadItem> items_;
    std::set<base::Identifier> participants_;
    std::uint64_t next_index_;

    auto init(const Hash& key) noexcept(false) -> void final;
    auto save(const Lock& lock) const noexcept -> bool final;
    auto serialize(const Lock& lock) const noexcept -> protobuf::StorageThread;
    auto serialize(const Lock& lock, protobuf::StorageThread& out)
        const noexcept -> void;
    auto sort(const Lock& lock) const noexcept -> SortedItems;
    auto upgrade(const Lock& lock) noexcept -> bool final;
};
}  // namespace lumvex::util::storage::tree
