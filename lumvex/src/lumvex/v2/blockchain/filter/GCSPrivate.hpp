#pragma once

// The Golomb-coded set behind every valid filter.

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "lumvex/v2/blockchain/filter/Functions.hpp"
#include "lumvex/v2/blockchain/filter/GCS.internal.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::blockchain::filter
{
class GCSPrivate final : public internal::GCS
{
public:
    [[nodiscard]] auto clone(allocator_type alloc) const -> GCS* final;
    auto Compressed(Writer&& out) const noexcept -> bool final;
    [[nodiscard]] auto ElementCount() const noexcept -> std::uint32_t final
    {
        return count_;
    }
    [[nodiscard]] auto Hash() const noexcept -> gcs::Hash final;
    [[nodiscard]] auto Header(const gcs::Header& previous) const noexcept
        -> gcs::Header final;
    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }
    [[nodiscard]] auto Match(
        const gcs::Targets& targets,
        allocator_type alloc,
        allocator_type monotonic) const noexcept -> gcs::Matches final;
    [[nodiscard]] auto Match(
        const gcs::Prehashed& targets,
        allocator_type monotonic) const noexcept -> gcs::PrehashedMatches final;
    [[nodiscard]] auto Range() const noexcept -> std::uint64_t final
    {
        return range_;
    }
    auto Serialize(Serialization form, Writer&& out) const noexcept
        -> bool final;
    auto Serialize(protobuf::GCS& out) const noexcept -> bool final;
    [[nodiscard]] auto SerializedSize(Serialization form) const noexcept
        -> std::size_t final;
    [[nodiscard]] auto Test(const base::Data& target, allocator_type monotonic)
        const noexcept -> bool final;
    [[nodiscard]] auto Test(std::string_view target, allocator_type monotonic)
        const noexcept -> bool final;
    [[nodiscard]] auto Test(
        const gcs::Prehashed& targets,
        allocator_type monotonic) const noexcept -> bool final;
    [[nodiscard]] auto Test(
        std::span<const base::ByteArray> targets,
        allocator_type monotonic) const noexcept -> bool final;
    [[nodiscard]] auto size() const noexcept -> std::size_t final
    {
        return compressed_.size();
    }

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // From elements: empty ones skipped, duplicates counted once.
    GCSPrivate(
        const api::Session& api,
        std::uint8_t bits,
        std::uint32_t fpRate,
        std::string_view key,
        std::span<const std::string_view> elements,
        allocator_type alloc) noexcept(false);
    // From a code stream. Refuses P of 32 or more and a count the bytes
    // cannot hold before anything is allocated, then any stream other than
    // the one this filter's encoder writes for count values (golomb_check):
    // a walk over the bits, nothing decoded or kept.
    GCSPrivate(
        const api::Session& api,
        std::uint32_t version,
        std::uint8_t bits,
        std::uint32_t fpRate,
        std::uint32_t count,
        std::string_view key,
        std::string_view compressed,
        allocator_type alloc) noexcept(false);
    GCSPrivate(const GCSPrivate& rhs, allocator_type alloc) noexcept(false);
    GCSPrivate(const GCSPrivate&) = delete;
    GCSPrivate(GCSPrivate&&) = delete;
    auto operator=(const GCSPrivate&) -> GCSPrivate& = delete;
    auto operator=(GCSPrivate&&) -> GCSPrivate& = delete;

    ~GCSPrivate() final;

private:
    struct Built
    {
        std::uint32_t count_;
        std::pmr::vector<std::byte> compressed_;
        gcs::Elements elements_;
    };

    static constexpr std::uint32_t default_version_{1};

    static auto build(
        std::uint8_t bits,
        std::uint32_t fpRate,
        const gcs::SipKey& key,
        std::span<const std::string_view> elements,
        util::alloc::Default alloc) noexcept(false) -> Built;

    const std::uint32_t version_;
    const api::Session& api_;
    const std::uint8_t bits_;
    const std::uint32_t false_positive_rate_;
    const std::uint32_t count_;
    const gcs::SipKey key_;
    const std::pmr::vector<std::byte> compressed_;
    const std::uint64_t range_;
    // Decoded on the first Match or Test; a filter is read by one thread at
    // a time, so the cache takes no lock.
    mutable std::optional<gcs::Elements> elements_;

    GCSPrivate(
        Built&& built,
        const api::Session& api,
        std::uint8_t bits,
        std::uint32_t fpRate,
        std::string_view key,
        allocator_type alloc) noexcept(false);

    auto decoded() const noexcept(false) -> const gcs::Elements&;
    template <typename Iterator, typename Map>
    auto match(
        Iterator begin,
        Iterator end,
        Map map,
        std::pmr::vector<Iterator>& out,
        allocator_type monotonic) const noexcept(false) -> void;
    auto native(std::pmr::vector<std::byte>& out) const noexcept(false) -> void;
    auto native_size() const noexcept(false) -> std::size_t;
};
}  // namespace lumvex::blockchain::filter
