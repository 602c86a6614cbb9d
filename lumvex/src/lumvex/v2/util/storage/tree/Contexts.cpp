#include "lumvex/v2/util/storage/tree/Contexts.hpp"

#include "lumvex/protobuf/Context.pb.h"
#include "lumvex/v2/api/factory/Factory.internal.hpp"

namespace lumvex::util::storage::tree
{
Contexts::Contexts(
    const api::Crypto& crypto,
    const api::internal::Factory& factory,
    const Plugin& plugin,
    const Hash& key) noexcept(false)
    : RecordIndex(crypto, factory, plugin, key, "Contexts", 2u)
{
    start(key);
}

auto Contexts::id_of(const protobuf::Context& record) const noexcept(false)
    -> base::Identifier
{
    return factory_.NymID(record.remotenym());
}

Contexts::~Contexts() = default;
}  // namespace lumvex::util::storage::tree
