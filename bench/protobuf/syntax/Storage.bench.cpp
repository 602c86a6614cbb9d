// The store's index checks against parsing the same bytes, in one run: a
// thread of 10,000 items, and a nym storage node of version 11 with 100
// account indexes and 100 purses. The allocations counter (Counters.hpp)
// counts operator new calls per check; a passing check makes none.

#include <benchmark/benchmark.h>

#include <string>

#include "lumvex/protobuf/StorageNym.pb.h"
#include "lumvex/protobuf/StorageThread.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageNym.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageThread.hpp"
#include "Counters.hpp"

namespace
{
using namespace lumvex::protobuf;

constexpr auto items_ = 10000;
constexpr auto entries_ = 100;

auto thread() -> StorageThread
{
    auto out = StorageThread{};
    out.set_version(1);
    out.set_id(std::string(32, 't'));
    out.add_participant(std::string(32, 'p'));

    for (auto i = 0; i < items_; ++i) {
        auto& item = *out.add_item();
        item.set_version(1);
        item.set_id(std::string(32, 'i') + std::to_string(i));
        item.set_index(static_cast<std::uint64_t>(i));
        item.set_time(1767225600u + static_cast<std::uint64_t>(i));
        item.set_box(1);
        item.set_account(std::string(32, 'a'));
        item.set_unread(0 == i % 2);
    }

    return out;
}

auto hash(StorageItemHash& out) -> void
{
    out.set_version(2);
    out.set_hash(std::string(32, 'h'));
    out.set_type(STORAGEHASH_PROTO);
}

auto nym() -> StorageNym
{
    auto out = StorageNym{};
    out.set_version(11);
    out.set_nymid(std::string(32, 'n'));
    hash(*out.mutable_credlist());
    hash(*out.mutable_threads());
    hash(*out.mutable_contexts());
    out.set_issuers(std::string(32, 's'));
    out.set_paymentworkflow(std::string(32, 'w'));
    out.set_bip47(std::string(32, 'b'));

    for (auto i = 0; i < entries_; ++i) {
        auto& index = *out.add_bitcoin_hd_index();
        index.set_version(1);
        index.set_id(CITEMTYPE_BTC);
        index.add_list(std::string(32, 'a') + std::to_string(i));
        auto& purse = *out.add_purse();
        purse.set_version(1);
        purse.set_notary(std::string(32, 'o'));
        purse.set_unit(std::string(32, 'u'));
        hash(*purse.mutable_purse());
    }

    return out;
}

auto BM_StorageThreadParse(benchmark::State& state) -> void
{
    bench::run_parse(state, thread());
}

auto BM_StorageThreadCheck(benchmark::State& state) -> void
{
    bench::run_check(state, thread(), [](const auto& r) {
        return check(lumvex::util::LogError(), r);
    });
}

auto BM_StorageNymParse(benchmark::State& state) -> void
{
    bench::run_parse(state, nym());
}

auto BM_StorageNymCheck(benchmark::State& state) -> void
{
    bench::run_check(state, nym(), [](const auto& r) {
        return check(lumvex::util::LogError(), r);
    });
}
}  // namespace

BENCHMARK(BM_StorageThreadParse);
BENCHMARK(BM_StorageThreadCheck);
BENCHMARK(BM_StorageNymParse);
BENCHMARK(BM_StorageNymCheck);
