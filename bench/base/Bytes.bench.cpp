// Hex text and appending: the library's byte strings against a plain
// std::vector<std::byte> loop (and strtol for decoding) on the same data.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "lumvex/base/ByteArray.hpp"

namespace
{
constexpr auto size_ = std::size_t{4096};

auto input() -> const std::vector<std::byte>&
{
    static const auto out = [] {
        auto gen = std::mt19937{42};
        auto bytes = std::vector<std::byte>(size_);

        for (auto& b : bytes) { b = static_cast<std::byte>(gen() & 0xffu); }

        return bytes;
    }();

    return out;
}

auto hex_input() -> const std::string&
{
    static const auto out = lumvex::to_hex(input().data(), input().size());

    return out;
}

auto nibble(char c) -> unsigned
{
    if (('0' <= c) && (c <= '9')) { return static_cast<unsigned>(c - '0'); }
    if (('a' <= c) && (c <= 'f')) {
        return static_cast<unsigned>(c - 'a' + 10);
    }
    if (('A' <= c) && (c <= 'F')) {
        return static_cast<unsigned>(c - 'A' + 10);
    }

    return 0u;
}

auto BM_HexEncode_Library(benchmark::State& state) -> void
{
    const auto& in = input();

    for (auto _ : state) {
        benchmark::DoNotOptimize(lumvex::to_hex(in.data(), in.size()));
    }

    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * size_));
}

auto BM_HexEncode_PlainLoop(benchmark::State& state) -> void
{
    const auto& in = input();
    static constexpr auto digits = std::string_view{"0123456789abcdef"};

    for (auto _ : state) {
        auto out = std::string{};
        out.reserve(in.size() * 2u);

        for (auto b : in) {
            const auto v = std::to_integer<unsigned>(b);
            out.push_back(digits[v >> 4u]);
            out.push_back(digits[v & 0x0fu]);
        }

        benchmark::DoNotOptimize(out);
    }

    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * size_));
}

auto BM_HexDecode_Library(benchmark::State& state) -> void
{
    const auto& hex = hex_input();
    auto out = lumvex::base::ByteArray{};

    for (auto _ : state) {
        benchmark::DoNotOptimize(out.DecodeHex(hex));
        benchmark::ClobberMemory();
    }

    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * size_));
}

auto BM_HexDecode_PlainLoop(benchmark::State& state) -> void
{
    const auto& hex = hex_input();
    auto out = std::vector<std::byte>{};

    for (auto _ : state) {
        out.clear();

        for (auto i = std::size_t{0}; i < hex.size(); i += 2u) {
            out.push_back(static_cast<std::byte>(
                (nibble(hex[i]) << 4u) | nibble(hex[i + 1u])));
        }

        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }

    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * size_));
}

// The C library's reading of each pair, which the decoder's rules follow.
auto BM_HexDecode_Strtol(benchmark::State& state) -> void
{
    const auto& hex = hex_input();
    auto out = std::vector<std::byte>{};

    for (auto _ : state) {
        out.clear();

        for (auto i = std::size_t{0}; i < hex.size(); i += 2u) {
            const char pair[3]{hex[i], hex[i + 1u], '\0'};
            out.push_back(
                static_cast<std::byte>(std::strtol(pair, nullptr, 16)));
        }

        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }

    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * size_));
}

// Appending 32-byte pieces (hashes, keys) one after another.
constexpr auto piece_ = std::size_t{32};

auto BM_Append_ByteArray(benchmark::State& state) -> void
{
    const auto& in = input();

    for (auto _ : state) {
        auto out = lumvex::base::ByteArray{};

        for (auto i = std::size_t{0}; i < in.size(); i += piece_) {
            out.Concatenate(in.data() + i, piece_);
        }

        benchmark::DoNotOptimize(out.data());
    }

    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * size_));
}

auto BM_Append_Vector(benchmark::State& state) -> void
{
    const auto& in = input();

    for (auto _ : state) {
        auto out = std::vector<std::byte>{};

        for (auto i = std::size_t{0}; i < in.size(); i += piece_) {
            out.insert(out.end(), in.data() + i, in.data() + i + piece_);
        }

        benchmark::DoNotOptimize(out.data());
    }

    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * size_));
}

auto BM_AppendByte_ByteArray(benchmark::State& state) -> void
{
    for (auto _ : state) {
        auto out = lumvex::base::ByteArray{};

        for (auto i = std::size_t{0}; i < size_; ++i) {
            out += static_cast<std::uint8_t>(i);
        }

        benchmark::DoNotOptimize(out.data());
    }

    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * size_));
}

auto BM_AppendByte_Vector(benchmark::State& state) -> void
{
    for (auto _ : state) {
        auto out = std::vector<std::byte>{};

        for (auto i = std::size_t{0}; i < size_; ++i) {
            out.push_back(static_cast<std::byte>(i));
        }

        benchmark::DoNotOptimize(out.data());
    }

    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * size_));
}
}  // namespace

BENCHMARK(BM_HexEncode_Library);
BENCHMARK(BM_HexEncode_PlainLoop);
BENCHMARK(BM_HexDecode_Library);
BENCHMARK(BM_HexDecode_PlainLoop);
BENCHMARK(BM_HexDecode_Strtol);
BENCHMARK(BM_Append_ByteArray);
BENCHMARK(BM_Append_Vector);
BENCHMARK(BM_AppendByte_ByteArray);
BENCHMARK(BM_AppendByte_Vector);
