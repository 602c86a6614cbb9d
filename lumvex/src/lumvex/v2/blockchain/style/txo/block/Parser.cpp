#include "lumvex/v2/blockchain/style/txo/block/Parser.hpp"

#include <algorithm>
#include <array>
#include <boost/endian/conversion.hpp>
#include <cstring>
#include <exception>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/base/Hash.hpp"
#include "lumvex/blockchain/Block.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/block/Header.hpp"
#include "lumvex/blockchain/merkle/Hash.hpp"
#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/network/zeromq/message/Frame.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/block/Block.internal.hpp"
#include "lumvex/v2/blockchain/block/Header.internal.hpp"
#include "lumvex/v2/blockchain/block/Transaction.internal.hpp"
#include "lumvex/v2/blockchain/node/manager/DataLocation.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"
#include "lumvex/v2/blockchain/style/txo/block/AuxpowPrivate.hpp"
#include "lumvex/v2/blockchain/style/txo/block/HeaderPrivate.hpp"
#include "lumvex/v2/blockchain/style/txo/block/pkt/Parser.hpp"

namespace lumvex::blockchain::style::txo::block
{
namespace
{
using Hasher = lumvex::crypto::hasher::Streaming;

constexpr auto header_size_ = std::size_t{80};
// The smallest encodings: an input is an outpoint, an empty script and a
// sequence; an output a value and an empty script; a transaction a version,
// two counts of zero and a lock time.
constexpr auto smallest_input_ = std::size_t{41};
constexpr auto smallest_output_ = std::size_t{9};
constexpr auto smallest_transaction_ = std::size_t{10};
constexpr auto commitment_prefix_ = std::array<unsigned char, 6>{
    0x6a,
    0x24,
    0xaa,
    0x21,
    0xa9,
    0xed};

// Room for count entries, but never more than the bytes left could hold.
auto bounded(std::uint64_t count, ReadView view, std::size_t smallest) noexcept
    -> std::size_t
{
    return static_cast<std::size_t>(
        std::min<std::uint64_t>(count, view.size() / smallest));
}

auto fail(std::string_view text) noexcept(false) -> void
{
    throw std::runtime_error{std::string{text}};
}

auto fail(std::string_view text, std::string_view name) noexcept(false) -> void
{
    throw std::runtime_error{std::string{text}.append(name)};
}

template <std::size_t N>
auto copy_into(ReadView bytes, std::array<std::byte, N>& out) noexcept -> void
{
    std::memcpy(out.data(), bytes.data(), N);
}

// One transaction being decoded: the hashers and where the bytes go.
class TransactionDecoder
{
public:
    auto operator()(ReadView& view) noexcept(false) -> void
    {
        if (view.size() < smallest_transaction_) {
            fail("input too small to be a valid transaction");
        }

        scratch_.is_dip_2_ = Parser::check_dip_2(chain_, view);
        segwit_ = (false == scratch_.is_dip_2_) &&
                  (std::byte{0x00} == static_cast<std::byte>(view[4]));

        if (segwit_) {
            // Bitcoin Core reads no other flag: 0 would make the marker an
            // empty input list, and other bits name data nobody defines.
            if (std::byte{0x01} != static_cast<std::byte>(view[5])) {
                fail("witness marker followed by a flag other than 1");
            }

            scratch_.has_segwit_ = true;

            if (nullptr != record_) {
                record_->segwit_flag_ = static_cast<std::byte>(view[5]);
            }
        } else if (nullptr != record_) {
            record_->segwit_flag_.reset();
        }

        fixed(view, 4u, "version field", "version", [&](auto bytes) {
            if (nullptr != record_) { copy_into(bytes, record_->version_); }
        });

        if (segwit_) {
            if (false == full_(view.substr(0u, 2u))) {
                fail("failed to hash segwit marker and flag");
            }

            view.remove_prefix(2u);
        }

        const auto inputs = parse_inputs(view);
        parse_outputs(view);
        const auto witnessData = segwit_ ? parse_witnesses(view, inputs) : false;
        scratch_.has_witness_data_ |= witnessData;
        fixed(view, 4u, "lock time", "locktime", [&](auto bytes) {
            if (nullptr != record_) { copy_into(bytes, record_->lock_time_); }
        });

        if (scratch_.is_dip_2_) { parse_dip_2(view); }

        calculate_txids(witnessData);
    }

    TransactionDecoder(
        const api::Crypto& crypto,
        bool isGeneration,
        bool cashtokens,
        blockchain::Type chain,
        ParseScratch& scratch,
        EncodedTransaction* record) noexcept
        : generation_(isGeneration)
        , cashtokens_(cashtokens)
        , chain_(chain)
        , scratch_(scratch)
        , record_(record)
        , full_(transaction_hasher(crypto, chain))
        , stripped_(transaction_hasher(crypto, chain))
        , segwit_(false)
    {
    }

private:
    const bool generation_;
    const bool cashtokens_;
    const blockchain::Type chain_;
    ParseScratch& scratch_;
    EncodedTransaction* record_;
    Hasher full_;
    Hasher stripped_;
    bool segwit_;

    // Feeds bytes to the full hasher and, in the witness form, to the
    // stripped one.
    auto feed(ReadView bytes, std::string_view name) noexcept(false) -> void
    {
        if (false == full_(bytes)) {
            fail(std::string{"failed to hash "}.append(name), " for wtxid");
        }

        if (segwit_ && (false == stripped_(bytes))) {
            fail(std::string{"failed to hash "}.append(name), " for txid");
        }
    }

    template <typename Store>
    auto fixed(
        ReadView& view,
        std::size_t n,
        std::string_view field,
        std::string_view name,
        Store store) noexcept(false) -> void
    {
        Parser::check(view, field, n);
        const auto bytes = view.substr(0u, n);
        feed(bytes, name);
        store(bytes);
        view.remove_prefix(n);
    }

    // A CompactSize; witness sizes go to the full hasher alone.
    auto size(
        ReadView& view,
        std::string_view name,
        bool both,
        CompactSize* out) noexcept(false) -> std::uint64_t
    {
        const auto before = view;
        auto why = std::string_view{};
        const auto value =
            network::blockchain::txo::DecodeCompactSize(view, why);

        if (false == value.has_value()) {
            fail(
                std::string{"failed to decode: "}.append(name).append(": "),
                why);
        }

        const auto bytes = before.substr(0u, before.size() - view.size());

        if (false == full_(bytes)) {
            fail(std::string{"failed to hash "}.append(name), " for wtxid");
        }

        if (both && segwit_ && (false == stripped_(bytes))) {
            fail(std::string{"failed to hash "}.append(name), " for txid");
        }

        if (nullptr != out) { *out = CompactSize{*value}; }

        return *value;
    }

    auto bytes_field(ReadView& view, std::uint64_t n, std::string_view field)
        noexcept(false) -> ReadView
    {
        if (n > view.size()) { fail("input too short: ", field); }

        return view.substr(0u, static_cast<std::size_t>(n));
    }

    auto parse_inputs(ReadView& view) noexcept(false) -> std::uint64_t
    {
        auto* const count = (nullptr == record_) ? nullptr : &record_->input_count_;
        const auto inputs = size(view, "txin count", true, count);

        if (nullptr != record_) {
            record_->inputs_.reserve(bounded(inputs, view, smallest_input_));
        }

        for (auto i = std::uint64_t{0}; i < inputs; ++i) {
            auto* const input =
                (nullptr == record_) ? nullptr : &record_->inputs_.emplace_back();
            fixed(view, 36u, "outpoint", "outpoint", [&](auto bytes) {
                if (nullptr != input) { copy_into(bytes, input->outpoint_); }
            });
            const auto length = size(
                view, "script size", true, input ? &input->cs_ : nullptr);
            const auto script = bytes_field(view, length, "script");
            feed(script, "script");

            if (generation_ && (0u == i)) { scratch_.coinbase_ = script; }

            if ((nullptr != input) && (false == script.empty())) {
                if (false == input->script_.Assign(script)) {
                    fail("failed to copy script opcodes");
                }
            }

            view.remove_prefix(script.size());
            fixed(view, 4u, "sequence", "sequence", [&](auto bytes) {
                if (nullptr != input) { copy_into(bytes, input->sequence_); }
            });
        }

        return inputs;
    }

    auto parse_outputs(ReadView& view) noexcept(false) -> void
    {
        auto* const count =
            (nullptr == record_) ? nullptr : &record_->output_count_;
        const auto outputs = size(view, "txout count", true, count);

        if (nullptr != record_) {
            record_->outputs_.reserve(bounded(outputs, view, smallest_output_));
        }

        for (auto i = std::uint64_t{0}; i < outputs; ++i) {
            auto* const output = (nullptr == record_)
                                     ? nullptr
                                     : &record_->outputs_.emplace_back();
            fixed(view, 8u, "value", "value", [&](auto bytes) {
                // An amount is a signed 64-bit number of base units.
                if (0 != (static_cast<std::uint8_t>(bytes[7]) & 0x80u)) {
                    fail("output value of 2^63 or more");
                }

                if (nullptr != output) { copy_into(bytes, output->value_); }
            });
            const auto length = size(
                view, "script size", true, output ? &output->cs_ : nullptr);
            const auto field = bytes_field(view, length, "script");

            if ((false == full_(field)) ||
                (segwit_ && (false == stripped_(field)))) {
                fail("failed to hash value for script");
            }

            if (generation_) { find_commitment(field); }

            if (nullptr != output) { store_script(field, *output); }

            view.remove_prefix(field.size());
        }
    }

    auto find_commitment(ReadView field) noexcept(false) -> void
    {
        if (field.size() < 38u) { return; }

        if (0 != std::memcmp(
                     field.data(),
                     commitment_prefix_.data(),
                     commitment_prefix_.size())) {
            return;
        }

        if (false == scratch_.commitment_.Assign(field.substr(6u, 32u))) {
            fail("failed to parse segwit commitment");
        }

        scratch_.found_commitment_ = true;
    }

    // A token prefix that does not decode stays part of the script, and
    // the output has no token.
    auto store_script(ReadView field, EncodedOutput& output) noexcept(false)
        -> void
    {
        auto script = field;

        if (cashtokens_) {
            try {
                token::cashtoken::deserialize(script, output.token_);
            } catch (const std::exception&) {
                output.token_.reset();
                script = field;
            }
        }

        if ((false == script.empty()) &&
            (false == output.script_.Assign(script))) {
            fail("failed to copy script opcodes");
        }
    }

    auto parse_witnesses(ReadView& view, std::uint64_t inputs) noexcept(false)
        -> bool
    {
        auto out = false;

        if (nullptr != record_) {
            record_->witnesses_.reserve(bounded(inputs, view, 1u));
        }

        for (auto i = std::uint64_t{0}; i < inputs; ++i) {
            auto* const witness = (nullptr == record_)
                                      ? nullptr
                                      : &record_->witnesses_.emplace_back();
            const auto items = size(
                view,
                "witness item count",
                false,
                witness ? &witness->cs_ : nullptr);
            out |= (0u < items);

            if (generation_ && (0u == i)) {
                scratch_.reserved_value_alone_ = (1u == items);
            }

            if (nullptr != witness) {
                witness->items_.reserve(bounded(items, view, 1u));
            }

            for (auto j = std::uint64_t{0}; j < items; ++j) {
                auto* const item = (nullptr == witness)
                                       ? nullptr
                                       : &witness->items_.emplace_back();
                const auto length = size(
                    view, "witness size", false, item ? &item->cs_ : nullptr);
                const auto bytes = bytes_field(view, length, "witness");

                if (false == full_(bytes)) { fail("failed to hash witness item"); }

                if (generation_ && (0u == i) && (0u == j) && (32u == length)) {
                    if (false == scratch_.reserved_value_.Assign(bytes)) {
                        fail("failed to assign witness reserved value");
                    }

                    scratch_.found_reserved_value_ = true;
                }

                if ((nullptr != item) && (false == bytes.empty()) &&
                    (false == item->item_.Assign(bytes))) {
                    fail("failed to copy witness item");
                }

                view.remove_prefix(bytes.size());
            }
        }

        // Written back, such a section would vanish with its marker and
        // flag (Bitcoin Core: "superfluous witness record").
        if (false == out) { fail("witness section holds no witness item"); }

        return out;
    }

    auto parse_dip_2(ReadView& view) noexcept(false) -> void
    {
        const auto length = size(
            view,
            "dip2 extra bytes",
            true,
            record_ ? &record_->dip_2_bytes_ : nullptr);
        const auto payload = bytes_field(view, length, "dip2 payload");
        feed(payload, "dip2 data");

        if (nullptr != record_) {
            auto& out = record_->dip_2_.emplace(record_->get_allocator());

            if ((false == payload.empty()) && (false == out.Assign(payload))) {
                fail("failed to extract dip2 payload");
            }
        }

        view.remove_prefix(payload.size());
    }

    auto calculate_txids(bool witnessData) noexcept(false) -> void
    {
        auto& txid = scratch_.txids_.emplace_back();

        if (false == (segwit_ ? stripped_ : full_)(txid.WriteInto())) {
            scratch_.txids_.pop_back();
            fail("failed to calculate txid");
        }

        auto& wtxid = scratch_.wtxids_.emplace_back();

        if (generation_) {
            // 32 zero bytes
        } else if (segwit_ && witnessData) {
            if (false == full_(wtxid.WriteInto())) {
                scratch_.wtxids_.pop_back();
                fail("failed to calculate wtxid");
            }
        } else {
            wtxid = txid;
        }

        if (nullptr != record_) {
            record_->txid_ = txid;
            record_->wtxid_ = wtxid;
        }
    }
};

auto log_failure(blockchain::Type chain, std::string_view text) noexcept
    -> void
{
    if (text.starts_with(' ')) {
        util::LogError()(LVX_LOC)(print(chain))(text).Flush();
    } else {
        util::LogError()(LVX_LOC)(text).Flush();
    }
}

// Both rows of the tree at once: the root, and whether two identical
// siblings were paired anywhere (the mutation that lets a block with a
// duplicated tail share its merkle root with the real one).
auto merkle_root(
    const api::Crypto& crypto,
    blockchain::Type chain,
    std::span<const blockchain::transaction::Hash> ids,
    bool& mutated) noexcept(false) -> merkle::Hash
{
    mutated = false;

    if (ids.empty()) { return {}; }

    using Node = std::array<std::byte, 32>;
    auto row = std::vector<Node>{};
    row.reserve(ids.size());

    for (const auto& id : ids) { std::memcpy(row.emplace_back().data(), id.data(), 32u); }

    auto next = std::vector<Node>{};
    auto pair = std::array<std::byte, 64>{};

    while (1u < row.size()) {
        next.clear();
        next.reserve((row.size() + 1u) / 2u);

        for (auto i = std::size_t{0}; i < row.size(); i += 2u) {
            const auto j = std::min(i + 1u, row.size() - 1u);
            const auto& lhs = row[i];
            const auto& rhs = row[j];

            if ((i != j) && (lhs == rhs)) { mutated = true; }

            std::memcpy(pair.data(), lhs.data(), 32u);
            std::memcpy(pair.data() + 32u, rhs.data(), 32u);
            auto& node = next.emplace_back();

            if (false == merkle_hash(
                             crypto,
                             chain,
                             ReadView{reinterpret_cast<const char*>(pair.data()), pair.size()},
                             Writer{WriteBuffer{node.data(), node.size()}})) {
                throw std::runtime_error{"failed to calculate merkle node"};
            }
        }

        std::swap(row, next);
    }

    return merkle::Hash{ReadView{reinterpret_cast<const char*>(row.front().data()), 32u}};
}


// Bitcoin-family chains, whose blocks this parser reads.
auto supported(blockchain::Type chain) noexcept -> bool
{
    try {
        if (blockchain::get_style(chain) != 1u) {
            util::LogError()(LVX_LOC)("unsupported chain: ")(print(chain))
                .Flush();

            return false;
        }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

// Runs use on the parser of chain's blocks: PKT's, whose proofs sit
// between the header and the transaction count, or the plain one (which
// reads the merged-mining proofs of merge-mined chains with the header).
template <typename Use>
auto with_parser(
    const api::Crypto& crypto,
    blockchain::Type chain,
    std::pmr::vector<EncodedTransaction>* records,
    util::alloc::Strategy alloc,
    Use use) noexcept(false) -> bool
{
    if (blockchain::Type::PKT == blockchain::associated_mainnet(chain)) {
        auto parser =
            variation::pkt::block::Parser{crypto, chain, records, alloc};

        return use(static_cast<Parser&>(parser));
    }

    auto parser = Parser{crypto, chain, records, alloc};

    return use(parser);
}

// A batch message body is frame 0 then pairs of a hash frame and a location
// frame.
constexpr auto has_pairs(std::size_t frames) noexcept -> bool
{
    return (3u <= frames) && (1u == (frames % 2u));
}
}  // namespace

}  // namespace lumvex::blockchain::style::txo::block

namespace lumvex::blockchain::style::txo::block::internal
{
auto transaction_maker_() noexcept -> std::atomic<TransactionMaker>&
{
    static auto maker = std::atomic<TransactionMaker>{nullptr};

    return maker;
}

auto block_maker_() noexcept -> std::atomic<BlockMaker>&
{
    static auto maker = std::atomic<BlockMaker>{nullptr};

    return maker;
}
}  // namespace lumvex::blockchain::style::txo::block::internal

namespace lumvex::blockchain::style::txo::block
{
ParseScratch::ParseScratch(util::alloc::Default alloc) noexcept
    : wtxids_(alloc)
    , txids_(alloc)
{
}

auto segwit_activation(blockchain::Type chain) noexcept
    -> std::optional<blockchain::block::Height>
{
    using enum blockchain::Type;

    switch (chain) {
        // Bitcoin Core chainparams, consensus.SegwitHeight.
        case Bitcoin: {
            return 481824;
        }
        case Bitcoin_testnet3: {
            return 834624;
        }
        // BIP-94: every soft fork is active from the first block after
        // genesis.
        case Bitcoin_testnet4: {
            return 1;
        }
        // Litecoin Core chainparams, consensus.SegwitHeight.
        case Litecoin: {
            return 1201536;
        }
        case Litecoin_testnet4: {
            return 6048;
        }
        // Blocks made by this library: no witness data without a
        // commitment from the start.
        case UnitTest: {
            return 0;
        }
        default: {
            return std::nullopt;
        }
    }
}

auto coinbase_height(ReadView script) noexcept
    -> std::optional<blockchain::block::Height>
{
    if (script.empty()) { return std::nullopt; }

    const auto op = static_cast<std::uint8_t>(script.front());

    if (0x00 == op) { return 0; }

    if ((0x51 <= op) && (0x60 >= op)) { return op - 0x50; }

    if ((0x01 > op) || (0x08 < op) || (script.size() < (1u + op))) {
        return std::nullopt;
    }

    const auto number = script.substr(1u, op);

    if (0 != (static_cast<std::uint8_t>(number.back()) & 0x80)) {
        return std::nullopt;
    }

    auto out = std::uint64_t{0};

    for (auto i = number.size(); i > 0u; --i) {
        out = (out << 8u) | static_cast<std::uint8_t>(number[i - 1u]);
    }

    if (out > static_cast<std::uint64_t>(
                  std::numeric_limits<blockchain::block::Height>::max())) {
        return std::nullopt;
    }

    return static_cast<blockchain::block::Height>(out);
}

auto Parser::check(ReadView view, std::string_view name, std::size_t n) noexcept(
    false) -> void
{
    if (view.size() < n) { fail("input too short: ", name); }
}

auto Parser::check_dip_2(blockchain::Type chain, ReadView view) noexcept -> bool
{
    if (blockchain::Type::Dash != blockchain::associated_mainnet(chain)) {
        return false;
    }

    if (view.size() < 4u) { return false; }

    auto word = std::uint32_t{};
    std::memcpy(&word, view.data(), sizeof(word));
    boost::endian::little_to_native_inplace(word);

    return (0u != (word >> 16u)) && (2u < (word & 0xffffu));
}

auto Parser::parse(
    const blockchain::block::Hash* expected,
    ReadView input) noexcept -> bool
{
    try {
        if (input.empty()) { fail("empty input"); }

        util::LogInsane()(LVX_LOC)("parsing input: ")
            .AsHex(input)
            .Flush();
        auto view = input;

        if (false == parse_header(view)) {
            fail("failed to parse block header");
        }

        if ((nullptr != expected) && (*expected != block_hash_)) {
            fail(" block header hash does not match expected value");
        }

        if (false == find_payload(view, true)) {
            fail(" failed to locate transactions");
        }

        // Every block starts with its generation transaction; without one a
        // null merkle root would match the empty list of ids.
        if (0u == count_) { fail(" block holds no generation transaction"); }

        parse_transactions(view, input);

        if (false == view.empty()) {
            util::LogError()(LVX_LOC)(view.size())(
                " excess bytes remain after parsing")
                .Flush();
        }

        size_ = input.size() - view.size();

        check_ids();
        check_merkle();
        check_witness();

        return true;
    } catch (const std::exception& e) {
        log_failure(chain_, e.what());

        return false;
    }
}

auto Parser::parse_header(ReadView& view) noexcept(false) -> bool
{
    if (view.size() < header_size_) {
        util::LogError()(LVX_LOC)("input does not contain a valid ")(
            print(chain_))(" block header")
            .Flush();

        return false;
    }

    const auto bytes = view.substr(0u, header_size_);

    if (false ==
        blockchain::block_hash(crypto_, chain_, bytes, block_hash_.WriteInto())) {
        util::LogError()(LVX_LOC)("failed to calculate ")(print(chain_))(
            " block hash")
            .Flush();

        return false;
    }

    header_ = blockchain::block::Header{
        factory::BitcoinBlockHeader(crypto_, chain_, bytes, alloc_),
        alloc_.result};

    if (false == header_.IsValid()) {
        util::LogError()(LVX_LOC)("failed to instantiate header").Flush();

        return false;
    }

    util::LogInsane()(LVX_LOC)("instantiated ")(print(chain_))(
        " block header: ")
        .AsHex(bytes)
        .Flush();
    view.remove_prefix(header_size_);

    return read_auxpow(view);
}

// A header of a merge-mined chain that announces a proof is followed by
// it: read, check and attach it; the proof counts in the block's size.
auto Parser::read_auxpow(ReadView& view) noexcept(false) -> bool
{
    const auto parent = params::get(chain_).MergeMiningParent(
        std::numeric_limits<std::int64_t>::max());

    if (false == parent.has_value()) { return true; }

    const auto version =
        static_cast<std::uint32_t>(header_.AsTXO().Version());

    if (0u == (version & style::txo::auxpow_version_flag_)) { return true; }

    const auto start = view;
    const auto proof =
        style::txo::parse_auxpow(crypto_, *parent, view, alloc_);
    const auto size = start.size() - view.size();

    if (const auto why = style::txo::verify_auxpow(
            crypto_, chain_, *parent, header_, proof);
        false == why.empty()) {
        throw std::runtime_error{why};
    }

    header_ = header_.Internal().AsTXO().AddAuxpow(proof, size, alloc_);

    return header_.IsValid();
}

auto Parser::find_payload(ReadView& view, bool readCount) noexcept -> bool
{
    if (false == readCount) { return true; }

    const auto count = network::blockchain::txo::DecodeCompactSize(view);

    if (false == count.has_value()) {
        util::LogError()(LVX_LOC)("failed to decode transaction count")
            .Flush();

        return false;
    }

    count_ = *count;
    const auto room = bounded(count_, view, smallest_transaction_);
    scratch_.txids_.reserve(room);
    scratch_.wtxids_.reserve(room);

    if (nullptr != records_) { records_->reserve(room); }

    return true;
}

auto Parser::build_block(blockchain::Block& out, const MakeBlock& make) noexcept
    -> bool
{
    try {
        const auto makeTransaction = internal::transaction_maker_().load();

        if ((nullptr == makeTransaction) || (nullptr == records_)) {
            throw std::runtime_error{"no transaction maker is installed"};
        }

        const auto time = header_.Timestamp();
        auto transactions =
            std::pmr::vector<blockchain::Transaction>{alloc_.result};
        transactions.reserve(records_->size());

        for (auto i = std::size_t{0}; i < records_->size(); ++i) {
            transactions.emplace_back(makeTransaction(
                chain_, i, time, std::move((*records_)[i]), alloc_));
        }

        out = blockchain::Block{make(std::move(transactions)), alloc_.result};

        return out.IsValid();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto Parser::construct_block(blockchain::Block& out) noexcept -> bool
{
    const auto makeBlock = internal::block_maker_().load();

    if (nullptr == makeBlock) {
        util::LogError()(LVX_LOC)("no block maker is installed").Flush();

        return false;
    }

    return build_block(out, [&](auto&& transactions) {
        return makeBlock(
            chain_,
            std::move(header_),
            scratch_.txids_,
            scratch_.wtxids_,
            std::move(transactions),
            size_,
            alloc_);
    });
}

Parser::Parser(
    const api::Crypto& crypto,
    blockchain::Type chain,
    std::pmr::vector<EncodedTransaction>* records,
    util::alloc::Strategy alloc) noexcept(false)
    : crypto_(crypto)
    , chain_(chain)
    , cashtokens_(params::get(chain).SupportsCashtoken())
    , alloc_(alloc)
    , block_hash_()
    , header_(alloc.result)
    , scratch_(alloc.result)
    , records_(records)
    , size_(0)
    , count_(0)
{
}

Parser::~Parser() = default;

auto Parser::parse_transactions(ReadView& view, ReadView input) noexcept(false)
    -> void
{
    for (auto i = std::uint64_t{0}; i < count_; ++i) {
        auto* const record =
            (nullptr == records_) ? nullptr : &records_->emplace_back();

        if (false == Parser::parse_transaction(
                         crypto_,
                         0u == i,
                         cashtokens_,
                         chain_,
                         view,
                         scratch_,
                         record)) {
            util::LogError()(LVX_LOC)("failed to parse transaction ")(
                i + 1u)(" of ")(count_)
                .Flush();
            util::LogError()(LVX_LOC)(print(chain_))(
                " failed to parse transactions for block: ")
                .AsHex(input)
                .Flush();

            throw std::runtime_error{"invalid block"};
        }
    }
}

// Two transactions with one txid cannot both be spent from: the block is
// a mutation of another one.
auto Parser::check_ids() const noexcept(false) -> void
{
    auto sorted = std::vector<const blockchain::transaction::Hash*>{};
    sorted.reserve(scratch_.txids_.size());

    for (const auto& id : scratch_.txids_) { sorted.emplace_back(&id); }

    std::sort(sorted.begin(), sorted.end(), [](auto* lhs, auto* rhs) {
        return *lhs < *rhs;
    });
    const auto duplicate = std::adjacent_find(
        sorted.begin(), sorted.end(), [](auto* lhs, auto* rhs) {
            return *lhs == *rhs;
        });

    if (sorted.end() != duplicate) {
        fail(" block holds two transactions with one txid");
    }
}

auto Parser::check_merkle() const noexcept(false) -> void
{
    auto mutated = false;
    const auto root = merkle_root(crypto_, chain_, scratch_.txids_, mutated);
    const auto& expected = header_.AsTXO().MerkleRoot();

    if (root != expected) {
        util::LogError()(LVX_LOC)(print(chain_))(" expected merkle root: ")
            .AsHex(expected.Bytes())
            .Flush();
        util::LogError()(LVX_LOC)(print(chain_))(
            " calculated merkle root: ")
            .AsHex(root.Bytes())
            .Flush();
        fail(" merkle root does not match expected value");
    }

    if (mutated) { fail(" merkle tree pairs identical siblings"); }
}

auto Parser::witness_root_matches() const noexcept -> bool
{
    auto expected = blockchain::block::Hash{};

    try {
        auto mutated = false;
        const auto root =
            merkle_root(crypto_, chain_, scratch_.wtxids_, mutated);
        auto preimage = std::array<char, 64>{};
        std::memcpy(preimage.data(), root.data(), 32u);
        std::memcpy(preimage.data() + 32u, scratch_.reserved_value_.data(), 32u);

        if (false == blockchain::block_hash(
                         crypto_,
                         chain_,
                         ReadView{preimage.data(), preimage.size()},
                         expected.WriteInto())) {
            throw std::runtime_error{"hash"};
        }
    } catch (...) {
        util::LogError()(LVX_LOC)("failed to calculate witness committment")
            .Flush();
        expected = blockchain::block::Hash{};
    }

    return expected == scratch_.commitment_;
}

auto Parser::check_witness() const noexcept(false) -> void
{
    const auto activation = segwit_activation(chain_);
    const auto height = coinbase_height(scratch_.coinbase_);
    const auto enforced = activation.has_value() && height.has_value() &&
                          (*height >= *activation);

    if (enforced) {
        if (scratch_.found_commitment_) {
            if ((false == scratch_.found_reserved_value_) ||
                (false == scratch_.reserved_value_alone_)) {
                fail(
                    " generation transaction does not contain segwit "
                    "reserved value");
            }

            if (false == witness_root_matches()) {
                fail(" witness root hash does not match expected value");
            }
        } else if (scratch_.has_witness_data_) {
            fail(" block carries witness data without a witness commitment");
        }
    } else if (scratch_.has_segwit_) {
        if (false == scratch_.found_commitment_) {
            fail(" generation transaction does not contain segwit commitment");
        }

        if (false == scratch_.found_reserved_value_) {
            fail(
                " generation transaction does not contain segwit reserved "
                "value");
        }

        if (false == witness_root_matches()) {
            fail(" witness root hash does not match expected value");
        }
    }
}

auto Parser::Check(
    const api::Crypto& crypto,
    blockchain::Type chain,
    const blockchain::block::Hash& expected,
    ReadView bytes,
    util::alloc::Strategy alloc) noexcept -> bool
{
    if (false == supported(chain)) { return false; }

    try {
        return with_parser(crypto, chain, nullptr, alloc, [&](Parser& parser) {
            return parser.parse(&expected, bytes);
        });
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto Parser::DecodeHeader(
    const api::Crypto& crypto,
    blockchain::Type chain,
    bool readCount,
    ReadView& bytes,
    blockchain::block::Header& out,
    util::alloc::Strategy alloc) noexcept -> bool
{
    if (false == supported(chain)) { return false; }

    try {
        return with_parser(crypto, chain, nullptr, alloc, [&](Parser& parser) {
            auto view = bytes;

            if (view.empty()) {
                util::LogError()(LVX_LOC)("empty input").Flush();

                return false;
            }

            if (false == parser.parse_header(view)) {
                util::LogError()(LVX_LOC)("failed to parse block header")
                    .Flush();

                return false;
            }

            // The count of a PKT block follows its proofs, which are read
            // (and not kept) to reach it.
            if (readCount && (false == parser.find_payload(view, true))) {
                util::LogError()(LVX_LOC)(print(chain))(
                    " failed to locate txcount")
                    .Flush();

                return false;
            }

            bytes = view;
            out = std::move(parser.header_);

            return out.IsValid();
        });
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto Parser::GetHashes(
    const network::zeromq::Message& message,
    util::alloc::Default alloc) noexcept
    -> std::pmr::vector<blockchain::block::Hash>
{
    auto out = std::pmr::vector<blockchain::block::Hash>{alloc};
    const auto body = message.Payload();

    if (false == has_pairs(body.size())) { return out; }

    try {
        out.reserve(body.size() / 2u);

        for (auto i = std::size_t{1}; i < body.size(); i += 2u) {
            out.emplace_back(body[i].Bytes());
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(": ")(e.what()).Flush();
    }

    return out;
}

auto Parser::GetSizes(
    const network::zeromq::Message& message,
    util::alloc::Default alloc) noexcept -> std::pmr::vector<std::size_t>
{
    auto out = std::pmr::vector<std::size_t>{alloc};
    const auto body = message.Payload();

    if (false == has_pairs(body.size())) { return out; }

    try {
        out.reserve(body.size() / 2u);

        for (auto i = std::size_t{2}; i < body.size(); i += 2u) {
            const auto location = node::parse_data_location(body[i], {alloc, alloc});
            out.emplace_back(node::reader(location).size());
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(": ")(e.what()).Flush();
    }

    return out;
}

auto Parser::GetBlockHash(
    const api::Crypto& crypto,
    blockchain::Type chain,
    ReadView bytes,
    util::alloc::Strategy alloc) noexcept -> blockchain::block::Hash
{
    auto header = blockchain::block::Header{alloc.work};

    if (DecodeHeader(crypto, chain, true, bytes, header, {alloc.work, alloc.work})) {
        return header.Hash();
    }

    return {};
}

auto Parser::parse_size(ReadView& view, std::string_view name) noexcept(false)
    -> std::size_t
{
    const auto value = network::blockchain::txo::DecodeCompactSize(view);

    if (false == value.has_value()) { fail("failed to decode: ", name); }

    return *value;
}

auto Parser::parse_transaction(
    const api::Crypto& crypto,
    bool isGeneration,
    bool cashtokens,
    blockchain::Type chain,
    ReadView& view,
    ParseScratch& scratch,
    EncodedTransaction* record) noexcept -> bool
{
    try {
        auto decode = TransactionDecoder{
            crypto, isGeneration, cashtokens, chain, scratch, record};
        decode(view);

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto Parser::parse_transaction(
    const api::Crypto& crypto,
    ReadView& view,
    blockchain::Type chain,
    bool isGeneration,
    util::alloc::Strategy alloc) noexcept(false) -> EncodedTransaction
{
    auto out = EncodedTransaction{alloc.result};
    auto scratch = ParseScratch{alloc.work};
    const auto cashtokens = params::get(chain).SupportsCashtoken();

    if (false == parse_transaction(
                     crypto, isGeneration, cashtokens, chain, view, scratch, &out)) {
        throw std::runtime_error{"failed to parse transaction"};
    }

    return out;
}

auto Parser::Records(
    const api::Crypto& crypto,
    blockchain::Type chain,
    ReadView bytes,
    std::pmr::vector<EncodedTransaction>& out,
    util::alloc::Strategy alloc) noexcept -> bool
{
    if (false == supported(chain)) { return false; }

    try {
        out.clear();
        const auto parsed =
            with_parser(crypto, chain, &out, alloc, [&](Parser& parser) {
                return parser.parse(nullptr, bytes);
            });

        if (parsed) { return true; }

        out.clear();
        util::LogError()(LVX_LOC)("invalid block").Flush();

        return false;
    } catch (const std::exception& e) {
        out.clear();
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}
auto Parser::Construct(
    const api::Crypto& crypto,
    blockchain::Type chain,
    ReadView bytes,
    blockchain::Block& out,
    util::alloc::Strategy alloc) noexcept -> bool
{
    const auto makeTransaction = internal::transaction_maker_().load();
    const auto makeBlock = internal::block_maker_().load();

    if ((nullptr == makeTransaction) || (nullptr == makeBlock)) {
        util::LogError()(LVX_LOC)("no block maker is installed").Flush();

        return false;
    }

    if (false == supported(chain)) { return false; }

    try {
        auto records = std::pmr::vector<EncodedTransaction>{alloc.work};

        return with_parser(crypto, chain, &records, alloc, [&](Parser& parser) {
            if (false == parser.parse(nullptr, bytes)) {
                util::LogError()(LVX_LOC)("invalid block").Flush();

                return false;
            }

            return parser.construct_block(out);
        });
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto Parser::Construct(
    const api::Crypto& crypto,
    blockchain::Type chain,
    const blockchain::block::Hash&,
    ReadView bytes,
    blockchain::Block& out,
    util::alloc::Strategy alloc) noexcept -> bool
{
    return Construct(crypto, chain, bytes, out, alloc);
}

auto Parser::Construct(
    const api::Crypto& crypto,
    blockchain::Type chain,
    const network::zeromq::Message& message,
    std::pmr::vector<blockchain::Block>& out,
    util::alloc::Strategy alloc,
    std::size_t firstPair,
    std::size_t limit) noexcept -> bool
{
    const auto body = message.Payload();

    if (false == has_pairs(body.size())) { return false; }

    try {
        const auto pairs = body.size() / 2u;
        out.clear();
        out.reserve(pairs - std::min(firstPair, pairs));

        for (auto pair = firstPair; pair < pairs; ++pair) {
            if (out.size() >= limit) { break; }

            const auto& hashFrame = body[1u + (2u * pair)];
            const auto& locationFrame = body[2u + (2u * pair)];
            const auto expected = blockchain::block::Hash{hashFrame.Bytes()};
            const auto location =
                node::parse_data_location(locationFrame, {alloc.work, alloc.work});
            auto& block = out.emplace_back();

            if (false == Construct(
                             crypto,
                             chain,
                             expected,
                             node::reader(location),
                             block,
                             alloc)) {
                out.pop_back();
                util::LogError()(LVX_LOC)(": failed to construct block ")
                    .AsHex(expected.Bytes())
                    .Flush();

                return false;
            }
        }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(": ")(e.what()).Flush();

        return false;
    }
}

auto Parser::Transaction(
    const api::Crypto& crypto,
    blockchain::Type chain,
    std::size_t position,
    Time time,
    ReadView bytes,
    blockchain::Transaction& out,
    util::alloc::Strategy alloc) noexcept -> bool
{
    const auto makeTransaction = internal::transaction_maker_().load();
    out = blockchain::Transaction{alloc.result};

    if (nullptr == makeTransaction) {
        util::LogError()(LVX_LOC)("no transaction maker is installed").Flush();

        return false;
    }

    if (false == supported(chain)) { return false; }

    try {
        auto record = parse_transaction(crypto, bytes, chain, 0u == position, alloc);
        out = blockchain::Transaction{
            makeTransaction(chain, position, time, std::move(record), alloc),
            alloc.result};

        return out.IsValid();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}
}  // namespace lumvex::blockchain::style::txo::block
