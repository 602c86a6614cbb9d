#pragma once

// The session's seeds by seed id, with the default seed. A seed replaces
// a stored one only when its revision (its index) is higher.

#include <memory>
#include <string>
#include <string_view>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/tree/ItemIndex.hpp"

namespace lumvex::util::storage::tree
{
class Seeds final : public ItemIndex<protobuf::StorageSeeds>
{
public:
    // Blank when there is no default seed.
    auto Default() const noexcept -> base::identifier::HDSeed;
    auto Load(
        const base::identifier::HDSeed& id,
        std::shared_ptr<protobuf::Seed>& out,
        std::string& alias,
        ErrorReporting reporting) const noexcept -> bool;
    auto SetAlias(
        const base::identifier::HDSeed& id,
        std::string_view alias) noexcept -> bool;
    auto SetDefault(const base::identifier::HDSeed& id) noexcept -> bool;
    auto Store(
        const base::identifier::HDSeed& id,
        const protobuf::Seed& record,
        std::string_view alias) noexcept -> bool;

    Seeds(
        const api::Crypto& crypto,
        const api::internal::Factory& factory,
        const Plugin& plugin,
        const Hash& key) noexcept(false);
    Seeds(const Seeds&) = delete;
    Seeds(Seeds&&) = delete;
    auto operator=(const Seeds&) -> Seeds& = delete;
    auto operator=(Seeds&&) -> Seeds& = delete;

    ~Seeds() final;

private:
    // Guarded by write_lock_.
    base::identifier::HDSeed default_seed_;

    auto set_default(
        const Lock& lock,
        const base::identifier::HDSeed& id) noexcept -> void;

    auto read_index(const protobuf::StorageSeeds& record) noexcept(false)
        -> void final;
    auto upgrade(const Lock& lock) noexcept -> bool final;
    auto write_index(protobuf::StorageSeeds& record) const noexcept(false)
        -> void final;
};
}  // namespace lumvex::util::storage::tree
