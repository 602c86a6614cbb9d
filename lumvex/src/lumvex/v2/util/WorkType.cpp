#include "lumvex/util/WorkType.hpp"

#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

namespace lumvex::util
{
namespace
{
auto names() noexcept
    -> const std::unordered_map<unsigned short, std::string_view>&
{
    static const auto map =
        std::unordered_map<unsigned short, std::string_view>{
            {0, "WorkType::Shutdown"},
            {1, "WorkType::NymCreated"},
            {2, "WorkType::NymUpdated"},
            {3, "WorkType::NotaryUpdated"},
            {4, "WorkType::UnitDefinitionUpdated"},
            {5, "WorkType::ContactUpdated"},
            {6, "WorkType::AccountUpdated"},
            {7, "WorkType::IssuerUpdated"},
            {8, "WorkType::ContactActivityUpdated"},
            {9, "WorkType::UIModelUpdated"},
            {10, "WorkType::WorkflowAccountUpdate"},
            {11, "WorkType::MessageLoaded"},
            {12, "WorkType::SeedUpdated"},
            {128, "WorkType::BlockchainAccountCreated"},
            {129, "WorkType::BlockchainBalance"},
            {130, "WorkType::BlockchainNewHeader"},
            {131, "WorkType::BlockchainNewTransaction"},
            {132, "WorkType::BlockchainPeerAdded"},
            {133, "WorkType::BlockchainReorg"},
            {134, "WorkType::BlockchainStateChange"},
            {135, "WorkType::BlockchainSyncProgress"},
            {136, "WorkType::BlockchainWalletScanProgress"},
            {137, "WorkType::BlockchainNewFilter"},
            {138, "WorkType::BlockchainBlockDownloadQueue"},
            {139, "WorkType::BlockchainPeerConnected"},
            {140, "WorkType::BlockchainWalletUpdated"},
            {141, "WorkType::SyncServerUpdated"},
            {142, "WorkType::BlockchainMempoolUpdated"},
            {143, "WorkType::BlockchainBlockAvailable"},
            {144, "WorkType::reserved_144"},
            {145, "WorkType::BlockchainBlockOracleProgress"},
            {146, "WorkType::BlockchainAccountSpendability"},
            {147, "WorkType::BlockchainProposal"},
            {148, "WorkType::BlockchainWalletProgress"},
            {149, "WorkType::BlockchainNewCfheader"},
            {256, "WorkType::LVXConnectionStatus"},
            {257, "WorkType::LVXTaskComplete"},
            {258, "WorkType::LVXSearchNym"},
            {259, "WorkType::LVXSearchServer"},
            {260, "WorkType::LVXSearchUnit"},
            {261, "WorkType::LVXMessagability"},
            {1021, "WorkType::RPCRequest"},
            {1022, "WorkType::RPCResponse"},
            {1023, "WorkType::RPCPush"},
            {1024, "WorkType::P2PBlockchainSyncRequest"},
            {1025, "WorkType::P2PBlockchainSyncAck"},
            {1026, "WorkType::P2PBlockchainSyncReply"},
            {1027, "WorkType::P2PBlockchainNewBlock"},
            {1028, "WorkType::P2PBlockchainSyncQuery"},
            {1029, "WorkType::P2PResponse"},
            {1030, "WorkType::P2PPublishContract"},
            {1031, "WorkType::P2PQueryContract"},
            {1032, "WorkType::P2PPushTransaction"},
            {2048, "WorkType::AsioRegister"},
            {2049, "WorkType::AsioConnect"},
            {2050, "WorkType::AsioDisconnect"},
            {2051, "WorkType::AsioSendResult"},
            {2052, "WorkType::AsioResolve"},
            {3072, "WorkType::BlockchainOverZeroMQ"},
            {4096, "WorkType::LVXRequest"},
            {4097, "WorkType::LVXResponse"},
            {4098, "WorkType::LVXPush"},
            {4099, "WorkType::LVXLegacyXML"},
            {5120, "WorkType::PeerRequest"},
            {5121, "WorkType::PeerReply"},
            {6144, "WorkType::ClaimQuery"},
            {6145, "WorkType::ClaimQueryResponse"},
            {16382, "WorkType::StateMachine"},
            {16383, "WorkType::Unknown"},
            {65466, "LV_ZMQ_BLOCKCHAIN_DISABLE_RESPONSE"},
            {65467, "LV_ZMQ_BLOCKCHAIN_DISABLE"},
            {65468, "LV_ZMQ_BLOCKCHAIN_ENABLE_RESPONSE"},
            {65469, "LV_ZMQ_BLOCKCHAIN_ENABLE"},
            {65470, "LV_ZMQ_NOTARY_SESSION_STARTED"},
            {65471, "LV_ZMQ_CLIENT_SESSION_STARTED"},
            {65472, "LV_ZMQ_BACKGROUND_TASK_COMPLETE"},
            {65473, "LV_ZMQ_BLOCKCHAIN_BLOCK_HASH_NOTIFY"},
            {65474, "LV_ZMQ_BLOCKCHAIN_ADDRESS_QUERY"},
            {65475, "LV_ZMQ_BLOCKCHAIN_MEMPOOL_READY"},
            {65476, "LV_ZMQ_BLOCKCHAIN_MEMPOOL_GOSSIP"},
            {65477, "LV_ZMQ_BLOCKCHAIN_MEMPOOL_SUBMIT_TX"},
            {65478, "LV_ZMQ_BLOCKCHAIN_MEMPOOL_SUBMIT_HASH_REPLY"},
            {65479, "LV_ZMQ_BLOCKCHAIN_MEMPOOL_SUBMIT_HASH"},
            {65480, "LV_ZMQ_BLOCKCHAIN_MEMPOOL_QUERY"},
            {65481, "LV_ZMQ_BLOCKCHAIN_MEMPOOL_DUMP"},
            {65482, "LV_ZMQ_BLOCKCHAIN_REQUEST_CFILTERS_REPLY"},
            {65483, "LV_ZMQ_BLOCKCHAIN_REQUEST_CFILTERS"},
            {65484, "LV_ZMQ_BLOCKCHAIN_REQUEST_CFHEADERS_REPLY"},
            {65485, "LV_ZMQ_BLOCKCHAIN_REQUEST_CFHEADERS"},
            {65486, "LV_ZMQ_BLOCKCHAIN_HEADER_REQUEST_HEADERS_REPLY"},
            {65487, "LV_ZMQ_BLOCKCHAIN_HEADER_REQUEST_HEADERS"},
            {65488, "LV_ZMQ_BLOCKCHAIN_HEADER_TARGET_CHANGED"},
            {65489, "LV_ZMQ_BLOCKCHAIN_REPORT_STATUS"},
            {65490, "LV_ZMQ_LVDHT_PEER_LIST"},
            {65491, "LV_ZMQ_HEADER_ORACLE_READY"},
            {65492, "LV_ZMQ_HEADER_ORACLE_JOB_POSITION"},
            {65493, "LV_ZMQ_HEADER_ORACLE_JOB_READY"},
            {65494, "LV_ZMQ_REORG_SIGNAL"},
            {65495, "LV_ZMQ_NEW_BLOCK_HEADER_SIGNAL"},
            {65496, "LV_ZMQ_BLOCKCHAIN_WALLET_PREPARE_REORG"},
            {65497, "LV_ZMQ_BLOCKCHAIN_WALLET_RESCAN"},
            {65498, "LV_ZMQ_BLOCKCHAIN_WALLET_FINISH_REORG"},
            {65499, "LV_ZMQ_BLOCKCHAIN_WALLET_REORG_READY"},
            {65500, "LV_ZMQ_BLOCKCHAIN_WALLET_SHUTDOWN_READY"},
            {65501, "LV_ZMQ_BALANCE_ORACLE_SUBMIT"},
            {65502, "LV_ZMQ_FEE_ORACLE_READY"},
            {65503, "LV_ZMQ_BLOCKCHAIN_WALLET_READY"},
            {65504, "LV_ZMQ_PEER_MANAGER_READY"},
            {65505, "LV_ZMQ_FILTER_ORACLE_CFHEADER_JOB_AVAILABLE"},
            {65506, "LV_ZMQ_FILTER_ORACLE_CFILTER_JOB_AVAILABLE"},
            {65507, "LV_ZMQ_FILTER_ORACLE_CFILTER_DOWNLOADER_READY"},
            {65508, "LV_ZMQ_FILTER_ORACLE_CFHEADER_DOWNLOADER_READY"},
            {65509, "LV_ZMQ_FILTER_ORACLE_INDEXER_READY"},
            {65510, "LV_ZMQ_FILTER_ORACLE_READY"},
            {65511, "LV_ZMQ_BLOCK_ORACLE_CHECK_BLOCK"},
            {65512, "LV_ZMQ_BLOCK_ORACLE_REQUEST_ACKNOWLEDGE"},
            {65513, "LV_ZMQ_BLOCK_ORACLE_BLOCK_READY"},
            {65514, "LV_ZMQ_BLOCK_ORACLE_JOB_AVAILABLE"},
            {65515, "LV_ZMQ_BLOCK_ORACLE_DOWNLOADER_READY"},
            {65516, "LV_ZMQ_BLOCK_ORACLE_READY"},
            {65517, "LV_ZMQ_BLOCKCHAIN_NODE_READY"},
            {65518, "LV_ZMQ_UNBIND_SIGNAL"},
            {65519, "LV_ZMQ_BIND_SIGNAL"},
            {65520, "LV_ZMQ_DISCONNECT_SIGNAL"},
            {65521, "LV_ZMQ_CONNECT_SIGNAL"},
            {65522, "LV_ZMQ_UNREGISTER_SIGNAL"},
            {65523, "LV_ZMQ_REGISTER_SIGNAL"},
            {65524, "LV_ZMQ_HEARTBEAT_SIGNAL"},
            {65525, "LV_ZMQ_SYNC_DATA_SIGNAL"},
            {65526, "LV_ZMQ_NEW_FULL_BLOCK_SIGNAL"},
            {65527, "LV_ZMQ_INIT_SIGNAL"},
            {65528, "LV_ZMQ_NEW_BLOCKCHAIN_WALLET_KEY_SIGNAL"},
            {65529, "LV_ZMQ_NEW_CFHEADER_SIGNAL"},
            {65530, "LV_ZMQ_NEW_CFILTER_SIGNAL"},
            {65531, "LV_ZMQ_RECEIVE_SIGNAL"},
            {65532, "LV_ZMQ_SEND_SIGNAL"},
            {65533, "LV_ZMQ_ACKNOWLEDGE_SHUTDOWN"},
            {65534, "LV_ZMQ_PREPARE_SHUTDOWN"},
            {65535, "LV_ZMQ_LOG_MESSAGE"},
        };

    return map;
}

auto range(unsigned short value) noexcept -> std::string_view
{
    if (value < 0x4000U) { return "public"; }
    if (value >= 0x8000U) { return "internal"; }

    return "reserved";
}

struct Generated
{
    // guards names
    std::mutex lock_{};
    // Never erased, so views handed out stay valid.
    std::map<unsigned short, std::string> names_{};
};

auto generated() noexcept -> Generated&
{
    static auto data = Generated{};

    return data;
}
}  // namespace

auto print(unsigned short value) noexcept -> std::string_view
{
    static const auto& table = names();

    if (auto i = table.find(value); table.end() != i) { return i->second; }

    auto& data = generated();
    auto lock = std::lock_guard{data.lock_};
    auto i = data.names_.find(value);

    if (data.names_.end() == i) {
        auto text = std::string{"unknown "};
        text.append(range(value));
        text.append(" value: ");
        text.append(std::to_string(value));
        i = data.names_.emplace(value, std::move(text)).first;
    }

    return i->second;
}
}  // namespace lumvex::util
