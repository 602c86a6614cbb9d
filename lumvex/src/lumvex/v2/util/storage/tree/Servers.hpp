#pragma once

// The notary contracts a session knows, by notary id; the operations
// are ContractIndex's.

#include "lumvex/base/Identifier.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/tree/ItemIndex.hpp"

namespace lumvex::util::storage::tree
{
class Servers final
    : public ContractIndex<
          protobuf::ServerContract,
          base::identifier::Notary,
          protobuf::StorageServers>
{
public:
    Servers(
        const api::Crypto& crypto,
        const api::internal::Factory& factory,
        const Plugin& plugin,
        const Hash& key) noexcept(false);
    Servers(const Servers&) = delete;
    Servers(Servers&&) = delete;
    auto operator=(const Servers&) -> Servers& = delete;
    auto operator=(Servers&&) -> Servers& = delete;

    ~Servers() final;

private:
    auto id_of(const protobuf::ServerContract& record) const noexcept(false)
        -> base::Identifier final;
};
}  // namespace lumvex::util::storage::tree
