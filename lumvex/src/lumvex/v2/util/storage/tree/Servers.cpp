#include "lumvex/v2/util/storage/tree/Servers.hpp"

#include "lumvex/protobuf/ServerContract.pb.h"
#include "lumvex/protobuf/StorageItemHash.pb.h"
#include "lumvex/protobuf/StorageServers.pb.h"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/protobuf/syntax/check/ServerContract.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageServers.hpp"
#include "lumvex/v2/util/storage/tree/Index.hpp"

namespace lumvex::util::storage::tree
{
Servers::Servers(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Plugin& plugin,
    const Hash& key) noexcept(false)
    : Node(
          crypto,
          factory,
          plugin,
          key,
          "lumvex::storage::tree::Servers::Servers(const api::Crypto &, "
          "const api::session::Factory &, const Plugin &, const Hash &)",
          2u)
{
    if (is_valid(key)) {
        init(key);
    } else {
        blank();
    }
}

auto Servers::init(const Hash& key) noexcept(false) -> void
{
    auto record = std::shared_ptr<protobuf::StorageServers>{};

    if (false == load_proto(key, record, ErrorReporting::verbose)) {
        throw failed_load(
            "virtual void lumvex::storage::tree::Servers::init(const Hash &)");
    }

    set_original_version(record->version());
    init_map(entries(record->server()));
}

auto Servers::save(const Lock& lock) const noexcept -> bool
{
    if (false == verify_write_lock(lock)) {
        LogAbort()(LVX_LOC)("Lock failure").Abort();
    }

    try {
        auto record = protobuf::StorageServers{};
        record.set_version(version_.load());
        serialize_items(*record.mutable_server(), protobuf::STORAGEHASH_PROTO);

        return store_root(record);
    } catch (...) {
        return false;
    }
}

auto Servers::Alias(const base::identifier::Notary& id) const noexcept
    -> std::string
{
    return get_alias(id);
}

auto Servers::Delete(const base::identifier::Notary& id) noexcept -> bool
{
    return delete_item(id);
}

auto Servers::Load(
    const base::identifier::Notary& id,
    std::shared_ptr<protobuf::ServerContract>& out,
    std::string& alias,
    ErrorReporting reporting) const noexcept -> bool
{
    return load_proto(id, out, alias, reporting);
}

auto Servers::SetAlias(
    const base::identifier::Notary& id,
    std::string_view alias) noexcept -> bool
{
    return set_alias(id, alias);
}

auto Servers::Store(
    const protobuf::ServerContract& record,
    std::string_view alias,
    std::string& bytes) noexcept -> bool
{
    try {
        const auto id = factory_.NotaryID(record.id());
        auto lock = Lock{write_lock_};

        return store_proto(lock, record, id, alias, bytes);
    } catch (...) {
        return false;
    }
}

auto Servers::upgrade(const Lock& lock) noexcept -> bool
{
    return Node::upgrade(lock);
}

Servers::~Servers() = default;
}  // namespace lumvex::util::storage::tree
