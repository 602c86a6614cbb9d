#pragma once

// The filter interface. An object of exactly this class is the blank
// filter: its queries answer false, zero, empty or the blank hashes.

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <span>
#include <string_view>
#include <vector>

#include "lumvex/blockchain/Serialization.hpp"
#include "lumvex/blockchain/filter/Hash.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::base
{
class ByteArray;
class Data;
}  // namespace lumvex::base

namespace lumvex::blockchain::filter::gcs
{
// Byte strings to look for in a filter.
using Targets = std::pmr::vector<std::string_view>;
// Positions into a Targets list.
using Matches = std::pmr::vector<Targets::const_iterator>;
// SipHash values already computed under the filter's key.
using Prehashed = std::pmr::vector<std::uint64_t>;
// Positions into a Prehashed list.
using PrehashedMatches = std::pmr::vector<Prehashed::const_iterator>;
// Mapped or decoded values, ascending.
using Elements = std::pmr::vector<std::uint64_t>;
}  // namespace lumvex::blockchain::filter::gcs

namespace lumvex::blockchain::filter::internal
{
class GCS : public util::pmr::Allocated
{
public:
    using allocator_type = util::alloc::Default;

    [[nodiscard]] virtual auto clone(allocator_type alloc) const -> GCS*;
    // Copies the code stream into out.
    virtual auto Compressed(Writer&& out) const noexcept -> bool;
    [[nodiscard]] virtual auto ElementCount() const noexcept -> std::uint32_t;
    [[nodiscard]] virtual auto Hash() const noexcept -> gcs::Hash;
    [[nodiscard]] virtual auto Header(
        const gcs::Header& previous) const noexcept -> gcs::Header;
    [[nodiscard]] virtual auto IsValid() const noexcept -> bool;
    // Positions of the targets the filter may hold, in ascending order of
    // their mapped values; a target given twice is listed twice. The result
    // lives on alloc, temporary lists on monotonic.
    [[nodiscard]] virtual auto Match(
        const gcs::Targets& targets,
        allocator_type alloc,
        allocator_type monotonic) const noexcept -> gcs::Matches;
    // The same for prehashed values; the result lives on the input's
    // allocator.
    [[nodiscard]] virtual auto Match(
        const gcs::Prehashed& targets,
        allocator_type monotonic) const noexcept -> gcs::PrehashedMatches;
    // N × M: every mapped value lies below it.
    [[nodiscard]] virtual auto Range() const noexcept -> std::uint64_t;
    virtual auto Serialize(Serialization form, Writer&& out) const noexcept
        -> bool;
    virtual auto Serialize(protobuf::GCS& out) const noexcept -> bool;
    [[nodiscard]] virtual auto SerializedSize(Serialization form) const noexcept
        -> std::size_t;
    [[nodiscard]] virtual auto Test(
        const base::Data& target,
        allocator_type monotonic) const noexcept -> bool;
    [[nodiscard]] virtual auto Test(
        std::string_view target,
        allocator_type monotonic) const noexcept -> bool;
    // Whether any value may be in the filter; the caller passes the values
    // in ascending order.
    [[nodiscard]] virtual auto Test(
        const gcs::Prehashed& targets,
        allocator_type monotonic) const noexcept -> bool;
    [[nodiscard]] virtual auto Test(
        std::span<const base::ByteArray> targets,
        allocator_type monotonic) const noexcept -> bool;
    [[nodiscard]] virtual auto size() const noexcept -> std::size_t;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit GCS(allocator_type alloc) noexcept;
    GCS(const GCS& rhs, allocator_type alloc) noexcept;
    GCS(const GCS&) = delete;
    GCS(GCS&&) = delete;
    auto operator=(const GCS&) -> GCS& = delete;
    auto operator=(GCS&&) -> GCS& = delete;

    ~GCS() override;
};
}  // namespace lumvex::blockchain::filter::internal
