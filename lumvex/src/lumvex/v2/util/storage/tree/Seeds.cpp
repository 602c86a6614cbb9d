#include "lumvex/v2/util/storage/tree/Seeds.hpp"

#include "lumvex/protobuf/Seed.pb.h"
#include "lumvex/protobuf/StorageItemHash.pb.h"
#include "lumvex/protobuf/StorageSeeds.pb.h"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/protobuf/syntax/check/Seed.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageSeeds.hpp"
#include "lumvex/v2/util/storage/tree/Index.hpp"

namespace lumvex::util::storage::tree
{
Seeds::Seeds(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Plugin& plugin,
    const Hash& key) noexcept(false)
    : ItemIndex(crypto, factory, plugin, key, "Seeds", 2u)
    , default_seed_()
{
    start(key);
}

auto Seeds::Default() const noexcept -> base::identifier::HDSeed
{
    auto lock = Lock{write_lock_};

    return default_seed_;
}

auto Seeds::Load(
    const base::identifier::HDSeed& id,
    std::shared_ptr<protobuf::Seed>& out,
    std::string& alias,
    ErrorReporting reporting) const noexcept -> bool
{
    return load_proto(id, out, alias, reporting);
}

auto Seeds::read_index(const protobuf::StorageSeeds& record) noexcept(false)
    -> void
{
    // An index of version 1 did not keep a default seed.
    if (2u == record.version()) {
        default_seed_ = factory_.SeedIDFromBase58(record.defaultseed());
    }
}

auto Seeds::set_default(
    const Lock&,
    const base::identifier::HDSeed& id) noexcept -> void
{
    default_seed_ = id;
}

auto Seeds::SetAlias(
    const base::identifier::HDSeed& id,
    std::string_view alias) noexcept -> bool
{
    return set_alias(id, alias);
}

auto Seeds::SetDefault(const base::identifier::HDSeed& id) noexcept -> bool
{
    try {
        auto lock = Lock{write_lock_};
        auto old = default_seed_;
        set_default(lock, id);

        if (save(lock)) { return true; }

        set_default(lock, old);
    } catch (...) {
    }

    return false;
}

auto Seeds::Store(
    const base::identifier::HDSeed& id,
    const protobuf::Seed& record,
    std::string_view alias) noexcept -> bool
{
    try {
        auto lock = Lock{write_lock_};
        auto [i, added] = item_map_.try_emplace(id);
        auto& item = i->second;
        const auto old = item;
        const auto oldDefault = default_seed_;
        const auto restore = [&] {
            if (added) {
                item_map_.erase(i);
            } else {
                item = old;
            }

            set_default(lock, oldDefault);
        };
        std::get<1>(item) = alias;
        auto& revision = std::get<2>(item);
        auto newer = added;

        if (false == added) {
            if (0u == revision) {
                auto stored = std::shared_ptr<protobuf::Seed>{};

                if (false ==
                    load_proto(
                        std::get<0>(item), stored, ErrorReporting::verbose)) {
                    LogError()(LVX_LOC)(name_)(": Unable to load object.")
                        .Flush();
                    restore();

                    return false;
                }

                revision = extract_revision(*stored);
            }

            newer = revision < record.index();
        }

        if (newer) {
            auto key = Hash{};
            auto bytes = std::string{};

            if (false == store_proto(record, key, bytes)) {
                restore();

                return false;
            }

            std::get<0>(item) = std::move(key);
            revision = extract_revision(record);
        }

        if (default_seed_.empty()) { set_default(lock, id); }

        if (save(lock)) { return true; }

        restore();
    } catch (...) {
    }

    return false;
}

auto Seeds::upgrade(const Lock& lock) noexcept -> bool
{
    auto changed = Node::upgrade(lock);

    if (default_seed_.empty() && (false == item_map_.empty())) {
        // An index from before the default seed was kept: the first seed
        // becomes the default, which every current index names.
        try {
            set_default(
                lock, factory_.SeedIDFromBase58(
                          item_map_.begin()->first.AsBase58(crypto_)));
            changed = true;
        } catch (...) {
        }
    }

    return changed;
}

auto Seeds::write_index(protobuf::StorageSeeds& record) const noexcept(false)
    -> void
{
    if (false == default_seed_.empty()) {
        record.set_defaultseed(default_seed_.AsBase58(crypto_));
    }
}

Seeds::~Seeds() = default;
}  // namespace lumvex::util::storage::tree
