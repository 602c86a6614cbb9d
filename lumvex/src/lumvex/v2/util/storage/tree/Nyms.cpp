#include "lumvex/v2/util/storage/tree/Nyms.hpp"

#include <exception>
#include <stdexcept>
#include <vector>

#include "lumvex/protobuf/Nym.pb.h"
#include "lumvex/protobuf/StorageNymList.pb.h"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageNymList.hpp"
#include "lumvex/v2/util/storage/tree/Nym.hpp"
#include "lumvex/v2/util/storage/tree/Thread.hpp"
#include "lumvex/v2/util/storage/tree/Threads.hpp"

namespace lumvex::util::storage::tree
{
namespace
{
constexpr auto nyms_version_ = std::uint32_t{6};
constexpr auto alternate_version_ = std::uint32_t{1};
constexpr auto nyms_name_ = std::string_view{
    "lumvex::storage::tree::Nyms::Nyms(const api::Crypto &, const "
    "api::session::Factory &, const Plugin &, const Hash &)"};
constexpr auto nyms_init_ = std::string_view{
    "virtual void lumvex::storage::tree::Nyms::init(const Hash &)"};
}  // namespace

Nyms::Nyms(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Plugin& plugin,
    const Hash& key) noexcept(false)
    : Node(crypto, factory, plugin, key, nyms_name_, nyms_version_)
    , nym_nodes_()
    , local_nyms_()
    , default_nym_()
    , alternates_by_main_()
    , mains_by_alternate_()
{
    if (is_valid(key)) {
        init(key);
    } else {
        blank();
    }
}

auto Nyms::Default() const noexcept -> base::identifier::Nym
{
    auto lock = Lock{write_lock_};
    LogTrace()(LVX_LOC)("Default nym is ")(default_nym_, crypto_).Flush();

    return default_nym_;
}

auto Nyms::dump(const Lock& lock, const Logger& log, std::vector<Hash>& out)
    const noexcept -> bool
{
    if (false == is_valid(root_)) { return true; }

    if (false == Node::dump(lock, log, out)) { return false; }

    auto& self = const_cast<Nyms&>(*this);

    for (const auto& [id, item] : item_map_) {
        const auto* child = self.nym(lock, factory_.NymIDConvertSafe(id));

        if (nullptr == child) { return false; }

        if (false == child->Dump(out)) { return false; }
    }

    return true;
}

auto Nyms::Exists(const base::identifier::Nym& id) const noexcept -> bool
{
    auto lock = Lock{write_lock_};

    return nym_nodes_.contains(id);
}

auto Nyms::init(const Hash& key) noexcept(false) -> void
{
    auto record = std::shared_ptr<protobuf::StorageNymList>{};

    if (false == load_proto(key, record, ErrorReporting::verbose)) {
        throw std::runtime_error{
            std::string{"failed to load root object file in "}.append(
                nyms_init_)};
    }

    const auto& in = *record;
    set_original_version(in.version());
    auto entries = std::vector<const protobuf::StorageItemHash*>{};
    entries.reserve(static_cast<std::size_t>(in.nym_size()));

    for (const auto& entry : in.nym()) { entries.emplace_back(&entry); }

    init_map(entries);

    for (const auto& text : in.localnymid()) {
        local_nyms_.emplace(factory_.NymIDFromBase58(text));
    }

    if (in.has_defaultlocalnym()) {
        default_nym_ = factory_.NymID(in.defaultlocalnym());
    }

    for (const auto& entry : in.alternate_id()) {
        if (0 == entry.alternate_size()) { continue; }

        const auto main = factory_.NymID(entry.main());

        for (const auto& alternate : entry.alternate()) {
            const auto alt = factory_.NymID(alternate);
            alternates_by_main_[main].emplace(alt);
            mains_by_alternate_[alt].emplace(main);
        }
    }
}

auto Nyms::LocalNyms(alloc::Strategy alloc) const noexcept -> NymSet
{
    auto out = NymSet{alloc.result};

    try {
        auto lock = Lock{write_lock_};
        out.insert(local_nyms_.begin(), local_nyms_.end());
    } catch (...) {
        LogError()(LVX_LOC)(name_)(": out of memory").Flush();
        out.clear();
    }

    return out;
}

auto Nyms::MutableNym(
    const base::identifier::Nym& id,
    const identity::AlternateNymIDs* alternates,
    alloc::Strategy) noexcept -> std::optional<Editor<tree::Nym>>
{
    auto* child = [&] {
        auto lock = Lock{write_lock_};

        return nym(lock, id);
    }();

    if (nullptr == child) { return std::nullopt; }

    try {
        auto given =
            (nullptr == alternates)
                ? std::optional<identity::AlternateNymIDs>{}
                : std::optional<identity::AlternateNymIDs>{*alternates};

        return std::optional<Editor<tree::Nym>>{
            std::in_place, write_lock_, child,
            [this, nymID = base::identifier::Nym{id},
             given = std::move(given)](tree::Nym* in, Lock& lock) {
                save(in, lock, nymID, given ? &given.value() : nullptr);
            }};
    } catch (...) {
        LogError()(LVX_LOC)(name_)(": out of memory").Flush();

        return std::nullopt;
    }
}

auto Nyms::Normalize(const base::identifier::Nym& id, alloc::Strategy alloc)
    const noexcept -> base::identifier::Nym
{
    auto lock = Lock{write_lock_};

    if (auto i = mains_by_alternate_.find(id);
        (mains_by_alternate_.end() != i) && (false == i->second.empty())) {
        return base::identifier::Nym{*i->second.begin(), alloc.result};
    }

    return base::identifier::Nym{id, alloc.result};
}

auto Nyms::Nym(const base::identifier::Nym& id) const noexcept
    -> const tree::Nym*
{
    auto lock = Lock{write_lock_};

    return const_cast<Nyms&>(*this).nym(lock, id);
}

auto Nyms::nym(const Lock& lock, const base::identifier::Nym& id) noexcept
    -> tree::Nym*
{
    if (false == verify_write_lock(lock)) {
        LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    try {
        const auto& item = item_map_[id];

        if (auto i = nym_nodes_.find(id); nym_nodes_.end() != i) {
            return i->second.get();
        }

        auto node = std::make_unique<tree::Nym>(
            crypto_, factory_, plugin_, id, std::get<0>(item),
            std::get<1>(item));
        auto* out = node.get();
        nym_nodes_.emplace(id, std::move(node));

        return out;
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)("failed to instantiate storage nym ")(id, crypto_)(
            ": ")(e.what())
            .Flush();

        return nullptr;
    }
}

auto Nyms::RelabelThread(
    const base::Identifier& thread,
    std::string_view label) noexcept -> bool
{
    auto holders = std::vector<base::identifier::Nym>{};

    try {
        auto lock = Lock{write_lock_};

        for (const auto& [id, item] : item_map_) {
            auto nymID = factory_.NymIDConvertSafe(id);
            const auto* child = nym(lock, nymID);

            if (nullptr == child) { continue; }

            const auto* threads = child->Threads();

            if ((nullptr != threads) && threads->Exists(thread)) {
                holders.emplace_back(std::move(nymID));
            }
        }
    } catch (...) {
        LogError()(LVX_LOC)(name_)(": out of memory").Flush();

        return false;
    }

    auto output = false;

    for (const auto& id : holders) {
        auto nymEditor = MutableNym(id, nullptr, {});

        if (false == nymEditor.has_value()) { continue; }

        auto threadsEditor = nymEditor->get().MutableThreads();

        if (false == threadsEditor.has_value()) { continue; }

        auto threadEditor = threadsEditor->get().MutableThread(thread);
        output |= threadEditor.get().SetAlias(label);
    }

    return output;
}

auto Nyms::save(const Lock& lock) const noexcept -> bool
{
    if (false == verify_write_lock(lock)) {
        LogAbort()(LVX_LOC)("Lock failure.").Abort();
    }

    try {
        const auto record = serialize();

        if (false == protobuf::syntax::check(LogError(), record)) {
            return false;
        }

        if (nyms_version_ != record.version()) {
            LogAbort()(LVX_LOC)("assertion failure").Abort();
        }

        auto bytes = std::string{};

        return store_proto(record, root_, bytes);
    } catch (const std::exception& e) {
        LogError()(LVX_LOC)(name_)(": ")(e.what()).Flush();

        return false;
    }
}

auto Nyms::save(
    tree::Nym* child,
    const Lock& lock,
    const base::identifier::Nym& id,
    const identity::AlternateNymIDs* alternates) noexcept -> void
{
    if (false == verify_write_lock(lock)) {
        LogAbort()(LVX_LOC)("Lock failure").Abort();
    }

    if (nullptr == child) { LogAbort()(LVX_LOC)("Null target").Abort(); }

    try {
        if (nullptr != alternates) {
            auto added = identity::AlternateNymIDs{};
            auto removed = identity::AlternateNymIDs{};

            if (auto i = alternates_by_main_.find(id);
                alternates_by_main_.end() != i) {
                auto& stored = i->second;
                std::set_difference(
                    alternates->begin(), alternates->end(), stored.begin(),
                    stored.end(), std::inserter(added, added.end()));
                std::set_difference(
                    stored.begin(), stored.end(), alternates->begin(),
                    alternates->end(), std::inserter(removed, removed.end()));
                stored = *alternates;
            } else {
                added = *alternates;
                alternates_by_main_.emplace(id, *alternates);
            }

            for (const auto& alt : added) {
                mains_by_alternate_[alt].emplace(id);
            }

            for (const auto& alt : removed) {
                if (auto i = mains_by_alternate_.find(alt);
                    mains_by_alternate_.end() != i) {
                    i->second.erase(id);

                    if (i->second.empty()) { mains_by_alternate_.erase(i); }
                }
            }
        }

        auto& item = item_map_[id];
        std::get<0>(item) = child->Root();
        std::get<1>(item) = child->Alias();

        if (child->credentials_private_.load()) { local_nyms_.emplace(id); }
    } catch (const std::exception& e) {
        LogAbort()(LVX_LOC)(name_)(": ")(e.what()).Abort();
    }

    if (false == save(lock)) {
        LogAbort()(LVX_LOC)("failed to save nym").Abort();
    }
}

auto Nyms::serialize() const noexcept(false) -> protobuf::StorageNymList
{
    auto out = protobuf::StorageNymList{};
    out.set_version(version_.load());

    for (const auto& [id, item] : item_map_) {
        if (id.empty() || (false == is_valid(std::get<0>(item)))) { continue; }

        serialize_index(id, item, *out.add_nym(), protobuf::STORAGEHASH_PROTO);
    }

    for (const auto& id : local_nyms_) {
        out.add_localnymid(id.AsBase58(crypto_));
    }

    default_nym_.Internal().Serialize(*out.mutable_defaultlocalnym());

    for (const auto& [main, alternates] : alternates_by_main_) {
        auto& entry = *out.add_alternate_id();
        entry.set_version(alternate_version_);
        main.Internal().Serialize(*entry.mutable_main());

        for (const auto& alt : alternates) {
            alt.Internal().Serialize(*entry.add_alternate());
        }
    }

    return out;
}

auto Nyms::set_default(const Lock&, const base::identifier::Nym& id) noexcept
    -> void
{
    LogTrace()(LVX_LOC)("Default nym is ")(id, crypto_).Flush();
    default_nym_ = id;
}

auto Nyms::SetDefault(const base::identifier::Nym& id) noexcept -> bool
{
    try {
        auto lock = Lock{write_lock_};
        set_default(lock, id);

        return save(lock);
    } catch (...) {
        return false;
    }
}

auto Nyms::upgrade(const Lock& lock) noexcept -> bool
{
    auto changed = Node::upgrade(lock);

    switch (UpgradeLevel()) {
    case 1u:
    case 2u: {
        upgrade_create_local_nym_index(lock);
        changed |= upgrade_find_default_nym(lock);
    } break;
    case 3u:
    case 4u: {
        changed |= upgrade_find_default_nym(lock);
    } break;
    default: {
    }
    }

    for (auto& [id, item] : item_map_) {
        auto* child = nym(lock, factory_.NymIDConvertSafe(id));

        if (nullptr == child) { continue; }

        child->Upgrade();
        auto key = child->Root();

        if (key != std::get<0>(item)) {
            std::get<0>(item) = std::move(key);
            changed = true;
        }
    }

    return changed;
}

auto Nyms::upgrade_create_local_nym_index(const Lock& lock) noexcept -> void
{
    for (const auto& [id, item] : item_map_) {
        auto nymID = factory_.NymIDConvertSafe(id);
        const auto* child = nym(lock, nymID);

        if (nullptr == child) { continue; }

        auto record = std::shared_ptr<protobuf::Nym>{};
        auto alias = std::string{};

        if (false == child->Load(record, alias, ErrorReporting::verbose)) {
            continue;
        }

        if (false == child->credentials_known_.load()) {
            LogAbort()(LVX_LOC)("assertion failure").Abort();
        }

        if (child->credentials_private_.load()) {
            LogError()(LVX_LOC)("Adding nym ")(nymID, crypto_)(
                " to local nym list.")
                .Flush();
            local_nyms_.emplace(std::move(nymID));
        }
    }
}

auto Nyms::upgrade_find_default_nym(const Lock& lock) noexcept -> bool
{
    if (default_nym_.empty() && (1u == local_nyms_.size())) {
        set_default(lock, *local_nyms_.begin());

        return true;
    }

    return false;
}

Nyms::~Nyms() = default;
}  // namespace lumvex::util::storage::tree
