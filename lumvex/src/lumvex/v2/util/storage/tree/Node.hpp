#pragma once

// The base of every index node of the record store. A node is one stored
// record that maps identifiers to the storage keys of other records (its
// items) and is itself stored under the key of its serialised bytes, which
// its parent keeps. Node classes add their own fields and children; this
// base keeps the item map, loads and stores records through the plugin and
// checks every record with its validator on the way in and out.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <source_location>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/protobuf/syntax/Check.hpp"
#include "lumvex/v2/util/DeferredConstruction.hpp"
#include "lumvex/v2/util/storage/Plugin.hpp"
#include "lumvex/v2/util/storage/Types.hpp"

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::api::internal
{
class Factory;
}  // namespace lumvex::api::internal

namespace lumvex::protobuf
{
class Contact;
class Seed;
class StorageItemHash;
}  // namespace lumvex::protobuf

namespace lumvex::util::storage::tree
{
// Identifier text and alias of one item.
using ObjectList = std::vector<std::pair<std::string, std::string>>;

class Node
{
public:
    // Storage key, alias, cached revision, cached flag.
    using Metadata = std::tuple<Hash, std::string, std::uint64_t, bool>;
    using Index = std::map<base::Identifier, Metadata>;
    using Lock = std::unique_lock<std::mutex>;

    // Appends every key reachable from this node.
    auto Dump(std::vector<Hash>& out) const noexcept -> bool;
    // One pair per item, in identifier order.
    virtual auto List() const noexcept -> ObjectList;
    auto Root() const noexcept -> Hash;
    // Brings the node to its current version and saves it when it was
    // older.
    auto Upgrade() noexcept -> bool;
    // The version of the record the node was loaded from.
    auto UpgradeLevel() const noexcept -> std::uint32_t;

    Node(const Node&) = delete;
    Node(Node&&) = delete;
    auto operator=(const Node&) -> Node& = delete;
    auto operator=(Node&&) -> Node& = delete;

    virtual ~Node();

protected:
    const api::Crypto& crypto_;
    const api::internal::Factory& factory_;
    const Plugin& plugin_;
    const std::string name_;
    const std::uint32_t current_version_;
    mutable std::mutex write_lock_;
    std::atomic<std::uint32_t> version_;
    mutable Hash root_;
    Index item_map_;

    template <typename Record>
    auto load_proto(
        const Hash& key,
        std::shared_ptr<Record>& out,
        ErrorReporting reporting) const noexcept -> bool
    {
        auto bytes = std::string{};

        try {
            if (false == plugin_.Load(key, reporting, writer(bytes))) {
                return false;
            }
        } catch (...) {
            return false;
        }

        if (false == check_size(bytes)) { return false; }

        auto record = std::make_shared<Record>();

        if (false == record->ParseFromString(bytes)) {
            LogError()(LVX_LOC)("stored object ")(key)(" could not be parsed")
                .Flush();

            return false;
        }

        if (false == protobuf::syntax::check(LogError(), *record)) {
            report_invalid_record(key, bytes, *record);

            return false;
        }

        out = std::move(record);

        return true;
    }
    template <typename Record>
    auto store_proto(const Record& record, Hash& key, std::string& bytes)
        const noexcept -> bool
    {
        if (false == protobuf::syntax::check(LogError(), record)) {
            return false;
        }

        bytes = protobuf::to_string(record);

        return plugin_.Store(bytes, key);
    }

    // The record of item id and its alias. An empty id fails silently; a
    // missing item is logged when reporting is verbose.
    template <typename Record>
    auto load_proto(
        const base::Identifier& id,
        std::shared_ptr<Record>& out,
        std::string& alias,
        ErrorReporting reporting) const noexcept -> bool
    {
        if (id.empty()) { return false; }

        try {
            auto lock = Lock{write_lock_};
            const auto i = item_map_.find(id);

            if (item_map_.end() == i) {
                if (ErrorReporting::verbose == reporting) {
                    LogError()(LVX_LOC)("Error: item with id ")(
                        id.AsBase58(crypto_))(" does not exist.")
                        .Flush();
                }

                return false;
            }

            alias = std::get<1>(i->second);

            return load_proto(std::get<0>(i->second), out, reporting);
        } catch (...) {
            return false;
        }
    }
    // Stores record as item id (a non-empty alias replaces the item's) and
    // saves the node; an empty id is refused. When the record or the node
    // cannot be stored the item is left as it was, and a new id is not
    // added.
    template <typename Record>
    auto store_proto(
        const Lock& lock,
        const Record& record,
        const base::Identifier& id,
        std::string_view alias,
        std::string& bytes) noexcept -> bool
    {
        if (id.empty()) {
            LogError()(LVX_LOC)(name_)(": the record carries no valid id")
                .Flush();

            return false;
        }

        return store_item(lock, id, alias, [&](Metadata& item) {
            auto key = Hash{};

            if (false == store_proto(record, key, bytes)) { return false; }

            std::get<0>(item) = std::move(key);

            return true;
        });
    }
    // Writes item id through write, which stores its object and sets its
    // key; then a non-empty alias replaces the item's and the node is saved.
    // When write or the save fails the item is left as it was, and a new id
    // is not added.
    template <typename Write>
    auto store_item(
        const Lock& lock,
        const base::Identifier& id,
        std::string_view alias,
        Write&& write) noexcept -> bool
    {
        if (false == verify_write_lock(lock)) {
            LogAbort()(LVX_LOC)("assertion failure").Abort();
        }

        try {
            auto [i, added] = item_map_.try_emplace(id);
            auto& item = i->second;
            const auto old = item;

            if (write(item)) {
                if (false == alias.empty()) { std::get<1>(item) = alias; }

                if (save(lock)) { return true; }
            }

            if (added) {
                item_map_.erase(i);
            } else {
                item = old;
            }
        } catch (...) {
        }

        return false;
    }
    // Appends one index entry to out for every item that has an id and a
    // valid key, in identifier order.
    template <typename Entries>
    auto serialize_items(Entries& out, protobuf::StorageHashType type) const
        noexcept(false) -> void
    {
        for (const auto& [id, item] : item_map_) {
            if (id.empty() || (false == is_valid(std::get<0>(item)))) {
                continue;
            }

            serialize_index(id, item, *out.Add(), type);
        }
    }
    // Stores the node's record and makes its key the root; a record that is
    // not stored leaves the root as it was.
    template <typename Record>
    auto store_root(const Record& record) const noexcept -> bool
    {
        auto key = Hash{};
        auto bytes = std::string{};

        if (false == store_proto(record, key, bytes)) { return false; }

        root_ = std::move(key);

        return true;
    }
    // False unless the stored object of item is older than incoming. The
    // stored revision is read once and cached in item; a stored object that
    // cannot be loaded gives false with an error line at the caller's
    // location, and nothing is cached.
    template <typename Record>
    auto check_revision(
        std::uint64_t incoming,
        Metadata& item,
        const std::source_location& loc =
            std::source_location::current()) const noexcept -> bool
    {
        auto& cached = std::get<2>(item);

        if (0u == cached) {
            auto stored = std::shared_ptr<Record>{};

            if (false ==
                load_proto(
                    std::get<0>(item), stored, ErrorReporting::verbose)) {
                LogError()(loc)(name_)(": Unable to load object.").Flush();

                return false;
            }

            cached = extract_revision(*stored);
        }

        return cached < incoming;
    }
    auto copy(const Logger& log, const Index& map, std::vector<Hash>& out)
        const noexcept -> void;
    auto delete_item(const base::Identifier& id) noexcept -> bool;
    auto delete_item(const Lock& lock, const base::Identifier& id) noexcept
        -> bool;
    // A contact's revision, a seed's index.
    auto extract_revision(const protobuf::Contact& record) const noexcept
        -> std::uint64_t;
    auto extract_revision(const protobuf::Seed& record) const noexcept
        -> std::uint64_t;
    auto get_alias(const base::Identifier& id) const noexcept -> std::string;
    auto init_map(
        const std::vector<const protobuf::StorageItemHash*>& in) noexcept
        -> void;
    auto load_raw(
        const base::Identifier& id,
        std::string& out,
        std::string& alias,
        ErrorReporting reporting) const noexcept -> bool;
    auto serialize_index(
        const base::Identifier& id,
        const Hash& key,
        std::string_view alias,
        protobuf::StorageItemHash& out,
        protobuf::StorageHashType type) const noexcept -> void;
    auto serialize_index(
        const base::Identifier& id,
        const Metadata& item,
        protobuf::StorageItemHash& out,
        protobuf::StorageHashType type) const noexcept -> void;
    auto set_alias(const base::Identifier& id, std::string_view alias) noexcept
        -> bool;
    auto set_original_version(std::uint32_t version) noexcept -> void;
    // Stores bytes as item id (a non-empty alias replaces the item's) and
    // saves the node. When the bytes or the node cannot be stored the item
    // is left as it was, and a new id is not added.
    auto store_raw(
        std::string_view bytes,
        const base::Identifier& id,
        std::string_view alias) noexcept -> bool;
    auto store_raw(
        const Lock& lock,
        std::string_view bytes,
        const base::Identifier& id,
        std::string_view alias) noexcept -> bool;
    auto verify_write_lock(const Lock& lock) const noexcept -> bool;

    virtual auto blank() noexcept -> void;
    virtual auto dump(
        const Lock& lock,
        const Logger& log,
        std::vector<Hash>& out) const noexcept -> bool;
    virtual auto init(const Hash& key) noexcept(false) -> void = 0;
    virtual auto save(const Lock& lock) const noexcept -> bool = 0;
    virtual auto upgrade(const Lock& lock) noexcept -> bool;

    Node(
        const api::Crypto& crypto,
        const api::internal::Factory& factory,
        const Plugin& plugin,
        const Hash& key,
        std::string_view name,
        std::uint32_t currentVersion) noexcept;

private:
    DeferredConstruction<std::uint32_t> original_version_;

    static auto check_size(const std::string& bytes) noexcept -> bool;
    static auto report_invalid_record(
        const Hash& key,
        const std::string& bytes,
        const google::protobuf::Message& record) noexcept -> void;
};
}  // namespace lumvex::util::storage::tree
