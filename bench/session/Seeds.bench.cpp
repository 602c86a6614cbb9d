// What a session pays for its default seed and the storage key derived from
// it: through the seed service, which builds a stored seed once and keeps
// it, against the seed library alone, which decodes the record and builds
// the seed object on every request. Both give the same storage key,
// checked before anything is measured.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "FakeSession.hpp"
#include "lumvex/api/Options.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/crypto/symmetric/Key.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/network/zeromq/Types.hpp"
#include "lumvex/protobuf/Seed.pb.h"
#include "lumvex/v2/api/session/crypto/Seed.internal.hpp"
#include "lumvex/v2/api/session/crypto/service/Factory.hpp"
#include "lumvex/v2/crypto/hd/seed/Factory.hpp"
#include "network/zeromq/context/Context.internal.hpp"

namespace
{
using namespace lumvex;
using crypto::hd::seed::Language;
using crypto::hd::seed::Strength;
using crypto::hd::seed::Style;

struct World
{
    test::FakeSession session_{};
    std::shared_ptr<network::zeromq::internal::Context> context_{
        factory::ZMQContext(
            api::Options{},
            nullptr,
            {util::alloc::System(), util::alloc::System()})};
    network::zeromq::Context zmq_{context_, util::alloc::System()};
    std::unique_ptr<api::session::crypto::internal::Seed> service_{
        factory::SeedAPI(
            session_,
            network::zeromq::MakeArbitraryInproc(),
            session_.Storage(),
            zmq_)};
    const PasswordPrompt reason_{
        session_.Prompt("bench", "the session's password")};
    util::alloc::Strategy alloc_{};
    base::identifier::HDSeed id_{};
    protobuf::Seed record_{};
    std::string alias_{};

    World()
    {
        const auto seed = service_->Create(
            Style::BIP39, Language::en, Strength::Twelve, reason_, "bench");
        id_ = seed.ID();

        if (false ==
            session_.Storage().Load(
                id_, record_, alias_, util::storage::ErrorReporting::verbose)) {
            std::abort();
        }

        // A second service, so the first request below builds from storage.
        service_ = factory::SeedAPI(
            session_, network::zeromq::MakeArbitraryInproc(),
            session_.Storage(), zmq_);
    }
    ~World() { context_->Stop(); }

    auto through_service() -> std::string
    {
        auto id = base::identifier::HDSeed{};
        const auto seed = service_->GetOrCreateDefaultSeed(
            Style::BIP39, Language::en, Strength::Twelve, id, reason_, alloc_);

        return key(seed);
    }
    auto through_library() -> std::string
    {
        const auto seed = crypto::hd::Seed{factory::SoftwareSeed(
            session_.Self(), record_, alias_, true, alloc_)};

        return key(seed);
    }
    auto key(const crypto::hd::Seed& seed) -> std::string
    {
        const auto out = seed.DeriveStorageKey(
            session_.Self(), crypto::hd::Algorithm::bip32, reason_, alloc_);
        return out.ID(reason_).AsHex();
    }
};

auto world() -> World&
{
    static auto* out = [] {
        auto* w = new World{};

        const auto key = w->through_service();

        if (key.empty() || (key != w->through_library())) { std::abort(); }

        return w;
    }();

    return *out;
}

void SessionStorageKeyThroughSeedService(benchmark::State& state)
{
    auto& w = world();

    for (auto _ : state) { benchmark::DoNotOptimize(w.through_service()); }
}

void SessionStorageKeyThroughSeedLibrary(benchmark::State& state)
{
    auto& w = world();

    for (auto _ : state) { benchmark::DoNotOptimize(w.through_library()); }
}

void SessionSeedLoadCached(benchmark::State& state)
{
    auto& w = world();

    for (auto _ : state) { benchmark::DoNotOptimize(w.service_->Load(w.id_)); }
}

void SessionSeedFromRecord(benchmark::State& state)
{
    auto& w = world();

    for (auto _ : state) {
        benchmark::DoNotOptimize(factory::SoftwareSeed(
            w.session_.Self(), w.record_, w.alias_, true, w.alloc_));
    }
}
}  // namespace

BENCHMARK(SessionStorageKeyThroughSeedService);
BENCHMARK(SessionStorageKeyThroughSeedLibrary);
BENCHMARK(SessionSeedLoadCached);
BENCHMARK(SessionSeedFromRecord);
