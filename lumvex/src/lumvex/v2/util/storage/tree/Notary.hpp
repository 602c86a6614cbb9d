#pragma once

// The spent blinded cash tokens of one notary: for each unit definition and
// mint series, the list of spent token keys. Each list is a record of its
// own; this node's record indexes their keys.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/v2/util/storage/tree/Node.hpp"

namespace lumvex::protobuf
{
class SpentTokenList;
class StorageNotary;
}  // namespace lumvex::protobuf

namespace lumvex::util::storage::tree
{
class Notary final : public Node
{
public:
    using MintSeries = std::uint64_t;

    // Whether the token is marked spent; a check stores nothing. Throws for
    // an empty key or when the series' list cannot be loaded.
    auto CheckSpent(
        const base::identifier::UnitDefinition& unit,
        MintSeries series,
        std::string_view key) const noexcept(false) -> bool;
    auto ID() const noexcept -> base::identifier::Notary;

    // Appends the key to the series' list, creating the list on the first
    // mark, and saves. Throws when a stored list cannot be loaded.
    auto MarkSpent(
        const base::identifier::UnitDefinition& unit,
        MintSeries series,
        std::string_view key) noexcept(false) -> bool;

    // Loads the node stored under key, or starts blank when the key is
    // blank. An empty id adopts the stored one; a stored record of another
    // notary makes construction throw.
    Notary(
        const api::Crypto& crypto,
        const api::internal::Factory& factory,
        const Plugin& plugin,
        const Hash& key,
        const base::identifier::Notary& id) noexcept(false);
    Notary() = delete;
    Notary(const Notary&) = delete;
    Notary(Notary&&) = delete;
    auto operator=(const Notary&) -> Notary& = delete;
    auto operator=(Notary&&) -> Notary& = delete;

    ~Notary() final;

private:
    using SeriesMap = std::map<MintSeries, Hash>;
    using UnitMap = std::map<base::identifier::UnitDefinition, SeriesMap>;

    base::identifier::Notary id_;
    UnitMap spent_lists_;

    auto dump(const Lock& lock, const Logger& log, std::vector<Hash>& out)
        const noexcept -> bool final;
    // The key of the series' list; null when the series has none.
    auto find_list(
        const Lock& lock,
        const base::identifier::UnitDefinition& unit,
        MintSeries series) const noexcept -> const Hash*;
    auto init(const Hash& key) noexcept(false) -> void final;
    // The series' stored list, or a new empty one when it has none.
    auto load_list(
        const Lock& lock,
        const base::identifier::UnitDefinition& unit,
        MintSeries series) const noexcept(false) -> protobuf::SpentTokenList;
    auto save(const Lock& lock) const noexcept -> bool final;
    auto serialize() const noexcept -> protobuf::StorageNotary;
    auto upgrade(const Lock& lock) noexcept -> bool final;
};
}  // namespace lumvex::util::storage::tree
