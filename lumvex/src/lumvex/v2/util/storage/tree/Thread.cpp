#include "lumvex/v2/util/storage/tree/Thread.hpp"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <utility>

#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageThread.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageThreadItem.hpp"
#include "lumvex/v2/util/storage/tree/Mailbox.hpp"

namespace lumvex::util::storage::tree
{
namespace
{
using Box = lvx::client::StorageBox;

constexpr auto loading_name_ =
    "lumvex::storage::tree::Thread::Thread(const api::Crypto &, const "
    "api::session::Factory &, const Plugin &, const base::Identifier &, const "
    "Hash &, std::string_view, Mailbox &, Mailbox &)";
constexpr auto creating_name_ =
    "lumvex::storage::tree::Thread::Thread(const api::Crypto &, const "
    "api::session::Factory &, const Plugin &, const base::Identifier &, const "
    "UnallocatedSet<base::Identifier> &, Mailbox &, Mailbox &)";

// Whether an item of this box starts unread; nothing for a box that is not
// a thread box.
auto starts_unread(Box box) noexcept -> std::optional<bool>
{
    switch (box) {
    case Box::MAILINBOX:
    case Box::BLOCKCHAIN:
    case Box::INCOMINGCHEQUE:
    case Box::INCOMINGTRANSFER: {
        return true;
    }
    case Box::MAILOUTBOX:
    case Box::OUTGOINGCHEQUE:
    case Box::OUTGOINGTRANSFER:
    case Box::INTERNALTRANSFER: {
        return false;
    }
    case Box::SENTPEERREQUEST:
    case Box::INCOMINGPEERREQUEST:
    case Box::SENTPEERREPLY:
    case Box::INCOMINGPEERREPLY:
    case Box::FINISHEDPEERREQUEST:
    case Box::FINISHEDPEERREPLY:
    case Box::PROCESSEDPEERREQUEST:
    case Box::PROCESSEDPEERREPLY:
    case Box::RESERVED_11:
    case Box::PENDING_SEND:
    case Box::DRAFT:
    case Box::UNKNOWN: {
    } break;
    }

    return std::nullopt;
}
}  // namespace

Thread::Thread(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Plugin& plugin,
    const base::Identifier& id,
    const Hash& key,
    std::string_view alias,
    Mailbox& mailInbox,
    Mailbox& mailOutbox) noexcept(false)
    : Node(crypto, factory, plugin, key, loading_name_, 1u)
    , id_(id)
    , alias_(alias)
    , mail_inbox_(mailInbox)
    , mail_outbox_(mailOutbox)
    , items_()
    , participants_()
    , next_index_(0)
{
    if (is_valid(key)) {
        init(key);
    } else {
        blank();
    }
}

Thread::Thread(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Plugin& plugin,
    const base::Identifier& id,
    const std::set<base::Identifier>& participants,
    Mailbox& mailInbox,
    Mailbox& mailOutbox) noexcept(false)
    : Node(crypto, factory, plugin, {}, creating_name_, 1u)
    , id_(id)
    , alias_()
    , mail_inbox_(mailInbox)
    , mail_outbox_(mailOutbox)
    , items_()
    , participants_(participants)
    , next_index_(0)
{
    blank();
}

auto Thread::Add(
    const base::Identifier& id,
    Time time,
    lvx::client::StorageBox box,
    std::string_view alias,
    std::string_view contents,
    std::uint64_t index,
    const base::Identifier& account,
    std::uint32_t chain) noexcept -> bool
{
    try {
        auto lock = Lock{write_lock_};
        // A time before the epoch has no stored form: such an item is
        // refused before anything is written.
        const auto seconds = seconds_since_epoch_unsigned(time);

        if (false == seconds.has_value()) {
            LogError()(LVX_LOC)("Item time is before the epoch.").Flush();

            return false;
        }

        const auto threadBox = starts_unread(box);

        if (false == threadBox.has_value()) {
            LogError()(LVX_LOC)("Warning: unknown box.").Flush();
        }

        const auto unread = threadBox.value_or(true);

        auto stored = true;

        if (Box::MAILINBOX == box) {
            stored = mail_inbox_.Store(id, contents, alias);
        } else if (Box::MAILOUTBOX == box) {
            stored = mail_outbox_.Store(id, contents, alias);
        }

        if (false == stored) {
            LogError()(LVX_LOC)("Unable to save item.").Flush();

            return false;
        }

        // A failed update leaves the thread as it was: the earlier item, or
        // none, and the same next index.
        auto [i, added] = items_.try_emplace(id);
        auto& item = i->second;
        const auto old = added ? std::nullopt : std::make_optional(item);
        const auto oldNext = next_index_;
        const auto restore = [&, it = i] {
            next_index_ = oldNext;

            if (old.has_value()) {
                it->second = *old;
            } else {
                items_.erase(it);
            }
        };
        item.set_version(version_.load());
        item.set_id(id.AsBase58(crypto_));
        item.set_index((0u == index) ? next_index_++ : index);
        item.set_time(*seconds);
        item.set_box(static_cast<std::uint32_t>(box));
        item.set_account(
            account.empty() ? std::string{} : account.AsBase58(crypto_));
        item.set_unread(unread);

        if (Box::BLOCKCHAIN == box) {
            item.set_chain(chain);
            item.set_txid(std::string{contents});
        }

        if (false == protobuf::syntax::check(LogError(), item)) {
            restore();

            return false;
        }

        if (save(lock)) { return true; }

        restore();
    } catch (...) {
        LogError()(LVX_LOC)(name_)(": out of memory").Flush();
    }

    return false;
}

auto Thread::Alias() const noexcept -> std::string
{
    auto lock = Lock{write_lock_};

    return alias_;
}

auto Thread::Check(const base::Identifier& id) const noexcept -> bool
{
    auto lock = Lock{write_lock_};

    return items_.contains(id);
}

auto Thread::init(const Hash& key) noexcept(false) -> void
{
    auto record = std::shared_ptr<protobuf::StorageThread>{};

    if (false == load_proto(key, record, ErrorReporting::verbose)) {
        throw std::runtime_error{
            "failed to load root object file in virtual void "
            "lumvex::storage::tree::Thread::init(const Hash &)"};
    }

    set_original_version(record->version());

    for (const auto& participant : record->participant()) {
        participants_.emplace(factory_.IdentifierFromBase58(participant));
    }

    for (const auto& item : record->item()) {
        if (const auto next = item.index() + 1u; next > next_index_) {
            next_index_ = next;
        }

        items_.try_emplace(factory_.IdentifierFromBase58(item.id()), item);
    }
}

auto Thread::Items() const noexcept -> protobuf::StorageThread
{
    auto lock = Lock{write_lock_};

    return serialize(lock);
}

auto Thread::Read(const base::Identifier& id, bool unread) noexcept -> bool
{
    auto lock = Lock{write_lock_};
    auto i = items_.find(id);

    if (items_.end() == i) {
        LogError()(LVX_LOC)("Item does not exist.").Flush();

        return false;
    }

    i->second.set_unread(unread);

    return save(lock);
}

auto Thread::Remove(const base::Identifier& id) noexcept -> bool
{
    auto lock = Lock{write_lock_};
    auto i = items_.find(id);

    if (items_.end() == i) { return false; }

    const auto box = static_cast<Box>(i->second.box());
    items_.erase(i);

    if (Box::MAILINBOX == box) {
        mail_inbox_.Delete(id);
    } else if (Box::MAILOUTBOX == box) {
        mail_outbox_.Delete(id);
    } else if (Box::BLOCKCHAIN != box) {
        LogError()(LVX_LOC)("Warning: unknown box.").Flush();
    }

    return save(lock);
}

auto Thread::Rename(const base::Identifier& newID) noexcept -> bool
{
    auto lock = Lock{write_lock_};
    const auto oldID = std::exchange(id_, newID);

    if (0u < participants_.erase(oldID)) { participants_.emplace(newID); }

    return save(lock);
}

auto Thread::save(const Lock& lock) const noexcept -> bool
{
    if (false == verify_write_lock(lock)) {
        LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    // The record of a long thread holds many small strings: an arena keeps
    // them in a few blocks, freed at once.
    auto arena = google::protobuf::Arena{};
    auto* record =
        google::protobuf::Arena::CreateMessage<protobuf::StorageThread>(&arena);
    serialize(lock, *record);

    return store_root(*record);
}

auto Thread::serialize(const Lock& lock) const noexcept
    -> protobuf::StorageThread
{
    auto out = protobuf::StorageThread{};
    serialize(lock, out);

    return out;
}

auto Thread::serialize(const Lock& lock, protobuf::StorageThread& out)
    const noexcept -> void
{
    if (false == verify_write_lock(lock)) {
        LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    try {
        out.set_version(version_.load());
        out.set_id(id_.AsBase58(crypto_));

        for (const auto& participant : participants_) {
            if (participant.empty()) { continue; }

            out.add_participant(participant.AsBase58(crypto_));
        }

        const auto sorted = sort(lock);
        out.mutable_item()->Reserve(static_cast<int>(sorted.size()));

        for (const auto& [key, item] : sorted) { *out.add_item() = *item; }
    } catch (...) {
        LogError()(LVX_LOC)(name_)(": out of memory").Flush();
    }
}

auto Thread::SetAlias(std::string_view alias) noexcept -> bool
{
    try {
        auto lock = Lock{write_lock_};
        alias_ = alias;

        return true;
    } catch (...) {
        return false;
    }
}

auto Thread::sort(const Lock& lock) const noexcept -> SortedItems
{
    if (false == verify_write_lock(lock)) {
        LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    auto out = SortedItems{};

    try {
        out.reserve(items_.size());

        for (const auto& [id, item] : items_) {
            if (id.empty()) { continue; }

            out.emplace_back(
                SortKey{
                    item.index(), static_cast<std::int64_t>(item.time()), &id},
                &item);
        }

        std::sort(out.begin(), out.end(), [](const auto& lhs, const auto& rhs) {
            return lhs.first < rhs.first;
        });
    } catch (...) {
        LogError()(LVX_LOC)(name_)(": out of memory").Flush();
    }

    return out;
}

auto Thread::SortKey::operator<(const SortKey& rhs) const noexcept -> bool
{
    if (index_ != rhs.index_) { return index_ < rhs.index_; }

    if (time_ != rhs.time_) { return time_ < rhs.time_; }

    return *id_ < *rhs.id_;
}

auto Thread::UnreadCount() const noexcept -> std::size_t
{
    auto lock = Lock{write_lock_};
    auto out = std::size_t{0};

    for (const auto& [id, item] : items_) {
        if (item.unread()) { ++out; }
    }

    return out;
}

auto Thread::upgrade(const Lock& lock) noexcept -> bool
{
    auto changed = Node::upgrade(lock);

    for (auto& [id, item] : items_) {
        if ((static_cast<std::uint32_t>(Box::MAILOUTBOX) == item.box()) &&
            item.unread()) {
            item.set_unread(false);
            changed = true;
        }
    }

    return changed;
}

Thread::~Thread() = default;
}  // namespace lumvex::util::storage::tree
