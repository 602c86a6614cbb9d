#include "lumvex/v2/signal/PaymentCode.hpp"

#include <algorithm>
#include <deque>
#include <iterator>
#include <memory_resource>
#include <random>
#include <set>
#include <vector>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/crypto/Blockchain.hpp"
#include "lumvex/blockchain/crypto/PaymentCode.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/crypto/Blockchain.internal.hpp"
#include "lumvex/v2/blockchain/params/ChainData.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"

namespace kestrio::signal
{
using namespace lumvex;

namespace
{
using Code = base::PaymentCode;
using Codes = std::pmr::set<Code>;
using Sequence = std::pmr::vector<Code>;

auto urandom() noexcept(false) -> SeedSource
{
    auto device = std::make_shared<std::random_device>("/dev/urandom");

    return [device] { return static_cast<std::uint32_t>((*device)()); };
}
}  // namespace

auto paymentcode_extra_notifications(
    const util::Logger& log,
    const lumvex::blockchain::crypto::PaymentCode& account,
    NotificationList& list) noexcept -> void
{
    if (0u != account.IncomingNotificationCount()) {
        log(LVX_LOC)(": contact has already sent notification").Flush();

        return;
    }

    const auto& local = account.Local();

    // A channel that is gone answers the blank code, which nobody can be
    // notified with.
    if (false == local.IsValid()) {
        log(LVX_LOC)(": channel has no local payment code").Flush();

        return;
    }

    log(LVX_LOC)(": adding extra notification to self").Flush();
    list.insert(local);
}

auto paymentcode_preemptive_notifications(
    const util::Logger& log,
    const api::Session& api,
    const base::identifier::Nym& nym,
    lumvex::blockchain::Type chain,
    NotificationList& list,
    util::alloc::Strategy alloc) noexcept(false) -> void
{
    paymentcode_preemptive_notifications(
        log, api, nym, chain, list, alloc, urandom());
}

auto paymentcode_preemptive_notifications(
    const util::Logger& log,
    const api::Session& api,
    const base::identifier::Nym& nym,
    lumvex::blockchain::Type chain,
    NotificationList& list,
    util::alloc::Strategy alloc,
    const SeedSource& seeds) noexcept(false) -> void
{
    const auto status =
        api.Crypto().Blockchain().Internal()->GetNotificationStatus(nym, alloc);
    auto known = Codes{alloc.work};
    auto here = Codes{alloc.work};
    auto elsewhere = Codes{alloc.work};

    for (const auto& [which, notifications] : status) {
        known.insert(
            notifications.incoming_.begin(), notifications.incoming_.end());
        known.insert(
            notifications.neither_.begin(), notifications.neither_.end());
        auto& notified = (which == chain) ? here : elsewhere;
        notified.insert(
            notifications.outgoing_.begin(), notifications.outgoing_.end());
    }

    auto unnotified = Sequence{alloc.work};
    std::ranges::set_difference(known, here, std::back_inserter(unnotified));
    auto fresh = Sequence{alloc.work};
    std::ranges::set_difference(
        unnotified, elsewhere, std::back_inserter(fresh));
    auto other = Sequence{alloc.work};
    std::ranges::set_intersection(
        unnotified, elsewhere, std::back_inserter(other));
    const auto name = lumvex::blockchain::print(chain);
    log(LVX_LOC)(": out of ")(known.size())(" known payment codes, ")(
        fresh.size())(" have never received a notification on any chain and ")(
        other.size())(" have been notified on other chains but not on ")(name)
        .Flush();
    auto engine = std::mt19937{seeds()};
    std::ranges::shuffle(fresh, engine);
    engine.seed(seeds());
    std::ranges::shuffle(other, engine);
    auto queue = std::pmr::deque<Code>{alloc.work};
    std::ranges::move(fresh, std::back_inserter(queue));
    std::ranges::move(other, std::back_inserter(queue));
    const auto max = lumvex::blockchain::params::get(chain).MaxNotifications();
    log(LVX_LOC)(": notification list contains ")(list.size())(
        " payment codes out of a maximum of ")(max)(" for ")(name)
        .Flush();

    while ((list.size() < max) && (false == queue.empty())) {
        auto& code = queue.front();
        log(LVX_LOC)(": adding ")(code.AsBase58())(" to notification list")
            .Flush();
        list.insert(std::move(code));
        queue.pop_front();
    }
}
}  // namespace kestrio::signal
