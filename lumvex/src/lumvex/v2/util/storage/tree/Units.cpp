#include "lumvex/v2/util/storage/tree/Units.hpp"

#include "lumvex/protobuf/UnitDefinition.pb.h"
#include "lumvex/v2/api/factory/Factory.internal.hpp"

namespace lumvex::util::storage::tree
{
Units::Units(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Plugin& plugin,
    const Hash& key) noexcept(false)
    : ContractIndex(crypto, factory, plugin, key, "Units", 2u)
{
    start(key);
}

auto Units::id_of(const protobuf::UnitDefinition& record) const noexcept(false)
    -> base::Identifier
{
    return factory_.UnitID(record.id());
}

Units::~Units() = default;
}  // namespace lumvex::util::storage::tree
