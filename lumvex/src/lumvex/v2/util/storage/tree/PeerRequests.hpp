#pragma once

// One peer-request box of a nym, by request id; the alias holds what
// the caller keeps with a request (the time it was recorded). Load and
// Store are RecordIndex's.

#include <string_view>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/tree/ItemIndex.hpp"

namespace lumvex::util::storage::tree
{
class PeerRequests final
    : public RecordIndex<
          protobuf::PeerRequest,
          base::Identifier,
          protobuf::StorageNymList>
{
public:
    auto Delete(const base::Identifier& id) noexcept -> bool;
    auto SetAlias(const base::Identifier& id, std::string_view alias) noexcept
        -> bool;

    PeerRequests(
        const api::Crypto& crypto,
        const api::internal::Factory& factory,
        const Plugin& plugin,
        const Hash& key) noexcept(false);
    PeerRequests(const PeerRequests&) = delete;
    PeerRequests(PeerRequests&&) = delete;
    auto operator=(const PeerRequests&) -> PeerRequests& = delete;
    auto operator=(PeerRequests&&) -> PeerRequests& = delete;

    ~PeerRequests() final;

private:
    auto id_of(const protobuf::PeerRequest& record) const noexcept(false)
        -> base::Identifier final;
};
}  // namespace lumvex::util::storage::tree
