#include "lumvex/v2/blockchain/database/chain/Tables.hpp"

#include <lmdb.h>

#include <array>

namespace lumvex::blockchain::database::chain
{
namespace
{
using util::storage::lmdb::TableParams;

constexpr auto dup_ = unsigned{MDB_DUPSORT};
constexpr auto int_ = unsigned{MDB_INTEGERKEY};
constexpr auto fixed_ = unsigned{MDB_DUPSORT | MDB_DUPFIXED};

// The whole catalogue, in opening order.
constexpr auto opening_ = std::array<TableParams, 28>{{
    {Config, int_},
    {BlockHeaderMetadata, 0u},
    {BestHeaderChain, int_},
    {BlockHeaderData, int_},
    {BlockSiblings, 0u},
    {DisconnectedBlockHeaders, dup_},
    {FilterTips, int_},
    {FilterHeaderTips, int_},
    {FilterStart, int_},
    {Proposals, 0u},
    {SubchainLastIndexed, 0u},
    {SubchainLastScanned, 0u},
    {SubchainIDTable, 0u},
    {WalletPatterns, dup_},
    {SubchainPatterns, dup_},
    {SubchainMatches, dup_},
    {WalletOutputs, 0u},
    {AccountOutputs, dup_},
    {NymOutputs, dup_},
    {ProposalCreatedOutputs, dup_},
    {ProposalSpentOutputs, dup_},
    {OutputProposals, dup_},
    {StateOutputs, fixed_},
    {SubchainOutputs, dup_},
    {KeyOutputs, dup_},
    {GenerationOutputs, fixed_},
    {PositionCreated, fixed_},
    {PositionConsumed, fixed_},
}};
// Proposals (8) to GenerationOutputs (25): the slice of the opening list
// after the nine header and filter tables, without the last two.
constexpr auto wallet_first_ = std::size_t{9};
constexpr auto wallet_count_ = opening_.size() - wallet_first_ - 2u;
// BlockHeaderMetadata (1) to FilterHeaderTips (7).
constexpr auto header_first_ = std::size_t{1};
constexpr auto header_count_ = std::size_t{7};

static_assert(Proposals == opening_[wallet_first_].first);
static_assert(
    GenerationOutputs == opening_[wallet_first_ + wallet_count_ - 1u].first);
static_assert(BlockHeaderMetadata == opening_[header_first_].first);
static_assert(
    FilterHeaderTips == opening_[header_first_ + header_count_ - 1u].first);
}  // namespace

auto HeaderTables() noexcept -> std::span<const TableParams>
{
    return std::span{opening_}.subspan(header_first_, header_count_);
}

auto Names() noexcept -> const util::storage::lmdb::TableNames&
{
    static const auto names = util::storage::lmdb::TableNames{
        {Config, "config"},
        {BlockHeaderMetadata, "block_header_metadata"},
        {BestHeaderChain, "best_header_chain"},
        {BlockHeaderData, "block_header_data"},
        {BlockSiblings, "block_siblings"},
        {DisconnectedBlockHeaders, "disconnected_block_headers"},
        {FilterTips, "filter_tips"},
        {FilterHeaderTips, "filter_header_tips"},
        {Proposals, "proposals"},
        {SubchainLastIndexed, "subchain_last_indexed"},
        {SubchainLastScanned, "subchain_last_scanned"},
        {SubchainIDTable, "subchain_id"},
        {WalletPatterns, "wallet_patterns"},
        {SubchainPatterns, "subchain_patterns"},
        {SubchainMatches, "subchain_matches"},
        {WalletOutputs, "wallet_outputs"},
        {AccountOutputs, "account_outputs"},
        {NymOutputs, "nym_outputs"},
        {PositionOutputs, "position_outputs"},
        {ProposalCreatedOutputs, "proposal_created_outputs"},
        {ProposalSpentOutputs, "proposal_spent_outputs"},
        {OutputProposals, "output_proposals"},
        {StateOutputs, "state_outputs"},
        {SubchainOutputs, "subchain_outputs"},
        {KeyOutputs, "key_outputs"},
        {GenerationOutputs, "generation_outputs"},
        {PositionCreated, "position_created"},
        {PositionConsumed, "position_consumed"},
        {FilterStart, "filter_start"},
    };

    return names;
}

auto Opening() noexcept -> std::span<const TableParams>
{
    return opening_;
}

auto WalletTables() noexcept -> std::span<const TableParams>
{
    return std::span{opening_}.subspan(wallet_first_, wallet_count_);
}
}  // namespace lumvex::blockchain::database::chain
