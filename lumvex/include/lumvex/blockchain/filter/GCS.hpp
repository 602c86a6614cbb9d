#pragma once

// A compact block filter: a Golomb-coded set of short hashes of the elements
// of one block. The handle owns one implementation, never null; a blank
// filter answers false, zero or empty to everything.

#include <cstddef>

#include "lumvex/blockchain/Serialization.hpp"
#include "lumvex/blockchain/filter/Hash.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::blockchain::filter::internal
{
class GCS;
}  // namespace lumvex::blockchain::filter::internal

namespace lumvex::blockchain::filter
{
class GCS : virtual public util::alloc::Aware
{
public:
    [[nodiscard]] auto get_allocator() const noexcept
        -> allocator_type override;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;
    [[nodiscard]] auto Hash() const noexcept -> gcs::Hash;
    [[nodiscard]] auto Internal() const noexcept -> const internal::GCS&;
    [[nodiscard]] auto IsValid() const noexcept -> bool;
    // Writes Native or Network; false for any other form, on failure (with
    // an error line) and for a blank filter.
    auto Serialize(Serialization form, Writer&& out) const noexcept -> bool;
    // The size Serialize writes for the form; 0 for any other form.
    [[nodiscard]] auto SerializedSize(Serialization form) const noexcept
        -> std::size_t;
    // The length of the compressed code stream.
    [[nodiscard]] auto size() const noexcept -> std::size_t;

    [[nodiscard]] auto Internal() noexcept -> internal::GCS&;
    auto swap(GCS& rhs) noexcept -> void;

    // Takes imp and adopts its allocator; a null imp ends the process.
    explicit GCS(util::pmr::unique_ptr<internal::GCS> imp) noexcept;
    // A blank filter on alloc.
    explicit GCS(allocator_type alloc = {}) noexcept;
    GCS(const GCS& rhs, allocator_type alloc = {}) noexcept;
    GCS(GCS&& rhs) noexcept;
    GCS(GCS&& rhs, allocator_type alloc) noexcept;
    auto operator=(const GCS& rhs) noexcept -> GCS&;
    auto operator=(GCS&& rhs) noexcept -> GCS&;

    ~GCS() override;

private:
    util::pmr::unique_ptr<internal::GCS> imp_;
};
}  // namespace lumvex::blockchain::filter
