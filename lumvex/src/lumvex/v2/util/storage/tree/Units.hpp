#pragma once

// The unit definitions a session knows, by unit definition id.

#include <memory>
#include <string>
#include <string_view>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/tree/Node.hpp"

namespace lumvex::util::storage::tree
{
class Units final : public Node
{
public:
    // Empty when the unit definition is absent.
    auto Alias(const base::identifier::UnitDefinition& id) const noexcept
        -> std::string;
    auto Delete(const base::identifier::UnitDefinition& id) noexcept -> bool;
    auto Load(
        const base::identifier::UnitDefinition& id,
        std::shared_ptr<protobuf::UnitDefinition>& out,
        std::string& alias,
        ErrorReporting reporting) const noexcept -> bool;
    auto SetAlias(
        const base::identifier::UnitDefinition& id,
        std::string_view alias) noexcept -> bool;
    // bytes receives the stored form of the definition.
    auto Store(
        const protobuf::UnitDefinition& record,
        std::string_view alias,
        std::string& bytes) noexcept -> bool;

    Units(
        const api::Crypto& crypto,
        const api::internal::Factory& factory,
        const Plugin& plugin,
        const Hash& key) noexcept(false);
    Units(const Units&) = delete;
    Units(Units&&) = delete;
    auto operator=(const Units&) -> Units& = delete;
    auto operator=(Units&&) -> Units& = delete;

    ~Units() final;

private:
    auto init(const Hash& key) noexcept(false) -> void final;
    auto save(const Lock& lock) const noexcept -> bool final;
    auto upgrade(const Lock& lock) noexcept -> bool final;
};
}  // namespace lumvex::util::storage::tree
