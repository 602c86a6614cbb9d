#pragma once

// The tables of a chain's own LMDB environment (the folder named after the
// chain's number below the block-chain storage folder), and the integer keys
// of its config and block_header_data tables.

#include <cstddef>
#include <cstdint>
#include <span>

#include "lumvex/v2/util/storage/lmdb/Types.hpp"

namespace lumvex::blockchain::database
{
// Keys of a chain's config and block_header_data tables, stored as 8-byte
// unsigned integers in native byte order.
enum class Key : std::size_t
{
    Version = 0,           // config: the format version, 4 bytes
    BestHeight = 1,        // block_header_data: height of the best chain
    CheckpointHeight = 2,  // block_header_data
    CheckpointHash = 3,    // block_header_data
    BlockTip = 4,          // config: the block tip's serialised position
    WalletPosition = 6,    // config: the wallet's position
};
}  // namespace lumvex::blockchain::database

namespace lumvex::blockchain::database::chain
{
// The format a chain's environment is written in. Older ones are upgraded
// when the chain's database starts; newer ones are left as they are.
constexpr auto format_version_ = std::uint32_t{4};

// A table's number is its id in the environment; the name is what LMDB
// keeps it under (Names()). PositionOutputs is a name only: no version of
// this format opens it, and the upgrades skip it.
enum Table : util::storage::lmdb::Table
{
    Config = 0,
    BlockHeaderMetadata = 1,
    BestHeaderChain = 2,
    BlockHeaderData = 3,
    BlockSiblings = 4,
    DisconnectedBlockHeaders = 5,
    FilterTips = 6,
    FilterHeaderTips = 7,
    Proposals = 8,
    SubchainLastIndexed = 9,
    SubchainLastScanned = 10,
    SubchainIDTable = 11,  // subchain_id
    WalletPatterns = 12,
    SubchainPatterns = 13,
    SubchainMatches = 14,
    WalletOutputs = 15,
    AccountOutputs = 16,
    NymOutputs = 17,
    PositionOutputs = 18,
    ProposalCreatedOutputs = 19,
    ProposalSpentOutputs = 20,
    OutputProposals = 21,
    StateOutputs = 22,
    SubchainOutputs = 23,
    KeyOutputs = 24,
    GenerationOutputs = 25,
    PositionCreated = 26,
    PositionConsumed = 27,
    FilterStart = 28,
};

// Every id with its name, PositionOutputs included. Built once.
auto Names() noexcept -> const util::storage::lmdb::TableNames&;
// The tables an environment opens (creating those that are missing), with
// their LMDB database flags, in opening order: 0 to 7, 28, 8 to 17, 19 to
// 27. 28 tables; PositionOutputs is not among them.
auto Opening() noexcept -> std::span<const util::storage::lmdb::TableParams>;
// The wallet tables an upgrade from version 1 or 2 empties: Proposals to
// GenerationOutputs (8 to 25). PositionCreated and PositionConsumed stay.
auto WalletTables() noexcept
    -> std::span<const util::storage::lmdb::TableParams>;
// The header and filter tip tables (1 to 7) an upgrade of a Namecoin chain
// from version 3 or older empties.
auto HeaderTables() noexcept
    -> std::span<const util::storage::lmdb::TableParams>;
}  // namespace lumvex::blockchain::database::chain
