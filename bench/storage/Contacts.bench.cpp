// Contacts stored through the contacts index node, each store committed
// with the plugin (on LMDB without sync, as both sides here), against raw
// LMDB puts of the same contact bytes, one write transaction per contact
// that also puts the root, in one run:
// - 1,000 contacts into an empty node, against 1,000 raw puts;
// - one more contact into a node that already holds N contacts (N = 1,000,
//   5,000, 10,000), against one raw put: the node re-stores its whole index
//   with every contact, so this cost grows with N, and storing 10,000
//   contacts one by one costs about the sum of these.

#include <benchmark/benchmark.h>
#include <lmdb.h>
#include <sodium.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "Scratch.hpp"
#include "Session.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/protobuf/Contact.pb.h"
#include "lumvex/protobuf/ContactData.pb.h"
#include "lumvex/protobuf/StorageContacts.pb.h"
#include "lumvex/protobuf/StorageItemHash.pb.h"
#include "lumvex/v2/util/storage/tree/Contacts.hpp"

namespace
{
using namespace lumvex;
using bench::Service;

auto contact_id(std::size_t i) -> std::string
{
    return Service::factory()
        .IdentifierFromPreimage(ReadView{"contact " + std::to_string(i)})
        .AsBase58(Service::get());
}

auto contact(std::size_t i) -> protobuf::Contact
{
    auto out = protobuf::Contact{};
    out.set_version(3);
    out.set_id(contact_id(i));
    out.set_revision(1);
    out.set_label("contact number " + std::to_string(i));
    out.mutable_contactdata()->set_version(6);

    return out;
}

// The serialised contacts from index first on.
auto contacts(std::size_t first, std::size_t count) -> std::vector<std::string>
{
    auto out = std::vector<std::string>{};

    for (auto i = first; i < first + count; ++i) {
        out.emplace_back(contact(i).SerializeAsString());
    }

    return out;
}

// A stored contacts index of count entries (their records are not needed
// to add another) and the node on it.
auto prefilled(bench::Storage& storage, std::size_t count)
    -> std::unique_ptr<util::storage::tree::Contacts>
{
    auto gen = std::mt19937_64{count};
    auto index = protobuf::StorageContacts{};
    index.set_version(2);

    for (auto i = std::size_t{0}; i < count; ++i) {
        auto& entry = *index.add_contact();
        entry.set_version(2);
        entry.set_item_id_base58(contact_id(i));
        auto hash = std::string(32, '\0');

        for (auto& c : hash) { c = static_cast<char>(gen()); }

        entry.set_hash(hash);
        entry.set_alias("contact number " + std::to_string(i));
        entry.set_type(protobuf::STORAGEHASH_PROTO);
    }

    auto key = util::storage::Hash{};

    if (false == storage.plugin->Store(index.SerializeAsString(), key)) {
        std::abort();
    }

    if (false == storage.plugin->StoreRoot(key)) { std::abort(); }

    return std::make_unique<util::storage::tree::Contacts>(
        Service::get(), Service::factory(), *storage.plugin, key);
}

auto BM_StoreContacts_Node(benchmark::State& state) -> void
{
    const auto count = static_cast<std::size_t>(state.range(0));
    const auto records = [&] {
        auto out = std::vector<protobuf::Contact>{};

        for (auto i = std::size_t{0}; i < count; ++i) {
            out.emplace_back(contact(i));
        }

        return out;
    }();

    for (auto _ : state) {
        state.PauseTiming();
        auto storage = std::make_unique<bench::Storage>(MDB_NOSYNC);
        auto node = std::make_unique<util::storage::tree::Contacts>(
            Service::get(), Service::factory(), *storage->plugin,
            util::storage::Hash{});
        state.ResumeTiming();

        for (const auto& record : records) {
            if (false == node->Store(record, "")) { std::abort(); }
            if (false == storage->plugin->StoreRoot(node->Root())) {
                std::abort();
            }
        }

        state.PauseTiming();
        node.reset();
        storage.reset();
        state.ResumeTiming();
    }

    state.SetItemsProcessed(state.iterations() * count);
}

auto BM_StoreContacts_RawLMDB(benchmark::State& state) -> void
{
    const auto count = static_cast<std::size_t>(state.range(0));
    const auto records = contacts(0, count);

    for (auto _ : state) {
        state.PauseTiming();
        auto raw = std::make_unique<bench::RawStore>(MDB_NOSYNC);
        state.ResumeTiming();

        for (const auto& bytes : records) { raw->put(bytes); }

        state.PauseTiming();
        raw.reset();
        state.ResumeTiming();
    }

    state.SetItemsProcessed(state.iterations() * count);
}

auto BM_StoreOneMoreContact_Node(benchmark::State& state) -> void
{
    const auto count = static_cast<std::size_t>(state.range(0));
    auto storage = bench::Storage{MDB_NOSYNC};
    auto node = prefilled(storage, count);
    auto next = count;

    for (auto _ : state) {
        state.PauseTiming();
        const auto record = contact(next++);
        state.ResumeTiming();

        if (false == node->Store(record, "")) { std::abort(); }
        if (false == storage.plugin->StoreRoot(node->Root())) { std::abort(); }
    }

    state.SetItemsProcessed(state.iterations());
}

auto BM_StoreOneMoreContact_RawLMDB(benchmark::State& state) -> void
{
    const auto count = static_cast<std::size_t>(state.range(0));
    const auto records = contacts(count, 4096);
    auto raw = bench::RawStore{MDB_NOSYNC};
    auto i = std::size_t{0};

    for (auto _ : state) { raw.put(records[i++ % records.size()]); }

    state.SetItemsProcessed(state.iterations());
}
}  // namespace

BENCHMARK(BM_StoreContacts_Node)->Arg(1'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreContacts_RawLMDB)->Arg(1'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StoreOneMoreContact_Node)
    ->Arg(1'000)
    ->Arg(5'000)
    ->Arg(10'000)
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoreOneMoreContact_RawLMDB)
    ->Arg(1'000)
    ->Arg(5'000)
    ->Arg(10'000)
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);
