#pragma once

// The session's meeting point for Bitcoin-family balances. Wallet databases
// push the balance of a chain, or of one nym on it, to the oracle's pull
// endpoint (work type 65501: chain, two amounts, optionally the nym); the
// interface registers on the session's "blockchain/balance/interactive"
// endpoint (65523: chain, optionally the nym) and is answered at once
// (129) and sent every later change (129). Every change is broadcast (140)
// on "blockchain/balance". An update that repeats the stored balance sends
// nothing. Runs as an actor: messages before its init are dropped.

#include <cstdint>
#include <memory>
#include <string_view>

namespace lumvex::api::internal
{
class Session;
}  // namespace lumvex::api::internal

namespace lumvex::network::zeromq
{
class Context;
}  // namespace lumvex::network::zeromq

namespace lumvex::api::session::crypto::blockchain
{
class BalanceOraclePrivate;

enum class BalanceOracleJobs : std::uint16_t
{
    shutdown = 0,
    statemachine = 16382,
    update_balance = 65501,
    registration = 65523,
    init = 65527,
};

// "shutdown", "update_balance", "registration", "init", "statemachine";
// any other value as the general work-type printer gives it.
auto print(BalanceOracleJobs job) noexcept -> std::string_view;

class BalanceOracle
{
public:
    // Hands the actor to its thread pool and posts its init message; the
    // handle may be dropped afterwards.
    auto Start() noexcept -> void;

    // Binds the pull socket to endpoint (where the wallet databases send
    // their updates) and the router and publish sockets to the session's
    // balance endpoints, and listens to the session's shutdown endpoint.
    BalanceOracle(
        std::shared_ptr<const api::internal::Session> api,
        const lumvex::network::zeromq::Context& zmq,
        std::string_view endpoint) noexcept;
    BalanceOracle(const BalanceOracle&) = delete;
    BalanceOracle(BalanceOracle&&) = delete;
    auto operator=(const BalanceOracle&) -> BalanceOracle& = delete;
    auto operator=(BalanceOracle&&) -> BalanceOracle& = delete;

    ~BalanceOracle();

private:
    std::shared_ptr<BalanceOraclePrivate> imp_;
};
}  // namespace lumvex::api::session::crypto::blockchain
