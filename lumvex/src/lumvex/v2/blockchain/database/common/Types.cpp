#include "lumvex/v2/blockchain/database/common/Types.hpp"

#include <lmdb.h>

#include <vector>

#include "lumvex/v2/blockchain/database/Common.hpp"

namespace lumvex::blockchain::database::common
{
namespace
{
using util::storage::lmdb::TableParams;

constexpr auto dup_ = util::storage::lmdb::Flags{MDB_DUPSORT};
constexpr auto int_ = util::storage::lmdb::Flags{MDB_INTEGERKEY};
// Numbered tables before the per-chain ones, of which four are not opened.
constexpr auto numbered_ = std::size_t{27};
}  // namespace

auto OpenedTables() noexcept -> std::span<const TableParams>
{
    static const auto tables = [] {
        auto out = std::vector<TableParams>{
            {BlockHeaders, 0},
            {Peers, 0},
            {PeerChainIndex, dup_ | int_},
            {PeerProtocolIndex, dup_ | int_},
            {PeerServiceIndex, dup_ | int_},
            {PeerNetworkIndex, dup_ | int_},
            {PeerConnectedIndex, dup_ | int_},
            {BlockFilterHeadersBasic, 0},
            {BlockFilterHeadersBCH, 0},
            {BlockFilterHeadersLumvex, 0},
            {Config, int_},
            {Blocks, 0},
            {EnabledChains, int_},
            {SyncTips, int_},
            {ConfigMultipleValues, dup_ | int_},
            {BlockFiltersBasicV2, 0},
            {BlockFiltersBCHV2, 0},
            {BlockFiltersLumvexV2, 0},
            {Transactions, 0},
            {NetworkBlockHeaders, 0},
            {NetworkCfilterBasic, 0},
            {NetworkCfilterBCH, 0},
            {NetworkCfilterLumvex, 0},
        };

        for (const auto& [table, name] : SyncTables()) {
            out.emplace_back(table, int_);
        }

        return out;
    }();

    return tables;
}

auto TableLimit() noexcept -> std::size_t
{
    return numbered_ + SyncTables().size();
}

auto TableNames() noexcept -> const util::storage::lmdb::TableNames&
{
    static const auto names = [] {
        auto out = util::storage::lmdb::TableNames{
            {BlockHeaders, "block_headers"},
            {Peers, "peers"},
            {PeerChainIndex, "peer_chain_index"},
            {PeerProtocolIndex, "peer_protocol_index"},
            {PeerServiceIndex, "peer_service_index"},
            {PeerNetworkIndex, "peer_network_index"},
            {PeerConnectedIndex, "peer_connected_index"},
            {BlockFiltersBasic, "block_filters_basic"},
            {BlockFiltersBCH, "block_filters_bch"},
            {BlockFiltersLumvex, "block_filters_lumvex"},
            {BlockFilterHeadersBasic, "block_filter_headers_basic"},
            {BlockFilterHeadersBCH, "block_filter_headers_bch"},
            {BlockFilterHeadersLumvex, "block_filter_headers_lumvex"},
            {Config, "config"},
            {Blocks, "blocks"},
            {EnabledChains, "enabled_chains_2"},
            {SyncTips, "sync_tips"},
            {ConfigMultipleValues, "config_multiple_values"},
            {BlockHeadersV2, "block_headers_2"},
            {BlockFiltersBasicV2, "block_filters_basic_2"},
            {BlockFiltersBCHV2, "block_filters_bch_2"},
            {BlockFiltersLumvexV2, "block_filters_lumvex_2"},
            {Transactions, "transactions"},
            {NetworkBlockHeaders, "network_block_headers"},
            {NetworkCfilterBasic, "network_cfilter_basic"},
            {NetworkCfilterBCH, "network_cfilter_bch"},
            {NetworkCfilterLumvex, "network_cfilter_lumvex"},
        };

        for (const auto& [table, name] : SyncTables()) {
            out.emplace(table, name);
        }

        return out;
    }();

    return names;
}
}  // namespace lumvex::blockchain::database::common
