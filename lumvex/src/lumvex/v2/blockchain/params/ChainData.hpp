#pragma once

// What the rest of the library asks about one chain: its row of the chain
// table joined with its built-in data (key algorithms, merge-mining parents
// and checkpoints). One object per chain for the life of the process, handed
// out by get().

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Types.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/contract/UnitType.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/network/blockchain/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::base
{
class Amount;
}  // namespace lumvex::base

namespace lumvex::blockchain::block
{
class Position;
}  // namespace lumvex::blockchain::block

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::blockchain
{
class Block;
}  // namespace lumvex::blockchain

namespace lumvex::blockchain::filter
{
class GCS;
}  // namespace lumvex::blockchain::filter

namespace lumvex::blockchain::filter::gcs
{
class Header;
}  // namespace lumvex::blockchain::filter::gcs

namespace lumvex::blockchain::params
{
class ChainDataPrivate;
struct Checkpoint;

class ChainData
{
public:
    using KeyAlgorithm = lumvex::crypto::asymmetric::Algorithm;
    using MessageService = network::blockchain::txo::message::Service;
    using LibraryService = network::blockchain::txo::Service;

    // Ascending.
    [[nodiscard]] auto AllowedKeyAlgorithms() const noexcept
        -> std::span<const KeyAlgorithm>;
    [[nodiscard]] auto AssociatedMainnet() const noexcept -> Type;
    // The chain's BIP-44 (SLIP-0044) coin type, without the hardened bit; 1
    // on every test network.
    [[nodiscard]] auto Bip44Code() const noexcept -> std::uint32_t;
    [[nodiscard]] auto BlockDownloadBatch() const noexcept -> std::size_t;
    [[nodiscard]] auto CfilterBatchEstimate() const noexcept -> std::size_t;
    [[nodiscard]] auto CurrencyType() const noexcept
        -> contract::unittype::UnitType;
    // Empty when the chain offers no address style by default.
    [[nodiscard]] auto DefaultAddressStyle() const noexcept
        -> std::optional<crypto::AddressStyle>;
    [[nodiscard]] auto DefaultCfilterType() const noexcept -> filter::gcs::Type;
    // The key algorithm the chain's keys are made with by default.
    [[nodiscard]] auto DefaultKeyAlgorithm() const noexcept -> KeyAlgorithm;
    // Proof-of-work limit in compact (nBits) form.
    [[nodiscard]] auto Difficulty() const noexcept -> std::uint32_t;
    // The chain's minimum fee rate. Defined by lumvex_blockchain_params,
    // which holds the amounts.
    [[nodiscard]] auto FallbackTxFeeRate() const noexcept
        -> const base::Amount&;
    [[nodiscard]] auto ForkedFrom() const noexcept
        -> const std::optional<Type>&;
    // True only for a style the chain allows.
    [[nodiscard]] auto IsAllowed(crypto::AddressStyle style) const noexcept
        -> bool;
    [[nodiscard]] auto IsTestnet() const noexcept -> bool;
    // Blocks after which a generated output matures.
    [[nodiscard]] auto MaturationInterval() const noexcept -> std::int64_t;
    [[nodiscard]] auto MaxNotifications() const noexcept -> std::size_t;
    // The parent chain of the merge-mining entry with the greatest start
    // height not above height; empty below the first entry.
    [[nodiscard]] auto MergeMiningParent(std::int64_t height) const noexcept
        -> std::optional<Type>;
    [[nodiscard]] auto P2PDefaultPort() const noexcept -> std::uint16_t;
    [[nodiscard]] auto P2PDefaultProtocol() const noexcept
        -> network::blockchain::Protocol;
    // Network magic; its little-endian bytes open every peer message.
    [[nodiscard]] auto P2PMagicBits() const noexcept -> std::uint32_t;
    // DNS seed host names, in table order.
    [[nodiscard]] auto P2PSeeds() const noexcept
        -> const std::vector<std::string_view>&;
    [[nodiscard]] auto P2PVersion() const noexcept -> std::uint32_t;
    // Weight units per virtual byte: 4 on segwit chains, else 0.
    [[nodiscard]] auto SegwitScaleFactor() const noexcept -> std::uint32_t;
    [[nodiscard]] auto SpendUnconfirmed() const noexcept -> bool;
    // 1 for the Bitcoin-family chains whose blocks this library parses, 2
    // for every other chain.
    [[nodiscard]] auto Style() const noexcept -> std::uint32_t;
    [[nodiscard]] auto SupportsCashtoken() const noexcept -> bool;
    [[nodiscard]] auto SupportsSegwit() const noexcept -> bool;
    // The peer protocol's filter-type byte of a library filter type.
    [[nodiscard]] auto TranslateBip158(filter::gcs::Type type) const noexcept
        -> std::optional<std::uint8_t>;
    [[nodiscard]] auto TranslateService(MessageService service) const noexcept
        -> std::optional<LibraryService>;
    [[nodiscard]] auto TranslateService(LibraryService service) const noexcept
        -> std::optional<MessageService>;
    // The chain's code in peer messages carried over ZeroMQ: a BIP-44 coin
    // type and a network byte.
    [[nodiscard]] auto ZMQ() const noexcept
        -> std::pair<std::uint32_t, std::uint8_t>;

    // The checkpoint state: every checkpoint the chain trusts, by height.
    // Defined by lumvex_blockchain_params_checkpoint, which holds the values
    // they are made of. The built-in checkpoints are read on the first use.
    // "Highest" means the greatest height.

    // The height-0 checkpoint as built in; later changes do not reach it.
    [[nodiscard]] auto Genesis() const noexcept -> const Checkpoint&;
    // The first block, built from the height-0 checkpoint's block bytes on
    // the first call that can build it and kept, at one address, until the
    // process ends; concurrent first callers build it once. Defined by
    // lumvex_blockchain_style_txo_block, with the block parser; only
    // Bitcoin-family chains have one, every other chain gets the blank block.
    [[nodiscard]] auto GenesisBlock(const api::Session& api) const noexcept
        -> const blockchain::Block&;
    // The first block's filter of the type, built from the height-0
    // checkpoint's filter bytes on a session's first call and kept, at one
    // address, until the process ends; concurrent first callers build it
    // once. The filter hashes through api: use it only while api lives. A
    // process-wide blank filter when the checkpoint holds none of the type.
    [[nodiscard]] auto GenesisCfilter(
        const api::Session& api,
        filter::gcs::Type type) const noexcept -> const filter::GCS&;
    // The highest built-in checkpoint; later changes do not reach it.
    [[nodiscard]] auto DefaultCheckpoint() const noexcept -> const Checkpoint&;
    [[nodiscard]] auto CheckpointAt(std::int64_t height) const noexcept
        -> std::optional<Checkpoint>;
    // Every checkpoint in ascending height.
    [[nodiscard]] auto Checkpoints(util::alloc::Strategy alloc) const noexcept
        -> std::pmr::vector<Checkpoint>;
    [[nodiscard]] auto CfheaderAt(filter::gcs::Type type, std::int64_t height)
        const noexcept -> std::optional<filter::gcs::Header>;
    // The greatest height below height whose checkpoint has a filter header
    // of the type; 0 when there is none.
    [[nodiscard]] auto CfheaderBefore(
        filter::gcs::Type type,
        std::int64_t height) const noexcept -> std::int64_t;
    // The highest checkpoint with a filter header of the type; the height-0
    // checkpoint when none has one.
    [[nodiscard]] auto HighestCheckpoint(filter::gcs::Type type) const noexcept
        -> Checkpoint;
    // The highest checkpoint whose block and parent hashes are both known;
    // the genesis checkpoint when none is.
    [[nodiscard]] auto HeaderCheckpoint() const noexcept -> Checkpoint;
    // The position of the highest checkpoint in the current format dated at
    // least 14 days before time; the genesis position when none is.
    [[nodiscard]] auto BirthDate(Time time) const noexcept -> block::Position;
    // Creates the checkpoint at height when absent and lets modify change
    // it; its position and parent heights stay height and height - 1.
    // Throws std::out_of_range "invalid height" for a negative height and
    // "invalid modification function" for an empty modify, changing nothing.
    auto AddOrUpdate(
        std::int64_t height,
        const std::function<void(Checkpoint&)>& modify) const noexcept(false)
        -> void;

    // Throws std::out_of_range for a chain without a parameter row, and what
    // reading the chain's built-in data throws.
    explicit ChainData(Type chain) noexcept(false);
    ChainData(const ChainData&) = delete;
    ChainData(ChainData&&) = delete;
    auto operator=(const ChainData&) -> ChainData& = delete;
    auto operator=(ChainData&&) -> ChainData& = delete;

    ~ChainData();

private:
    std::unique_ptr<const ChainDataPrivate> imp_;
};

// The chain's data, built for every chain with a parameter row on the first
// call. Throws std::out_of_range "undefined chain " and the chain's number
// for any other chain; an error while building escapes and the next call
// starts again.
auto get(Type chain) noexcept(false) -> const ChainData&;
}  // namespace lumvex::blockchain::params
