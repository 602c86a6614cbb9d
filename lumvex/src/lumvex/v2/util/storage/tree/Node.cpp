#include "lumvex/v2/util/storage/tree/Node.hpp"

#include <limits>

#include "lumvex/protobuf/Contact.pb.h"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/protobuf/Seed.pb.h"
#include "lumvex/protobuf/StorageItemHash.pb.h"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/base/IdentifierPrivate.hpp"

namespace lumvex::util::storage::tree
{
Node::Node(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Plugin& plugin,
    const Hash& key,
    std::string_view name,
    std::uint32_t currentVersion) noexcept
    : crypto_(crypto)
    , factory_(factory)
    , plugin_(plugin)
    , name_(name)
    , current_version_(currentVersion)
    , write_lock_()
    , version_(0)
    , root_(key)
    , item_map_()
    , original_version_()
{
}

auto Node::blank() noexcept -> void
{
    set_original_version(current_version_);
    root_ = std::monostate{};
}

auto Node::check_size(const std::string& bytes) noexcept -> bool
{
    if (bytes.size() >=
        static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        LogError()(LVX_LOC)("input too large").Flush();

        return false;
    }

    return true;
}

auto Node::copy(const Logger& log, const Index& map, std::vector<Hash>& out)
    const noexcept -> void
{
    for (const auto& [id, item] : map) {
        const auto& key = std::get<0>(item);
        log(LVX_LOC)(name_)(": adding item hash ")(key).Flush();
        out.emplace_back(key);
    }
}

auto Node::delete_item(const base::Identifier& id) noexcept -> bool
{
    auto lock = Lock{write_lock_};

    return delete_item(lock, id);
}

auto Node::delete_item(const Lock& lock, const base::Identifier& id) noexcept
    -> bool
{
    if (false == verify_write_lock(lock)) {
        LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    if (0u == item_map_.erase(id)) { return false; }

    return save(lock);
}

auto Node::Dump(std::vector<Hash>& out) const noexcept -> bool
{
    auto lock = Lock{write_lock_};

    return dump(lock, LogTrace(), out);
}

auto Node::dump(const Lock&, const Logger& log, std::vector<Hash>& out)
    const noexcept -> bool
{
    if (false == is_valid(root_)) {
        log(LVX_LOC)(name_)(": skipping object due to blank root hash").Flush();

        return true;
    }

    log(LVX_LOC)(name_)(": copying root hash ")(root_).Flush();
    out.emplace_back(root_);
    copy(log, item_map_, out);

    return true;
}

auto Node::extract_revision(const protobuf::Contact& record) const noexcept
    -> std::uint64_t
{
    return record.revision();
}

auto Node::extract_revision(const protobuf::Seed& record) const noexcept
    -> std::uint64_t
{
    return record.index();
}

auto Node::get_alias(const base::Identifier& id) const noexcept -> std::string
{
    auto lock = Lock{write_lock_};

    if (auto i = item_map_.find(id); item_map_.end() != i) {
        return std::get<1>(i->second);
    }

    return {};
}

auto Node::init_map(
    const std::vector<const protobuf::StorageItemHash*>& in) noexcept -> void
{
    auto lock = Lock{write_lock_};

    for (const auto* entry : in) {
        if (nullptr == entry) { continue; }

        const auto id =
            entry->has_id()
                ? factory_.Identifier(entry->id())
                : factory_.IdentifierFromBase58(entry->item_id_base58());

        try {
            item_map_.try_emplace(
                id, Metadata{read(entry->hash()), entry->alias(), 0u, false});
        } catch (...) {
            LogError()(LVX_LOC)(name_)(": out of memory").Flush();
        }
    }
}

auto Node::List() const noexcept -> ObjectList
{
    auto out = ObjectList{};

    try {
        auto lock = Lock{write_lock_};

        for (const auto& [id, item] : item_map_) {
            out.emplace_back(id.AsBase58(crypto_), std::get<1>(item));
        }
    } catch (...) {
        LogError()(LVX_LOC)(name_)(": out of memory").Flush();
    }

    return out;
}

auto Node::load_raw(
    const base::Identifier& id,
    std::string& out,
    std::string& alias,
    ErrorReporting reporting) const noexcept -> bool
{
    try {
        auto lock = Lock{write_lock_};

        if (auto i = item_map_.find(id); item_map_.end() != i) {
            alias = std::get<1>(i->second);

            return plugin_.Load(std::get<0>(i->second), reporting, writer(out));
        }

        if (ErrorReporting::verbose == reporting) {
            LogError()(LVX_LOC)("Error: item with id ")(id.AsBase58(crypto_))(
                " does not exist.")
                .Flush();
        }
    } catch (...) {
    }

    return false;
}

auto Node::report_invalid_record(
    const Hash& key,
    const std::string& bytes,
    const google::protobuf::Message& record) noexcept -> void
{
    LogError()(LVX_LOC)(
        "Specified object was located but could not be validated.")
        .Flush();
    LogError()(LVX_LOC)("Hash: ")(key).Flush();
    LogError()(LVX_LOC)("Size: ")(bytes.size()).Flush();
    LogError()(LVX_LOC)("Contents: ")(protobuf::to_json(record)).Flush();
}

auto Node::Root() const noexcept -> Hash
{
    auto lock = Lock{write_lock_};

    return root_;
}

auto Node::serialize_index(
    const base::Identifier& id,
    const Hash& key,
    std::string_view alias,
    protobuf::StorageItemHash& out,
    protobuf::StorageHashType type) const noexcept -> void
{
    try {
        out.set_version(2u);
        id.Internal().Serialize(*out.mutable_id());

        if (is_valid(key)) {
            write(key, *out.mutable_hash());
        } else {
            out.set_hash(std::string{blank_hash_text_});
        }

        out.set_alias(std::string{alias});
        out.set_type(type);
    } catch (...) {
        LogError()(LVX_LOC)(name_)(": out of memory").Flush();
    }
}

auto Node::serialize_index(
    const base::Identifier& id,
    const Metadata& item,
    protobuf::StorageItemHash& out,
    protobuf::StorageHashType type) const noexcept -> void
{
    serialize_index(id, std::get<0>(item), std::get<1>(item), out, type);
}

auto Node::set_alias(
    const base::Identifier& id,
    std::string_view alias) noexcept -> bool
{
    try {
        auto lock = Lock{write_lock_};
        auto i = item_map_.find(id);

        if (item_map_.end() == i) {
            LogError()(LVX_LOC)("item ")(id.AsBase58(crypto_))(
                " does not exist")
                .Flush();

            return false;
        }

        auto& current = std::get<1>(i->second);
        auto old = std::exchange(current, std::string{alias});

        if (save(lock)) { return true; }

        current = std::move(old);
        LogError()(LVX_LOC)("Failed to save node").Flush();
    } catch (...) {
    }

    return false;
}

auto Node::set_original_version(std::uint32_t version) noexcept -> void
{
    original_version_.set_value(version);
    version_.store(version);
}

auto Node::store_raw(
    std::string_view bytes,
    const base::Identifier& id,
    std::string_view alias) noexcept -> bool
{
    auto lock = Lock{write_lock_};

    return store_raw(lock, bytes, id, alias);
}

auto Node::store_raw(
    const Lock& lock,
    std::string_view bytes,
    const base::Identifier& id,
    std::string_view alias) noexcept -> bool
{
    // store_item checks the lock.
    return store_item(lock, id, alias, [&](Metadata& item) {
        return plugin_.Store(bytes, std::get<0>(item));
    });
}

auto Node::Upgrade() noexcept -> bool
{
    auto lock = Lock{write_lock_};

    if (upgrade(lock)) {
        if (false == save(lock)) {
            LogAbort()(LVX_LOC)(name_)(": save failure").Abort();
        }
    }

    return true;
}

auto Node::upgrade(const Lock&) noexcept -> bool
{
    version_.store(current_version_);

    return original_version_.get() != current_version_;
}

auto Node::UpgradeLevel() const noexcept -> std::uint32_t
{
    return original_version_.get();
}

auto Node::verify_write_lock(const Lock& lock) const noexcept -> bool
{
    if (lock.mutex() != &write_lock_) {
        LogError()(LVX_LOC)("Incorrect mutex.").Flush();

        return false;
    }

    if (false == lock.owns_lock()) {
        LogError()(LVX_LOC)("Lock not owned.").Flush();

        return false;
    }

    return true;
}

Node::~Node() = default;
}  // namespace lumvex::util::storage::tree
