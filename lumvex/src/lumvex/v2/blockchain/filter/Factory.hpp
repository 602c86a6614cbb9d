#pragma once

// Builders of compact filters. None throws: a failure is logged at error
// level and gives a blank filter (IsValid() false). The makers that take a
// code stream (record, count and stream, native form) take only the bytes
// the filter's own encoder writes: one code per element (ES: at most one,
// never a zero delta), zero padding and nothing after it.

#include <cstdint>
#include <span>
#include <string_view>

#include "lumvex/blockchain/filter/GCS.hpp"
#include "lumvex/blockchain/filter/Types.hpp"
#include "lumvex/protobuf/Types.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::base
{
class ByteArray;
}  // namespace lumvex::base

namespace lumvex::factory
{
// From the elements of a block: empty elements are skipped and duplicates
// count once.
auto GCS(
    const api::Session& api,
    std::uint8_t bits,
    std::uint32_t fpRate,
    std::string_view key,
    std::span<const base::ByteArray> elements,
    util::alloc::Default alloc) noexcept -> blockchain::filter::GCS;
// From the stored record.
auto GCS(
    const api::Session& api,
    const protobuf::GCS& in,
    util::alloc::Default alloc) noexcept -> blockchain::filter::GCS;
// From a code stream and its element count.
auto GCS(
    const api::Session& api,
    std::uint8_t bits,
    std::uint32_t fpRate,
    std::string_view key,
    std::uint32_t count,
    std::string_view compressed,
    util::alloc::Default alloc) noexcept -> blockchain::filter::GCS;
// From the native form (BIP-158 serialised filter) of the given type; the
// count in its one minimal encoding.
auto GCS(
    const api::Session& api,
    blockchain::filter::gcs::Type type,
    std::string_view key,
    std::string_view encoded,
    util::alloc::Default alloc) noexcept -> blockchain::filter::GCS;
}  // namespace lumvex::factory
