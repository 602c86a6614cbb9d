#include "lumvex/v2/blockchain/filter/Factory.hpp"

#include <exception>
#include <utility>

#include "lumvex/base/ByteArray.hpp"
#include "lumvex/protobuf/GCS.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/filter/GCSPrivate.hpp"

namespace lumvex::factory
{
namespace
{
template <typename... Args>
auto make(util::alloc::Default alloc, Args&&... args) noexcept
    -> blockchain::filter::GCS
{
    using Blank = blockchain::filter::internal::GCS;
    using Imp = blockchain::filter::GCSPrivate;

    try {
        auto* imp = util::pmr::construct<Imp>(
            alloc, std::forward<Args>(args)..., alloc);

        return blockchain::filter::GCS{util::pmr::unique_ptr<Blank>{imp}};
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return blockchain::filter::GCS{alloc};
    }
}
}  // namespace

auto GCS(
    const api::Session& api,
    std::uint8_t bits,
    std::uint32_t fpRate,
    std::string_view key,
    std::span<const base::ByteArray> elements,
    util::alloc::Default alloc) noexcept -> blockchain::filter::GCS
{
    try {
        auto views = std::pmr::vector<std::string_view>{alloc};
        views.reserve(elements.size());

        for (const auto& element : elements) {
            views.emplace_back(element.Bytes());
        }

        return make(
            alloc, api, bits, fpRate, key,
            std::span<const std::string_view>{views});
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return blockchain::filter::GCS{alloc};
    }
}

auto GCS(
    const api::Session& api,
    const protobuf::GCS& in,
    util::alloc::Default alloc) noexcept -> blockchain::filter::GCS
{
    return make(
        alloc, api, std::uint32_t{1}, static_cast<std::uint8_t>(in.bits()),
        in.fprate(), in.count(), std::string_view{in.key()},
        std::string_view{in.filter()});
}

auto GCS(
    const api::Session& api,
    std::uint8_t bits,
    std::uint32_t fpRate,
    std::string_view key,
    std::uint32_t count,
    std::string_view compressed,
    util::alloc::Default alloc) noexcept -> blockchain::filter::GCS
{
    return make(
        alloc, api, std::uint32_t{1}, bits, fpRate, count, key, compressed);
}

auto GCS(
    const api::Session& api,
    blockchain::filter::gcs::Type type,
    std::string_view key,
    std::string_view encoded,
    util::alloc::Default alloc) noexcept -> blockchain::filter::GCS
{
    try {
        const auto [bits, fpRate] = blockchain::filter::gcs::params(type);
        const auto count =
            blockchain::filter::internal::DecodeCfilterElementCount(encoded);

        return make(
            alloc, api, std::uint32_t{1}, bits, fpRate, count, key, encoded);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return blockchain::filter::GCS{alloc};
    }
}
}  // namespace lumvex::factory
