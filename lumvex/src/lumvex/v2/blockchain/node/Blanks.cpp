#include "lumvex/blockchain/node/Config.hpp"
#include "lumvex/blockchain/node/Endpoints.hpp"
#include "lumvex/blockchain/node/Jobs.hpp"
#include "lumvex/blockchain/node/Oracles.hpp"

namespace lumvex::blockchain::node
{
auto Config::Blank() noexcept -> const Config&
{
    static const auto blank = Config{};

    return blank;
}

auto Endpoints::Blank() noexcept -> const Endpoints&
{
    static const auto* blank = new Endpoints{};

    return *blank;
}

auto Mempool::Blank() noexcept -> const Mempool&
{
    static const auto blank = Mempool{};

    return blank;
}

auto Wallet::Blank() noexcept -> const Wallet&
{
    static const auto blank = Wallet{};

    return blank;
}
}  // namespace lumvex::blockchain::node

namespace lumvex::blockchain::node::internal
{
auto HeaderOracle::GetJob(const util::Logger&) const noexcept -> job::Header
{
    return {};
}

auto FilterOracle::GetCfheaderWork(filter::gcs::Type, util::alloc::Strategy)
    const noexcept -> job::Cfheader
{
    return {};
}

auto FilterOracle::GetCfilterWork(filter::gcs::Type, util::alloc::Strategy)
    const noexcept -> job::Cfilter
{
    return {};
}

auto BlockOracle::GetWork(const util::Logger&) const noexcept -> job::Block
{
    return job::Block{};
}
}  // namespace lumvex::blockchain::node::internal

namespace lumvex::blockchain::node
{
// Never destroyed: the null node hands them out until the process ends.
auto HeaderOracle::Blank() noexcept -> HeaderOracle&
{
    static auto* blank = new HeaderOracle{};

    return *blank;
}

auto FilterOracle::Blank() noexcept -> FilterOracle&
{
    static auto* blank = new FilterOracle{};

    return *blank;
}

auto BlockOracle::Blank() noexcept -> BlockOracle&
{
    static auto* blank = new BlockOracle{};

    return *blank;
}
}  // namespace lumvex::blockchain::node
