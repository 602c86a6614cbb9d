// The first block's filters of each chain, built once from the built-in
// genesis checkpoint.

#include <map>
#include <mutex>
#include <tuple>
#include <utility>

#include "lumvex/blockchain/block/Hash.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/filter/GCS.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/filter/Factory.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/blockchain/params/ChainDataPrivate.hpp"
#include "lumvex/v2/blockchain/params/checkpoint/Checkpoint.hpp"

namespace lumvex::blockchain::params
{
namespace
{
// A std::map keeps every filter at one address while others are added, so
// the references handed out stay valid. A filter hashes through the session
// it was built with, so each session address has its own: a filter is only
// handed to a caller whose session lives at that address, never through a
// session that has ended.
using GenesisKey = std::tuple<const api::Session*, Type, filter::gcs::Type>;

struct GenesisFilters {
    std::mutex lock_{};
    std::map<GenesisKey, filter::GCS> filters_{};
};

auto genesis_filters() noexcept -> GenesisFilters&
{
    static auto filters = GenesisFilters{};

    return filters;
}
}  // namespace

auto ChainData::GenesisCfilter(
    const api::Session& api,
    filter::gcs::Type type) const noexcept -> const filter::GCS&
{
    static const auto blank = filter::GCS{};
    auto& cache = genesis_filters();
    const auto key = GenesisKey{&api, imp_->chain_, type};
    auto lock = std::lock_guard{cache.lock_};

    if (const auto i = cache.filters_.find(key); cache.filters_.end() != i) {
        return i->second;
    }

    const auto& genesis = Genesis();
    const auto bytes = genesis.cfilters_.find(type);

    if (genesis.cfilters_.end() == bytes) { return blank; }

    auto filter = factory::GCS(
        api,
        type,
        filter::gcs::key(genesis.position_.hash_.Bytes()),
        bytes->second.Bytes(),
        util::alloc::System());

    if (false == filter.IsValid()) {
        util::LogError()(LVX_LOC)("the built-in first filter of ")(
            static_cast<std::uint32_t>(imp_->chain_))(" does not decode")
            .Flush();

        return blank;
    }

    return cache.filters_.emplace(key, std::move(filter)).first->second;
}
}  // namespace lumvex::blockchain::params
