// The block parser and the transaction wire format against the raw library
// on the same bytes, in one run:
// - checking a built block of 3,000 segwit transactions (Parser::Check)
//   against raw double SHA-256 over the block's bytes twice;
// - decoding it into records on a monotonic arena (Parser::Records), with
//   the peak memory it takes as a multiple of the block's size;
// - decoding one transaction with its ids, and writing it again, against a
//   byte copy plus double SHA-256 of the same bytes;
// - the merkle root of 3,000 ids against raw double SHA-256 of the pairs.

#include <benchmark/benchmark.h>
#include <sodium.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory_resource>
#include <string>
#include <vector>

#include "HashOnly.hpp"
#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/style/txo/EncodedTransaction.hpp"
#include "lumvex/v2/blockchain/style/txo/block/Functions.hpp"
#include "lumvex/v2/blockchain/style/txo/block/Parser.hpp"

namespace
{
using namespace lumvex;
using bench::Context;
using Node = std::array<unsigned char, 32>;

constexpr auto transactions_ = std::size_t{3000};

auto sha256d(const void* in, std::size_t size) -> Node
{
    auto once = Node{};
    auto out = Node{};
    crypto_hash_sha256(
        once.data(), static_cast<const unsigned char*>(in), size);
    crypto_hash_sha256(out.data(), once.data(), once.size());

    return out;
}

auto compact(std::uint64_t value) -> std::string
{
    const auto size = network::blockchain::txo::CompactSize{value};
    auto out = std::string(size.Size(), '\0');
    (void)size.Encode(Writer{WriteBuffer{out.data(), out.size()}});

    return out;
}

auto le32(std::uint32_t value) -> std::string
{
    auto out = std::string(4u, '\0');
    std::memcpy(out.data(), &value, 4u);

    return out;
}

auto root(std::vector<Node> row) -> Node
{
    while (1u < row.size()) {
        auto next = std::vector<Node>{};

        for (auto i = std::size_t{0}; i < row.size(); i += 2u) {
            auto pair = std::array<unsigned char, 64>{};
            std::memcpy(pair.data(), row[i].data(), 32u);
            std::memcpy(
                pair.data() + 32u,
                row[std::min(i + 1u, row.size() - 1u)].data(),
                32u);
            next.emplace_back(sha256d(pair.data(), pair.size()));
        }

        row = std::move(next);
    }

    return row.front();
}

struct Built {
    std::string bytes_{};
    std::string transaction_{};
    blockchain::block::Hash hash_{};
    std::vector<blockchain::transaction::Hash> txids_{};
};

// Segwit spends of two inputs each (a 71-byte signature and a 33-byte key
// per input) to two P2WPKH outputs; a generation transaction committing to
// their witnesses; a header over the ids at a height after activation.
auto block() -> const Built&
{
    static const auto out = [] {
        auto built = Built{};
        auto legacy = std::vector<std::string>{};
        auto full = std::vector<std::string>{};

        for (auto n = std::uint32_t{0}; n < transactions_; ++n) {
            auto inputs = compact(2u);
            auto witnesses = std::string{};

            for (auto i = std::uint32_t{0}; i < 2u; ++i) {
                inputs.append(std::string(28u, '\x42')).append(le32(n));
                inputs.append(le32(i)).append(compact(0u)).append(le32(~0u));
                witnesses.append(compact(2u));
                witnesses.append(compact(71u)).append(71u, '\x30');
                witnesses.append(compact(33u)).append(33u, '\x02');
            }

            auto outputs = compact(2u);

            for (auto o = 0; o < 2; ++o) {
                outputs.append(std::string(8u, '\x01'));
                outputs.append(compact(22u)).append("\x00\x14", 2u);
                outputs.append(std::string(20u, static_cast<char>(n)));
            }

            const auto version = le32(2u);
            const auto lock = le32(0u);
            legacy.emplace_back(version + inputs + outputs + lock);
            full.emplace_back(
                version + std::string{"\x00\x01", 2u} + inputs + outputs +
                witnesses + lock);
        }

        auto wtxids = std::vector<Node>{Node{}};
        auto txids = std::vector<Node>{};

        for (auto i = std::size_t{0}; i < transactions_; ++i) {
            wtxids.emplace_back(sha256d(full[i].data(), full[i].size()));
        }

        const auto reserved = std::string(32u, '\0');
        auto commitmentPreimage = std::string(64u, '\0');
        const auto witnessRoot = root(wtxids);
        std::memcpy(commitmentPreimage.data(), witnessRoot.data(), 32u);
        const auto commitment =
            sha256d(commitmentPreimage.data(), commitmentPreimage.size());
        auto coinbase = le32(1u) + std::string{"\x00\x01", 2u} + compact(1u);
        coinbase.append(std::string(32u, '\0')).append(le32(~0u));
        coinbase.append(compact(4u)).append("\x03\x20\xa1\x07", 4u);
        coinbase.append(le32(~0u)).append(compact(2u));
        coinbase.append(std::string(8u, '\x01')).append(compact(22u));
        coinbase.append("\x00\x14", 2u).append(20u, '\x07');
        coinbase.append(std::string(8u, '\0')).append(compact(38u));
        coinbase.append("\x6a\x24\xaa\x21\xa9\xed", 6u);
        coinbase.append(
            reinterpret_cast<const char*>(commitment.data()), 32u);
        coinbase.append(compact(1u)).append(compact(32u)).append(reserved);
        coinbase.append(le32(0u));
        auto coinbaseLegacy = coinbase;
        coinbaseLegacy.erase(4u, 2u);
        coinbaseLegacy.erase(coinbaseLegacy.size() - 4u - 34u, 34u);
        txids.emplace_back(
            sha256d(coinbaseLegacy.data(), coinbaseLegacy.size()));

        for (const auto& tx : legacy) {
            txids.emplace_back(sha256d(tx.data(), tx.size()));
        }

        const auto merkle = root(txids);
        auto header = le32(0x20000000u) + std::string(32u, '\x55');
        header.append(reinterpret_cast<const char*>(merkle.data()), 32u);
        header.append(le32(1'700'000'000u)).append(le32(0x207fffffu));
        header.append(le32(0u));
        const auto id = sha256d(header.data(), header.size());
        built.hash_ = blockchain::block::Hash{
            ReadView{reinterpret_cast<const char*>(id.data()), id.size()}};
        built.bytes_ = header + compact(transactions_ + 1u) + coinbase;

        for (const auto& tx : full) { built.bytes_.append(tx); }

        built.transaction_ = full.front();

        for (const auto& node : txids) {
            built.txids_.emplace_back(ReadView{
                reinterpret_cast<const char*>(node.data()), node.size()});
        }

        return built;
    }();

    return out;
}

// A resource that counts the bytes it holds at most.
class Peak final : public std::pmr::memory_resource
{
public:
    std::size_t now_{0};
    std::size_t peak_{0};

private:
    auto do_allocate(std::size_t bytes, std::size_t align) -> void* final
    {
        now_ += bytes;
        peak_ = std::max(peak_, now_);

        return std::pmr::new_delete_resource()->allocate(bytes, align);
    }
    auto do_deallocate(void* p, std::size_t bytes, std::size_t align)
        -> void final
    {
        now_ -= bytes;
        std::pmr::new_delete_resource()->deallocate(p, bytes, align);
    }
    auto do_is_equal(const std::pmr::memory_resource& rhs) const noexcept
        -> bool final
    {
        return this == &rhs;
    }
};

auto Sha256DBlockTwiceRaw(benchmark::State& state) -> void
{
    const auto& built = block();

    for (auto _ : state) {
        benchmark::DoNotOptimize(
            sha256d(built.bytes_.data(), built.bytes_.size()));
        benchmark::DoNotOptimize(
            sha256d(built.bytes_.data(), built.bytes_.size()));
    }

    state.SetBytesProcessed(state.iterations() * built.bytes_.size());
}

auto ParserCheck(benchmark::State& state) -> void
{
    auto& ctx = Context::get();
    const auto& built = block();
    auto valid = std::size_t{0};

    for (auto _ : state) {
        valid += blockchain::style::txo::block::Parser::Check(
                     *ctx.crypto,
                     blockchain::Type::Bitcoin,
                     built.hash_,
                     built.bytes_,
                     {})
                     ? 1u
                     : 0u;
    }

    if (valid != static_cast<std::size_t>(state.iterations())) {
        state.SkipWithError("invalid block");
    }

    state.SetBytesProcessed(state.iterations() * built.bytes_.size());
}

auto ParserRecordsOnArena(benchmark::State& state) -> void
{
    auto& ctx = Context::get();
    const auto& built = block();
    auto peak = Peak{};

    for (auto _ : state) {
        auto arena = std::pmr::monotonic_buffer_resource{&peak};
        auto out = std::pmr::vector<blockchain::style::txo::EncodedTransaction>{
            &arena};
        const auto valid = blockchain::style::txo::block::Parser::Records(
            *ctx.crypto,
            blockchain::Type::Bitcoin,
            built.bytes_,
            out,
            {&arena, &arena});

        if (false == valid) { state.SkipWithError("invalid block"); }

        benchmark::DoNotOptimize(out);
    }

    state.SetBytesProcessed(state.iterations() * built.bytes_.size());
    state.counters["peak_over_block"] =
        static_cast<double>(peak.peak_) /
        static_cast<double>(built.bytes_.size());
}

auto TransactionCopyAndSha256DRaw(benchmark::State& state) -> void
{
    const auto& bytes = block().transaction_;

    for (auto _ : state) {
        auto copy = std::string{bytes};
        benchmark::DoNotOptimize(sha256d(copy.data(), copy.size()));
        benchmark::DoNotOptimize(sha256d(copy.data(), copy.size()));
    }

    state.SetBytesProcessed(state.iterations() * bytes.size());
}

auto TransactionParse(benchmark::State& state) -> void
{
    auto& ctx = Context::get();
    const auto& bytes = block().transaction_;

    for (auto _ : state) {
        auto view = ReadView{bytes};
        auto record = blockchain::style::txo::block::Parser::parse_transaction(
            *ctx.crypto, view, blockchain::Type::Bitcoin, false, {});
        benchmark::DoNotOptimize(record);
    }

    state.SetBytesProcessed(state.iterations() * bytes.size());
}

auto TransactionSerializeAndIds(benchmark::State& state) -> void
{
    auto& ctx = Context::get();
    const auto& bytes = block().transaction_;
    auto view = ReadView{bytes};
    auto record = blockchain::style::txo::block::Parser::parse_transaction(
        *ctx.crypto, view, blockchain::Type::Bitcoin, false, {});

    for (auto _ : state) {
        benchmark::DoNotOptimize(record.Bytes({}));

        if (false ==
            record.CalculateIDs(*ctx.crypto, blockchain::Type::Bitcoin, false)) {
            state.SkipWithError("ids");
        }
    }

    state.SetBytesProcessed(state.iterations() * bytes.size());
}

auto MerkleRootRaw(benchmark::State& state) -> void
{
    const auto& ids = block().txids_;
    auto row = std::vector<Node>{};

    for (const auto& id : ids) {
        std::memcpy(row.emplace_back().data(), id.data(), 32u);
    }

    for (auto _ : state) { benchmark::DoNotOptimize(root(row)); }

    state.SetItemsProcessed(state.iterations() * ids.size());
}

auto MerkleRootLibrary(benchmark::State& state) -> void
{
    auto& ctx = Context::get();
    const auto& ids = block().txids_;

    for (auto _ : state) {
        benchmark::DoNotOptimize(blockchain::style::txo::block::CalculateMerkleValue(
            *ctx.crypto, blockchain::Type::Bitcoin, ids));
    }

    state.SetItemsProcessed(state.iterations() * ids.size());
}
}  // namespace

BENCHMARK(Sha256DBlockTwiceRaw);
BENCHMARK(ParserCheck);
BENCHMARK(ParserRecordsOnArena);
BENCHMARK(TransactionCopyAndSha256DRaw);
BENCHMARK(TransactionParse);
BENCHMARK(TransactionSerializeAndIds);
BENCHMARK(MerkleRootRaw);
BENCHMARK(MerkleRootLibrary);
