// A nym's signature and its check over a 300-byte record, through the nym
// (its data lock, its authority, the key credential's key) against the same
// work done directly with libsecp256k1 on the record's SHA-256 digest, on
// one thread and on eight.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "../asymmetric/Raw.hpp"
#include "FakeSession.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/identity/nym/NymPrivate.hpp"
#include "lumvex/api/Options.hpp"
#include "network/zeromq/context/Context.internal.hpp"

namespace
{
using namespace lumvex;
namespace raw = lumvex::bench::raw;

const auto record_ = std::string(300, 'r');

auto bytes() noexcept -> std::span<const std::uint8_t>
{
    return {
        reinterpret_cast<const std::uint8_t*>(record_.data()), record_.size()};
}

struct Fixture
{
    std::shared_ptr<network::zeromq::internal::Context> context_{
        lumvex::factory::ZMQContext(
            api::Options{},
            nullptr,
            {util::alloc::System(), util::alloc::System()})};
    network::zeromq::Context zmq_{context_, util::alloc::System()};
    test::FakeSession session_{};
    std::optional<PasswordPrompt> reason_{};
    std::shared_ptr<identity::internal::Nym> nym_{};
    protobuf::Signature signature_{};
    raw::Secp256k1 secp_{};
    raw::Bytes32 key_{};
    raw::Bytes33 pub_{};
    raw::Bytes64 raw_signature_{};

    Fixture()
    {
        session_.StartKeyServices(zmq_);
        reason_.emplace(session_.Prompt("bench", "nym"));
        const auto parameters = crypto::Parameters{
            crypto::ParameterType::secp256k1, identity::CredentialType::Legacy,
            identity::SourceType::PubKey};
        nym_ = lumvex::factory::nym(
            session_.Self(), parameters, identity::Type::invalid, {}, *reason_,
            {});

        if (!nym_) { std::abort(); }

        auto out = std::string{};

        if (!nym_->SignProtobuf(record_, util::writer(out), *reason_, {})) {
            std::abort();
        }

        if (!signature_.ParseFromString(out)) { std::abort(); }

        key_.fill(0x11);
        pub_ = secp_.Public(key_);
        raw_signature_ = secp_.Sign(bytes(), key_);
    }
};

auto fixture() -> Fixture&
{
    static auto out = Fixture{};

    return out;
}

auto BM_NymSign_Raw(benchmark::State& state) -> void
{
    const auto& f = fixture();

    for (auto _ : state) {
        benchmark::DoNotOptimize(f.secp_.Sign(bytes(), f.key_));
    }
}

auto BM_NymSign_Nym(benchmark::State& state) -> void
{
    auto& f = fixture();

    for (auto _ : state) {
        auto out = std::string{};
        benchmark::DoNotOptimize(
            f.nym_->SignProtobuf(record_, util::writer(out), *f.reason_, {}));
    }
}

auto BM_NymVerify_Raw(benchmark::State& state) -> void
{
    const auto& f = fixture();

    for (auto _ : state) {
        benchmark::DoNotOptimize(
            f.secp_.Verify(bytes(), f.pub_, f.raw_signature_));
    }
}

auto BM_NymVerify_Nym(benchmark::State& state) -> void
{
    const auto& f = fixture();

    for (auto _ : state) {
        benchmark::DoNotOptimize(f.nym_->Verify(record_, f.signature_));
    }
}
}  // namespace

BENCHMARK(BM_NymSign_Raw)->Threads(1)->Threads(8);
BENCHMARK(BM_NymSign_Nym)->Threads(1)->Threads(8);
BENCHMARK(BM_NymVerify_Raw)->Threads(1)->Threads(8);
BENCHMARK(BM_NymVerify_Nym)->Threads(1)->Threads(8);
