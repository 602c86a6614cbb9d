#pragma once

// The shape the item indexes share. A member keeps one index record whose
// entries sit in one repeated field: it is loaded when the node is built
// from a key and written whole on every save. Most members file a record
// under an id the record carries (RecordIndex); the notary contracts and
// unit definitions can also be renamed, deleted and hand back the stored
// bytes (ContractIndex).
//
// The templates are compiled once, for the members, in ItemIndex.cpp.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/tree/Node.hpp"

namespace lumvex::util::storage::tree
{
// IndexRecord is the index record; Raw says that items are stored bytes
// rather than records.
template <typename IndexRecord, bool Raw = false>
class ItemIndex : public Node
{
protected:
    // cls is the member's own class name.
    ItemIndex(
        const api::Crypto& crypto,
        const api::internal::Factory& factory,
        const Plugin& plugin,
        const Hash& key,
        std::string_view cls,
        std::uint32_t currentVersion) noexcept;

    // Loads the node from key, or makes it blank when key is blank; the
    // member's constructor calls it. Throws when the index record cannot be
    // loaded.
    auto start(const Hash& key) noexcept(false) -> void;

    // What a member reads from or writes into its index record besides the
    // entries; called with the write lock held when writing.
    virtual auto read_index(const IndexRecord& record) noexcept(false) -> void;
    virtual auto write_index(IndexRecord& record) const noexcept(false) -> void;

    auto init(const Hash& key) noexcept(false) -> void final;
    auto save(const Lock& lock) const noexcept -> bool final;

private:
    // The place named when the index record cannot be loaded.
    const std::string where_;
};

// Records filed under an id that each record carries.
template <typename Record, typename Id, typename IndexRecord>
class RecordIndex : public ItemIndex<IndexRecord>
{
public:
    // An empty id gives false without a report.
    auto Load(
        const Id& id,
        std::shared_ptr<Record>& out,
        std::string& alias,
        ErrorReporting reporting) const noexcept -> bool;

    // A non-empty alias replaces the item's.
    auto Store(const Record& record, std::string_view alias) noexcept -> bool;

protected:
    using ItemIndex<IndexRecord>::ItemIndex;

    // The id record is filed under; blank when the record carries none.
    virtual auto id_of(const Record& record) const noexcept(false)
        -> base::Identifier = 0;
    auto store(
        const Record& record,
        std::string_view alias,
        std::string& bytes) noexcept -> bool;
};

// Contracts a session knows, which can also be renamed and deleted.
template <typename Record, typename Id, typename IndexRecord>
class ContractIndex : public RecordIndex<Record, Id, IndexRecord>
{
public:
    // Empty when the id is absent.
    auto Alias(const Id& id) const noexcept -> std::string;

    auto Delete(const Id& id) noexcept -> bool;
    auto SetAlias(const Id& id, std::string_view alias) noexcept -> bool;
    // bytes receives the stored form of the contract.
    auto Store(
        const Record& record,
        std::string_view alias,
        std::string& bytes) noexcept -> bool;

protected:
    using RecordIndex<Record, Id, IndexRecord>::RecordIndex;
};
}  // namespace lumvex::util::storage::tree
