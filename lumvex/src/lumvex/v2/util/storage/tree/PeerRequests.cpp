#include "lumvex/v2/util/storage/tree/PeerRequests.hpp"

#include "lumvex/protobuf/PeerRequest.pb.h"
#include "lumvex/protobuf/StorageItemHash.pb.h"
#include "lumvex/protobuf/StorageNymList.pb.h"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/protobuf/syntax/check/PeerRequest.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageNymList.hpp"
#include "lumvex/v2/util/storage/tree/Index.hpp"

namespace lumvex::util::storage::tree
{
PeerRequests::PeerRequests(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Plugin& plugin,
    const Hash& key) noexcept(false)
    : Node(
          crypto,
          factory,
          plugin,
          key,
          "lumvex::storage::tree::PeerRequests::PeerRequests(const api::Crypto "
          "&, "
          "const api::session::Factory &, const Plugin &, const Hash &)",
          2u)
{
    if (is_valid(key)) {
        init(key);
    } else {
        blank();
    }
}

auto PeerRequests::init(const Hash& key) noexcept(false) -> void
{
    auto record = std::shared_ptr<protobuf::StorageNymList>{};

    if (false == load_proto(key, record, ErrorReporting::verbose)) {
        throw failed_load(
            "virtual void lumvex::storage::tree::PeerRequests::init(const Hash "
            "&)");
    }

    set_original_version(record->version());
    init_map(entries(record->nym()));
}

auto PeerRequests::save(const Lock& lock) const noexcept -> bool
{
    if (false == verify_write_lock(lock)) {
        LogAbort()(LVX_LOC)("Lock failure").Abort();
    }

    try {
        auto record = protobuf::StorageNymList{};
        record.set_version(version_.load());
        serialize_items(*record.mutable_nym(), protobuf::STORAGEHASH_PROTO);

        return store_root(record);
    } catch (...) {
        return false;
    }
}

auto PeerRequests::Delete(const base::Identifier& id) noexcept -> bool
{
    return delete_item(id);
}

auto PeerRequests::Load(
    const base::Identifier& id,
    std::shared_ptr<protobuf::PeerRequest>& out,
    std::string& alias,
    ErrorReporting reporting) const noexcept -> bool
{
    return load_proto(id, out, alias, reporting);
}

auto PeerRequests::SetAlias(
    const base::Identifier& id,
    std::string_view alias) noexcept -> bool
{
    return set_alias(id, alias);
}

auto PeerRequests::Store(
    const protobuf::PeerRequest& record,
    std::string_view alias) noexcept -> bool
{
    try {
        const auto id = factory_.Identifier(record.id());
        auto lock = Lock{write_lock_};
        auto bytes = std::string{};

        return store_proto(lock, record, id, alias, bytes);
    } catch (...) {
        return false;
    }
}

auto PeerRequests::upgrade(const Lock& lock) noexcept -> bool
{
    return Node::upgrade(lock);
}

PeerRequests::~PeerRequests() = default;
}  // namespace lumvex::util::storage::tree
