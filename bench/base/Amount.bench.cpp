// Amounts to decimal text and back: the library's serialised form and
// integer-part text against Boost.Multiprecision's own conversion of the
// same scaled integers, in one run.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "lumvex/base/Amount.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/base/Amount.internal.hpp"
#include "lumvex/v2/base/AmountPrivate.hpp"

namespace
{
namespace amount = lumvex::base::amount;

constexpr auto count_ = std::size_t{1024};

// Scaled integers from one satoshi-sized fraction up to 2^200 units, both
// signs: the sizes balances, fees and hashes have.
auto integers() -> const std::vector<amount::Integer>&
{
    static const auto out = [] {
        auto gen = std::mt19937_64{42};
        auto values = std::vector<amount::Integer>{};
        values.reserve(count_);

        for (auto i = std::size_t{0}; i < count_; ++i) {
            auto value = amount::Integer{gen()};
            const auto words = 1u + (i % 4u);

            for (auto w = 1u; w < words; ++w) {
                value <<= 64u;
                value += gen();
            }

            values.emplace_back(
                (0u == (i % 2u)) ? value : amount::Integer{-value});
        }

        return values;
    }();

    return out;
}

auto amounts() -> const std::vector<lumvex::base::Amount>&
{
    static const auto out = [] {
        auto values = std::vector<lumvex::base::Amount>{};
        values.reserve(count_);

        for (const auto& i : integers()) {
            values.emplace_back(lumvex::factory::AmountFromSerialized(i.str()));
        }

        return values;
    }();

    return out;
}

auto texts() -> const std::vector<std::string>&
{
    static const auto out = [] {
        auto values = std::vector<std::string>{};
        values.reserve(count_);

        for (const auto& i : integers()) { values.emplace_back(i.str()); }

        return values;
    }();

    return out;
}

auto BM_AmountToText_Library(benchmark::State& state) -> void
{
    const auto& in = amounts();
    auto text = std::string{};

    for (auto _ : state) {
        for (const auto& a : in) {
            text.clear();
            benchmark::DoNotOptimize(a.Serialize(lumvex::util::writer(text)));
        }
    }

    state.SetItemsProcessed(state.iterations() * in.size());
}

auto BM_AmountToText_Boost(benchmark::State& state) -> void
{
    const auto& in = integers();

    for (auto _ : state) {
        for (const auto& i : in) { benchmark::DoNotOptimize(i.str()); }
    }

    state.SetItemsProcessed(state.iterations() * in.size());
}

auto BM_AmountFromText_Library(benchmark::State& state) -> void
{
    const auto& in = texts();

    for (auto _ : state) {
        for (const auto& t : in) {
            benchmark::DoNotOptimize(lumvex::factory::AmountFromSerialized(t));
        }
    }

    state.SetItemsProcessed(state.iterations() * in.size());
}

auto BM_AmountFromText_Boost(benchmark::State& state) -> void
{
    const auto& in = texts();

    for (auto _ : state) {
        for (const auto& t : in) {
            benchmark::DoNotOptimize(amount::Integer{t});
        }
    }

    state.SetItemsProcessed(state.iterations() * in.size());
}

// The whole units as decimal text: the library truncates toward zero and
// prints, Boost divides by the scale and prints.
auto BM_AmountDecimal_Library(benchmark::State& state) -> void
{
    const auto& in = amounts();

    for (auto _ : state) {
        for (const auto& a : in) { benchmark::DoNotOptimize(a.Decimal()); }
    }

    state.SetItemsProcessed(state.iterations() * in.size());
}

auto BM_AmountDecimal_Boost(benchmark::State& state) -> void
{
    const auto& in = integers();
    const auto scale = amount::Integer{1} << 64u;

    for (auto _ : state) {
        for (const auto& i : in) {
            benchmark::DoNotOptimize(amount::Integer{i / scale}.str());
        }
    }

    state.SetItemsProcessed(state.iterations() * in.size());
}

// To the decimal float the display code formats, and back.
auto BM_AmountFloatRoundTrip_Library(benchmark::State& state) -> void
{
    const auto& in = amounts();

    for (auto _ : state) {
        for (const auto& a : in) {
            benchmark::DoNotOptimize(
                amount::from_float(a.Internal().ToFloat()));
        }
    }

    state.SetItemsProcessed(state.iterations() * in.size());
}

auto BM_AmountFloatRoundTrip_Boost(benchmark::State& state) -> void
{
    const auto& in = integers();
    const auto scale = amount::Float{amount::Integer{1} << 64u};

    for (auto _ : state) {
        for (const auto& i : in) {
            const auto value = amount::Float{i} / scale;
            benchmark::DoNotOptimize(
                (value * scale).convert_to<amount::Integer>());
        }
    }

    state.SetItemsProcessed(state.iterations() * in.size());
}
}  // namespace

BENCHMARK(BM_AmountToText_Library);
BENCHMARK(BM_AmountToText_Boost);
BENCHMARK(BM_AmountFromText_Library);
BENCHMARK(BM_AmountFromText_Boost);
BENCHMARK(BM_AmountDecimal_Library);
BENCHMARK(BM_AmountDecimal_Boost);
BENCHMARK(BM_AmountFloatRoundTrip_Library);
BENCHMARK(BM_AmountFloatRoundTrip_Boost);
