#include "lumvex/v2/util/storage/tree/ItemIndex.hpp"

#include <google/protobuf/arena.h>

#include "lumvex/protobuf/Context.pb.h"
#include "lumvex/protobuf/Issuer.pb.h"
#include "lumvex/protobuf/PeerRequest.pb.h"
#include "lumvex/protobuf/ServerContract.pb.h"
#include "lumvex/protobuf/StorageCredentials.pb.h"
#include "lumvex/protobuf/StorageIssuers.pb.h"
#include "lumvex/protobuf/StorageItemHash.pb.h"
#include "lumvex/protobuf/StorageNymList.pb.h"
#include "lumvex/protobuf/StorageSeeds.pb.h"
#include "lumvex/protobuf/StorageServers.pb.h"
#include "lumvex/protobuf/StorageUnits.pb.h"
#include "lumvex/protobuf/UnitDefinition.pb.h"
#include "lumvex/v2/protobuf/syntax/check/Context.hpp"
#include "lumvex/v2/protobuf/syntax/check/Issuer.hpp"
#include "lumvex/v2/protobuf/syntax/check/PeerRequest.hpp"
#include "lumvex/v2/protobuf/syntax/check/ServerContract.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageCredentials.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageIssuers.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageNymList.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageSeeds.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageServers.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageUnits.hpp"
#include "lumvex/v2/protobuf/syntax/check/UnitDefinition.hpp"
#include "lumvex/v2/util/storage/tree/Index.hpp"

namespace lumvex::util::storage::tree
{
namespace
{
auto entries_of(protobuf::StorageCredentials& in) -> auto&
{
    return *in.mutable_cred();
}
auto entries_of(protobuf::StorageIssuers& in) -> auto&
{
    return *in.mutable_issuer();
}
auto entries_of(protobuf::StorageNymList& in) -> auto&
{
    return *in.mutable_nym();
}
auto entries_of(protobuf::StorageSeeds& in) -> auto&
{
    return *in.mutable_seed();
}
auto entries_of(protobuf::StorageServers& in) -> auto&
{
    return *in.mutable_server();
}
auto entries_of(protobuf::StorageUnits& in) -> auto&
{
    return *in.mutable_unit();
}

auto name_of(std::string_view cls) -> std::string
{
    auto out = std::string{"lumvex::storage::tree::"};
    out.append(cls).append("::").append(cls).append(
        "(const api::Crypto &, const api::session::Factory &, const Plugin "
        "&, const Hash &)");

    return out;
}
}  // namespace

template <typename IndexRecord, bool Raw>
ItemIndex<IndexRecord, Raw>::ItemIndex(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Plugin& plugin,
    const Hash& key,
    std::string_view cls,
    std::uint32_t currentVersion) noexcept
    : Node(crypto, factory, plugin, key, name_of(cls), currentVersion)
    , where_(std::string{"virtual void lumvex::storage::tree::"}
                 .append(cls)
                 .append("::init(const Hash &)"))
{
}

template <typename IndexRecord, bool Raw>
auto ItemIndex<IndexRecord, Raw>::init(const Hash& key) noexcept(false) -> void
{
    auto record = std::shared_ptr<IndexRecord>{};

    if (false == this->load_proto(key, record, ErrorReporting::verbose)) {
        throw failed_load(where_);
    }

    set_original_version(record->version());
    init_map(entries(entries_of(*record)));
    read_index(*record);
}

template <typename IndexRecord, bool Raw>
auto ItemIndex<IndexRecord, Raw>::read_index(const IndexRecord&) noexcept(false)
    -> void
{
}

template <typename IndexRecord, bool Raw>
auto ItemIndex<IndexRecord, Raw>::save(const Lock& lock) const noexcept -> bool
{
    if (false == verify_write_lock(lock)) {
        LogAbort()(LVX_LOC)("Lock failure").Abort();
    }

    try {
        // The record of a large index holds many small entries: an arena
        // makes and frees them in a few blocks.
        auto arena = google::protobuf::Arena{};
        auto& record = *google::protobuf::Arena::Create<IndexRecord>(&arena);
        record.set_version(version_.load());
        write_index(record);
        serialize_items(
            entries_of(record),
            Raw ? protobuf::STORAGEHASH_RAW : protobuf::STORAGEHASH_PROTO);

        return store_root(record);
    } catch (...) {
        return false;
    }
}

template <typename IndexRecord, bool Raw>
auto ItemIndex<IndexRecord, Raw>::start(const Hash& key) noexcept(false) -> void
{
    if (is_valid(key)) {
        init(key);
    } else {
        blank();
    }
}

template <typename IndexRecord, bool Raw>
auto ItemIndex<IndexRecord, Raw>::write_index(IndexRecord&) const
    noexcept(false) -> void
{
}

template <typename Record, typename Id, typename IndexRecord>
auto RecordIndex<Record, Id, IndexRecord>::Load(
    const Id& id,
    std::shared_ptr<Record>& out,
    std::string& alias,
    ErrorReporting reporting) const noexcept -> bool
{
    return this->load_proto(id, out, alias, reporting);
}

template <typename Record, typename Id, typename IndexRecord>
auto RecordIndex<Record, Id, IndexRecord>::Store(
    const Record& record,
    std::string_view alias) noexcept -> bool
{
    auto bytes = std::string{};

    return store(record, alias, bytes);
}

template <typename Record, typename Id, typename IndexRecord>
auto RecordIndex<Record, Id, IndexRecord>::store(
    const Record& record,
    std::string_view alias,
    std::string& bytes) noexcept -> bool
{
    try {
        const auto id = id_of(record);
        auto lock = Node::Lock{this->write_lock_};

        return this->store_proto(lock, record, id, alias, bytes);
    } catch (...) {
        return false;
    }
}

template <typename Record, typename Id, typename IndexRecord>
auto ContractIndex<Record, Id, IndexRecord>::Alias(const Id& id) const noexcept
    -> std::string
{
    return this->get_alias(id);
}

template <typename Record, typename Id, typename IndexRecord>
auto ContractIndex<Record, Id, IndexRecord>::Delete(const Id& id) noexcept
    -> bool
{
    return this->delete_item(id);
}

template <typename Record, typename Id, typename IndexRecord>
auto ContractIndex<Record, Id, IndexRecord>::SetAlias(
    const Id& id,
    std::string_view alias) noexcept -> bool
{
    return this->set_alias(id, alias);
}

template <typename Record, typename Id, typename IndexRecord>
auto ContractIndex<Record, Id, IndexRecord>::Store(
    const Record& record,
    std::string_view alias,
    std::string& bytes) noexcept -> bool
{
    return this->store(record, alias, bytes);
}

template class ItemIndex<protobuf::StorageCredentials>;
template class ItemIndex<protobuf::StorageIssuers>;
template class ItemIndex<protobuf::StorageNymList>;
template class ItemIndex<protobuf::StorageNymList, true>;
template class ItemIndex<protobuf::StorageSeeds>;
template class ItemIndex<protobuf::StorageServers>;
template class ItemIndex<protobuf::StorageUnits>;
template class RecordIndex<
    protobuf::Context,
    base::identifier::Nym,
    protobuf::StorageNymList>;
template class RecordIndex<
    protobuf::Issuer,
    base::identifier::Nym,
    protobuf::StorageIssuers>;
template class RecordIndex<
    protobuf::PeerRequest,
    base::Identifier,
    protobuf::StorageNymList>;
template class RecordIndex<
    protobuf::ServerContract,
    base::identifier::Notary,
    protobuf::StorageServers>;
template class RecordIndex<
    protobuf::UnitDefinition,
    base::identifier::UnitDefinition,
    protobuf::StorageUnits>;
template class ContractIndex<
    protobuf::ServerContract,
    base::identifier::Notary,
    protobuf::StorageServers>;
template class ContractIndex<
    protobuf::UnitDefinition,
    base::identifier::UnitDefinition,
    protobuf::StorageUnits>;
}  // namespace lumvex::util::storage::tree
