#pragma once

// The Bitcoin-family block parser: checks serialized blocks (header hash,
// merkle root, witness commitment), decodes headers and lone transactions,
// and decodes transactions field by field into EncodedTransaction records
// while it hashes them. Every entry point builds a private parser for one
// call, so any number of threads may parse at once; none throws and none
// ends the process on bytes from outside.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/block/Types.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/crypto/Hasher.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/v2/blockchain/style/txo/EncodedTransaction.hpp"

namespace lumvex::api
{
class Crypto;
class Session;
}  // namespace lumvex::api

namespace lumvex::network::zeromq
{
class Message;
}  // namespace lumvex::network::zeromq

namespace lumvex::blockchain
{
class Block;
class Transaction;

namespace block
{
class Header;
}  // namespace block

namespace internal
{
class Block;
class Transaction;
}  // namespace internal
}  // namespace lumvex::blockchain

namespace lumvex::blockchain::style::txo::block::internal
{
// The makers of the objects the parser builds, installed while the program
// starts by the libraries that define Bitcoin-family transactions and
// blocks, which sit above the parser. Until one is installed the entry
// points that need it log an error and answer false.
//
// A transaction from its decoded record (ids set), its position in its
// block and the block's time.
using TransactionMaker = auto (*)(
    blockchain::Type chain,
    std::size_t position,
    Time time,
    EncodedTransaction&& record,
    util::alloc::Strategy alloc) noexcept -> blockchain::internal::Transaction*;
// A block from its header, its transactions in block order with their ids
// (no id occurs twice), and its size on the wire.
using BlockMaker = auto (*)(
    blockchain::Type chain,
    blockchain::block::Header&& header,
    std::span<const blockchain::transaction::Hash> txids,
    std::span<const blockchain::transaction::Hash> wtxids,
    std::pmr::vector<blockchain::Transaction>&& transactions,
    std::size_t size,
    util::alloc::Strategy alloc) noexcept -> blockchain::internal::Block*;

auto transaction_maker_() noexcept -> std::atomic<TransactionMaker>&;
auto block_maker_() noexcept -> std::atomic<BlockMaker>&;
}  // namespace lumvex::blockchain::style::txo::block::internal

namespace lumvex::blockchain::style::txo::block
{
// What decoding the transactions of one block gathers besides the records.
struct ParseScratch {
    // Set for each transaction.
    bool is_dip_2_{false};
    // Set when a transaction in the witness form is met, never cleared.
    bool has_segwit_{false};
    // Set when some transaction carries a witness item, never cleared.
    bool has_witness_data_{false};
    bool found_commitment_{false};
    bool found_reserved_value_{false};
    // The first witness of the generation transaction holds exactly one
    // item (Bitcoin requires exactly the reserved value there).
    bool reserved_value_alone_{false};
    blockchain::block::Hash commitment_{};
    blockchain::block::Hash reserved_value_{};
    // The script of the generation transaction's input, a view into the
    // bytes being parsed.
    ReadView coinbase_{};
    std::pmr::vector<blockchain::transaction::Hash> wtxids_;
    std::pmr::vector<blockchain::transaction::Hash> txids_;

    explicit ParseScratch(util::alloc::Default alloc = {}) noexcept;
};

// The height from which a chain enforces witness commitments as Bitcoin
// does; no value for chains without segregated witness.
auto segwit_activation(blockchain::Type chain) noexcept
    -> std::optional<blockchain::block::Height>;
// The height a generation input's script declares with its first push
// (BIP-34); no value when the script does not start with a number push.
auto coinbase_height(ReadView script) noexcept
    -> std::optional<blockchain::block::Height>;

class Parser
{
public:
    // True when bytes are a valid block of chain whose hash is expected. A
    // block holds at least its generation transaction: a transaction count
    // of 0 is refused here and in Construct and Records, while DecodeHeader
    // reads it like any other count.
    [[nodiscard]] static auto Check(
        const api::Crypto& crypto,
        blockchain::Type chain,
        const blockchain::block::Hash& expected,
        ReadView bytes,
        util::alloc::Strategy alloc) noexcept -> bool;
    // Decodes the header at the front of bytes and, when readCount is set,
    // what follows it up to and including the transaction count; bytes
    // advance past what was read.
    [[nodiscard]] static auto DecodeHeader(
        const api::Crypto& crypto,
        blockchain::Type chain,
        bool readCount,
        ReadView& bytes,
        blockchain::block::Header& out,
        util::alloc::Strategy alloc) noexcept -> bool;
    // The expected hashes of a batch message, one per pair of its body:
    // frame 0, then pairs of a 32-byte hash frame and a location frame. A
    // body of fewer than 3 frames or of an even number holds no pairs; a
    // hash frame of another size ends the walk with an error line, keeping
    // what was collected.
    [[nodiscard]] static auto GetHashes(
        const network::zeromq::Message& message,
        util::alloc::Default alloc) noexcept
        -> std::pmr::vector<blockchain::block::Hash>;
    // The sizes of the blocks a batch message names, one per pair, read
    // through their location frames; a location that is nowhere has size 0.
    // A body without pairs gives none.
    [[nodiscard]] static auto GetSizes(
        const network::zeromq::Message& message,
        util::alloc::Default alloc) noexcept -> std::pmr::vector<std::size_t>;
    // The hash of the block's header; null when there is no valid header.
    [[nodiscard]] static auto GetBlockHash(
        const api::Crypto& crypto,
        blockchain::Type chain,
        ReadView bytes,
        util::alloc::Strategy alloc) noexcept -> blockchain::block::Hash;
    // Builds the block the bytes hold; the block hash is not compared with
    // anything (Check does that). False, with out unchanged, for bytes that
    // do not check.
    [[nodiscard]] static auto Construct(
        const api::Crypto& crypto,
        blockchain::Type chain,
        ReadView bytes,
        blockchain::Block& out,
        util::alloc::Strategy alloc) noexcept -> bool;
    // As the form without a hash: the block is built whether or not its
    // hash is expected; a caller that needs the comparison calls Check.
    [[nodiscard]] static auto Construct(
        const api::Crypto& crypto,
        blockchain::Type chain,
        const blockchain::block::Hash& expected,
        ReadView bytes,
        blockchain::Block& out,
        util::alloc::Strategy alloc) noexcept -> bool;
    // Builds the blocks a batch message names (see GetHashes), from pair
    // firstPair on, until out holds limit blocks. out is emptied first. A
    // body without pairs gives false; so does a block that cannot be built,
    // which ends the batch with the blocks built before it kept in out.
    [[nodiscard]] static auto Construct(
        const api::Crypto& crypto,
        blockchain::Type chain,
        const network::zeromq::Message& message,
        std::pmr::vector<blockchain::Block>& out,
        util::alloc::Strategy alloc,
        std::size_t firstPair,
        std::size_t limit) noexcept -> bool;
    // One transaction at position in a block of that time; position 0 is
    // the generation transaction. out becomes a blank transaction on
    // failure.
    [[nodiscard]] static auto Transaction(
        const api::Crypto& crypto,
        blockchain::Type chain,
        std::size_t position,
        Time time,
        ReadView bytes,
        blockchain::Transaction& out,
        util::alloc::Strategy alloc) noexcept -> bool;
    // Decodes every transaction of a checked block into records.
    [[nodiscard]] static auto Records(
        const api::Crypto& crypto,
        blockchain::Type chain,
        ReadView bytes,
        std::pmr::vector<EncodedTransaction>& out,
        util::alloc::Strategy alloc) noexcept -> bool;

    // Decodes one transaction from the front of view, advancing it, into
    // record when there is one; the ids and scratch results are always
    // computed. False, with one error line, when the bytes are not a
    // transaction.
    [[nodiscard]] static auto parse_transaction(
        const api::Crypto& crypto,
        bool isGeneration,
        bool cashtokens,
        blockchain::Type chain,
        ReadView& view,
        ParseScratch& scratch,
        EncodedTransaction* record) noexcept -> bool;
    // One transaction into a record on alloc.result; throws
    // std::runtime_error "failed to parse transaction" on failure.
    [[nodiscard]] static auto parse_transaction(
        const api::Crypto& crypto,
        ReadView& view,
        blockchain::Type chain,
        bool isGeneration,
        util::alloc::Strategy alloc) noexcept(false) -> EncodedTransaction;
    // One CompactSize in its shortest form from the front of view; throws
    // std::runtime_error "failed to decode: " + name.
    [[nodiscard]] static auto parse_size(ReadView& view, std::string_view name)
        noexcept(false) -> std::size_t;
    // The DIP-2 test: a Dash-family chain and a first 32-bit word whose
    // high half is not 0 and whose low half is above 2.
    [[nodiscard]] static auto check_dip_2(
        blockchain::Type chain,
        ReadView view) noexcept -> bool;
    // A field of n bytes needs n bytes; throws std::runtime_error
    // "input too short: " + name.
    static auto check(ReadView view, std::string_view name, std::size_t n)
        noexcept(false) -> void;

    // A parser for one block of chain; records, when not null, receives
    // the decoded transactions.
    Parser(
        const api::Crypto& crypto,
        blockchain::Type chain,
        std::pmr::vector<EncodedTransaction>* records,
        util::alloc::Strategy alloc) noexcept(false);
    Parser() = delete;
    Parser(const Parser&) = delete;
    Parser(Parser&&) = delete;
    auto operator=(const Parser&) -> Parser& = delete;
    auto operator=(Parser&&) -> Parser& = delete;

    virtual ~Parser();

protected:
    const api::Crypto& crypto_;
    const blockchain::Type chain_;
    const bool cashtokens_;
    const util::alloc::Strategy alloc_;
    blockchain::block::Hash block_hash_;
    blockchain::block::Header header_;
    ParseScratch scratch_;
    std::pmr::vector<EncodedTransaction>* records_;
    // The bytes of the block without what follows it.
    std::size_t size_;
    std::uint64_t count_;

    // Consumes what a chain variant puts between the header and the
    // transactions, then, when readCount is set, the transaction count (in
    // its shortest form).
    // False, after an error line, when the bytes do not decode.
    [[nodiscard]] virtual auto find_payload(ReadView& view, bool readCount)
        noexcept -> bool;
    // Builds the block of a parse that succeeded with records kept into
    // out; the answer is out's IsValid.
    [[nodiscard]] virtual auto construct_block(blockchain::Block& out) noexcept
        -> bool;
    // Makes a block from the transactions it is handed.
    using MakeBlock = std::function<blockchain::internal::Block*(
        std::pmr::vector<blockchain::Transaction>&& transactions)>;

    // Builds the transactions of the records in block order, hands them to
    // make and puts what it answers into out; the answer is out's IsValid,
    // false after an error line when anything fails.
    [[nodiscard]] auto build_block(blockchain::Block& out, const MakeBlock& make)
        noexcept -> bool;

private:
    // Parses and checks the whole block in input; a block hash other than
    // expected, when there is one, fails.
    [[nodiscard]] auto parse(
        const blockchain::block::Hash* expected,
        ReadView input) noexcept -> bool;
    // The 80-byte header and, on merge-mined chains, the proof after it.
    [[nodiscard]] auto parse_header(ReadView& view) noexcept(false) -> bool;
    [[nodiscard]] auto read_auxpow(ReadView& view) noexcept(false) -> bool;
    auto parse_transactions(ReadView& view, ReadView input) noexcept(false)
        -> void;
    auto check_ids() const noexcept(false) -> void;
    auto check_merkle() const noexcept(false) -> void;
    [[nodiscard]] auto witness_root_matches() const noexcept -> bool;
    auto check_witness() const noexcept(false) -> void;
};
}  // namespace lumvex::blockchain::style::txo::block
