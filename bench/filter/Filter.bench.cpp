// Compact filters against the raw library on the same data: building a
// filter of 20,000 elements against libsodium's SipHash, the range mapping
// and a sort; reading a filter of 1,000 elements from its bytes against a
// plain decode; matching 1,000 and 10,000 targets against a filter read from
// its bytes against a plain decode, the same hashing and a sorted-set
// intersection.

#include <benchmark/benchmark.h>
#include <sodium.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory_resource>
#include <string>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/filter/Factory.hpp"
#include "lumvex/v2/blockchain/filter/GCS.internal.hpp"

namespace
{
constexpr auto bits_ = std::uint8_t{19};
constexpr auto rate_ = std::uint32_t{784931};
const auto key_ = std::string(16, '\x42');

auto session() -> lumvex::test::FakeSession&
{
    static auto* out = new lumvex::test::FakeSession{};

    return *out;
}

auto items(std::size_t count, const char* prefix) -> std::vector<std::string>
{
    auto out = std::vector<std::string>{};

    for (auto i = std::size_t{0}; i < count; ++i) {
        out.emplace_back(prefix + std::to_string(i) + std::string(20, 'x'));
    }

    return out;
}

auto raw_map(const std::string& item, std::uint64_t range) -> std::uint64_t
{
    auto digest = std::uint64_t{};
    crypto_shorthash_siphash24(
        reinterpret_cast<unsigned char*>(&digest),
        reinterpret_cast<const unsigned char*>(item.data()), item.size(),
        reinterpret_cast<const unsigned char*>(key_.data()));

    return static_cast<std::uint64_t>(
        (static_cast<unsigned __int128>(digest) * range) >> 64);
}

auto BM_BuildFilter(benchmark::State& state) -> void
{
    const auto data = items(20000, "element ");
    auto elements = std::vector<lumvex::base::ByteArray>{};

    for (const auto& item : data) {
        elements.emplace_back(lumvex::base::ByteArray{std::string_view{item}});
    }

    for (auto _ : state) {
        auto filter = lumvex::factory::GCS(
            session().Self(), bits_, rate_, key_, elements, {});
        benchmark::DoNotOptimize(filter.size());
    }
}

auto BM_BuildRawHashAndSort(benchmark::State& state) -> void
{
    const auto data = items(20000, "element ");

    for (auto _ : state) {
        const auto range = std::uint64_t{data.size()} * rate_;
        auto values = std::vector<std::uint64_t>{};
        values.reserve(data.size());

        for (const auto& item : data) {
            values.push_back(raw_map(item, range));
        }

        std::sort(values.begin(), values.end());
        benchmark::DoNotOptimize(values.data());
    }
}

// A filter of 1,000 elements in its native bytes, and targets of which a
// tenth are members.
struct MatchData
{
    std::string native_{};
    std::uint32_t count_{};
    std::vector<std::string> targets_{};

    explicit MatchData(std::size_t targets)
    {
        const auto members = items(1000, "member ");
        auto elements = std::vector<lumvex::base::ByteArray>{};

        for (const auto& item : members) {
            elements.emplace_back(
                lumvex::base::ByteArray{std::string_view{item}});
        }

        const auto filter = lumvex::factory::GCS(
            session().Self(), bits_, rate_, key_, elements, {});
        filter.Serialize(
            lumvex::blockchain::Serialization::Native,
            lumvex::util::writer(native_));
        count_ = filter.Internal().ElementCount();
        targets_ = items(targets, "stranger ");

        for (auto i = std::size_t{0}; i < targets; i += 10) {
            targets_[i] = members[i % members.size()];
        }
    }
};

auto BM_MatchFilter(benchmark::State& state) -> void
{
    const auto data = MatchData{static_cast<std::size_t>(state.range(0))};
    auto targets = lumvex::blockchain::filter::gcs::Targets{};

    for (const auto& target : data.targets_) { targets.emplace_back(target); }

    for (auto _ : state) {
        auto scratch = std::pmr::monotonic_buffer_resource{};
        const auto filter = lumvex::factory::GCS(
            session().Self(),
            lumvex::blockchain::filter::gcs::Type::Basic_BIP158, key_,
            data.native_, {});
        const auto hits = filter.Internal().Match(targets, {}, &scratch);
        benchmark::DoNotOptimize(hits.size());
    }
}

// A plain Golomb-Rice decode of a native form whose count takes three
// bytes (fd e8 03 for 1,000), bit by bit.
auto raw_decode(const std::string& native, std::uint32_t count)
    -> std::vector<std::uint64_t>
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(native.data());
    const auto size = native.size();
    auto bit = std::size_t{8 * 3};
    auto read = [&](unsigned n) {
        auto out = std::uint64_t{0};

        for (auto i = 0u; i < n; ++i, ++bit) {
            const auto byte = bit / 8;
            const auto value =
                (byte < size) ? ((bytes[byte] >> (7 - (bit % 8))) & 1u) : 0u;
            out = (out << 1) | value;
        }

        return out;
    };
    auto decoded = std::vector<std::uint64_t>{};
    decoded.reserve(count);
    auto previous = std::uint64_t{0};

    for (auto i = 0u; i < count; ++i) {
        auto q = std::uint64_t{0};

        while ((bit < (8 * size)) && (1u == read(1))) { ++q; }

        previous += (q << bits_) + read(bits_);
        decoded.push_back(previous);
    }

    return decoded;
}

// Reading a filter from a peer's bytes checks its code stream (a walk over
// the bits, nothing kept): against the plain decode, which reads the same
// bits and keeps the values.
auto BM_ReadFilter(benchmark::State& state) -> void
{
    const auto data = MatchData{0};

    for (auto _ : state) {
        const auto filter = lumvex::factory::GCS(
            session().Self(),
            lumvex::blockchain::filter::gcs::Type::Basic_BIP158, key_,
            data.native_, {});
        benchmark::DoNotOptimize(filter.IsValid());
    }
}

auto BM_ReadRawDecode(benchmark::State& state) -> void
{
    const auto data = MatchData{0};

    for (auto _ : state) {
        const auto decoded = raw_decode(data.native_, data.count_);
        benchmark::DoNotOptimize(decoded.data());
    }
}

auto BM_MatchRawDecodeAndIntersect(benchmark::State& state) -> void
{
    const auto data = MatchData{static_cast<std::size_t>(state.range(0))};

    for (auto _ : state) {
        const auto decoded = raw_decode(data.native_, data.count_);
        const auto range = std::uint64_t{data.count_} * rate_;
        auto hashed = std::vector<std::uint64_t>{};
        hashed.reserve(data.targets_.size());

        for (const auto& target : data.targets_) {
            hashed.push_back(raw_map(target, range));
        }

        std::sort(hashed.begin(), hashed.end());
        auto common = std::vector<std::uint64_t>{};
        std::set_intersection(
            hashed.begin(), hashed.end(), decoded.begin(), decoded.end(),
            std::back_inserter(common));
        benchmark::DoNotOptimize(common.size());
    }
}
}  // namespace

BENCHMARK(BM_BuildFilter);
BENCHMARK(BM_BuildRawHashAndSort);
BENCHMARK(BM_ReadFilter);
BENCHMARK(BM_ReadRawDecode);
BENCHMARK(BM_MatchFilter)->Arg(1000)->Arg(10000);
BENCHMARK(BM_MatchRawDecodeAndIntersect)->Arg(1000)->Arg(10000);
