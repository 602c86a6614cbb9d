// Record validators against parsing the same bytes in one run: a
// verification set of 100 identities (identifiers, items and claim
// signatures below it), a private HD key with its encrypted parts and a
// segwit transaction of two inputs and two outputs as the wallet stores it. The
// allocations counter is the number of operator new calls per check; a
// passing check makes none. A failing check is timed with the logger
// inactive and, for the key, active (its output sent to /dev/null).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "lumvex/protobuf/AsymmetricKey.pb.h"
#include "lumvex/protobuf/BlockchainTransaction.pb.h"
#include "lumvex/protobuf/VerificationSet.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/AsymmetricKey.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainTransaction.hpp"
#include "lumvex/protobuf/P2PBlockchainSync.pb.h"
#include "lumvex/v2/protobuf/syntax/check/P2PBlockchainSync.hpp"
#include "lumvex/v2/protobuf/syntax/check/VerificationSet.hpp"
#include "Counters.hpp"

namespace
{
std::atomic<std::size_t> allocations_{0};
}  // namespace

auto bench::allocations() noexcept -> std::atomic<std::size_t>&
{
    return allocations_;
}

auto operator new(std::size_t size) -> void*
{
    allocations_.fetch_add(1, std::memory_order_relaxed);

    if (auto* out = std::malloc((0u == size) ? 1u : size); nullptr != out) {
        return out;
    }

    throw std::bad_alloc{};
}

// The replaced operator new above takes its memory from malloc, so free is
// its match; g++ cannot see the replacement once both are inlined.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
auto operator delete(void* pointer) noexcept -> void
{
    std::free(pointer);
}

auto operator delete(void* pointer, std::size_t) noexcept -> void
{
    std::free(pointer);
}
#pragma GCC diagnostic pop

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

auto wallet_key(BlockchainWalletKey& out, int index) -> void
{
    out.set_version(1);
    out.set_chain(CITEMTYPE_BTC);
    out.set_nym(std::string(32, 'n'));
    out.set_subaccount(std::string(32, 'a'));
    out.set_subchain(2);
    out.set_index(static_cast<std::uint32_t>(index));
}

auto output(BlockchainTransactionOutput& out, int index) -> void
{
    out.set_version(1);
    out.set_index(static_cast<std::uint32_t>(index));
    out.set_value("50000");
    out.set_script(std::string(22, 's'));
    wallet_key(*out.add_key(), index);
    out.add_pubkey_hash(7u);
    out.set_state(1);
}

// A segwit transaction of the wallet: two inputs spending known outputs and
// two outputs, mined.
auto transaction() -> BlockchainTransaction
{
    auto out = BlockchainTransaction{};
    out.set_version(1);
    out.add_chain(CITEMTYPE_BTC);
    out.set_txid(std::string(32, 't'));
    out.set_txversion(2);
    out.set_serialized(std::string(370, 'x'));

    for (auto i = 0; i < 2; ++i) {
        auto& input = *out.add_input();
        input.set_version(1);
        input.set_index(static_cast<std::uint32_t>(i));
        input.set_sequence(0xfffffffdu);
        auto& previous = *input.mutable_previous();
        previous.set_version(1);
        previous.set_txid(std::string(32, 'p'));
        previous.set_index(static_cast<std::uint64_t>(i));
        auto& witness = *input.mutable_witness();
        witness.set_version(1);
        witness.add_item(std::string(72, 'w'));
        witness.add_item(std::string(33, 'k'));
        wallet_key(*input.add_key(), i);
        output(*input.mutable_spends(), i);
    }

    for (auto i = 0; i < 2; ++i) { output(*out.add_output(), i); }

    out.set_blockhash(std::string(32, 'b'));
    out.set_segwit_flag(1);
    out.set_wtxid(std::string(32, 'w'));
    out.set_mined_height(800'000);

    return out;
}

auto check_set(const VerificationSet& record, const lumvex::util::Logger& log)
    -> bool
{
    return check(log, record, VerificationCheckType::WithoutId);
}

auto check_key(const AsymmetricKey& record, const lumvex::util::Logger& log)
    -> bool
{
    return check(log, record, CREDTYPE_HD, KEYMODE_PRIVATE, KEYROLE_SIGN);
}

auto BM_VerificationSetParse(benchmark::State& state) -> void
{
    bench::run_parse(state, verification_set());
}

auto BM_VerificationSetCheck(benchmark::State& state) -> void
{
    bench::run_check(state, verification_set(), [](const auto& r) {
        return check_set(r, lumvex::util::LogError());
    });
}

auto BM_TransactionParse(benchmark::State& state) -> void
{
    bench::run_parse(state, transaction());
}

auto BM_TransactionCheck(benchmark::State& state) -> void
{
    bench::run_check(state, transaction(), [](const auto& r) {
        return check(lumvex::util::LogError(), r);
    });
}

auto BM_PrivateKeyParse(benchmark::State& state) -> void
{
    bench::run_parse(state, private_key());
}

auto BM_PrivateKeyCheck(benchmark::State& state) -> void
{
    bench::run_check(state, private_key(), [](const auto& r) {
        return check_key(r, lumvex::util::LogError());
    });
}

// The last identity lacks its item: the whole set is read before the check
// fails, and nothing is written.
auto BM_VerificationSetCheckFailingSilent(benchmark::State& state) -> void
{
    auto record = verification_set();
    record.mutable_internal()->mutable_identity(99)->clear_verification();
    bench::run_check(state, record, [](const auto& r) {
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
    bench::run_check(state, record, [](const auto& r) {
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
    bench::run_check(state, record, [](const auto& r) {
        return check_key(r, lumvex::util::LogInsane());
    });
}
}  // namespace

BENCHMARK(BM_VerificationSetParse);
BENCHMARK(BM_VerificationSetCheck);
BENCHMARK(BM_VerificationSetCheckFailingSilent);
BENCHMARK(BM_TransactionParse);
BENCHMARK(BM_TransactionCheck);
BENCHMARK(BM_PrivateKeyParse);
BENCHMARK(BM_PrivateKeyCheck);
BENCHMARK(BM_PrivateKeyCheckFailingSilent);
BENCHMARK(BM_PrivateKeyCheckFailingLogged);

// One block of sync data as a sync server sends it: an 80-byte header and a
// 1 KiB compact filter.
namespace
{
auto block_sync() -> P2PBlockchainSync
{
    auto out = P2PBlockchainSync{};
    out.set_version(1);
    out.set_chain(1);
    out.set_height(850'000);
    out.set_header(std::string(80, 'h'));
    out.set_filter_type(0);
    out.set_filter_element_count(400);
    out.set_filter(std::string(1024, 'f'));

    return out;
}

auto BM_BlockSyncParse(benchmark::State& state) -> void
{
    bench::run_parse(state, block_sync());
}

auto BM_BlockSyncCheck(benchmark::State& state) -> void
{
    bench::run_check(state, block_sync(), [](const auto& r) {
        return check(lumvex::util::LogError(), r);
    });
}

auto BM_BlockSyncCheckFailingSilent(benchmark::State& state) -> void
{
    auto record = block_sync();
    record.clear_filter();
    bench::run_check(state, record, [](const auto& r) {
        return check(lumvex::util::LogInsane(), r);
    });
}
}  // namespace

BENCHMARK(BM_BlockSyncParse);
BENCHMARK(BM_BlockSyncCheck);
BENCHMARK(BM_BlockSyncCheckFailingSilent);
