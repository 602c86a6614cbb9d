#pragma once

// One peer-reply box of a nym. A reply is found by its own id or by the
// id of the request it answers, which is its alias.

#include <memory>
#include <string>
#include <string_view>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/tree/ItemIndex.hpp"

namespace lumvex::util::storage::tree
{
class PeerReplies final : public ItemIndex<protobuf::StorageNymList>
{
public:
    auto Delete(const base::Identifier& id) noexcept -> bool;
    auto Load(
        const base::Identifier& id,
        std::shared_ptr<protobuf::PeerReply>& out,
        ErrorReporting reporting) const noexcept -> bool;
    auto Store(const protobuf::PeerReply& record) noexcept -> bool;

    PeerReplies(
        const api::Crypto& crypto,
        const api::internal::Factory& factory,
        const Plugin& plugin,
        const Hash& key) noexcept(false);
    PeerReplies(const PeerReplies&) = delete;
    PeerReplies(PeerReplies&&) = delete;
    auto operator=(const PeerReplies&) -> PeerReplies& = delete;
    auto operator=(PeerReplies&&) -> PeerReplies& = delete;

    ~PeerReplies() final;
};
}  // namespace lumvex::util::storage::tree
