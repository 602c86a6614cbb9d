#pragma once

// The payment codes a spend notifies besides its recipients, so that the
// wallet's contacts can pay each other before they need to. Both rules only
// insert into the list the caller passes and log to the caller's logger.

#include <boost/container/flat_set.hpp>
#include <cstdint>
#include <functional>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::blockchain::crypto
{
class PaymentCode;
}  // namespace lumvex::blockchain::crypto

namespace lumvex::util
{
class Logger;
}  // namespace lumvex::util

namespace kestrio::signal
{
// The payment codes a transaction notifies.
using NotificationList = boost::container::flat_set<lumvex::base::PaymentCode>;
// Draws one 32-bit seed per shuffle.
using SeedSource = std::function<std::uint32_t()>;

// Adds the wallet's own payment code (the channel's local code) when the
// recipient of the channel has never notified the wallet; a channel
// without a valid local code adds nothing.
auto paymentcode_extra_notifications(
    const lumvex::util::Logger& log,
    const lumvex::blockchain::crypto::PaymentCode& account,
    NotificationList& list) noexcept -> void;
// Fills the list, up to the chain's maximum number of notifications, with
// the nym's known payment codes that have not been notified on the chain:
// first those never notified on any chain, then those notified only on
// other chains, each group in random order (seeds from /dev/urandom). A
// chain without parameters throws std::out_of_range, a random device that
// cannot be opened std::runtime_error.
auto paymentcode_preemptive_notifications(
    const lumvex::util::Logger& log,
    const lumvex::api::Session& api,
    const lumvex::base::identifier::Nym& nym,
    lumvex::blockchain::Type chain,
    NotificationList& list,
    lumvex::util::alloc::Strategy alloc) noexcept(false) -> void;
// The same with the shuffles seeded from seeds.
auto paymentcode_preemptive_notifications(
    const lumvex::util::Logger& log,
    const lumvex::api::Session& api,
    const lumvex::base::identifier::Nym& nym,
    lumvex::blockchain::Type chain,
    NotificationList& list,
    lumvex::util::alloc::Strategy alloc,
    const SeedSource& seeds) noexcept(false) -> void;
}  // namespace kestrio::signal
