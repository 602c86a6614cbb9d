// Claim ids against the raw libraries on the same data: 10,000 claims built
// from their parts by the claim maker (record form, BLAKE2b-256 through the
// object factory, the claim object) against the same Claim records filled,
// serialised by protobuf and hashed with libsodium's BLAKE2b-256 directly.

#include <benchmark/benchmark.h>
#include <sodium.h>

#include <array>
#include <cstddef>
#include <memory_resource>
#include <string>
#include <vector>

#include "../factory/Service.hpp"
#include "lumvex/base/web_of_trust/Claim.hpp"
#include "lumvex/protobuf/Claim.pb.h"
#include "lumvex/protobuf/ContactItem.pb.h"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include "lumvex/v2/base/web_of_trust/Claim.internal.hpp"
#include "lumvex/v2/base/web_of_trust/imp/Factory.hpp"

namespace
{
using namespace lumvex;
namespace wot = base::web_of_trust;

constexpr auto count_ = std::size_t{10000};
constexpr auto section_ = wot::claim::SectionType::Communication;
constexpr auto email_ = static_cast<wot::claim::Type>(28);
constexpr auto version_ = wot::VersionNumber{6};
const auto start_ = wot::Time{std::chrono::seconds{1700000000}};

const auto claimant_ = [] {
    auto hash = std::string(32, '\0');
    for (auto i = 0U; i < hash.size(); ++i) {
        hash[i] = static_cast<char>(i * 5U + 3U);
    }
    return wot::Claimant{
        std::in_place_index<0>,
        bench::objects().NymIDFromHash(
            hash, base::identifier::Algorithm::blake2b256)};
}();

const auto values_ = [] {
    auto out = std::vector<std::string>{};
    out.reserve(count_);
    for (auto i = std::size_t{0}; i < count_; ++i) {
        out.emplace_back("user" + std::to_string(i) + "@example.com");
    }
    return out;
}();

void ClaimIDs(benchmark::State& state)
{
    const auto& factory = bench::objects().Self();
    auto buffer = std::pmr::unsynchronized_pool_resource{};
    const auto alloc = util::alloc::Strategy{&buffer, &buffer};
    for (auto _ : state) {
        for (const auto& value : values_) {
            const auto claim = wot::Claim{factory::Claim(
                factory, claimant_, section_, email_, value, {}, {}, start_, {},
                version_, alloc)};
            benchmark::DoNotOptimize(claim.ID().data());
        }
    }
    state.SetItemsProcessed(
        state.iterations() * static_cast<std::int64_t>(count_));
}
BENCHMARK(ClaimIDs)->Unit(benchmark::kMillisecond);

// What the maker must do at the least: fill the record form, serialise it
// and hash the bytes.
void RawClaimIDs(benchmark::State& state)
{
    auto nym = protobuf::Identifier{};
    wot::get_identifier(claimant_).Internal().Serialize(nym);
    auto bytes = std::string{};
    auto hash = std::array<unsigned char, 32>{};
    auto checked = false;
    for (auto _ : state) {
        for (const auto& value : values_) {
            auto record = protobuf::Claim{};
            record.set_version(version_);
            *record.mutable_nym() = nym;
            record.set_section(protobuf::CONTACTSECTION_COMMUNICATION);
            auto& item = *record.mutable_item();
            item.set_version(version_);
            item.set_type(protobuf::CITEMTYPE_EMAIL);
            item.set_value(value);
            item.set_start(1700000000);
            item.set_end(0);
            item.set_subtype("");
            bytes.clear();
            record.SerializeToString(&bytes);
            crypto_generichash(
                hash.data(), hash.size(),
                reinterpret_cast<const unsigned char*>(bytes.data()),
                bytes.size(), nullptr, 0U);
            benchmark::DoNotOptimize(hash.data());

            if (false == checked) {
                // The same data: the maker's id of the first claim.
                const auto claim = wot::Claim{factory::Claim(
                    bench::objects().Self(), claimant_, section_, email_, value,
                    {}, {}, start_, {}, version_, {})};
                const auto id = claim.ID().Bytes();

                if (id != ReadView{
                              reinterpret_cast<const char*>(hash.data()),
                              hash.size()}) {
                    state.SkipWithError("the raw hash is not the claim id");

                    return;
                }

                checked = true;
            }
        }
    }
    state.SetItemsProcessed(
        state.iterations() * static_cast<std::int64_t>(count_));
}
BENCHMARK(RawClaimIDs)->Unit(benchmark::kMillisecond);
}  // namespace
