#include "lumvex/v2/util/storage/tree/Units.hpp"

#include "lumvex/protobuf/StorageItemHash.pb.h"
#include "lumvex/protobuf/StorageUnits.pb.h"
#include "lumvex/protobuf/UnitDefinition.pb.h"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageUnits.hpp"
#include "lumvex/v2/protobuf/syntax/check/UnitDefinition.hpp"
#include "lumvex/v2/util/storage/tree/Index.hpp"

namespace lumvex::util::storage::tree
{
Units::Units(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Plugin& plugin,
    const Hash& key) noexcept(false)
    : Node(
          crypto,
          factory,
          plugin,
          key,
          "lumvex::storage::tree::Units::Units(const api::Crypto &, "
          "const api::session::Factory &, const Plugin &, const Hash &)",
          2u)
{
    if (is_valid(key)) {
        init(key);
    } else {
        blank();
    }
}

auto Units::init(const Hash& key) noexcept(false) -> void
{
    auto record = std::shared_ptr<protobuf::StorageUnits>{};

    if (false == load_proto(key, record, ErrorReporting::verbose)) {
        throw failed_load(
            "virtual void lumvex::storage::tree::Units::init(const Hash &)");
    }

    set_original_version(record->version());
    init_map(entries(record->unit()));
}

auto Units::save(const Lock& lock) const noexcept -> bool
{
    if (false == verify_write_lock(lock)) {
        LogAbort()(LVX_LOC)("Lock failure").Abort();
    }

    try {
        auto record = protobuf::StorageUnits{};
        record.set_version(version_.load());
        serialize_items(*record.mutable_unit(), protobuf::STORAGEHASH_PROTO);

        return store_root(record);
    } catch (...) {
        return false;
    }
}

auto Units::Alias(const base::identifier::UnitDefinition& id) const noexcept
    -> std::string
{
    return get_alias(id);
}

auto Units::Delete(const base::identifier::UnitDefinition& id) noexcept -> bool
{
    return delete_item(id);
}

auto Units::Load(
    const base::identifier::UnitDefinition& id,
    std::shared_ptr<protobuf::UnitDefinition>& out,
    std::string& alias,
    ErrorReporting reporting) const noexcept -> bool
{
    return load_proto(id, out, alias, reporting);
}

auto Units::SetAlias(
    const base::identifier::UnitDefinition& id,
    std::string_view alias) noexcept -> bool
{
    return set_alias(id, alias);
}

auto Units::Store(
    const protobuf::UnitDefinition& record,
    std::string_view alias,
    std::string& bytes) noexcept -> bool
{
    try {
        const auto id = factory_.UnitID(record.id());
        auto lock = Lock{write_lock_};

        return store_proto(lock, record, id, alias, bytes);
    } catch (...) {
        return false;
    }
}

auto Units::upgrade(const Lock& lock) noexcept -> bool
{
    return Node::upgrade(lock);
}

Units::~Units() = default;
}  // namespace lumvex::util::storage::tree
