// Bitcoin-family transaction objects against the raw library on the same
// bytes, in one run:
// - building a transaction object from its serialized bytes (decoding, both
//   ids, inputs, outputs and scripts) against a byte copy plus double
//   SHA-256 of the stripped and the full bytes;
// - writing the object back (sizes cached after the first call) against a
//   byte copy;
// - the virtual size and the wire record of the object.

#include <benchmark/benchmark.h>
#include <sodium.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "HashOnly.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/blockchain/style/txo/Transaction.hpp"
#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/block/Transaction.internal.hpp"
#include "lumvex/v2/blockchain/style/txo/EncodedTransaction.hpp"
#include "lumvex/v2/blockchain/style/txo/transaction/tx/TransactionPrivate.hpp"

namespace
{
using namespace lumvex;
using bench::Context;
using Node = std::array<unsigned char, 32>;

constexpr auto not_in_block_ = std::numeric_limits<std::size_t>::max();

auto sha256d(const void* in, std::size_t size) -> Node
{
    auto once = Node{};
    auto out = Node{};
    crypto_hash_sha256(once.data(), static_cast<const unsigned char*>(in), size);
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

struct Sample {
    std::string full_{};
    std::string legacy_{};
};

// A segwit spend of two inputs (a 71-byte signature and a 33-byte key each)
// to two P2WPKH outputs.
auto sample() -> const Sample&
{
    static const auto out = [] {
        auto inputs = compact(2u);
        auto witnesses = std::string{};

        for (auto i = std::uint32_t{0}; i < 2u; ++i) {
            inputs.append(std::string(32u, '\x42')).append(le32(i));
            inputs.append(compact(0u)).append(le32(~0u));
            witnesses.append(compact(2u));
            witnesses.append(compact(71u)).append(71u, '\x30');
            witnesses.append(compact(33u)).append(33u, '\x02');
        }

        auto outputs = compact(2u);

        for (auto o = 0; o < 2; ++o) {
            outputs.append(std::string(8u, '\x01'));
            outputs.append(compact(22u)).append("\x00\x14", 2u);
            outputs.append(std::string(20u, '\x07'));
        }

        const auto version = le32(2u);
        const auto lock = le32(0u);

        return Sample{
            version + std::string{"\x00\x01", 2u} + inputs + outputs +
                witnesses + lock,
            version + inputs + outputs + lock};
    }();

    return out;
}

auto parse() -> blockchain::style::txo::Transaction
{
    auto& context = Context::get();

    return factory::BitcoinTransaction(
        *context.crypto,
        blockchain::Type::Bitcoin,
        not_in_block_,
        blockchain::Time{},
        sample().full_,
        {});
}

auto TransactionCopyAndIdsRaw(benchmark::State& state) -> void
{
    const auto& in = sample();
    auto copy = std::string(in.full_.size(), '\0');

    for (auto _ : state) {
        std::memcpy(copy.data(), in.full_.data(), in.full_.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::DoNotOptimize(sha256d(in.legacy_.data(), in.legacy_.size()));
        benchmark::DoNotOptimize(sha256d(copy.data(), copy.size()));
    }
}

auto TransactionFromBytes(benchmark::State& state) -> void
{
    for (auto _ : state) {
        auto tx = parse();
        benchmark::DoNotOptimize(tx.ID());
    }
}

auto TransactionCopyRaw(benchmark::State& state) -> void
{
    const auto& in = sample();
    auto copy = std::string(in.full_.size(), '\0');

    for (auto _ : state) {
        std::memcpy(copy.data(), in.full_.data(), in.full_.size());
        benchmark::DoNotOptimize(copy.data());
    }
}

auto TransactionSerialize(benchmark::State& state) -> void
{
    const auto tx = parse();
    const auto& imp = tx.Internal().AsTXO();
    auto out = std::string(imp.CalculateSize(), '\0');

    for (auto _ : state) {
        const auto wrote =
            imp.Serialize(Writer{WriteBuffer{out.data(), out.size()}});
        benchmark::DoNotOptimize(wrote);
    }

    if (out != sample().full_) { state.SkipWithError("bytes differ"); }
}

auto TransactionVBytes(benchmark::State& state) -> void
{
    const auto tx = parse();
    const auto& imp = tx.Internal().AsTXO();

    for (auto _ : state) {
        benchmark::DoNotOptimize(imp.VBytes(blockchain::Type::Bitcoin));
    }
}

auto TransactionWireRecord(benchmark::State& state) -> void
{
    const auto tx = parse();
    const auto& imp = tx.Internal().AsTXO();

    for (auto _ : state) {
        auto record = blockchain::style::txo::EncodedTransaction{};
        benchmark::DoNotOptimize(imp.Serialize(record));
    }
}
}  // namespace

BENCHMARK(TransactionCopyAndIdsRaw);
BENCHMARK(TransactionFromBytes);
BENCHMARK(TransactionCopyRaw);
BENCHMARK(TransactionSerialize);
BENCHMARK(TransactionVBytes);
BENCHMARK(TransactionWireRecord);
