#include "lumvex/v2/util/storage/tree/Threads.hpp"

#include "lumvex/protobuf/StorageNymList.pb.h"

namespace lumvex::util::storage::tree
{
Threads::Threads(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Plugin& plugin,
    const Hash& key,
    Mailbox& mailInbox,
    Mailbox& mailOutbox) noexcept(false)
    : Node(crypto, factory, plugin, key, "lumvex::storage::tree::Threads", 3u)
    , threads_()
    , mail_inbox_(mailInbox)
    , mail_outbox_(mailOutbox)
    , blockchain_()
{
    blank();
}

auto Threads::AddIndex(
    const blockchain::transaction::Hash&,
    const base::Identifier&) noexcept -> bool
{
    return false;
}

auto Threads::BlockchainThreadMap(const blockchain::transaction::Hash&)
    const noexcept -> std::vector<base::Identifier>
{
    return {};
}

auto Threads::BlockchainTransactionList() const noexcept
    -> std::vector<base::ByteArray>
{
    return {};
}

auto Threads::Create(
    const base::Identifier&,
    const std::set<base::Identifier>&) noexcept -> base::Identifier
{
    return base::Identifier{};
}

auto Threads::create(
    const Lock&,
    const base::Identifier&,
    const std::set<base::Identifier>&) noexcept -> base::Identifier
{
    return base::Identifier{};
}

auto Threads::dump(const Lock& lock, const Logger& log, std::vector<Hash>& out)
    const noexcept -> bool
{
    return Node::dump(lock, log, out);
}

auto Threads::Exists(const base::Identifier&) const noexcept -> bool
{
    return false;
}

auto Threads::FindAndDeleteItem(const base::Identifier&) noexcept -> bool
{
    return false;
}

auto Threads::init(const Hash&) noexcept(false) -> void {}

auto Threads::List(bool) const noexcept -> ObjectList
{
    return {};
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
    const blockchain::transaction::Hash&,
    const base::Identifier&) noexcept -> void
{
}

auto Threads::Rename(const base::Identifier&, const base::Identifier&) noexcept
    -> bool
{
    return false;
}

auto Threads::save(const Lock&) const noexcept -> bool
{
    return false;
}

auto Threads::save(tree::Thread*, const Lock&, const base::Identifier&) noexcept
    -> void
{
}

auto Threads::serialize() const noexcept -> protobuf::StorageNymList
{
    return {};
}

auto Threads::Thread(const base::Identifier& id) const noexcept
    -> const tree::Thread&
{
    auto lock = Lock{write_lock_};

    return *thread(id, lock);
}

auto Threads::thread(const base::Identifier& id, const Lock&) const noexcept
    -> tree::Thread*
{
    auto& out = threads_[id];

    if (nullptr == out) {
        out = std::make_unique<tree::Thread>(
            crypto_, factory_, plugin_, id, Hash{}, "", mail_inbox_,
            mail_outbox_);
    }

    return out.get();
}

auto Threads::upgrade(const Lock& lock) noexcept -> bool
{
    return Node::upgrade(lock);
}

Threads::~Threads() = default;
}  // namespace lumvex::util::storage::tree
