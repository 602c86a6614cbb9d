#include "lumvex/v2/util/storage/tree/PeerRequests.hpp"

#include "lumvex/protobuf/PeerRequest.pb.h"
#include "lumvex/v2/api/factory/Factory.internal.hpp"

namespace lumvex::util::storage::tree
{
PeerRequests::PeerRequests(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Plugin& plugin,
    const Hash& key) noexcept(false)
    : RecordIndex(crypto, factory, plugin, key, "PeerRequests", 2u)
{
    start(key);
}

auto PeerRequests::Delete(const base::Identifier& id) noexcept -> bool
{
    return delete_item(id);
}

auto PeerRequests::id_of(const protobuf::PeerRequest& record) const
    noexcept(false) -> base::Identifier
{
    return factory_.Identifier(record.id());
}

auto PeerRequests::SetAlias(
    const base::Identifier& id,
    std::string_view alias) noexcept -> bool
{
    return set_alias(id, alias);
}

PeerRequests::~PeerRequests() = default;
}  // namespace lumvex::util::storage::tree
