#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "lumvex/base/Amount.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/network/zeromq/message/Envelope.hpp"
#include "lumvex/v2/api/session/crypto/blockchain/BalanceOracle.hpp"
#include "lumvex/v2/util/actor/Actor.template.hpp"

namespace lumvex::api::session::crypto::blockchain
{
class BalanceOraclePrivate final
    : public util::Actor<BalanceOraclePrivate, BalanceOracleJobs>
{
public:
    using Balance = std::pair<base::Amount, base::Amount>;
    using Chain = lumvex::blockchain::Type;
    using Nym = base::identifier::Nym;
    using Subscribers = std::set<lumvex::network::zeromq::Envelope>;

    static auto NeverDrop(BalanceOracleJobs) noexcept -> bool { return false; }

    auto do_shutdown() noexcept -> void;
    auto do_startup() noexcept -> bool;
    auto pipeline(BalanceOracleJobs job, Message&& message) noexcept -> void;
    auto work() noexcept -> bool { return false; }
    auto Start(std::shared_ptr<BalanceOraclePrivate> self) noexcept -> void
    {
        Init(std::move(self));
    }

    BalanceOraclePrivate(
        std::shared_ptr<const api::internal::Session> api,
        const lumvex::network::zeromq::Context& zmq,
        std::string_view endpoint) noexcept;

    ~BalanceOraclePrivate() final;

private:
    struct NymRecord
    {
        Balance balance_{};
        Subscribers subscribers_{};
    };
    struct ChainRecord
    {
        Balance balance_{};
        Subscribers subscribers_{};
        std::map<Nym, NymRecord> nyms_{};
    };

    std::shared_ptr<const api::internal::Session> api_;
    std::map<Chain, ChainRecord> balances_;

    auto broadcast(Chain chain, const Balance& balance, const Nym* nym) noexcept
        -> void;
    // The chain wallet's current balance; zero while the node's balance is
    // not reachable from here.
    auto current(Chain chain, const Nym* nym) const noexcept -> Balance;
    auto notify(
        Chain chain,
        const Balance& balance,
        const Subscribers& subscribers,
        const Nym* nym) noexcept -> void;
    auto process_registration(Message&& message) noexcept -> void;
    auto process_update_balance(Message&& message) noexcept -> void;
    auto reply(
        const lumvex::network::zeromq::Envelope& envelope,
        Chain chain,
        const Balance& balance,
        const Nym* nym) noexcept -> void;
};
}  // namespace lumvex::api::session::crypto::blockchain
