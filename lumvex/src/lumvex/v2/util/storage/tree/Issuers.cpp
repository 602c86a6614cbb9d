#include "lumvex/v2/util/storage/tree/Issuers.hpp"

#include "lumvex/protobuf/Issuer.pb.h"
#include "lumvex/protobuf/StorageIssuers.pb.h"
#include "lumvex/protobuf/StorageItemHash.pb.h"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/protobuf/syntax/check/Issuer.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageIssuers.hpp"
#include "lumvex/v2/util/storage/tree/Index.hpp"

namespace lumvex::util::storage::tree
{
Issuers::Issuers(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Plugin& plugin,
    const Hash& key) noexcept(false)
    : Node(
          crypto,
          factory,
          plugin,
          key,
          "lumvex::storage::tree::Issuers::Issuers(const api::Crypto &, "
          "const api::session::Factory &, const Plugin &, const Hash &)",
          1u)
{
    if (is_valid(key)) {
        init(key);
    } else {
        blank();
    }
}

auto Issuers::init(const Hash& key) noexcept(false) -> void
{
    auto record = std::shared_ptr<protobuf::StorageIssuers>{};

    if (false == load_proto(key, record, ErrorReporting::verbose)) {
        throw failed_load(
            "virtual void lumvex::storage::tree::Issuers::init(const Hash &)");
    }

    set_original_version(record->version());
    init_map(entries(record->issuer()));
}

auto Issuers::save(const Lock& lock) const noexcept -> bool
{
    if (false == verify_write_lock(lock)) {
        LogAbort()(LVX_LOC)("Lock failure").Abort();
    }

    try {
        auto record = protobuf::StorageIssuers{};
        record.set_version(version_.load());
        serialize_items(*record.mutable_issuer(), protobuf::STORAGEHASH_PROTO);

        return store_root(record);
    } catch (...) {
        return false;
    }
}

auto Issuers::Load(
    const base::identifier::Nym& issuer,
    std::shared_ptr<protobuf::Issuer>& out,
    std::string& alias,
    ErrorReporting reporting) const noexcept -> bool
{
    return load_proto(issuer, out, alias, reporting);
}

auto Issuers::Store(
    const protobuf::Issuer& record,
    std::string_view alias) noexcept -> bool
{
    try {
        const auto id = factory_.IdentifierFromBase58(record.id());
        auto lock = Lock{write_lock_};
        auto bytes = std::string{};

        return store_proto(lock, record, id, alias, bytes);
    } catch (...) {
        return false;
    }
}

auto Issuers::upgrade(const Lock& lock) noexcept -> bool
{
    return Node::upgrade(lock);
}

Issuers::~Issuers() = default;
}  // namespace lumvex::util::storage::tree
