// Compact filters from outside bytes, both types (basic BIP-158 and ES),
// through every maker that reads them: a peer's native form, a claimed
// count with its code stream (either type's parameters or any Golomb
// parameter the input names), the stored record; and filters built from
// elements of the input, read back from their own bytes.
//
// Input: a selector byte (bits 0-1 the maker, 0 native, 1 count and stream,
// 2 record, 3 elements; bit 2 the ES type; bit 3 other parameters), 16 key
// bytes, a target count (mod 9) with each target as a length byte (mod 65)
// and its bytes; with other parameters a byte for P (mod 33) and four for
// the rate (at most 2^(P+1) for elements); then the maker's bytes.
//
// Must hold: a refused filter is blank; the makers give one answer for the
// same bytes; an accepted filter writes back exactly the bytes it was read
// from, and its stream is what the encoder writes for its decoded values;
// Match and every Test agree; a filter built from elements is read back
// from its bytes and finds each of them; nothing on the filter's allocator
// is larger than the input justifies.

#include <lumvex/protobuf/GCS.pb.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory_resource>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "FakeSession.hpp"
#include "fuzz/Fuzz.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/blockchain/Serialization.hpp"
#include "lumvex/blockchain/filter/GCS.hpp"
#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/blockchain/filter/Factory.hpp"
#include "lumvex/v2/blockchain/filter/Functions.hpp"
#include "lumvex/v2/blockchain/filter/GCS.internal.hpp"
#include "test/LargestResource.hpp"

namespace
{
namespace gcs = lumvex::blockchain::filter::gcs;
namespace internal = lumvex::blockchain::filter::internal;
using lumvex::base::ByteArray;
using lumvex::blockchain::Serialization;
using lumvex::blockchain::filter::GCS;

auto session() -> const lumvex::api::Session&
{
    static auto* out = new lumvex::test::FakeSession{};

    return out->Self();
}

auto as_bytes(std::string_view in) noexcept -> std::span<const std::byte>
{
    return std::as_bytes(std::span{in.data(), in.size()});
}

auto text(const std::pmr::vector<std::byte>& in) -> std::string
{
    return {reinterpret_cast<const char*>(in.data()), in.size()};
}

auto native(const GCS& filter) -> std::string
{
    auto out = std::string{};
    LUMVEX_FUZZ_CHECK(
        filter.Serialize(Serialization::Native, lumvex::util::writer(out)));
    LUMVEX_FUZZ_CHECK(
        out.size() == filter.SerializedSize(Serialization::Native));

    return out;
}

auto compressed(const GCS& filter) -> std::string
{
    auto out = std::string{};
    LUMVEX_FUZZ_CHECK(filter.Internal().Compressed(lumvex::util::writer(out)));

    return out;
}

auto with_count(std::uint32_t count, std::string_view stream) -> std::string
{
    auto out = std::string{};
    LUMVEX_FUZZ_CHECK(
        lumvex::network::blockchain::txo::CompactSize{count}.Encode(
            lumvex::util::writer(out)));
    out.append(stream);

    return out;
}

struct Targets
{
    gcs::Targets views_;
    std::vector<ByteArray> arrays_;
    gcs::Prehashed prehashed_;
};

// The targets' SipHash values under a filter's key, ascending.
auto prehash(Targets& targets, std::string_view key) -> void
{
    const auto sipKey = gcs::make_key(key);
    targets.prehashed_.clear();

    for (const auto& target : targets.views_) {
        targets.prehashed_.emplace_back(gcs::siphash(sipKey, target));
    }

    std::sort(targets.prehashed_.begin(), targets.prehashed_.end());
}

auto read_targets(lumvex::fuzz::Input& input, std::string_view key) -> Targets
{
    auto out = Targets{};
    const auto count = input.Byte() % 9u;

    for (auto i = 0u; i < count; ++i) {
        const auto target = input.Text(input.Byte() % 65u);
        out.views_.emplace_back(target);
        out.arrays_.emplace_back(ByteArray{target});
    }

    prehash(out, key);

    return out;
}

auto check_blank(const GCS& filter, const Targets& targets) -> void
{
    const auto& imp = filter.Internal();
    auto out = std::string{};
    LUMVEX_FUZZ_CHECK(false == filter.IsValid());
    LUMVEX_FUZZ_CHECK(0u == imp.ElementCount());
    LUMVEX_FUZZ_CHECK(0u == filter.size());
    LUMVEX_FUZZ_CHECK(
        false ==
        filter.Serialize(Serialization::Native, lumvex::util::writer(out)));
    LUMVEX_FUZZ_CHECK(imp.Match(targets.views_, {}, {}).empty());
    LUMVEX_FUZZ_CHECK(false == imp.Test(std::span{targets.arrays_}, {}));
}

// Match and the three Tests answer alike for every target.
auto check_matching(
    const GCS& filter,
    const Targets& targets,
    std::pmr::memory_resource* resource) -> void
{
    const auto& imp = filter.Internal();
    auto scratch = std::pmr::monotonic_buffer_resource{resource};
    const auto matches = imp.Match(targets.views_, resource, &scratch);
    auto found = std::multiset<std::size_t>{};

    for (const auto& i : matches) {
        found.emplace(static_cast<std::size_t>(
            std::distance(targets.views_.cbegin(), i)));
    }

    LUMVEX_FUZZ_CHECK(found.size() == matches.size());

    for (auto i = std::size_t{0}; i < targets.views_.size(); ++i) {
        LUMVEX_FUZZ_CHECK(found.count(i) <= 1u);
        const auto hit = imp.Test(targets.views_[i], &scratch);
        LUMVEX_FUZZ_CHECK(hit == (1u == found.count(i)));
        LUMVEX_FUZZ_CHECK(
            hit == imp.Test(std::span{&targets.arrays_[i], 1u}, &scratch));
    }

    LUMVEX_FUZZ_CHECK(
        imp.Test(std::span{targets.arrays_}, &scratch) ==
        (false == found.empty()));
    const auto prehashed = imp.Match(targets.prehashed_, &scratch);
    LUMVEX_FUZZ_CHECK(prehashed.size() == matches.size());
    LUMVEX_FUZZ_CHECK(
        imp.Test(targets.prehashed_, &scratch) == (false == found.empty()));
}

// An accepted filter holds the count and stream it was read from, and the
// stream is exactly what the encoder writes for the values it decodes to.
auto check_accepted(
    const GCS& filter,
    std::uint8_t P,
    std::uint32_t M,
    std::uint32_t count,
    std::string_view stream,
    const Targets& targets,
    std::pmr::memory_resource* resource) -> void
{
    LUMVEX_FUZZ_CHECK(filter.IsValid());
    LUMVEX_FUZZ_CHECK(count == filter.Internal().ElementCount());
    LUMVEX_FUZZ_CHECK(compressed(filter) == stream);
    LUMVEX_FUZZ_CHECK(native(filter) == with_count(count, stream));

    const auto values =
        gcs::golomb_decode(count, P, as_bytes(stream), resource);
    LUMVEX_FUZZ_CHECK(std::is_sorted(values.begin(), values.end()));
    const auto again =
        gcs::golomb_encode(P, values, gcs::writes_zero_deltas(P, M), resource);
    LUMVEX_FUZZ_CHECK(text(again) == stream);
    check_matching(filter, targets, resource);
}

// The record maker takes what the count maker takes from the same fields.
auto record_of(
    std::uint8_t P,
    std::uint32_t M,
    std::string_view key,
    std::uint32_t count,
    std::string_view stream) -> lumvex::protobuf::GCS
{
    auto out = lumvex::protobuf::GCS{};
    out.set_version(1);
    out.set_bits(P);
    out.set_fprate(M);
    out.set_key(key.data(), key.size());
    out.set_count(count);
    out.set_filter(stream.data(), stream.size());

    return out;
}

auto from_native(
    gcs::Type type,
    std::string_view key,
    std::string_view bytes,
    const Targets& targets,
    std::pmr::memory_resource* resource) -> void
{
    const auto [P, M] = gcs::params(type);
    const auto filter =
        lumvex::factory::GCS(session(), type, key, bytes, resource);
    auto rest = bytes;
    auto count = std::optional<std::uint32_t>{};

    try {
        count = internal::DecodeCfilterElementCount(rest);
    } catch (...) {
    }

    if (false == count.has_value()) {
        check_blank(filter, targets);

        return;
    }

    const auto direct =
        lumvex::factory::GCS(session(), P, M, key, *count, rest, resource);
    LUMVEX_FUZZ_CHECK(direct.IsValid() == filter.IsValid());

    if (filter.IsValid()) {
        LUMVEX_FUZZ_CHECK(native(filter) == bytes);
        check_accepted(filter, P, M, *count, rest, targets, resource);
    } else {
        check_blank(filter, targets);
    }
}

auto from_stream(
    std::uint8_t P,
    std::uint32_t M,
    std::string_view key,
    std::uint32_t count,
    std::string_view stream,
    const Targets& targets,
    std::pmr::memory_resource* resource) -> void
{
    const auto filter =
        lumvex::factory::GCS(session(), P, M, key, count, stream, resource);
    const auto stored = lumvex::factory::GCS(
        session(), record_of(P, M, key, count, stream), resource);
    LUMVEX_FUZZ_CHECK(stored.IsValid() == filter.IsValid());

    if (filter.IsValid()) {
        check_accepted(filter, P, M, count, stream, targets, resource);
        auto record = lumvex::protobuf::GCS{};
        LUMVEX_FUZZ_CHECK(stored.Internal().Serialize(record));
        LUMVEX_FUZZ_CHECK(record.count() == count);
        LUMVEX_FUZZ_CHECK(record.filter() == stream);
    } else {
        check_blank(filter, targets);
        check_blank(stored, targets);
    }
}

auto from_record(
    std::string_view bytes,
    const Targets& targets,
    std::pmr::memory_resource* resource) -> void
{
    auto record = lumvex::protobuf::GCS{};

    if (false ==
        record.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) {
        return;
    }

    const auto filter = lumvex::factory::GCS(session(), record, resource);
    const auto P = static_cast<std::uint8_t>(record.bits());
    const auto direct = lumvex::factory::GCS(
        session(), P, record.fprate(), record.key(), record.count(),
        record.filter(), resource);
    LUMVEX_FUZZ_CHECK(direct.IsValid() == filter.IsValid());

    if (filter.IsValid()) {
        // Prehashed targets under the record's key.
        auto own = targets;
        prehash(own, record.key());
        check_accepted(
            filter, P, record.fprate(), record.count(), record.filter(), own,
            resource);
    } else {
        check_blank(filter, targets);
    }
}

auto from_elements(
    std::uint8_t P,
    std::uint32_t M,
    std::optional<gcs::Type> type,
    std::string_view key,
    lumvex::fuzz::Input& input,
    const Targets& targets,
    std::pmr::memory_resource* resource) -> void
{
    auto elements = std::vector<ByteArray>{};

    while (false == input.Empty()) {
        elements.emplace_back(ByteArray{input.Text(input.Byte() % 65u)});
    }

    const auto built =
        lumvex::factory::GCS(session(), P, M, key, elements, resource);

    if (P >= 32u) {
        check_blank(built, targets);

        return;
    }

    LUMVEX_FUZZ_CHECK(built.IsValid());
    const auto count = built.Internal().ElementCount();
    const auto stream = compressed(built);
    const auto zeroDeltas = gcs::writes_zero_deltas(P, M);
    gcs::golomb_check(count, P, zeroDeltas, as_bytes(stream));
    const auto read =
        lumvex::factory::GCS(session(), P, M, key, count, stream, resource);
    check_accepted(read, P, M, count, stream, targets, resource);
    check_matching(built, targets, resource);

    if (type.has_value()) {
        const auto peer = lumvex::factory::GCS(
            session(), *type, key, native(built), resource);
        LUMVEX_FUZZ_CHECK(peer.IsValid());
        LUMVEX_FUZZ_CHECK(native(peer) == native(built));
        LUMVEX_FUZZ_CHECK(peer.Hash() == built.Hash());
    }

    const auto sipKey = gcs::make_key(key);
    const auto range = read.Internal().Range();

    for (const auto& element : elements) {
        if (element.empty()) { continue; }

        // Without zero deltas a smallest value of 0 writes no code, so it
        // is the one element such a filter cannot find.
        if ((false == zeroDeltas) &&
            (0u == gcs::hash_to_range(sipKey, range, element.Bytes()))) {
            continue;
        }

        LUMVEX_FUZZ_CHECK(read.Internal().Test(element.Bytes(), {}));
        LUMVEX_FUZZ_CHECK(built.Internal().Test(element.Bytes(), {}));
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    [[maybe_unused]] const auto& api = session();

    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(
    const std::uint8_t* data,
    std::size_t size)
{
    auto input = lumvex::fuzz::Input{data, size};
    const auto selector = input.Byte();
    const auto maker = selector & 0x03u;
    const auto type =
        (0u == (selector & 0x04u)) ? gcs::Type::Basic_BIP158 : gcs::Type::ES;
    const auto other = (0u != (selector & 0x08u));
    const auto key = input.Text(16u);
    const auto targets = read_targets(input, key);
    auto [P, M] = gcs::params(type);
    auto resource = lumvex::test::LargestResource{};

    if (other && ((1u == maker) || (3u == maker))) {
        P = static_cast<std::uint8_t>(input.Byte() % 33u);
        M = input.Integral<std::uint32_t>();

        // Elements are encoded with the parameters given: the stream takes
        // about N × M / 2^P quotient bits, so a rate far above 2^P is a
        // caller's misuse rather than outside input (every filter type's
        // rate lies below 2^(P+1)).
        if (3u == maker) {
            M = static_cast<std::uint32_t>(M % ((std::uint64_t{2} << P) + 1u));
        }
    }

    switch (maker) {
    case 0u: {
        from_native(type, key, input.RestText(), targets, &resource);
    } break;
    case 1u: {
        const auto count = input.Integral<std::uint32_t>();
        from_stream(P, M, key, count, input.RestText(), targets, &resource);
    } break;
    case 2u: {
        from_record(input.RestText(), targets, &resource);
    } break;
    default: {
        from_elements(
            P, M, other ? std::nullopt : std::optional{type}, key, input,
            targets, &resource);
    }
    }

    // Decoded values take 8 bytes an element, and a stream of n bytes holds
    // at most 8n elements (17/16 of that and 16 more without zero deltas).
    LUMVEX_FUZZ_CHECK(resource.largest_ <= (72u * size) + 4096u);

    return 0;
}
