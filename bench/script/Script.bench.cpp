// Script parsing and wallet pattern matching against plain loops on the same
// data: every output script (and listed previous-output script) of the
// BIP-158 test blocks parsed and classified by the library against a walk
// over the opcodes that only finds where each element ends; and 100,000
// wallet patterns prepared once and intersected with the elements of 3,000
// outputs one output at a time (with and without preparing the patterns),
// against one intersection of the presorted patterns with all the elements
// at once.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory_resource>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "lumvex/blockchain/style/txo/Script.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/v2/blockchain/style/txo/Pattern.hpp"

namespace
{
namespace txo = lumvex::blockchain::style::txo;
namespace block = lumvex::blockchain::block;

// Counts the blocks handed out, so that each figure carries its allocations.
class Counting final : public std::pmr::memory_resource
{
public:
    std::size_t count_{0};

private:
    auto do_allocate(std::size_t bytes, std::size_t alignment) -> void* final
    {
        ++count_;

        return std::pmr::new_delete_resource()->allocate(bytes, alignment);
    }
    auto do_deallocate(void* p, std::size_t bytes, std::size_t alignment)
        -> void final
    {
        std::pmr::new_delete_resource()->deallocate(p, bytes, alignment);
    }
    auto do_is_equal(const std::pmr::memory_resource& other) const noexcept
        -> bool final
    {
        return this == &other;
    }
};

auto unhex(std::string_view hex) -> std::string
{
    auto out = std::string{};
    out.reserve(hex.size() / 2);

    for (auto i = std::size_t{0}; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<char>(
            std::stoi(std::string{hex.substr(i, 2)}, nullptr, 16)));
    }

    return out;
}

class Reader
{
public:
    explicit Reader(std::string_view bytes)
        : bytes_(bytes)
    {
    }

    auto take(std::size_t n) -> std::string_view
    {
        if (n > bytes_.size()) { throw std::runtime_error{"truncated"}; }

        const auto out = bytes_.substr(0, n);
        bytes_.remove_prefix(n);

        return out;
    }
    auto number(std::size_t n) -> std::uint64_t
    {
        auto out = std::uint64_t{0};
        const auto bytes = take(n);

        for (auto i = std::size_t{0}; i < n; ++i) {
            out |= std::uint64_t{static_cast<std::uint8_t>(bytes[i])}
                   << (8 * i);
        }

        return out;
    }
    auto varint() -> std::uint64_t
    {
        const auto first = number(1);

        if (0xfd == first) { return number(2); }
        if (0xfe == first) { return number(4); }
        if (0xff == first) { return number(8); }

        return first;
    }
    auto peek() const -> std::string_view { return bytes_; }

private:
    std::string_view bytes_;
};

// The output scripts of every transaction of a serialised block.
auto output_scripts(std::string_view block, std::vector<std::string>& out)
    -> void
{
    auto in = Reader{block};
    in.take(80);
    const auto count = in.varint();

    for (auto t = std::uint64_t{0}; t < count; ++t) {
        in.take(4);
        const auto rest = in.peek();
        const auto segwit =
            (2 <= rest.size()) && ('\x00' == rest[0]) && ('\x01' == rest[1]);

        if (segwit) { in.take(2); }

        const auto inputs = in.varint();

        for (auto i = std::uint64_t{0}; i < inputs; ++i) {
            in.take(36);
            in.take(in.varint());
            in.take(4);
        }

        const auto outputs = in.varint();

        for (auto i = std::uint64_t{0}; i < outputs; ++i) {
            in.take(8);
            out.emplace_back(in.take(in.varint()));
        }

        if (segwit) {
            for (auto i = std::uint64_t{0}; i < inputs; ++i) {
                const auto items = in.varint();

                for (auto j = std::uint64_t{0}; j < items; ++j) {
                    in.take(in.varint());
                }
            }
        }

        in.take(4);
    }
}

auto scripts() -> const std::vector<std::string>&
{
    static const auto out = [] {
        auto file = std::ifstream{LUMVEX_BENCH_DATA "/bip158/testnet-19.json"};
        const auto json = nlohmann::json::parse(file);
        auto list = std::vector<std::string>{};

        for (const auto& row : json) {
            if (row.size() < 4) { continue; }

            output_scripts(unhex(row[2].get<std::string>()), list);

            for (const auto& prevout : row[3]) {
                list.emplace_back(unhex(prevout.get<std::string>()));
            }
        }

        return list;
    }();

    return out;
}

auto BM_ScriptParse_Library(benchmark::State& state) -> void
{
    const auto& in = scripts();
    auto counting = Counting{};
    auto patterns = std::size_t{0};

    for (auto _ : state) {
        for (const auto& bytes : in) {
            const auto script = lumvex::factory::BitcoinScript(
                lumvex::blockchain::type::Type::Bitcoin_testnet3, bytes,
                txo::script::Position::Output, true, true,
                {&counting, &counting});
            patterns += static_cast<std::size_t>(script.Type());
        }
    }

    benchmark::DoNotOptimize(patterns);
    const auto total = static_cast<double>(state.iterations() * in.size());
    state.counters["scripts"] = static_cast<double>(in.size());
    state.counters["allocs/script"] =
        static_cast<double>(counting.count_) / total;
    state.SetItemsProcessed(static_cast<std::int64_t>(total));
}

// Where every element ends, the way any parser must find it: one opcode
// byte, then a direct push or a length field and its data.
auto BM_ScriptParse_OpcodeWalk(benchmark::State& state) -> void
{
    const auto& in = scripts();
    auto elements = std::size_t{0};

    for (auto _ : state) {
        for (const auto& bytes : in) {
            const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
            const auto* end = p + bytes.size();

            while (p < end) {
                const auto op = *p++;
                auto length = std::size_t{0};

                if ((0x01 <= op) && (0x4b >= op)) {
                    length = op;
                } else if ((0x4c <= op) && (0x4e >= op)) {
                    const auto width = std::size_t{1} << (op - 0x4c);
                    const auto have = std::min<std::size_t>(
                        width, static_cast<std::size_t>(end - p));

                    for (auto i = std::size_t{0}; i < have; ++i) {
                        length |= std::size_t{p[i]} << (8 * i);
                    }

                    p += have;
                }

                p += std::min<std::size_t>(
                    length, static_cast<std::size_t>(end - p));
                ++elements;
            }
        }
    }

    benchmark::DoNotOptimize(elements);
    state.SetItemsProcessed(
        static_cast<std::int64_t>(state.iterations() * in.size()));
}

constexpr auto pattern_count_ = std::size_t{100'000};
constexpr auto output_count_ = std::size_t{3'000};

struct Wallet
{
    block::Patterns patterns{};
    // One element list per output, each sorted; every tenth output holds a
    // wallet element.
    std::vector<block::IndexedElements> outputs{};
};

auto wallet() -> const Wallet&
{
    static const auto out = [] {
        auto gen = std::mt19937_64{158};
        auto random_bytes = [&](std::size_t size) {
            auto bytes = std::string(size, '\0');

            for (auto& c : bytes) { c = static_cast<char>(gen() & 0xff); }

            return bytes;
        };
        auto w = Wallet{};
        auto account = lumvex::base::identifier::Account{};
        account.Assign(std::string_view{"bench"});
        const auto subchain = block::SubchainIndex{
            lumvex::blockchain::crypto::Subchain::External, account};
        auto keys = std::vector<std::string>{};
        w.patterns.reserve(pattern_count_);

        for (auto i = std::size_t{0}; i < pattern_count_; ++i) {
            const auto& key = keys.emplace_back(random_bytes(20));
            w.patterns.emplace_back(
                block::ElementIndex{static_cast<std::uint32_t>(i), subchain},
                block::to_element(key, {}));
        }

        const auto txid =
            lumvex::blockchain::transaction::Hash{random_bytes(32)};

        for (auto i = std::size_t{0}; i < output_count_; ++i) {
            auto& elements = w.outputs.emplace_back();
            const auto outpoint =
                txo::Outpoint{txid, static_cast<std::uint32_t>(i)};
            elements.Add(
                (0 == i % 10) ? keys[(i * 31) % keys.size()] : random_bytes(20),
                true, outpoint);
            elements.Add(random_bytes(25), true, outpoint);
            std::sort(
                elements.elements_.begin(), elements.elements_.end(),
                block::ElementLess{});
        }

        return w;
    }();

    return out;
}

// Every output of the wallet intersected with the prepared patterns: the
// number of output matches.
auto scan(const Wallet& w, const block::ParsedPatterns& parsed) -> std::size_t
{
    const auto txid = lumvex::blockchain::transaction::Hash{};
    auto matches = block::Matches{};

    for (const auto& elements : w.outputs) {
        block::internal::SetIntersection(
            txid, parsed, elements, {}, matches, {});
    }

    return matches.outputs_.size();
}

auto BM_Patterns_Library(benchmark::State& state) -> void
{
    const auto& w = wallet();
    auto found = std::size_t{0};

    for (auto _ : state) {
        found += scan(w, block::ParsedPatterns{w.patterns});
    }

    benchmark::DoNotOptimize(found);
    state.counters["matches"] = benchmark::Counter(
        static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

// The same scan with the patterns prepared beforehand: what each output
// costs once a block's patterns exist.
auto BM_Patterns_LibraryPrepared(benchmark::State& state) -> void
{
    const auto& w = wallet();
    const auto parsed = block::ParsedPatterns{w.patterns};
    auto found = std::size_t{0};

    for (auto _ : state) { found += scan(w, parsed); }

    benchmark::DoNotOptimize(found);
    state.counters["matches"] = benchmark::Counter(
        static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

auto BM_Patterns_PresortedIntersection(benchmark::State& state) -> void
{
    const auto& w = wallet();
    auto sorted = std::vector<std::string_view>{};
    auto elements = std::vector<std::string_view>{};
    const auto as_view = [](const block::Element& e) {
        return std::string_view{
            reinterpret_cast<const char*>(e.data()), e.size()};
    };

    for (const auto& p : w.patterns) { sorted.emplace_back(as_view(p.data_)); }

    for (const auto& output : w.outputs) {
        for (const auto& e : output.elements_) {
            elements.emplace_back(as_view(e));
        }
    }

    std::sort(sorted.begin(), sorted.end());
    std::sort(elements.begin(), elements.end());
    auto found = std::size_t{0};

    for (auto _ : state) {
        auto common = std::vector<std::string_view>{};
        std::set_intersection(
            sorted.begin(), sorted.end(), elements.begin(), elements.end(),
            std::back_inserter(common));
        found += common.size();
    }

    benchmark::DoNotOptimize(found);
    state.counters["matches"] = benchmark::Counter(
        static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
}  // namespace

BENCHMARK(BM_ScriptParse_Library)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScriptParse_OpcodeWalk)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Patterns_Library)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Patterns_LibraryPrepared)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Patterns_PresortedIntersection)->Unit(benchmark::kMillisecond);
