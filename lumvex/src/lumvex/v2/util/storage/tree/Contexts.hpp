#pragma once

// The contexts of one nym: each stored context record under the id of
// its remote nym. Load and Store are RecordIndex's.

#include "lumvex/base/Identifier.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/tree/ItemIndex.hpp"

namespace lumvex::util::storage::tree
{
class Contexts final
    : public RecordIndex<
          protobuf::Context,
          base::identifier::Nym,
          protobuf::StorageNymList>
{
public:
    Contexts(
        const api::Crypto& crypto,
        const api::internal::Factory& factory,
        const Plugin& plugin,
        const Hash& key) noexcept(false);
    Contexts(const Contexts&) = delete;
    Contexts(Contexts&&) = delete;
    auto operator=(const Contexts&) -> Contexts& = delete;
    auto operator=(Contexts&&) -> Contexts& = delete;

    ~Contexts() final;

private:
    auto id_of(const protobuf::Context& record) const noexcept(false)
        -> base::Identifier final;
};
}  // namespace lumvex::util::storage::tree
