#include "lumvex/v2/util/storage/tree/Mailbox.hpp"

#include "lumvex/protobuf/StorageItemHash.pb.h"
#include "lumvex/protobuf/StorageNymList.pb.h"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageNymList.hpp"
#include "lumvex/v2/util/storage/tree/Index.hpp"

namespace lumvex::util::storage::tree
{
Mailbox::Mailbox(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Plugin& plugin,
    const Hash& key) noexcept(false)
    : Node(
          crypto,
          factory,
          plugin,
          key,
          "lumvex::storage::tree::Mailbox::Mailbox(const api::Crypto &, "
          "const api::session::Factory &, const Plugin &, const Hash &)",
          2u)
{
    if (is_valid(key)) {
        init(key);
    } else {
        blank();
    }
}

auto Mailbox::init(const Hash& key) noexcept(false) -> void
{
    auto record = std::shared_ptr<protobuf::StorageNymList>{};

    if (false == load_proto(key, record, ErrorReporting::verbose)) {
        throw failed_load(
            "virtual void lumvex::storage::tree::Mailbox::init(const Hash &)");
    }

    set_original_version(record->version());
    init_map(entries(record->nym()));
}

auto Mailbox::save(const Lock& lock) const noexcept -> bool
{
    if (false == verify_write_lock(lock)) {
        LogAbort()(LVX_LOC)("Lock failure").Abort();
    }

    try {
        auto record = protobuf::StorageNymList{};
        record.set_version(version_.load());
        serialize_items(*record.mutable_nym(), protobuf::STORAGEHASH_RAW);

        return store_root(record);
    } catch (...) {
        return false;
    }
}

auto Mailbox::Delete(const base::Identifier& id) noexcept -> bool
{
    return delete_item(id);
}

auto Mailbox::Load(
    const base::Identifier& id,
    std::string& out,
    std::string& alias,
    ErrorReporting reporting) const noexcept -> bool
{
    return load_raw(id, out, alias, reporting);
}

auto Mailbox::Store(
    const base::Identifier& id,
    std::string_view bytes,
    std::string_view alias) noexcept -> bool
{
    try {
        auto lock = Lock{write_lock_};
        auto [i, added] = item_map_.try_emplace(id);
        auto& item = i->second;
        const auto old = item;

        if (plugin_.Store(bytes, std::get<0>(item))) {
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

auto Mailbox::upgrade(const Lock& lock) noexcept -> bool
{
    return Node::upgrade(lock);
}

Mailbox::~Mailbox() = default;
}  // namespace lumvex::util::storage::tree
