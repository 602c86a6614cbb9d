// Record validators against parsing the same bytes in one run: a
// verification set of 100 identities (identifiers, items and claim
// signatures below it) and a private HD key with its encrypted parts. The
// allocations counter is the number of operator new calls per check; a
// passing check makes none. A failing check is timed with the logger
// inactive and, for the key, active (its output sent to /dev/null).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "lumvex/protobuf/AsymmetricKey.pb.h"
#include "lumvex/protobuf/VerificationSet.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/AsymmetricKey.hpp"
#include "lumvex/v2/protobuf/syntax/check/VerificationSet.hpp"

namespace
{
std::atomic<std::size_t> allocations_{0};
}  // namespace

auto operator new(std::size_t size) -> void*
{
    allocations_.fetch_add(1, std::memory_order_relaxed);

    if (auto* out = std::malloc((0u == size) ? 1u : size); nullptr != out) {
        return out;
    }

    throw std::bad_alloc{};
}

auto operator delete(void* pointer) noexcept -> void { std::free(pointer); }

auto operator delete(void* pointer, std::size_t) noexcept -> void
{
    std::free(pointer);
}

namespace
{
using namespace lumvex::protobuf;

auto identifier(Identifier& out, char fill, int index) -> void
{
    out.set_version(1);
    out.set_hash(std::string(32, fill) + std::to_string(index));
}

auto ciphertext(Ciphertext& out) -> void
{
    out.set_version(1);
    out.set_mode(SMODE_CHACHA20POLY1305);
    out.set_iv(std::string(24, 'n'));
    out.set_tag(std::string(16, 't'));
    out.set_data(std::string(64, 'd'));
}

auto verification_set() -> VerificationSet
{
    auto out = VerificationSet{};
    out.set_version(1);
    auto& group = *out.mutable_internal();
    group.set_version(1);

    for (auto i = 0; i < 100; ++i) {
        auto& identity = *group.add_identity();
        identity.set_version(1);
        identifier(*identity.mutable_nym(), 'a', i);
        auto& item = *identity.add_verification();
        item.set_version(1);
        identifier(*item.mutable_claim(), 'c', i);
        item.set_kind(VERIFICATIONKIND_AFFIRM);
        item.set_start(1);
        item.set_end(2);
        auto& sig = *item.mutable_sig();
        sig.set_version(1);
        sig.set_role(SIGROLE_CLAIM);
        identifier(*sig.mutable_credentialid(), 'k', i);
        sig.set_hashtype(HASHTYPE_SHA256);
        sig.set_signature(std::string(64, 'x'));
    }

    return out;
}

auto private_key() -> AsymmetricKey
{
    auto out = AsymmetricKey{};
    out.set_version(3);
    out.set_type(AKEYTYPE_ED25519);
    out.set_mode(KEYMODE_PRIVATE);
    out.set_role(KEYROLE_SIGN);
    out.set_key(std::string(32, 'p'));
    ciphertext(*out.mutable_encryptedkey());
    ciphertext(*out.mutable_chaincode());
    ciphertext(*out.mutable_witness());
    auto& path = *out.mutable_path();
    path.set_version(2);
    identifier(*path.mutable_seed(), 's', 0);
    path.add_child(0x8000002cu);
    path.add_child(0x80000000u);
    path.set_algorithm(1);

    return out;
}

template <typename Record, typename Check>
auto run_check(benchmark::State& state, const Record& record, Check&& check)
    -> void
{
    auto passed = true;
    const auto before = allocations_.load();

    for (auto _ : state) {
        passed = check(record);
        benchmark::DoNotOptimize(passed);
    }

    state.counters["allocations"] = benchmark::Counter(
        static_cast<double>(allocations_.load() - before),
        benchmark::Counter::kAvgIterations);
    state.counters["passed"] = passed ? 1.0 : 0.0;
}

template <typename Record>
auto run_parse(benchmark::State& state, const Record& record) -> void
{
    const auto bytes = record.SerializeAsString();
    auto parsed = Record{};

    for (auto _ : state) {
        benchmark::DoNotOptimize(parsed.ParseFromString(bytes));
    }

    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

auto check_set(const VerificationSet& record, const lumvex::util::Logger& log) -> bool
{
    return check(log, record, VerificationCheckType::WithoutId);
}

auto check_key(const AsymmetricKey& record, const lumvex::util::Logger& log) -> bool
{
    return check(log, record, CREDTYPE_HD, KEYMODE_PRIVATE, KEYROLE_SIGN);
}

auto BM_VerificationSetParse(benchmark::State& state) -> void
{
    run_parse(state, verification_set());
}

auto BM_VerificationSetCheck(benchmark::State& state) -> void
{
    run_check(state, verification_set(), [](const auto& r) {
        return check_set(r, lumvex::util::LogError());
    });
}

auto BM_PrivateKeyParse(benchmark::State& state) -> void
{
    run_parse(state, private_key());
}

auto BM_PrivateKeyCheck(benchmark::State& state) -> void
{
    run_check(state, private_key(), [](const auto& r) {
        return check_key(r, lumvex::util::LogError());
    });
}

// The last identity lacks its item: the whole set is read before the check
// fails, and nothing is written.
auto BM_VerificationSetCheckFailingSilent(benchmark::State& state) -> void
{
    auto record = verification_set();
    record.mutable_internal()->mutable_identity(99)->clear_verification();
    run_check(state, record, [](const auto& r) {
        return check_set(r, lumvex::util::LogInsane());
    });
}
// The key's witness has a version its table does not admit: the gate's line
// and the witness's dump, then the key's line and dump, are written.
auto BM_PrivateKeyCheckFailingLogged(benchmark::State& state) -> void
{
    auto record = private_key();
    record.mutable_witness()->set_version(2);
    const auto out = ::dup(STDOUT_FILENO);
    const auto err = ::dup(STDERR_FILENO);
    const auto null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
    run_check(state, record, [](const auto& r) {
        return check_key(r, lumvex::util::LogError());
    });
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    ::close(null);
    ::close(out);
    ::close(err);
}

auto BM_PrivateKeyCheckFailingSilent(benchmark::State& state) -> void
{
    auto record = private_key();
    record.mutable_witness()->set_version(2);
    run_check(state, record, [](const auto& r) {
        return check_key(r, lumvex::util::LogInsane());
    });
}
}  // namespace

BENCHMARK(BM_VerificationSetParse);
BENCHMARK(BM_VerificationSetCheck);
BENCHMARK(BM_VerificationSetCheckFailingSilent);
BENCHMARK(BM_PrivateKeyParse);
BENCHMARK(BM_PrivateKeyCheck);
BENCHMARK(BM_PrivateKeyCheckFailingSilent);
BENCHMARK(BM_PrivateKeyCheckFailingLogged);
