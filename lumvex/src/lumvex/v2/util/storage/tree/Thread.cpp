#include "lumvex/v2/util/storage/tree/Thread.hpp"

namespace lumvex::util::storage::tree
{
Thread::Thread(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Plugin& plugin,
    const base::Identifier& id,
    const Hash& key,
    std::string_view alias,
    Mailbox& mailInbox,
    Mailbox& mailOutbox) noexcept(false)
    : Node(crypto, factory, plugin, key, "lumvex::storage::tree::Thread", 1u)
    , id_(id)
    , alias_(alias)
    , mail_inbox_(mailInbox)
    , mail_outbox_(mailOutbox)
    , items_()
    , participants_()
    , next_index_(0)
{
    blank();
}

Thread::Thread(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Plugin& plugin,
    const base::Identifier& id,
    const std::set<base::Identifier>& participants,
    Mailbox& mailInbox,
    Mailbox& mailOutbox) noexcept(false)
    : Node(crypto, factory, plugin, {}, "lumvex::storage::tree::Thread", 1u)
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
    const base::Identifier&,
    Time,
    lvx::client::StorageBox,
    std::string_view,
    std::string_view,
    std::uint64_t,
    const base::Identifier&,
    std::uint32_t) noexcept -> bool
{
    return false;
}

auto Thread::Alias() const noexcept -> std::string
{
    return {};
}

auto Thread::Check(const base::Identifier&) const noexcept -> bool
{
    return false;
}

auto Thread::Items() const noexcept -> protobuf::StorageThread
{
    return {};
}

auto Thread::init(const Hash&) noexcept(false) -> void {}

auto Thread::Read(const base::Identifier&, bool) noexcept -> bool
{
    return false;
}

auto Thread::Remove(const base::Identifier&) noexcept -> bool
{
    return false;
}

auto Thread::Rename(const base::Identifier&) noexcept -> bool
{
    return false;
}

auto Thread::save(const Lock&) const noexcept -> bool
{
    return false;
}

auto Thread::serialize(const Lock&) const noexcept -> protobuf::StorageThread
{
    return {};
}

auto Thread::SetAlias(std::string_view) noexcept -> bool
{
    return false;
}

auto Thread::sort(const Lock&) const noexcept -> SortedItems
{
    return {};
}

auto Thread::UnreadCount() const noexcept -> std::size_t
{
    return 0;
}

auto Thread::upgrade(const Lock& lock) noexcept -> bool
{
    return Node::upgrade(lock);
}

Thread::~Thread() = default;
}  // namespace lumvex::util::storage::tree
