#include "lumvex/v2/network/lvdht/Factory.hpp"

#include "lumvex/util/Logger.hpp"

namespace lumvex::factory
{
auto BlockchainSyncMessage(
    const api::Session&,
    const network::zeromq::Message&) noexcept
    -> std::unique_ptr<network::lvdht::Base>
{
    // Block-sync messages are exchanged only by the block-sync DHT node,
    // which this library does not contain: it reads none of them.
    util::LogError()(LVX_LOC)("block-sync messages are not supported").Flush();

    return std::make_unique<network::lvdht::Base>();
}
}  // namespace lumvex::factory
