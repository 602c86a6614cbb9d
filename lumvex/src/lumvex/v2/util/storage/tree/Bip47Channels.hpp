#pragma once

// The payment-code channels of one nym: one channel record per account id,
// and the channels of each chain.

#include <map>
#include <memory>
#include <memory_resource>
#include <optional>
#include <set>
#include <shared_mutex>
#include <vector>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/contract/UnitType.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/tree/Index.hpp"
#include "lumvex/v2/util/storage/tree/Node.hpp"

namespace lumvex::util::storage::tree
{
class Bip47Channels final : public Node
{
public:
    using UnitType = contract::unittype::UnitType;
    using ChannelList = std::pmr::vector<base::identifier::Account>;

    // Error (0) when the channel is not indexed.
    auto Chain(const base::identifier::Account& id) const noexcept -> UnitType;
    // In identifier order, allocated with the result allocator.
    auto ChannelsByChain(UnitType chain, alloc::Strategy alloc) const noexcept
        -> ChannelList;
    auto Load(
        const base::identifier::Account& id,
        std::shared_ptr<protobuf::Bip47Channel>& output,
        ErrorReporting reporting) const noexcept -> bool;

    auto Store(
        const base::identifier::Account& id,
        const protobuf::Bip47Channel& data) noexcept -> bool;

    Bip47Channels(
        const api::Crypto& crypto,
        const api::internal::Factory& factory,
        const Plugin& plugin,
        const Hash& key) noexcept(false);
    Bip47Channels(const Bip47Channels&) = delete;
    Bip47Channels(Bip47Channels&&) = delete;
    auto operator=(const Bip47Channels&) -> Bip47Channels& = delete;
    auto operator=(Bip47Channels&&) -> Bip47Channels& = delete;

    ~Bip47Channels() final;

private:
    using ChannelSet = std::set<base::identifier::Account>;

    // Guards channel_data_ and chain_index_; taken after write_lock_ when
    // both are held.
    mutable std::shared_mutex index_lock_;
    std::map<base::identifier::Account, UnitType> channel_data_;
    std::map<UnitType, ChannelSet> chain_index_;
    // Guarded by write_lock_.
    mutable TextCache text_;
    // Set at load when the stored channel list and index disagree.
    bool repair_indices_;

    // Files the channel under its chain, and no longer under the chain it
    // had before, which is returned.
    auto index(
        const base::identifier::Account& id,
        const protobuf::Bip47Channel& data) noexcept(false)
        -> std::optional<UnitType>;
    auto unindex(const base::identifier::Account& id, UnitType chain) noexcept
        -> void;
    auto repair_indices(const Lock& lock) noexcept -> bool;

    auto init(const Hash& key) noexcept(false) -> void final;
    auto save(const Lock& lock) const noexcept -> bool final;
    auto upgrade(const Lock& lock) noexcept -> bool final;
};
}  // namespace lumvex::util::storage::tree
