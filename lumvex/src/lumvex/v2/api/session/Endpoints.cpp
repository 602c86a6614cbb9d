#include "lumvex/v2/api/session/EndpointsPrivate.hpp"

#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/display/Maps.hpp"
#include "lumvex/network/zeromq/Types.hpp"

namespace lumvex::api::session
{
namespace
{
constexpr auto version_ = 1;
constexpr auto process_ = -1;

auto process_wide(std::string_view path) -> std::string
{
    return lumvex::network::zeromq::MakeDeterministicInproc(
        path, process_, version_);
}
}  // namespace

EndpointsPrivate::EndpointsPrivate(
    const api::Crypto& crypto,
    int instance) noexcept
    : crypto_(crypto)
    , instance_(instance)
    , account_update_(build("accountupdate"))
    , blockchain_account_created_(build("blockchain/account/new"))
    , blockchain_account_spendability_(build("blockchain/account/spendable"))
    , blockchain_balance_(build("blockchain/balance/interactive"))
    , blockchain_block_available_(build("blockchain/block/available"))
    , blockchain_block_download_queue_(build("blockchain/block/queue"))
    , blockchain_mempool_(build("blockchain/mempool"))
    , blockchain_network_pull_(lumvex::network::zeromq::MakeArbitraryInproc())
    , blockchain_network_router_(lumvex::network::zeromq::MakeArbitraryInproc())
    , blockchain_new_cfheader_(build("blockchain/cfheader"))
    , blockchain_new_filter_(build("blockchain/cfilter"))
    , blockchain_block_oracle_progress_(build("blockchain/block/tip"))
    , blockchain_peer_(build("blockchain/peer/active"))
    , blockchain_peer_connection_(build("blockchain/peer/connected"))
    , blockchain_proposals_(build("blockchain/proposals"))
    , blockchain_reorg_(build("blockchain/reorg"))
    , blockchain_report_status_(build("blockchain/report_status"))
    , blockchain_scan_progress_(build("blockchain/scan"))
    , blockchain_sync_server_updated_(build("blockchain/sync/db"))
    , blockchain_startup_publish_(build("blockchain/startup/publish"))
    , blockchain_startup_pull_(build("blockchain/startup/pull"))
    , blockchain_state_change_(build("blockchain/state"))
    , blockchain_sync_progress_(build("blockchain/sync"))
    , blockchain_transactions_(build("blockchain/transactions"))
    , blockchain_wallet_progress_(build("blockchain/wallet/progress"))
    , blockchain_wallet_updated_(build("blockchain/balance"))
    , claim_query_(build("claim_query"))
    , connection_status_(build("connectionstatus"))
    , contact_update_(build("contactupdate"))
    , display_model_update_manager_(build("display/model/updatemanager"))
    , find_nym_(build("lvx/search/nym"))
    , find_server_(build("lvx/search/server"))
    , find_unit_definition_(build("lvx/search/unit"))
    , issuer_update_(build("issuerupdate"))
    , messagability_(build("lvx/messagability"))
    , message_loaded_(build("lvx/message_loaded"))
    , nym_created_(build("nymcreated"))
    , nym_download_(build("nymupdate"))
    , lvdht_blockchain_(build_chains())
    , lvdht_node_router_(build("internal/lvdht/node/router"))
    , lvdht_node_publish_(build("internal/lvdht/node/publish"))
    , lvdht_node_pull_(build("internal/lvdht/node/pull"))
    , lvdht_wallet_(build("internal/lvdht/wallet"))
    , pair_event_(build("pairevent"))
    , peer_reply_(build("peer/reply"))
    , peer_request_(build("peer/request"))
    , pending_bailment_(build("peerrequest/pendingbailment"))
    , process_push_notification_(lumvex::network::zeromq::MakeArbitraryInproc())
    , push_notification_(lumvex::network::zeromq::MakeArbitraryInproc())
    , seed_updated_(build("crypto/seed"))
    , server_reply_received_(build("reply/received"))
    , server_request_sent_(build("request/sent"))
    , server_update_(build("serverupdate"))
    , shutdown_(build("shutdown"))
    , task_complete_(build("taskcomplete"))
    , unit_update_(build("unitupdate"))
    , widget_update_(build("ui/widgetupdate"))
    , workflow_account_update_(build("ui/workflowupdate/account"))
    , nym_lock_()
    , by_nym_()
    , thread_lock_()
    , by_thread_()
{
}

auto EndpointsPrivate::BlockchainTransactions(
    const base::identifier::Nym& nym) const noexcept -> std::string_view
{
    auto lock = std::lock_guard{nym_lock_};

    if (auto i = by_nym_.find(nym); by_nym_.end() != i) { return i->second; }

    // No separator between "transactions" and "by_nym": receivers compute
    // the same name.
    auto path = std::string{"blockchain/transactionsby_nym/"};
    path.append(nym.AsBase58(crypto_));
    const auto [i, added] = by_nym_.try_emplace(nym, build(path));

    return i->second;
}

auto EndpointsPrivate::build(std::string_view path) const -> std::string
{
    return lumvex::network::zeromq::MakeDeterministicInproc(
        path, instance_, version_);
}

auto EndpointsPrivate::build_chains() const -> ChainMap
{
    auto out = ChainMap{};

    for (const auto chain : blockchain::defined_chains()) {
        // The chain's printed name ends it (the display name of its unit;
        // tickers are shared between chains, names are not).
        out.try_emplace(
            chain, lumvex::network::zeromq::MakeDeterministicInproc(
                       "internal/lvdht/blockchain", instance_, version_,
                       contract::print(blockchain::blockchain_to_unit(chain))));
    }

    return out;
}

auto EndpointsPrivate::LVDHTBlockchain(blockchain::Type chain) const
    noexcept(false) -> std::string_view
{
    if (auto i = lvdht_blockchain_.find(chain); lvdht_blockchain_.end() != i) {
        return i->second;
    }

    throw std::out_of_range{"key was not found in unordered_flat_map"};
}

auto EndpointsPrivate::ThreadUpdate(std::string_view thread) const noexcept
    -> std::string_view
{
    auto lock = std::lock_guard{thread_lock_};

    if (auto i = by_thread_.find(thread); by_thread_.end() != i) {
        return i->second;
    }

    const auto [i, added] = by_thread_.try_emplace(
        std::string{thread}, lumvex::network::zeromq::MakeDeterministicInproc(
                                 "threadupdate", instance_, version_, thread));

    return i->second;
}

EndpointsPrivate::~EndpointsPrivate() = default;
}  // namespace lumvex::api::session

namespace lumvex::api::session::internal
{
auto Endpoints::Asio() noexcept -> const std::string&
{
    static const auto endpoint = process_wide("asio");

    return endpoint;
}

auto Endpoints::ContextShutdown() noexcept -> const std::string&
{
    static const auto endpoint = process_wide("shutdown");

    return endpoint;
}

auto Endpoints::LogBackend() noexcept -> const std::string&
{
    static const auto endpoint = process_wide("logsink");

    return endpoint;
}

auto Endpoints::RPCEventCollector() noexcept -> const std::string&
{
    static const auto endpoint = process_wide("rpc/push/internal");

    return endpoint;
}

auto Endpoints::RPCPushNotifications() noexcept -> const std::string&
{
    static const auto endpoint = process_wide("rpc/push");

    return endpoint;
}

auto Endpoints::SessionStarted() noexcept -> const std::string&
{
    static const auto endpoint = process_wide("session_started");

    return endpoint;
}
}  // namespace lumvex::api::session::internal

namespace lumvex::factory
{
auto EndpointsAPI(const api::Crypto& crypto, int instance) noexcept
    -> std::unique_ptr<api::session::internal::Endpoints>
{
    return std::make_unique<api::session::EndpointsPrivate>(crypto, instance);
}
}  // namespace lumvex::factory
