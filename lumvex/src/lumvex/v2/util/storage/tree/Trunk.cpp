#include "lumvex/v2/util/storage/tree/Trunk.hpp"

#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/protobuf/Ciphertext.pb.h"
#include "lumvex/protobuf/StorageItems.pb.h"
#include "lumvex/v2/protobuf/syntax/check/StorageItems.hpp"
#include "lumvex/v2/util/storage/tree/Accounts.hpp"
#include "lumvex/v2/util/storage/tree/Contacts.hpp"
#include "lumvex/v2/util/storage/tree/Credentials.hpp"
#include "lumvex/v2/util/storage/tree/Notary.hpp"
#include "lumvex/v2/util/storage/tree/Nyms.hpp"
#include "lumvex/v2/util/storage/tree/Seeds.hpp"
#include "lumvex/v2/util/storage/tree/Servers.hpp"
#include "lumvex/v2/util/storage/tree/Units.hpp"

namespace lumvex::util::storage::tree
{
namespace
{
constexpr auto trunk_version_ = std::uint32_t{6};
constexpr auto trunk_name_ = std::string_view{
    "lumvex::storage::tree::Trunk::Trunk(const api::Crypto &, const "
    "api::session::Factory &, const Plugin &, const Hash &)"};
constexpr auto init_name_ = std::string_view{
    "virtual void lumvex::storage::tree::Trunk::init(const Hash &)"};
}  // namespace

Trunk::Trunk(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Plugin& plugin,
    const Hash& key) noexcept(false)
    : Node(crypto, factory, plugin, key, trunk_name_, trunk_version_)
    , children_()
    , master_key_lock_()
    , master_key_()
{
    if (is_valid(key)) {
        init(key);
    } else {
        blank();
    }
}

template <typename T, typename... Args>
auto Trunk::build(const Child<T>& item, const Args&... args) const noexcept
    -> void
{
    try {
        item.node_ =
            std::make_unique<T>(crypto_, factory_, plugin_, item.key_, args...);

        return;
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(name_)(": ")(e.what()).Flush();
    }

    LogError()(LVX_LOC)(name_)(": the index under ")(item.key_)(
        " could not be loaded; it reads as empty and its stored records are "
        "kept as they are")
        .Flush();

    try {
        item.node_ =
            std::make_unique<T>(crypto_, factory_, plugin_, Hash{}, args...);
        item.unreadable_ = true;
    } catch (...) {
    }

    if (false == item.node_.operator bool()) {
        LogAbort()(LVX_LOC)("Unable to instantiate.").Abort();
    }
}

template <Trunk::Slot S>
auto Trunk::get() const noexcept -> auto&
{
    auto& item = slot<S>();
    auto lock = std::lock_guard{item.lock_};

    if (false == item.node_.operator bool()) { build(item); }

    return *item.node_;
}

auto Trunk::notary(const base::identifier::Notary& id) const noexcept
    -> tree::Notary*
{
    auto& item = slot<Slot::notary>();
    auto lock = std::lock_guard{item.lock_};

    if (false == item.node_.operator bool()) { build(item, id); }

    const auto existing = item.node_->ID();

    if ((false == id.empty()) && (false == existing.empty()) &&
        (existing != id)) {
        LogError()(LVX_LOC)(name_)(": the notary index belongs to ")(
            existing.AsHex())(", not to ")(id.AsHex())
            .Flush();

        return nullptr;
    }

    return item.node_.get();
}

template <Trunk::Slot S>
auto Trunk::edit() noexcept
{
    auto& child = get<S>();
    using Type = std::remove_reference_t<decltype(child)>;

    return Editor<Type>{write_lock_, &child, [this](Type* node, Lock& lock) {
                            save_child<S>(node, lock);
                        }};
}

template <Trunk::Slot S, typename T>
auto Trunk::save_child(T* child, const Lock& lock) noexcept -> void
{
    if (false == verify_write_lock(lock)) {
        LogAbort()(LVX_LOC)("Lock failure.").Abort();
    }

    if (nullptr == child) { LogAbort()(LVX_LOC)("Null target.").Abort(); }

    {
        auto& item = slot<S>();
        auto slotLock = std::lock_guard{item.lock_};

        if (item.unreadable_) {
            LogError()(LVX_LOC)(
                name_)(": a change to an index that could not be loaded is not "
                       "recorded")
                .Flush();

            return;
        }

        item.key_ = child->Root();
    }

    if (false == save(lock)) { LogAbort()(LVX_LOC)("Save error.").Abort(); }
}

template <typename Visitor>
auto Trunk::each_valid(Visitor&& visit) const noexcept -> bool
{
    const auto run = [&]<Slot S>() -> bool {
        const auto& item = slot<S>();
        {
            auto lock = std::lock_guard{item.lock_};

            if (false == is_valid(item.key_)) { return true; }
        }

        Node* child = nullptr;

        if constexpr (Slot::notary == S) {
            child = notary(base::identifier::Notary{});
        } else {
            child = &get<S>();
        }

        const auto unreadable = [&] {
            auto lock = std::lock_guard{item.lock_};

            return item.unreadable_;
        }();

        return visit(item.lock_, item.key_, *child, unreadable);
    };

    return run.template operator()<Slot::accounts>() &&
           run.template operator()<Slot::contacts>() &&
           run.template operator()<Slot::credentials>() &&
           run.template operator()<Slot::notary>() &&
           run.template operator()<Slot::nyms>() &&
           run.template operator()<Slot::seeds>() &&
           run.template operator()<Slot::servers>() &&
           run.template operator()<Slot::units>();
}

auto Trunk::Accounts() const noexcept -> const tree::Accounts&
{
    return get<Slot::accounts>();
}

auto Trunk::ChildKey(Slot s) const noexcept -> Hash
{
    const auto key = [](const auto& item) {
        auto lock = std::lock_guard{item.lock_};

        return item.key_;
    };

    switch (s) {
    case Slot::accounts: {
        return key(slot<Slot::accounts>());
    }
    case Slot::contacts: {
        return key(slot<Slot::contacts>());
    }
    case Slot::credentials: {
        return key(slot<Slot::credentials>());
    }
    case Slot::notary: {
        return key(slot<Slot::notary>());
    }
    case Slot::nyms: {
        return key(slot<Slot::nyms>());
    }
    case Slot::seeds: {
        return key(slot<Slot::seeds>());
    }
    case Slot::servers: {
        return key(slot<Slot::servers>());
    }
    case Slot::units: {
        return key(slot<Slot::units>());
    }
    }

    return {};
}

auto Trunk::Contacts() const noexcept -> const tree::Contacts&
{
    return get<Slot::contacts>();
}

auto Trunk::Credentials() const noexcept -> const tree::Credentials&
{
    return get<Slot::credentials>();
}

auto Trunk::dump(const Lock& lock, const Logger& log, std::vector<Hash>& out)
    const noexcept -> bool
{
    if (false == is_valid(root_)) { return true; }

    if (false == Node::dump(lock, log, out)) { return false; }

    return each_valid(
        [&](std::mutex&, const Hash& key, const Node& child, bool unreadable) {
            if (unreadable) {
                LogError()(LVX_LOC)(name_)(": the index under ")(
                    key)(" could not be loaded, so what it reaches is unknown")
                    .Flush();

                return false;
            }

            return child.Dump(out);
        });
}

auto Trunk::init(const Hash& key) noexcept(false) -> void
{
    auto record = std::shared_ptr<protobuf::StorageItems>{};

    if (false == load_proto(key, record, ErrorReporting::verbose)) {
        throw std::runtime_error{
            std::string{"failed to load root object file in "}.append(
                init_name_)};
    }

    set_original_version(record->version());
    slot<Slot::accounts>().key_ = read(record->accounts());
    slot<Slot::contacts>().key_ = read(record->contacts());
    slot<Slot::credentials>().key_ = read(record->creds());
    slot<Slot::notary>().key_ = read(record->notary());
    slot<Slot::nyms>().key_ = read(record->nyms());
    slot<Slot::seeds>().key_ = read(record->seeds());
    slot<Slot::servers>().key_ = read(record->servers());
    slot<Slot::units>().key_ = read(record->units());

    if (record->has_master_secret()) {
        master_key_ =
            std::make_shared<protobuf::Ciphertext>(record->master_secret());
    }
}

auto Trunk::Load(
    std::shared_ptr<const protobuf::Ciphertext>& out,
    ErrorReporting reporting) const noexcept -> bool
{
    auto lock = std::lock_guard{master_key_lock_};

    if (master_key_) {
        out = master_key_;

        return true;
    }

    if (ErrorReporting::verbose == reporting) {
        LogError()(LVX_LOC)("Master key does not exist.").Flush();
    }

    return false;
}

auto Trunk::MutableAccounts() noexcept -> Editor<tree::Accounts>
{
    return edit<Slot::accounts>();
}

auto Trunk::MutableContacts() noexcept -> Editor<tree::Contacts>
{
    return edit<Slot::contacts>();
}

auto Trunk::MutableCredentials() noexcept -> Editor<tree::Credentials>
{
    return edit<Slot::credentials>();
}

auto Trunk::MutableNotary(const base::identifier::Notary& id) noexcept
    -> std::optional<Editor<tree::Notary>>
{
    auto* child = notary(id);

    if (nullptr == child) { return std::nullopt; }

    return Editor<tree::Notary>{
        write_lock_, child, [this](tree::Notary* node, Lock& lock) {
            save_child<Slot::notary>(node, lock);
        }};
}

auto Trunk::MutableNyms() noexcept -> Editor<tree::Nyms>
{
    return edit<Slot::nyms>();
}

auto Trunk::MutableSeeds() noexcept -> Editor<tree::Seeds>
{
    return edit<Slot::seeds>();
}

auto Trunk::MutableServers() noexcept -> Editor<tree::Servers>
{
    return edit<Slot::servers>();
}

auto Trunk::MutableUnits() noexcept -> Editor<tree::Units>
{
    return edit<Slot::units>();
}

auto Trunk::Notary(const base::identifier::Notary& id) const noexcept
    -> const tree::Notary*
{
    return notary(id);
}

auto Trunk::Nyms() const noexcept -> const tree::Nyms&
{
    return get<Slot::nyms>();
}

auto Trunk::save(const Lock& lock) const noexcept -> bool
{
    if (false == verify_write_lock(lock)) {
        LogAbort()(LVX_LOC)("Lock failure.").Abort();
    }

    try {
        auto record = protobuf::StorageItems{};
        serialize(record);
        auto bytes = std::string{};

        return store_proto(record, root_, bytes);
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(name_)(": ")(e.what()).Flush();

        return false;
    }
}

auto Trunk::Seeds() const noexcept -> const tree::Seeds&
{
    return get<Slot::seeds>();
}

auto Trunk::serialize(protobuf::StorageItems& out) const -> void
{
    const auto key = [](const auto& item, std::string& field) {
        auto lock = std::lock_guard{item.lock_};
        write(item.key_, field);
    };
    out.set_version(version_.load());
    key(slot<Slot::accounts>(), *out.mutable_accounts());
    key(slot<Slot::contacts>(), *out.mutable_contacts());
    key(slot<Slot::credentials>(), *out.mutable_creds());
    key(slot<Slot::notary>(), *out.mutable_notary());
    key(slot<Slot::nyms>(), *out.mutable_nyms());
    key(slot<Slot::seeds>(), *out.mutable_seeds());
    key(slot<Slot::servers>(), *out.mutable_servers());
    key(slot<Slot::units>(), *out.mutable_units());
    auto lock = std::lock_guard{master_key_lock_};

    if (master_key_) { *out.mutable_master_secret() = *master_key_; }
}

auto Trunk::Servers() const noexcept -> const tree::Servers&
{
    return get<Slot::servers>();
}

auto Trunk::Store(const protobuf::Ciphertext& key) noexcept -> bool
{
    try {
        auto copy = std::make_shared<const protobuf::Ciphertext>(key);
        auto keyLock = std::unique_lock{master_key_lock_, std::defer_lock};
        auto lock = Lock{write_lock_, std::defer_lock};
        std::lock(keyLock, lock);
        master_key_ = std::move(copy);
        keyLock.unlock();

        return save(lock);
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(name_)(": ")(e.what()).Flush();

        return false;
    }
}

auto Trunk::Units() const noexcept -> const tree::Units&
{
    return get<Slot::units>();
}

auto Trunk::upgrade(const Lock& lock) noexcept -> bool
{
    auto changed = Node::upgrade(lock);
    each_valid(
        [&](std::mutex& slotLock, Hash& key, Node& child, bool unreadable) {
            if (unreadable) { return true; }

            const auto before = child.Root();
            child.Upgrade();
            const auto after = child.Root();

            if (before != after) {
                auto guard = std::lock_guard{slotLock};
                key = after;
                changed = true;
            }

            return true;
        });

    return changed;
}

Trunk::~Trunk() = default;
}  // namespace lumvex::util::storage::tree
