#include "lumvex/v2/blockchain/filter/GCSPrivate.hpp"

#include <algorithm>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Data.hpp"
#include "lumvex/network/blockchain/txo/CompactSize.hpp"
#include "lumvex/protobuf/GCS.pb.h"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex::blockchain::filter
{
namespace
{
using network::blockchain::txo::CompactSize;

auto to_bytes(std::string_view in, util::alloc::Default alloc)
    -> std::pmr::vector<std::byte>
{
    const auto* data = reinterpret_cast<const std::byte*>(in.data());

    return std::pmr::vector<std::byte>{data, data + in.size(), alloc};
}

auto view(const std::pmr::vector<std::byte>& in) noexcept -> std::string_view
{
    return {reinterpret_cast<const char*>(in.data()), in.size()};
}

auto checked_count(
    std::uint8_t bits,
    std::uint32_t fpRate,
    std::uint32_t count,
    std::size_t bytes) noexcept(false) -> std::uint32_t
{
    if (bits >= 32u) {
        throw std::runtime_error{
            "invalid golomb parameter: " + std::to_string(bits)};
    }

    if (count > gcs::max_elements(bits, fpRate, bytes)) {
        throw std::runtime_error{
            "element count " + std::to_string(count) +
            " exceeds what a code stream of " + std::to_string(bytes) +
            " bytes can hold"};
    }

    return count;
}

// A copy of a code stream that is exactly what this filter's encoder
// writes for count values; called after checked_count, so that the walk
// never starts on a count the bytes cannot hold.
auto checked_stream(
    std::uint8_t bits,
    std::uint32_t fpRate,
    std::uint32_t count,
    std::string_view compressed,
    util::alloc::Default alloc) noexcept(false) -> std::pmr::vector<std::byte>
{
    gcs::golomb_check(
        count, bits, gcs::writes_zero_deltas(bits, fpRate),
        std::as_bytes(std::span{compressed.data(), compressed.size()}));

    return to_bytes(compressed, alloc);
}
}  // namespace

auto GCSPrivate::build(
    std::uint8_t bits,
    std::uint32_t fpRate,
    const gcs::SipKey& key,
    std::span<const std::string_view> elements,
    util::alloc::Default alloc) noexcept(false) -> Built
{
    if (bits >= 32u) {
        throw std::runtime_error{
            "invalid golomb parameter: " + std::to_string(bits)};
    }

    auto items = std::pmr::vector<std::string_view>{alloc};
    items.reserve(elements.size());
    std::copy_if(
        elements.begin(), elements.end(), std::back_inserter(items),
        [](const auto& item) { return false == item.empty(); });
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
    const auto count =
        util::convert_to_size<std::uint32_t, std::size_t>(items.size());
    auto values = gcs::hashed_set_construct(key, count, fpRate, items, alloc);
    auto compressed = gcs::golomb_encode(
        bits, values, gcs::writes_zero_deltas(bits, fpRate), alloc);

    return {count, std::move(compressed), std::move(values)};
}

GCSPrivate::GCSPrivate(
    const api::Session& api,
    std::uint8_t bits,
    std::uint32_t fpRate,
    std::string_view key,
    std::span<const std::string_view> elements,
    allocator_type alloc) noexcept(false)
    : GCSPrivate(
          [&] {
              return build(bits, fpRate, gcs::make_key(key), elements, alloc);
          }(),
          api,
          bits,
          fpRate,
          key,
          alloc)
{
}

GCSPrivate::GCSPrivate(
    Built&& built,
    const api::Session& api,
    std::uint8_t bits,
    std::uint32_t fpRate,
    std::string_view key,
    allocator_type alloc) noexcept(false)
    : internal::GCS(alloc)
    , version_(default_version_)
    , api_(api)
    , bits_(bits)
    , false_positive_rate_(fpRate)
    , count_(built.count_)
    , key_(gcs::make_key(key))
    , compressed_(std::move(built.compressed_), alloc)
    , range_(std::uint64_t{count_} * std::uint64_t{false_positive_rate_})
    , elements_(gcs::Elements{std::move(built.elements_), alloc})
{
}

GCSPrivate::GCSPrivate(
    const api::Session& api,
    std::uint32_t version,
    std::uint8_t bits,
    std::uint32_t fpRate,
    std::uint32_t count,
    std::string_view key,
    std::string_view compressed,
    allocator_type alloc) noexcept(false)
    : internal::GCS(alloc)
    , version_(version)
    , api_(api)
    , bits_(bits)
    , false_positive_rate_(fpRate)
    , count_(checked_count(bits, fpRate, count, compressed.size()))
    , key_(gcs::make_key(key))
    , compressed_(checked_stream(bits, fpRate, count_, compressed, alloc))
    , range_(std::uint64_t{count_} * std::uint64_t{false_positive_rate_})
    , elements_(std::nullopt)
{
}

GCSPrivate::GCSPrivate(const GCSPrivate& rhs, allocator_type alloc) noexcept(
    false)
    : internal::GCS(rhs, alloc)
    , version_(rhs.version_)
    , api_(rhs.api_)
    , bits_(rhs.bits_)
    , false_positive_rate_(rhs.false_positive_rate_)
    , count_(rhs.count_)
    , key_(rhs.key_)
    , compressed_(rhs.compressed_, alloc)
    , range_(rhs.range_)
    , elements_([&]() -> std::optional<gcs::Elements> {
        if (rhs.elements_.has_value()) {
            return gcs::Elements{*rhs.elements_, alloc};
        }

        return std::nullopt;
    }())
{
}

auto GCSPrivate::clone(allocator_type alloc) const -> internal::GCS*
{
    return util::pmr::construct<GCSPrivate>(alloc, *this, alloc);
}

auto GCSPrivate::Compressed(Writer&& out) const noexcept -> bool
{
    return util::copy(view(compressed_), std::move(out));
}

auto GCSPrivate::decoded() const noexcept(false) -> const gcs::Elements&
{
    if (false == elements_.has_value()) {
        auto values =
            gcs::golomb_decode(count_, bits_, compressed_, get_allocator());
        std::sort(values.begin(), values.end());
        elements_.emplace(std::move(values));
    }

    return *elements_;
}

auto GCSPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto GCSPrivate::Hash() const noexcept -> gcs::Hash
{
    try {
        auto bytes = std::pmr::vector<std::byte>{get_allocator()};
        native(bytes);

        return internal::FilterToHash(api_, view(bytes));
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {};
    }
}

auto GCSPrivate::Header(const gcs::Header& previous) const noexcept
    -> gcs::Header
{
    try {
        auto bytes = std::pmr::vector<std::byte>{get_allocator()};
        native(bytes);

        return internal::FilterToHeader(api_, view(bytes), previous.Bytes());
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {};
    }
}

// The positions of the targets whose mapped values the filter holds: the
// (value, position) pairs sorted once, then one merge walk against the
// filter's sorted values. Ties keep the targets' input order.
template <typename Iterator, typename Map>
auto GCSPrivate::match(
    Iterator begin,
    Iterator end,
    Map map,
    std::pmr::vector<Iterator>& out,
    allocator_type monotonic) const noexcept(false) -> void
{
    using Entry = std::pair<std::uint64_t, Iterator>;
    auto hashed = std::pmr::vector<Entry>{monotonic};
    hashed.reserve(static_cast<std::size_t>(std::distance(begin, end)));

    for (auto i = begin; i != end; ++i) { hashed.emplace_back(map(*i), i); }

    std::stable_sort(
        hashed.begin(), hashed.end(),
        [](const auto& lhs, const auto& rhs) { return lhs.first < rhs.first; });
    const auto& elements = decoded();
    auto element = elements.begin();

    for (const auto& [value, position] : hashed) {
        element = std::lower_bound(element, elements.end(), value);

        if (elements.end() == element) { break; }

        if (*element == value) { out.emplace_back(position); }
    }
}

auto GCSPrivate::Match(
    const gcs::Targets& targets,
    allocator_type alloc,
    allocator_type monotonic) const noexcept -> gcs::Matches
{
    auto out = gcs::Matches{alloc};

    try {
        match(
            targets.cbegin(), targets.cend(),
            [this](std::string_view target) {
                return gcs::hash_to_range(key_, range_, target);
            },
            out, monotonic);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        out.clear();
    }

    return out;
}

auto GCSPrivate::Match(const gcs::Prehashed& targets, allocator_type monotonic)
    const noexcept -> gcs::PrehashedMatches
{
    auto out = gcs::PrehashedMatches{targets.get_allocator()};

    try {
        match(
            targets.cbegin(), targets.cend(),
            [this](std::uint64_t value) {
                return gcs::hash_to_range(range_, value);
            },
            out, monotonic);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        out.clear();
    }

    return out;
}

auto GCSPrivate::native(std::pmr::vector<std::byte>& out) const noexcept(false)
    -> void
{
    const auto count = CompactSize{count_};
    out.clear();
    out.reserve(native_size());
    auto buffer = std::pmr::vector<std::byte>{out.get_allocator()};

    if (false == count.Encode(util::writer(buffer))) {
        throw std::runtime_error{"failed to serialize element count"};
    }

    out.insert(out.end(), buffer.begin(), buffer.end());
    out.insert(out.end(), compressed_.begin(), compressed_.end());
}

auto GCSPrivate::native_size() const noexcept(false) -> std::size_t
{
    const auto prefix = CompactSize{count_}.Size();

    if (compressed_.size() > std::numeric_limits<std::size_t>::max() - prefix) {
        throw std::overflow_error{"filter is too large to encode"};
    }

    return prefix + compressed_.size();
}

auto GCSPrivate::Serialize(Serialization form, Writer&& out) const noexcept
    -> bool
{
    try {
        switch (form) {
        case Serialization::Native: {
            auto size = std::size_t{};

            try {
                size = native_size();
            } catch (...) {
                util::LogError()(LVX_LOC)("filter is too large to encode")
                    .Flush();

                return false;
            }

            auto buffer = out.Reserve(size);

            if (false == buffer.IsValid(size)) {
                util::LogError()(LVX_LOC)("failed to allocate space for output")
                    .Flush();

                return false;
            }

            util::serialize_compact_size(count_, buffer, "element count");
            util::copy(view(compressed_), buffer, "cfilter");
            util::check_finished(buffer);

            return true;
        }
        case Serialization::Network: {
            const auto native = native_size();
            const auto size = SerializedSize(form);
            auto buffer = out.Reserve(size);

            if (false == buffer.IsValid(size)) {
                throw std::runtime_error{"failed to allocate output space"};
            }

            util::serialize_compact_size(native, buffer, "filter bytes");
            util::serialize_compact_size(count_, buffer, "element count");
            util::copy(view(compressed_), buffer, "cfilter");
            util::check_finished(buffer);

            return true;
        }
        case Serialization::Protobuf: {
            auto proto = protobuf::GCS{};

            if (false == Serialize(proto)) { return false; }

            const auto bytes = proto.SerializeAsString();

            return util::copy(bytes, std::move(out));
        }
        }

        return false;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto GCSPrivate::Serialize(protobuf::GCS& out) const noexcept -> bool
{
    out.set_version(version_);
    out.set_bits(bits_);
    out.set_fprate(false_positive_rate_);
    out.set_key(key_.data(), key_.size());
    out.set_count(count_);
    out.set_filter(compressed_.data(), compressed_.size());

    return true;
}

auto GCSPrivate::SerializedSize(Serialization form) const noexcept
    -> std::size_t
{
    try {
        switch (form) {
        case Serialization::Native: {
            return native_size();
        }
        case Serialization::Network: {
            const auto native = native_size();

            return CompactSize{native}.Size() + native;
        }
        case Serialization::Protobuf: {
            auto proto = protobuf::GCS{};
            Serialize(proto);

            return proto.ByteSizeLong();
        }
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    return 0;
}

auto GCSPrivate::Test(const base::Data& target, allocator_type monotonic)
    const noexcept -> bool
{
    return Test(target.Bytes(), monotonic);
}

auto GCSPrivate::Test(std::string_view target, allocator_type) const noexcept
    -> bool
{
    try {
        const auto value = gcs::hash_to_range(key_, range_, target);

        for (const auto element : decoded()) {
            if (element == value) { return true; }

            if (element > value) { return false; }
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    return false;
}

auto GCSPrivate::Test(const gcs::Prehashed& targets, allocator_type monotonic)
    const noexcept -> bool
{
    try {
        auto hashed = gcs::Elements{monotonic};
        hashed.reserve(targets.size());

        for (const auto value : targets) {
            hashed.emplace_back(gcs::hash_to_range(range_, value));
        }

        const auto& elements = decoded();
        auto common = gcs::Elements{monotonic};
        std::set_intersection(
            hashed.begin(), hashed.end(), elements.begin(), elements.end(),
            std::back_inserter(common));

        return false == common.empty();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto GCSPrivate::Test(
    std::span<const base::ByteArray> targets,
    allocator_type monotonic) const noexcept -> bool
{
    try {
        auto views = std::pmr::vector<std::string_view>{monotonic};
        views.reserve(targets.size());

        for (const auto& target : targets) {
            views.emplace_back(target.Bytes());
        }

        const auto hashed = gcs::hashed_set_construct(
            key_, count_, false_positive_rate_, views, monotonic);
        const auto& elements = decoded();
        auto common = gcs::Elements{monotonic};
        std::set_intersection(
            hashed.begin(), hashed.end(), elements.begin(), elements.end(),
            std::back_inserter(common));

        return false == common.empty();
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

GCSPrivate::~GCSPrivate() = default;
}  // namespace lumvex::blockchain::filter
