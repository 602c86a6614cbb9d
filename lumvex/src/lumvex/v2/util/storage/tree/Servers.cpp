#include "lumvex/v2/util/storage/tree/Servers.hpp"

#include "lumvex/protobuf/ServerContract.pb.h"
#include "lumvex/v2/api/factory/Factory.internal.hpp"

namespace lumvex::util::storage::tree
{
Servers::Servers(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Plugin& plugin,
    const Hash& key) noexcept(false)
    : ContractIndex(crypto, factory, plugin, key, "Servers", 2u)
{
    start(key);
}

auto Servers::id_of(const protobuf::ServerContract& record) const
    noexcept(false) -> base::Identifier
{
    return factory_.NotaryID(record.id());
}

Servers::~Servers() = default;
}  // namespace lumvex::util::storage::tree
