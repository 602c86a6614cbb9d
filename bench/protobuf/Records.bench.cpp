// A nym with one authority of three credentials, each with three keys and a
// signature: serialised and parsed by the runtime directly, and through the
// library's write and Factory, on the same record in one run.

#include <benchmark/benchmark.h>

#include <string>

#include "lumvex/protobuf/Nym.pb.h"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Writer.hpp"

namespace
{
using namespace lumvex::protobuf;

auto fill_identifier(Identifier& id, char fill) -> void
{
    id.set_version(1);
    id.set_hash(std::string(32, fill));
    id.set_algorithm(1);
    id.set_type(2);
}

auto fill_credential(Credential& credential, char fill) -> void
{
    credential.set_version(6);
    fill_identifier(*credential.mutable_id(), fill);
    credential.set_type(CREDTYPE_HD);
    credential.set_role(CREDROLE_CHILDKEY);
    credential.set_mode(KEYMODE_PUBLIC);
    fill_identifier(*credential.mutable_nymid(), 'n');
    auto& keys = *credential.mutable_publiccredential();
    keys.set_version(1);
    keys.set_mode(KEYMODE_PUBLIC);

    for (const auto role : {KEYROLE_AUTH, KEYROLE_ENCRYPT, KEYROLE_SIGN}) {
        auto& key = *keys.add_key();
        key.set_version(2);
        key.set_type(AKEYTYPE_SECP256K1);
        key.set_mode(KEYMODE_PUBLIC);
        key.set_role(role);
        key.set_key(std::string(33, 'k'));
    }

    auto& signature = *credential.add_signature();
    signature.set_version(1);
    fill_identifier(*signature.mutable_credentialid(), fill);
    signature.set_role(SIGROLE_PUBCREDENTIAL);
    signature.set_hashtype(HASHTYPE_SHA256);
    signature.set_signature(std::string(64, 's'));
}

auto make_nym() -> Nym
{
    auto nym = Nym{};
    nym.set_version(6);
    fill_identifier(*nym.mutable_id(), 'i');
    nym.set_mode(NYM_PUBLIC);
    nym.set_revision(3);
    auto& source = *nym.mutable_source();
    source.set_version(1);
    source.set_type(SOURCETYPE_BIP47);
    source.mutable_paymentcode()->set_version(3);
    source.mutable_paymentcode()->set_key(std::string(33, 'p'));
    source.mutable_paymentcode()->set_chaincode(std::string(32, 'c'));
    auto& authority = *nym.add_activecredentials();
    authority.set_version(6);
    fill_identifier(*authority.mutable_nymid(), 'n');
    fill_identifier(*authority.mutable_masterid(), 'm');
    authority.set_mode(AUTHORITYMODE_FULL);
    fill_credential(*authority.mutable_mastercredential(), 'm');
    fill_credential(*authority.add_activechildren(), 'a');
    fill_credential(*authority.add_activechildren(), 'b');

    return nym;
}

auto Serialize_Raw(benchmark::State& state) -> void
{
    const auto nym = make_nym();
    auto out = std::string{};

    for (auto _ : state) {
        out.clear();
        nym.SerializeToString(&out);
        benchmark::DoNotOptimize(out.data());
    }

    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * nym.ByteSizeLong()));
}

auto Serialize_Write(benchmark::State& state) -> void
{
    const auto nym = make_nym();
    auto out = std::string{};

    for (auto _ : state) {
        out.clear();
        benchmark::DoNotOptimize(write(nym, lumvex::util::writer(out)));
    }

    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * nym.ByteSizeLong()));
}

auto Serialize_ToString(benchmark::State& state) -> void
{
    const auto nym = make_nym();

    for (auto _ : state) {
        auto out = to_string(nym);
        benchmark::DoNotOptimize(out.data());
    }

    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * nym.ByteSizeLong()));
}

auto Parse_Raw(benchmark::State& state) -> void
{
    const auto bytes = make_nym().SerializeAsString();

    for (auto _ : state) {
        auto nym = Nym{};
        benchmark::DoNotOptimize(
            nym.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())));
    }

    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

auto Parse_Factory(benchmark::State& state) -> void
{
    const auto bytes = make_nym().SerializeAsString();

    for (auto _ : state) {
        auto nym = Factory<Nym>(bytes.data(), bytes.size());
        benchmark::DoNotOptimize(nym.version());
    }

    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
}  // namespace

BENCHMARK(Serialize_Raw);
BENCHMARK(Serialize_Write);
BENCHMARK(Serialize_ToString);
BENCHMARK(Parse_Raw);
BENCHMARK(Parse_Factory);
