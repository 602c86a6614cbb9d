#pragma once

// The session endpoints that only the library uses, and the process-wide
// endpoints of the context, the logger, asynchronous I/O and RPC (instance
// -1, version 1), each built once per process.

#include <memory>
#include <string>
#include <string_view>

#include "lumvex/api/session/Endpoints.hpp"
#include "lumvex/blockchain/Types.hpp"

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::api::session::internal
{
class Endpoints : virtual public api::session::Endpoints
{
public:
    // "inproc://lumvex/-1/asio/1"
    static auto Asio() noexcept -> const std::string&;
    // Where the library's global shutdown notice is published:
    // "inproc://lumvex/-1/shutdown/1".
    static auto ContextShutdown() noexcept -> const std::string&;
    // "inproc://lumvex/-1/logsink/1"
    static auto LogBackend() noexcept -> const std::string&;
    // "inproc://lumvex/-1/rpc/push/internal/1"
    static auto RPCEventCollector() noexcept -> const std::string&;
    // "inproc://lumvex/-1/rpc/push/1"
    static auto RPCPushNotifications() noexcept -> const std::string&;
    // Where a started session is announced:
    // "inproc://lumvex/-1/session_started/1".
    static auto SessionStarted() noexcept -> const std::string&;

    // An arbitrary endpoint drawn when the object was built.
    [[nodiscard]] virtual auto BlockchainNetworkPull() const noexcept
        -> std::string_view = 0;
    // An arbitrary endpoint drawn when the object was built.
    [[nodiscard]] virtual auto BlockchainNetworkRouter() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto BlockchainReportStatus() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto BlockchainStartupPublish() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto BlockchainStartupPull() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto DisplayModelUpdateManager() const noexcept
        -> std::string_view = 0;
    // Throws std::out_of_range for a chain that is not defined.
    [[nodiscard]] virtual auto LVDHTBlockchain(blockchain::Type chain) const
        noexcept(false) -> std::string_view = 0;
    [[nodiscard]] virtual auto LVDHTNodePublish() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto LVDHTNodePull() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto LVDHTNodeRouter() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto LVDHTWallet() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto PairEvent() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto PendingBailment() const noexcept
        -> std::string_view = 0;
    // An arbitrary endpoint drawn when the object was built.
    [[nodiscard]] virtual auto ProcessPushNotification() const noexcept
        -> std::string_view = 0;
    // An arbitrary endpoint drawn when the object was built.
    [[nodiscard]] virtual auto PushNotification() const noexcept
        -> std::string_view = 0;

    ~Endpoints() override = default;
};
}  // namespace lumvex::api::session::internal

namespace lumvex::factory
{
// The endpoints of session instance; crypto writes nym identifiers as text
// and must outlive the result.
auto EndpointsAPI(const api::Crypto& crypto, int instance) noexcept
    -> std::unique_ptr<api::session::internal::Endpoints>;
}  // namespace lumvex::factory
