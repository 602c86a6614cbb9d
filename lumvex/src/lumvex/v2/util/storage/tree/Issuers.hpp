#pragma once

// The issuers a nym is paired with, by the issuer's nym id. Load and
// Store are RecordIndex's.

#include "lumvex/base/Identifier.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/tree/ItemIndex.hpp"

namespace lumvex::util::storage::tree
{
class Issuers final
    : public RecordIndex<
          protobuf::Issuer,
          base::identifier::Nym,
          protobuf::StorageIssuers>
{
public:
    Issuers(
        const api::Crypto& crypto,
        const api::internal::Factory& factory,
        const Plugin& plugin,
        const Hash& key) noexcept(false);
    Issuers(const Issuers&) = delete;
    Issuers(Issuers&&) = delete;
    auto operator=(const Issuers&) -> Issuers& = delete;
    auto operator=(Issuers&&) -> Issuers& = delete;

    ~Issuers() final;

private:
    auto id_of(const protobuf::Issuer& record) const noexcept(false)
        -> base::Identifier final;
};
}  // namespace lumvex::util::storage::tree
