// Formatting and reading amounts of a built-in unit (bitcoin, whole coins)
// against Boost.Multiprecision's own decimal conversion of the same values,
// and building a scale of many ratios against multiplying them out with
// Boost's integers.
// The built-in definition keeps its scales, so their ratios are computed
// once per table entry; the "FreshScale" case pays that cost on every call,
// as a scale made per call would.

#include <benchmark/benchmark.h>

#include <boost/multiprecision/cpp_dec_float.hpp>
#include <boost/multiprecision/cpp_int.hpp>
#include <ios>
#include <string>
#include <vector>

#include "lumvex/base/Amount.hpp"
#include "lumvex/contract/UnitType.hpp"
#include "lumvex/display/Definition.hpp"
#include "lumvex/display/Scale.hpp"
#include "lumvex/util/Writer.hpp"

namespace
{
using Decimal = boost::multiprecision::cpp_dec_float_100;
using lumvex::contract::unittype::UnitType;

// Satoshi counts of a few sizes.
const auto values_ = std::vector<std::string>{
    "0", "1", "150000000", "123456789", "2100000000000000", "99999999"};

auto amounts() -> const std::vector<lumvex::base::Amount>&
{
    static const auto out = [] {
        auto v = std::vector<lumvex::base::Amount>{};
        const auto atomic = lumvex::display::Scale{};

        for (const auto& value : values_) {
            v.emplace_back(*atomic.Import(value));
        }

        return v;
    }();

    return out;
}

auto texts() -> const std::vector<std::string>&
{
    static const auto out = [] {
        auto v = std::vector<std::string>{};
        const auto& btc = lumvex::display::GetDefinition(UnitType::Btc);

        for (const auto& amount : amounts()) {
            v.emplace_back(btc.Format(amount));
        }

        return v;
    }();

    return out;
}

// The amounts as their scaled integers, as Boost reads them.
auto serialized() -> const std::vector<std::string>&
{
    static const auto out = [] {
        auto v = std::vector<std::string>{};

        for (const auto& amount : amounts()) {
            auto text = std::string{};
            (void)amount.Serialize(lumvex::util::writer(text));
            v.emplace_back(std::move(text));
        }

        return v;
    }();

    return out;
}

auto DisplayFormatBuiltIn(benchmark::State& state) -> void
{
    const auto& btc = lumvex::display::GetDefinition(UnitType::Btc);

    for (auto _ : state) {
        for (const auto& amount : amounts()) {
            benchmark::DoNotOptimize(btc.Format(amount));
        }
    }

    state.SetItemsProcessed(state.iterations() * amounts().size());
}

auto DisplayFormatFreshScale(benchmark::State& state) -> void
{
    const auto& btc = lumvex::display::GetDefinition(UnitType::Btc);

    for (auto _ : state) {
        for (const auto& amount : amounts()) {
            benchmark::DoNotOptimize(btc.Scale(0).Format(amount));
        }
    }

    state.SetItemsProcessed(state.iterations() * amounts().size());
}

// The same value, divided by 2^64 and 10^8, written with 8 decimals.
auto BoostFormat(benchmark::State& state) -> void
{
    const auto scale = Decimal{"18446744073709551616"} * Decimal{"100000000"};

    for (auto _ : state) {
        for (const auto& text : serialized()) {
            const auto value = Decimal{Decimal{text} / scale};
            benchmark::DoNotOptimize(value.str(8, std::ios_base::fixed));
        }
    }

    state.SetItemsProcessed(state.iterations() * serialized().size());
}

auto DisplayImportBuiltIn(benchmark::State& state) -> void
{
    const auto& btc = lumvex::display::GetDefinition(UnitType::Btc);

    for (auto _ : state) {
        for (const auto& text : texts()) {
            benchmark::DoNotOptimize(btc.Import(text));
        }
    }

    state.SetItemsProcessed(state.iterations() * texts().size());
}

// Reading the same numbers (without the suffix and separators) and scaling
// them to the integer an amount holds.
auto BoostImport(benchmark::State& state) -> void
{
    const auto scale = Decimal{"18446744073709551616"} * Decimal{"100000000"};
    auto plain = std::vector<std::string>{};

    for (const auto& text : serialized()) {
        plain.emplace_back(
            Decimal{Decimal{text} / scale}.str(8, std::ios_base::fixed));
    }

    for (auto _ : state) {
        for (const auto& text : plain) {
            const auto value =
                Decimal{boost::multiprecision::trunc(Decimal{text} * scale)};
            benchmark::DoNotOptimize(value.str(0, std::ios_base::fixed));
        }
    }

    state.SetItemsProcessed(state.iterations() * plain.size());
}

// Eight ratios, as many as a scale may hold: the thousandth of 2^30 units
// and three pairs that cancel, as a record from outside may carry them.
const auto ratios_ = std::vector<lumvex::display::Ratio>{
    {2, 30},    {10, -3},    {255, 127}, {255, -127},
    {251, 127}, {251, -127}, {6, -128},  {6, 127}};

// Building a scale of those ratios and its values (the exact ratio product,
// from the exponent of each prime, and the decimals it allows).
auto DisplayScaleBuild(benchmark::State& state) -> void
{
    for (auto _ : state) {
        auto ratios = ratios_;
        const auto scale = lumvex::display::Scale{
            lumvex::factory::DisplayScale("", "", std::move(ratios), 0, 8)};
        benchmark::DoNotOptimize(scale.MaximumDecimals());
    }
}

// The same ratio product multiplied out pair by pair with Boost's integers,
// then the same decimal count.
auto BoostScaleBuild(benchmark::State& state) -> void
{
    using boost::multiprecision::cpp_int;

    for (auto _ : state) {
        auto numerator = cpp_int{1};
        auto denominator = cpp_int{1};

        for (const auto& [base, power] : ratios_) {
            const cpp_int factor = boost::multiprecision::pow(
                cpp_int{base},
                static_cast<unsigned>((0 > power) ? -power : power));

            if (0 > power) {
                denominator *= factor;
            } else {
                numerator *= factor;
            }
        }

        auto decimals = 20;
        auto scaled = denominator;

        while ((scaled * 10) <= numerator) {
            scaled *= 10;
            ++decimals;
        }

        benchmark::DoNotOptimize(decimals);
    }
}

BENCHMARK(DisplayFormatBuiltIn);
BENCHMARK(DisplayFormatFreshScale);
BENCHMARK(BoostFormat);
BENCHMARK(DisplayImportBuiltIn);
BENCHMARK(BoostImport);
BENCHMARK(DisplayScaleBuild);
BENCHMARK(BoostScaleBuild);
}  // namespace
