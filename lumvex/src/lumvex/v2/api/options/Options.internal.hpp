#pragma once

// What other parts of the library need of an option set beyond its public
// surface.

#include <memory_resource>
#include <span>
#include <vector>

#include "lumvex/api/Options.hpp"
#include "lumvex/v2/blockchain/log/Settings.hpp"
#include "lumvex/v2/network/lvdht/ListenParam.internal.hpp"

namespace lumvex::api::internal
{
class Options
{
public:
    using Listeners = std::pmr::vector<lumvex::network::lvdht::ListenParam>;

    // The loggers this component of this chain uses, as the block-chain log
    // settings decide from the given default.
    virtual auto BlockchainLogger(
        blockchain::Type chain,
        blockchain::log::Component component,
        const util::Logger& logger) const noexcept
        -> blockchain::log::Level = 0;
    // Listen endpoints of the block-sync DHT, in order.
    virtual auto LVDHTListeners() const noexcept
        -> std::span<const lumvex::network::lvdht::ListenParam> = 0;

    virtual auto SetBlockchainLog(
        blockchain::Type chain,
        blockchain::log::Component component,
        blockchain::log::Verbosity verbosity) noexcept -> void = 0;

    Options(const Options&) = delete;
    Options(Options&&) = delete;
    auto operator=(const Options&) -> Options& = delete;
    auto operator=(Options&&) -> Options& = delete;

    virtual ~Options() = default;

protected:
    Options() = default;
};
}  // namespace lumvex::api::internal
