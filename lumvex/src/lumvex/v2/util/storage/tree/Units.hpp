#pragma once

// The unit definitions a session knows, by unit definition id; the
// operations are ContractIndex's.

#include "lumvex/base/Identifier.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/tree/ItemIndex.hpp"

namespace lumvex::util::storage::tree
{
class Units final
    : public ContractIndex<
          protobuf::UnitDefinition,
          base::identifier::UnitDefinition,
          protobuf::StorageUnits>
{
public:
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
    auto id_of(const protobuf::UnitDefinition& record) const noexcept(false)
        -> base::Identifier final;
};
}  // namespace lumvex::util::storage::tree
