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
#include "SegwitBlock.hpp"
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
using bench::Node;
using bench::root;
using bench::sha256d;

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
    const auto& built = bench::segwit_block();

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
    const auto& built = bench::segwit_block();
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
    const auto& built = bench::segwit_block();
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
    const auto& bytes = bench::segwit_block().transaction_;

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
    const auto& bytes = bench::segwit_block().transaction_;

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
    const auto& bytes = bench::segwit_block().transaction_;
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
    const auto& ids = bench::segwit_block().txids_;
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
    const auto& ids = bench::segwit_block().txids_;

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
