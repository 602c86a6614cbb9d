// The purse check against parsing the same bytes and against the bare
// arithmetic it does, in one run: a normal purse of 1,000 ready tokens whose
// denominations the check adds up, compared with reading and adding the same
// 1,000 decimal texts as Boost.Multiprecision integers. The allocations
// counter (Counters.hpp) counts operator new calls per check; a passing
// purse check makes them only when its running total outgrows its storage.

#include <benchmark/benchmark.h>

#include <boost/multiprecision/cpp_int.hpp>
#include <cstdint>
#include <string>
#include <vector>

#include "lumvex/protobuf/CashEnums.pb.h"
#include "lumvex/protobuf/LucreTokenData.pb.h"
#include "lumvex/protobuf/Purse.pb.h"
#include "lumvex/protobuf/SymmetricKey.pb.h"
#include "lumvex/protobuf/Token.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/Purse.hpp"
#include "Counters.hpp"

namespace
{
using namespace lumvex::protobuf;

constexpr auto tokens_ = 1000;

auto ciphertext(Ciphertext& out) -> void
{
    out.set_version(1);
    out.set_mode(SMODE_CHACHA20POLY1305);
    out.set_iv(std::string(24, 'n'));
    out.set_tag(std::string(16, 't'));
    out.set_data(std::string(64, 'd'));
}

// A denomination as the wallet writes it: a whole amount times 2^64.
auto denomination(int index) -> std::string
{
    const auto raw = boost::multiprecision::cpp_int{(index % 100) + 1} << 64;

    return raw.str();
}

auto purse() -> Purse
{
    auto out = Purse{};
    out.set_version(1);
    out.set_type(CASHTYPE_LUCRE);
    out.set_state(PURSETYPE_NORMAL);
    out.set_notary(std::string(32, 'n'));
    out.set_mint(std::string(32, 'm'));
    auto total = boost::multiprecision::cpp_int{0};

    for (auto i = 0; i < tokens_; ++i) {
        auto& token = *out.add_token();
        token.set_version(1);
        token.set_type(CASHTYPE_LUCRE);
        token.set_state(TOKENSTATE_READY);
        token.set_notary(std::string(32, 'n'));
        token.set_mint(std::string(32, 'm'));
        token.set_series(1);
        token.set_denomination(denomination(i));
        token.set_validfrom(1000);
        token.set_validto(2000);
        auto& lucre = *token.mutable_lucre();
        lucre.set_version(1);
        ciphertext(*lucre.mutable_spendable());
        total += boost::multiprecision::cpp_int{denomination(i)};
    }

    out.set_totalvalue(total.str());
    out.set_latestvalidfrom(1000);
    out.set_earliestvalidto(2000);
    auto& key = *out.mutable_primarykey();
    key.set_version(1);
    ciphertext(*key.mutable_key());
    key.set_size(32);
    key.set_type(SKEYTYPE_ARGON2ID);
    key.set_salt(std::string(16, 's'));
    key.set_operations(3);
    key.set_difficulty(1u << 16u);

    return out;
}

auto BM_PurseParse(benchmark::State& state) -> void
{
    bench::run_parse(state, purse());
}

auto BM_PurseCheck(benchmark::State& state) -> void
{
    bench::run_check(state, purse(), [](const auto& r) {
        return check(lumvex::util::LogError(), r);
    });
}

// What the check computes, without the checking: read each denomination
// and add it up.
auto BM_PurseSumRaw(benchmark::State& state) -> void
{
    auto texts = std::vector<std::string>{};

    for (auto i = 0; i < tokens_; ++i) { texts.push_back(denomination(i)); }

    for (auto _ : state) {
        auto total = boost::multiprecision::cpp_int{0};

        for (const auto& text : texts) {
            total += boost::multiprecision::cpp_int{text};
        }

        benchmark::DoNotOptimize(total);
    }
}
}  // namespace

BENCHMARK(BM_PurseParse);
BENCHMARK(BM_PurseCheck);
BENCHMARK(BM_PurseSumRaw);
