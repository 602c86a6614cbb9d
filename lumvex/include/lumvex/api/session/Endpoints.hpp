#pragma once

// The in-process endpoint names of one session. Every name has the form
// "inproc://lumvex/" + instance + "/" + path + "/1"; both sides of a
// connection compute it from the same table, so a subscriber needs only the
// session's endpoints object. The views stay valid as long as the object.

#include <string_view>

#include "lumvex/base/Identifier.hpp"

namespace lumvex::api::session::internal
{
class Endpoints;
}  // namespace lumvex::api::session::internal

namespace lumvex::api::session
{
class Endpoints
{
public:
    [[nodiscard]] virtual auto AccountUpdate() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto BlockchainAccountCreated() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto BlockchainAccountSpendability() const noexcept
        -> std::string_view = 0;
    // "blockchain/balance/interactive"
    [[nodiscard]] virtual auto BlockchainBalance() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto BlockchainBlockAvailable() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto BlockchainBlockDownloadQueue() const noexcept
        -> std::string_view = 0;
    // "blockchain/block/tip"
    [[nodiscard]] virtual auto BlockchainBlockOracleProgress() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto BlockchainMempool() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto BlockchainNewCfheader() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto BlockchainNewFilter() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto BlockchainPeer() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto BlockchainPeerConnection() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto BlockchainProposals() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto BlockchainReorg() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto BlockchainScanProgress() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto BlockchainStateChange() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto BlockchainSyncProgress() const noexcept
        -> std::string_view = 0;
    // "blockchain/sync/db"
    [[nodiscard]] virtual auto BlockchainSyncServerUpdated() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto BlockchainTransactions() const noexcept
        -> std::string_view = 0;
    // The transactions of one nym; made on first request, then cached.
    [[nodiscard]] virtual auto BlockchainTransactions(
        const base::identifier::Nym& nym) const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto BlockchainWalletProgress() const noexcept
        -> std::string_view = 0;
    // "blockchain/balance"
    [[nodiscard]] virtual auto BlockchainWalletUpdated() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto ClaimQuery() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto ConnectionStatus() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto ContactUpdate() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto FindNym() const noexcept -> std::string_view = 0;
    [[nodiscard]] virtual auto FindServer() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto FindUnitDefinition() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto Internal() const noexcept
        -> const internal::Endpoints& = 0;
    [[nodiscard]] virtual auto IssuerUpdate() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto Messagability() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto MessageLoaded() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto NymCreated() const noexcept
        -> std::string_view = 0;
    // "nymupdate"
    [[nodiscard]] virtual auto NymDownload() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto PeerReply() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto PeerRequest() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto SeedUpdated() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto ServerReplyReceived() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto ServerRequestSent() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto ServerUpdate() const noexcept
        -> std::string_view = 0;
    // Where the session announces its shutdown.
    [[nodiscard]] virtual auto Shutdown() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto TaskComplete() const noexcept
        -> std::string_view = 0;
    // The updates of one conversation thread; made on first request, then
    // cached.
    [[nodiscard]] virtual auto ThreadUpdate(
        std::string_view thread) const noexcept -> std::string_view = 0;
    [[nodiscard]] virtual auto UnitUpdate() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto WidgetUpdate() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto WorkflowAccountUpdate() const noexcept
        -> std::string_view = 0;
    [[nodiscard]] virtual auto Internal() noexcept -> internal::Endpoints& = 0;

    Endpoints(const Endpoints&) = delete;
    Endpoints(Endpoints&&) = delete;
    auto operator=(const Endpoints&) -> Endpoints& = delete;
    auto operator=(Endpoints&&) -> Endpoints& = delete;

    virtual ~Endpoints() = default;

protected:
    Endpoints() = default;
};
}  // namespace lumvex::api::session
