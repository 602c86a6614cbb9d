#pragma once

#include <cstdint>
#include <string_view>
#include <type_traits>

namespace lumvex::util
{
// The 2-byte work type that begins the body of every internal message.
// 0x0000-0x3FFF public, 0x4000-0x7FFF reserved, 0x8000-0xFFFF internal.
enum class WorkType : std::uint16_t
{
    Shutdown = 0,
    NymCreated = 1,
    NymUpdated = 2,
    NotaryUpdated = 3,
    UnitDefinitionUpdated = 4,
    ContactUpdated = 5,
    AccountUpdated = 6,
    IssuerUpdated = 7,
    ContactActivityUpdated = 8,
    UIModelUpdated = 9,
    WorkflowAccountUpdate = 10,
    MessageLoaded = 11,
    SeedUpdated = 12,
    BlockchainAccountCreated = 128,
    BlockchainBalance = 129,
    BlockchainNewHeader = 130,
    BlockchainNewTransaction = 131,
    BlockchainPeerAdded = 132,
    BlockchainReorg = 133,
    BlockchainStateChange = 134,
    BlockchainSyncProgress = 135,
    BlockchainWalletScanProgress = 136,
    BlockchainNewFilter = 137,
    BlockchainBlockDownloadQueue = 138,
    BlockchainPeerConnected = 139,
    BlockchainWalletUpdated = 140,
    SyncServerUpdated = 141,
    BlockchainMempoolUpdated = 142,
    BlockchainBlockAvailable = 143,
    reserved_144 = 144,
    BlockchainBlockOracleProgress = 145,
    BlockchainAccountSpendability = 146,
    BlockchainProposal = 147,
    BlockchainWalletProgress = 148,
    BlockchainNewCfheader = 149,
    LVXConnectionStatus = 256,
    LVXTaskComplete = 257,
    LVXSearchNym = 258,
    LVXSearchServer = 259,
    LVXSearchUnit = 260,
    LVXMessagability = 261,
    RPCRequest = 1021,
    RPCResponse = 1022,
    RPCPush = 1023,
    P2PBlockchainSyncRequest = 1024,
    P2PBlockchainSyncAck = 1025,
    P2PBlockchainSyncReply = 1026,
    P2PBlockchainNewBlock = 1027,
    P2PBlockchainSyncQuery = 1028,
    P2PResponse = 1029,
    P2PPublishContract = 1030,
    P2PQueryContract = 1031,
    P2PPushTransaction = 1032,
    AsioRegister = 2048,
    AsioConnect = 2049,
    AsioDisconnect = 2050,
    AsioSendResult = 2051,
    AsioResolve = 2052,
    BlockchainOverZeroMQ = 3072,
    LVXRequest = 4096,
    LVXResponse = 4097,
    LVXPush = 4098,
    LVXLegacyXML = 4099,
    PeerRequest = 5120,
    PeerReply = 5121,
    ClaimQuery = 6144,
    ClaimQueryResponse = 6145,
    StateMachine = 16382,
    Unknown = 16383,
};

constexpr auto value(WorkType type) noexcept -> std::uint16_t
{
    return static_cast<std::uint16_t>(type);
}

// The name of a work type; values outside the table get a generated text
// naming their range. The view stays valid for the life of the process.
auto print(unsigned short value) noexcept -> std::string_view;

inline auto print(WorkType type) noexcept -> std::string_view
{
    return print(value(type));
}

// For the 16-bit message-kind enumerations of actors and event loops.
template <typename Enum>
requires(
    std::is_enum_v<Enum> &&
    sizeof(Enum) ==
        sizeof(std::uint16_t)) auto print_work_type(Enum value) noexcept
    -> std::string_view
{
    return print(static_cast<unsigned short>(value));
}
}  // namespace lumvex::util

namespace lumvex
{
// Work types of the internal range, numbered downwards from 0xFFFF.

constexpr auto LV_ZMQ_BLOCKCHAIN_DISABLE_RESPONSE =
    std::uint16_t{65466};                                         // 0xFFBA
constexpr auto LV_ZMQ_BLOCKCHAIN_DISABLE = std::uint16_t{65467};  // 0xFFBB
constexpr auto LV_ZMQ_BLOCKCHAIN_ENABLE_RESPONSE =
    std::uint16_t{65468};                                             // 0xFFBC
constexpr auto LV_ZMQ_BLOCKCHAIN_ENABLE = std::uint16_t{65469};       // 0xFFBD
constexpr auto LV_ZMQ_NOTARY_SESSION_STARTED = std::uint16_t{65470};  // 0xFFBE
constexpr auto LV_ZMQ_CLIENT_SESSION_STARTED = std::uint16_t{65471};  // 0xFFBF
constexpr auto LV_ZMQ_BACKGROUND_TASK_COMPLETE =
    std::uint16_t{65472};  // 0xFFC0
constexpr auto LV_ZMQ_BLOCKCHAIN_BLOCK_HASH_NOTIFY =
    std::uint16_t{65473};  // 0xFFC1
constexpr auto LV_ZMQ_BLOCKCHAIN_ADDRESS_QUERY =
    std::uint16_t{65474};  // 0xFFC2
constexpr auto LV_ZMQ_BLOCKCHAIN_MEMPOOL_READY =
    std::uint16_t{65475};  // 0xFFC3
constexpr auto LV_ZMQ_BLOCKCHAIN_MEMPOOL_GOSSIP =
    std::uint16_t{65476};  // 0xFFC4
constexpr auto LV_ZMQ_BLOCKCHAIN_MEMPOOL_SUBMIT_TX =
    std::uint16_t{65477};  // 0xFFC5
constexpr auto LV_ZMQ_BLOCKCHAIN_MEMPOOL_SUBMIT_HASH_REPLY =
    std::uint16_t{65478};  // 0xFFC6
constexpr auto LV_ZMQ_BLOCKCHAIN_MEMPOOL_SUBMIT_HASH =
    std::uint16_t{65479};  // 0xFFC7
constexpr auto LV_ZMQ_BLOCKCHAIN_MEMPOOL_QUERY =
    std::uint16_t{65480};                                              // 0xFFC8
constexpr auto LV_ZMQ_BLOCKCHAIN_MEMPOOL_DUMP = std::uint16_t{65481};  // 0xFFC9
constexpr auto LV_ZMQ_BLOCKCHAIN_REQUEST_CFILTERS_REPLY =
    std::uint16_t{65482};  // 0xFFCA
constexpr auto LV_ZMQ_BLOCKCHAIN_REQUEST_CFILTERS =
    std::uint16_t{65483};  // 0xFFCB
constexpr auto LV_ZMQ_BLOCKCHAIN_REQUEST_CFHEADERS_REPLY =
    std::uint16_t{65484};  // 0xFFCC
constexpr auto LV_ZMQ_BLOCKCHAIN_REQUEST_CFHEADERS =
    std::uint16_t{65485};  // 0xFFCD
constexpr auto LV_ZMQ_BLOCKCHAIN_HEADER_REQUEST_HEADERS_REPLY =
    std::uint16_t{65486};  // 0xFFCE
constexpr auto LV_ZMQ_BLOCKCHAIN_HEADER_REQUEST_HEADERS =
    std::uint16_t{65487};  // 0xFFCF
constexpr auto LV_ZMQ_BLOCKCHAIN_HEADER_TARGET_CHANGED =
    std::uint16_t{65488};  // 0xFFD0
constexpr auto LV_ZMQ_BLOCKCHAIN_REPORT_STATUS =
    std::uint16_t{65489};                                          // 0xFFD1
constexpr auto LV_ZMQ_LVDHT_PEER_LIST = std::uint16_t{65490};      // 0xFFD2
constexpr auto LV_ZMQ_HEADER_ORACLE_READY = std::uint16_t{65491};  // 0xFFD3
constexpr auto LV_ZMQ_HEADER_ORACLE_JOB_POSITION =
    std::uint16_t{65492};                                              // 0xFFD4
constexpr auto LV_ZMQ_HEADER_ORACLE_JOB_READY = std::uint16_t{65493};  // 0xFFD5
constexpr auto LV_ZMQ_REORG_SIGNAL = std::uint16_t{65494};             // 0xFFD6
constexpr auto LV_ZMQ_NEW_BLOCK_HEADER_SIGNAL = std::uint16_t{65495};  // 0xFFD7
constexpr auto LV_ZMQ_BLOCKCHAIN_WALLET_PREPARE_REORG =
    std::uint16_t{65496};  // 0xFFD8
constexpr auto LV_ZMQ_BLOCKCHAIN_WALLET_RESCAN =
    std::uint16_t{65497};  // 0xFFD9
constexpr auto LV_ZMQ_BLOCKCHAIN_WALLET_FINISH_REORG =
    std::uint16_t{65498};  // 0xFFDA
constexpr auto LV_ZMQ_BLOCKCHAIN_WALLET_REORG_READY =
    std::uint16_t{65499};  // 0xFFDB
constexpr auto LV_ZMQ_BLOCKCHAIN_WALLET_SHUTDOWN_READY =
    std::uint16_t{65500};                                              // 0xFFDC
constexpr auto LV_ZMQ_BALANCE_ORACLE_SUBMIT = std::uint16_t{65501};    // 0xFFDD
constexpr auto LV_ZMQ_FEE_ORACLE_READY = std::uint16_t{65502};         // 0xFFDE
constexpr auto LV_ZMQ_BLOCKCHAIN_WALLET_READY = std::uint16_t{65503};  // 0xFFDF
constexpr auto LV_ZMQ_PEER_MANAGER_READY = std::uint16_t{65504};       // 0xFFE0
constexpr auto LV_ZMQ_FILTER_ORACLE_CFHEADER_JOB_AVAILABLE =
    std::uint16_t{65505};  // 0xFFE1
constexpr auto LV_ZMQ_FILTER_ORACLE_CFILTER_JOB_AVAILABLE =
    std::uint16_t{65506};  // 0xFFE2
constexpr auto LV_ZMQ_FILTER_ORACLE_CFILTER_DOWNLOADER_READY =
    std::uint16_t{65507};  // 0xFFE3
constexpr auto LV_ZMQ_FILTER_ORACLE_CFHEADER_DOWNLOADER_READY =
    std::uint16_t{65508};  // 0xFFE4
constexpr auto LV_ZMQ_FILTER_ORACLE_INDEXER_READY =
    std::uint16_t{65509};                                          // 0xFFE5
constexpr auto LV_ZMQ_FILTER_ORACLE_READY = std::uint16_t{65510};  // 0xFFE6
constexpr auto LV_ZMQ_BLOCK_ORACLE_CHECK_BLOCK =
    std::uint16_t{65511};  // 0xFFE7
constexpr auto LV_ZMQ_BLOCK_ORACLE_REQUEST_ACKNOWLEDGE =
    std::uint16_t{65512};  // 0xFFE8
constexpr auto LV_ZMQ_BLOCK_ORACLE_BLOCK_READY =
    std::uint16_t{65513};  // 0xFFE9
constexpr auto LV_ZMQ_BLOCK_ORACLE_JOB_AVAILABLE =
    std::uint16_t{65514};  // 0xFFEA
constexpr auto LV_ZMQ_BLOCK_ORACLE_DOWNLOADER_READY =
    std::uint16_t{65515};                                            // 0xFFEB
constexpr auto LV_ZMQ_BLOCK_ORACLE_READY = std::uint16_t{65516};     // 0xFFEC
constexpr auto LV_ZMQ_BLOCKCHAIN_NODE_READY = std::uint16_t{65517};  // 0xFFED
constexpr auto LV_ZMQ_UNBIND_SIGNAL = std::uint16_t{65518};          // 0xFFEE
constexpr auto LV_ZMQ_BIND_SIGNAL = std::uint16_t{65519};            // 0xFFEF
constexpr auto LV_ZMQ_DISCONNECT_SIGNAL = std::uint16_t{65520};      // 0xFFF0
constexpr auto LV_ZMQ_CONNECT_SIGNAL = std::uint16_t{65521};         // 0xFFF1
constexpr auto LV_ZMQ_UNREGISTER_SIGNAL = std::uint16_t{65522};      // 0xFFF2
constexpr auto LV_ZMQ_REGISTER_SIGNAL = std::uint16_t{65523};        // 0xFFF3
constexpr auto LV_ZMQ_HEARTBEAT_SIGNAL = std::uint16_t{65524};       // 0xFFF4
constexpr auto LV_ZMQ_SYNC_DATA_SIGNAL = std::uint16_t{65525};       // 0xFFF5
constexpr auto LV_ZMQ_NEW_FULL_BLOCK_SIGNAL = std::uint16_t{65526};  // 0xFFF6
constexpr auto LV_ZMQ_INIT_SIGNAL = std::uint16_t{65527};            // 0xFFF7
constexpr auto LV_ZMQ_NEW_BLOCKCHAIN_WALLET_KEY_SIGNAL =
    std::uint16_t{65528};                                           // 0xFFF8
constexpr auto LV_ZMQ_NEW_CFHEADER_SIGNAL = std::uint16_t{65529};   // 0xFFF9
constexpr auto LV_ZMQ_NEW_CFILTER_SIGNAL = std::uint16_t{65530};    // 0xFFFA
constexpr auto LV_ZMQ_RECEIVE_SIGNAL = std::uint16_t{65531};        // 0xFFFB
constexpr auto LV_ZMQ_SEND_SIGNAL = std::uint16_t{65532};           // 0xFFFC
constexpr auto LV_ZMQ_ACKNOWLEDGE_SHUTDOWN = std::uint16_t{65533};  // 0xFFFD
constexpr auto LV_ZMQ_PREPARE_SHUTDOWN = std::uint16_t{65534};      // 0xFFFE
constexpr auto LV_ZMQ_LOG_MESSAGE = std::uint16_t{65535};           // 0xFFFF
}  // namespace lumvex
