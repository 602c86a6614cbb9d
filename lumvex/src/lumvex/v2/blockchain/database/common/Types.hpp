#pragma once

// The catalogue of the common block-chain environment: its tables by
// number, their names and LMDB flags, and the integer keys of its
// configuration records.

#include <cstddef>
#include <span>

#include "lumvex/v2/util/storage/lmdb/Types.hpp"

namespace lumvex::blockchain::database::common
{
// Tables of the common environment. The numbers are stored nowhere but
// stay fixed: the names below are what the environment keeps. Tables 7, 8,
// 9 and 18 are of an older layout and are not opened.
enum Table : util::storage::lmdb::Table
{
    BlockHeaders = 0,
    Peers = 1,
    PeerChainIndex = 2,
    PeerProtocolIndex = 3,
    PeerServiceIndex = 4,
    PeerNetworkIndex = 5,
    PeerConnectedIndex = 6,
    BlockFiltersBasic = 7,
    BlockFiltersBCH = 8,
    BlockFiltersLumvex = 9,
    BlockFilterHeadersBasic = 10,
    BlockFilterHeadersBCH = 11,
    BlockFilterHeadersLumvex = 12,
    Config = 13,
    Blocks = 14,
    EnabledChains = 15,
    SyncTips = 16,
    ConfigMultipleValues = 17,
    BlockHeadersV2 = 18,
    BlockFiltersBasicV2 = 19,
    BlockFiltersBCHV2 = 20,
    BlockFiltersLumvexV2 = 21,
    Transactions = 22,
    NetworkBlockHeaders = 23,
    NetworkCfilterBasic = 24,
    NetworkCfilterBCH = 25,
    NetworkCfilterLumvex = 26,
};

// Integer keys of single records: the next write positions of the two
// bulk stores (in Config), the SipHash key (in BlockHeaders, where every
// other key is a 32-byte hash) and the sync-server list (in
// ConfigMultipleValues).
enum Key : std::size_t
{
    BlockStoragePosition = 1,
    SiphashKey = 2,
    SyncServerEndpoint = 4,
    NetworkStoragePosition = 5,
};

// The name of every table of the catalogue, the per-chain sync tables
// included. Built once.
auto TableNames() noexcept -> const util::storage::lmdb::TableNames&;
// The tables the environment opens, with their LMDB flags, in opening
// order: 0 to 6, 10 to 17, 19 to 26, then one per defined chain. Built
// once.
auto OpenedTables() noexcept
    -> std::span<const util::storage::lmdb::TableParams>;
// How many named tables the environment allows: 27 plus one per defined
// chain.
auto TableLimit() noexcept -> std::size_t;
}  // namespace lumvex::blockchain::database::common
