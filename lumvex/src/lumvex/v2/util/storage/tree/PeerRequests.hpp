#pragma once

// One peer-request box of a nym, by request id; the alias holds what
// the caller keeps with a request (the time it was recorded).

#include <memory>
#include <string>
#include <string_view>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/tree/Node.hpp"

namespace lumvex::util::storage::tree
{
class PeerRequests final : public Node
{
public:
    auto Delete(const base::Identifier& id) noexcept -> bool;
    auto Load(
        const base::Identifier& id,
        std::shared_ptr<protobuf::PeerRequest>& out,
        std::string& alias,
        ErrorReporting reporting) const noexcept -> bool;
    auto SetAlias(const base::Identifier& id, std::string_view alias) noexcept
        -> bool;
    auto Store(
        const protobuf::PeerRequest& record,
        std::string_view alias) noexcept -> bool;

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
    auto init(const Hash& key) noexcept(false) -> void final;
    auto save(const Lock& lock) const noexcept -> bool final;
    auto upgrade(const Lock& lock) noexcept -> bool final;
};
}  // namespace lumvex::util::storage::tree
