#include "lumvex/v2/util/storage/tree/Issuers.hpp"

#include "lumvex/protobuf/Issuer.pb.h"
#include "lumvex/v2/api/factory/Factory.internal.hpp"

namespace lumvex::util::storage::tree
{
Issuers::Issuers(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Plugin& plugin,
    const Hash& key) noexcept(false)
    : RecordIndex(crypto, factory, plugin, key, "Issuers", 1u)
{
    start(key);
}

auto Issuers::id_of(const protobuf::Issuer& record) const noexcept(false)
    -> base::Identifier
{
    return factory_.IdentifierFromBase58(record.id());
}

Issuers::~Issuers() = default;
}  // namespace lumvex::util::storage::tree
