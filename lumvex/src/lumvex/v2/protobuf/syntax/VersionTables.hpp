#pragma once

// Which versions of a nested record each version of its parent admits. One
// function per (parent, child) pair, named parent + "Allowed" + child; each
// returns the same constant for the life of the process. A parent version
// missing from a table has no such child; a range 0-0 names the child but
// admits none.

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string_view>
#include <utility>

#include "lumvex/protobuf/Types.hpp"
#include "lumvex/v2/protobuf/syntax/Types.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
// Every range table: its name, the parent record and the child record whose
// versions it admits. The child word of a name is mostly the child's type
// and sometimes the parent's field (BlockchainTransactionAllowedInput); the
// third column names the type either way. Rows are in VersionTables.cpp.
#define LUMVEX_PROTOBUF_VERSION_TABLES(X)                                      \
    X(AsymmetricKeyAllowedCiphertext, AsymmetricKey, Ciphertext)               \
    X(AsymmetricKeyAllowedHDPath, AsymmetricKey, HDPath)                       \
    X(AuthorityAllowedCredential, Authority, Credential)                       \
    X(AuthorityAllowedIdentifier, Authority, Identifier)                       \
    X(AuthorityAllowedPaymentCode, Authority, PaymentCode)                     \
    X(BailmentAllowedIdentifier, Bailment, Identifier)                         \
    X(BasketParamsAllowedBasketItem, BasketParams, BasketItem)                 \
    X(Bip47ChannelAllowedBip47Direction, Bip47Channel, Bip47Direction)         \
    X(Bip47ChannelAllowedBlockchainDeterministicAccountData, Bip47Channel,     \
      BlockchainDeterministicAccountData)                                      \
    X(Bip47ChannelAllowedPaymentCode, Bip47Channel, PaymentCode)               \
    X(Bip47DirectionAllowedBlockchainAddress, Bip47Direction,                  \
      BlockchainAddress)                                                       \
    X(BlindedSeriesListAllowedStorageItemHash, BlindedSeriesList,              \
      StorageItemHash)                                                         \
    X(BlockchainAccountDataAllowedBlockchainAccountBirthDate,                  \
      BlockchainAccountData, BlockchainAccountBirthDate)                       \
    X(BlockchainAccountDataAllowedBlockchainActivity, BlockchainAccountData,   \
      BlockchainActivity)                                                      \
    X(BlockchainAddressAllowedAsymmetricKey, BlockchainAddress, AsymmetricKey) \
    X(BlockchainAuxpowAllowedBlockchainBlockHeader, BlockchainAuxpow,          \
      BlockchainBlockHeader)                                                   \
    X(BlockchainAuxpowAllowedBlockchainMerkleBranch, BlockchainAuxpow,         \
      BlockchainMerkleBranch)                                                  \
    X(BlockchainAuxpowAllowedBlockchainTransaction, BlockchainAuxpow,          \
      BlockchainTransaction)                                                   \
    X(BlockchainBlockHeaderAllowedBlockchainBlockLocalData,                    \
      BlockchainBlockHeader, BlockchainBlockLocalData)                         \
    X(BlockchainBlockHeaderAllowedBlockchainEvmBlockHeaderFields,              \
      BlockchainBlockHeader, BlockchainEvmBlockHeaderFields)                   \
    X(BlockchainBlockHeaderAllowedBlockchainTxoBlockHeaderFields,              \
      BlockchainBlockHeader, BlockchainTxoBlockHeaderFields)                   \
    X(BlockchainDeterministicAccountDataAllowedBlockchainAccountData,          \
      BlockchainDeterministicAccountData, BlockchainAccountData)               \
    X(BlockchainDeterministicAccountDataAllowedHDPath,                         \
      BlockchainDeterministicAccountData, HDPath)                              \
    X(BlockchainEthereumAccountDataAllowedBlockchainImportedAccountData,       \
      BlockchainEthereumAccountData, BlockchainImportedAccountData)            \
    X(BlockchainEthereumAccountDataAllowedHDPath,                              \
      BlockchainEthereumAccountData, HDPath)                                   \
    X(BlockchainImportedAccountDataAllowedBlockchainAccountData,               \
      BlockchainImportedAccountData, BlockchainAccountData)                    \
    X(BlockchainImportedAccountDataAllowedBlockchainAddress,                   \
      BlockchainImportedAccountData, BlockchainAddress)                        \
    X(BlockchainTXOAllowedBlockchainBlockPosition, BlockchainTXO,              \
      BlockchainBlockPosition)                                                 \
    X(BlockchainTXOAllowedBlockchainTransactionOutput, BlockchainTXO,          \
      BlockchainTransactionOutput)                                             \
    X(BlockchainTransactionAllowedInput, BlockchainTransaction,                \
      BlockchainTransactionInput)                                              \
    X(BlockchainTransactionAllowedOutput, BlockchainTransaction,               \
      BlockchainTransactionOutput)                                             \
    X(BlockchainTransactionInputAllowedBlockchainInputWitness,                 \
      BlockchainTransactionInput, BlockchainInputWitness)                      \
    X(BlockchainTransactionInputAllowedBlockchainPreviousOutput,               \
      BlockchainTransactionInput, BlockchainPreviousOutput)                    \
    X(BlockchainTransactionInputAllowedBlockchainTransactionOutput,            \
      BlockchainTransactionInput, BlockchainTransactionOutput)                 \
    X(BlockchainTransactionInputAllowedBlockchainWalletKey,                    \
      BlockchainTransactionInput, BlockchainWalletKey)                         \
    X(BlockchainTransactionOutputAllowedBlockchainWalletKey,                   \
      BlockchainTransactionOutput, BlockchainWalletKey)                        \
    X(BlockchainTransactionOutputAllowedCashtoken,                             \
      BlockchainTransactionOutput, Cashtoken)                                  \
    X(BlockchainTxoBlockHeaderFieldsAllowedBlockchainAuxpow,                   \
      BlockchainTxoBlockHeaderFields, BlockchainAuxpow)                        \
    X(ChildCredentialParametersAllowedIdentifier, ChildCredentialParameters,   \
      Identifier)                                                              \
    X(CiphertextAllowedSymmetricKey, Ciphertext, SymmetricKey)                 \
    X(ClaimAllowedContactItem, Claim, ContactItem)                             \
    X(ClaimAllowedIdentifier, Claim, Identifier)                               \
    X(ConnectionInfoAllowedIdentifier, ConnectionInfo, Identifier)             \
    X(ContactAllowedContactData, Contact, ContactData)                         \
    X(ContactDataAllowedContactSection, ContactData, ContactSection)           \
    X(ContactEventAllowedAccountEvent, ContactEvent, AccountEvent)             \
    X(ContactItemAllowedIdentifier, ContactItem, Identifier)                   \
    X(ContactSectionAllowedItem, ContactSection, ContactItem)                  \
    X(ContextAllowedIdentifier, Context, Identifier)                           \
    X(ContextAllowedServer, Context, ServerContext)                            \
    X(ContextAllowedSignature, Context, Signature)                             \
    X(CredentialAllowedChildParams, Credential, ChildCredentialParameters)     \
    X(CredentialAllowedContactData, Credential, ContactData)                   \
    X(CredentialAllowedIdentifier, Credential, Identifier)                     \
    X(CredentialAllowedKeyCredential, Credential, KeyCredential)               \
    X(CredentialAllowedMasterCredentialParameters, Credential,                 \
      MasterCredentialParameters)                                              \
    X(CredentialAllowedSignatures, Credential, Signature)                      \
    X(CredentialAllowedVerificationSet, Credential, VerificationSet)           \
    X(CurrencyParamsAllowedDisplayScales, CurrencyParams, DisplayScale)        \
    X(DisplayDefinitionAllowedDisplayScale, DisplayDefinition, DisplayScale)   \
    X(DisplayScaleAllowedScaleRatios, DisplayScale, ScaleRatio)                \
    X(EnvelopeAllowedAsymmetricKey, Envelope, AsymmetricKey)                   \
    X(EnvelopeAllowedCiphertext, Envelope, Ciphertext)                         \
    X(EnvelopeAllowedTaggedKey, Envelope, TaggedKey)                           \
    X(FaucetReplyAllowedBlockchainTransaction, FaucetReply,                    \
      BlockchainTransaction)                                                   \
    X(HDAccountAllowedBlockchainAddress, HDAccount, BlockchainAddress)         \
    X(HDAccountAllowedBlockchainDeterministicAccountData, HDAccount,           \
      BlockchainDeterministicAccountData)                                      \
    X(HDAccountAllowedBlockchainHDAccountData, HDAccount,                      \
      BlockchainHDAccountData)                                                 \
    X(HDPathAllowedIdentifier, HDPath, Identifier)                             \
    X(IssuerAllowedPeerRequestHistory, Issuer, PeerRequestHistory)             \
    X(IssuerAllowedUnitAccountMap, Issuer, UnitAccountMap)                     \
    X(KeyCredentialAllowedAsymmetricKey, KeyCredential, AsymmetricKey)         \
    X(LucreTokenDataAllowedCiphertext, LucreTokenData, Ciphertext)             \
    X(MasterCredentialParametersAllowedNymIDSource,                            \
      MasterCredentialParameters, NymIDSource)                                 \
    X(MasterCredentialParametersAllowedSourceProof,                            \
      MasterCredentialParameters, SourceProof)                                 \
    X(NymAllowedAuthority, Nym, Authority)                                     \
    X(NymAllowedIdentifier, Nym, Identifier)                                   \
    X(NymAllowedNymIDSource, Nym, NymIDSource)                                 \
    X(NymIDSourceAllowedAsymmetricKey, NymIDSource, AsymmetricKey)             \
    X(NymIDSourceAllowedPaymentCode, NymIDSource, PaymentCode)                 \
    X(OutbailmentAllowedIdentifier, OutBailment, Identifier)                   \
    X(P2PBlockchainHelloAllowedP2PBlockchainChainState, P2PBlockchainHello,    \
      P2PBlockchainChainState)                                                 \
    X(PaymentCodeAllowedHDPath, PaymentCode, HDPath)                           \
    X(PaymentWorkflowAllowedInstrumentRevision, PaymentWorkflow,               \
      InstrumentRevision)                                                      \
    X(PaymentWorkflowAllowedPaymentEvent, PaymentWorkflow, PaymentEvent)       \
    X(PeerObjectAllowedNym, PeerObject, Nym)                                   \
    X(PeerObjectAllowedPeerReply, PeerObject, PeerReply)                       \
    X(PeerObjectAllowedPeerRequest, PeerObject, PeerRequest)                   \
    X(PeerObjectAllowedPurse, PeerObject, Purse)                               \
    X(PeerReplyAllowedBailment, PeerReply, BailmentReply)                      \
    X(PeerReplyAllowedConnectionInfo, PeerReply, ConnectionInfoReply)          \
    X(PeerReplyAllowedFaucetReply, PeerReply, FaucetReply)                     \
    X(PeerReplyAllowedIdentifier, PeerReply, Identifier)                       \
    X(PeerReplyAllowedNotice, PeerReply, NoticeAcknowledgement)                \
    X(PeerReplyAllowedOutBailment, PeerReply, OutBailmentReply)                \
    X(PeerReplyAllowedSignature, PeerReply, Signature)                         \
    X(PeerReplyAllowedVerificationReply, PeerReply, VerificationReply)         \
    X(PeerRequestAllowedBailment, PeerRequest, Bailment)                       \
    X(PeerRequestAllowedConnectionInfo, PeerRequest, ConnectionInfo)           \
    X(PeerRequestAllowedFaucet, PeerRequest, Faucet)                           \
    X(PeerRequestAllowedIdentifier, PeerRequest, Identifier)                   \
    X(PeerRequestAllowedOutBailment, PeerRequest, OutBailment)                 \
    X(PeerRequestAllowedPendingBailment, PeerRequest, PendingBailment)         \
    X(PeerRequestAllowedSignature, PeerRequest, Signature)                     \
    X(PeerRequestAllowedStoreSecret, PeerRequest, StoreSecret)                 \
    X(PeerRequestAllowedVerificationOffer, PeerRequest, VerificationOffer)     \
    X(PeerRequestAllowedVerificationRequest, PeerRequest, VerificationRequest) \
    X(PeerRequestHistoryAllowedPeerRequestWorkflow, PeerRequestHistory,        \
      PeerRequestWorkflow)                                                     \
    X(PendingBailmentAllowedIdentifier, PendingBailment, Identifier)           \
    X(PurseAllowedCiphertext, Purse, Ciphertext)                               \
    X(PurseAllowedEnvelope, Purse, Envelope)                                   \
    X(PurseAllowedSymmetricKey, Purse, SymmetricKey)                           \
    X(PurseAllowedToken, Purse, Token)                                         \
    X(RPCAddClaimAllowedContactItem, RPCAddClaim, ContactItem)                 \
    X(RPCCommandAllowedRPCAPIArgument, RPCCommand, RPCAPIArgument)             \
    X(RPCCommandAllowedRPCAcceptPendingPayment, RPCCommand,                    \
      RPCAcceptPendingPayment)                                                 \
    X(RPCCommandAllowedRPCAddClaim, RPCCommand, RPCAddClaim)                   \
    X(RPCCommandAllowedRPCAddContact, RPCCommand, RPCAddContact)               \
    X(RPCCommandAllowedRPCCreateInstrumentDefinition, RPCCommand,              \
      RPCCreateInstrumentDefinition)                                           \
    X(RPCCommandAllowedRPCCreateNym, RPCCommand, RPCCreateNym)                 \
    X(RPCCommandAllowedRPCGetWorkflow, RPCCommand, RPCGetWorkflow)             \
    X(RPCCommandAllowedRPCHDSeed, RPCCommand, RPCHDSeed)                       \
    X(RPCCommandAllowedRPCModifyAccount, RPCCommand, RPCModifyAccount)         \
    X(RPCCommandAllowedRPCSendMessage, RPCCommand, RPCSendMessage)             \
    X(RPCCommandAllowedRPCSendPayment, RPCCommand, RPCSendPayment)             \
    X(RPCCommandAllowedRPCVerifyClaim, RPCCommand, RPCVerifyClaim)             \
    X(RPCCommandAllowedServerContract, RPCCommand, ServerContract)             \
    X(RPCCommandAllowedVerificationItem, RPCCommand, VerificationItem)         \
    X(RPCCreateNymAllowedRPCAddClaim, RPCCreateNym, RPCAddClaim)               \
    X(RPCGetDisplayScalesAllowedDisplayDefinition, RPCGetDisplayScales,        \
      DisplayDefinition)                                                       \
    X(RPCHDSeedAllowedIdentifier, RPCHDSeed, Identifier)                       \
    X(RPCPushAllowedAccountEvent, RPCPush, AccountEvent)                       \
    X(RPCPushAllowedBlockchainEvent, RPCPush, BlockchainEvent)                 \
    X(RPCPushAllowedContactEvent, RPCPush, ContactEvent)                       \
    X(RPCPushAllowedRPCTaskComplete, RPCPush, RPCTaskComplete)                 \
    X(RPCResponseAllowedAccountData, RPCResponse, AccountData)                 \
    X(RPCResponseAllowedAccountEvent, RPCResponse, AccountEvent)               \
    X(RPCResponseAllowedContact, RPCResponse, Contact)                         \
    X(RPCResponseAllowedContactEvent, RPCResponse, ContactEvent)               \
    X(RPCResponseAllowedNym, RPCResponse, Nym)                                 \
    X(RPCResponseAllowedRPCGetDisplayScales, RPCResponse, RPCGetDisplayScales) \
    X(RPCResponseAllowedRPCHDSeed, RPCResponse, RPCHDSeed)                     \
    X(RPCResponseAllowedRPCResults, RPCResponse, RPCResults)                   \
    X(RPCResponseAllowedRPCSessionData, RPCResponse, RPCSessionData)           \
    X(RPCResponseAllowedRPCStatus, RPCResponse, RPCStatus)                     \
    X(RPCResponseAllowedRPCTask, RPCResponse, RPCTask)                         \
    X(RPCResponseAllowedRPCTransactionData, RPCResponse, RPCTransactionData)   \
    X(RPCResponseAllowedServerContract, RPCResponse, ServerContract)           \
    X(RPCResponseAllowedUnitDefinition, RPCResponse, UnitDefinition)           \
    X(RPCResponseAllowedWorkflow, RPCResponse, PaymentWorkflow)                \
    X(RPCResultsAllowedRPCResult, RPCResults, RPCResult)                       \
    X(SeedAllowedCiphertext, Seed, Ciphertext)                                 \
    X(SeedAllowedIdentifier, Seed, Identifier)                                 \
    X(ServerContextAllowedIdentifier, ServerContext, Identifier)               \
    X(ServerContextAllowedPendingCommand, ServerContext, PendingCommand)       \
    X(ServerContractAllowedIdentifier, ServerContract, Identifier)             \
    X(ServerContractAllowedListenAddress, ServerContract, ListenAddress)       \
    X(ServerContractAllowedNym, ServerContract, Nym)                           \
    X(ServerContractAllowedSignature, ServerContract, Signature)               \
    X(ServerReplyAllowedIdentifier, ServerReply, Identifier)                   \
    X(ServerReplyAllowedLVXPush, ServerReply, LVXPush)                         \
    X(ServerReplyAllowedSignature, ServerReply, Signature)                     \
    X(ServerRequestAllowedIdentifier, ServerRequest, Identifier)               \
    X(ServerRequestAllowedNym, ServerRequest, Nym)                             \
    X(ServerRequestAllowedSignature, ServerRequest, Signature)                 \
    X(SignatureAllowedIdentifier, Signature, Identifier)                       \
    X(StorageAccountsAllowedStorageAccountIndex, StorageAccounts,              \
      StorageAccountIndex)                                                     \
    X(StorageAccountsAllowedStorageIDList, StorageAccounts, StorageIDList)     \
    X(StorageAccountsAllowedStorageItemHash, StorageAccounts, StorageItemHash) \
    X(StorageBip47ContextsAllowedStorageBip47ChannelList,                      \
      StorageBip47Contexts, StorageBip47ChannelList)                           \
    X(StorageBip47ContextsAllowedStorageItemHash, StorageBip47Contexts,        \
      StorageItemHash)                                                         \
    X(StorageContactsAllowedAddress, StorageContacts,                          \
      StorageContactAddressIndex)                                              \
    X(StorageContactsAllowedList, StorageContacts, StorageIDList)              \
    X(StorageContactsAllowedStorageContactNymIndex, StorageContacts,           \
      StorageContactNymIndex)                                                  \
    X(StorageContactsAllowedStorageItemHash, StorageContacts, StorageItemHash) \
    X(StorageCredentialAllowedStorageItemHash, StorageCredentials,             \
      StorageItemHash)                                                         \
    X(StorageIssuerAllowedStorageItemHash, StorageIssuers, StorageItemHash)    \
    X(StorageItemHashAllowedIdentifier, StorageItemHash, Identifier)           \
    X(StorageItemsAllowedSymmetricKey, StorageItems, Ciphertext)               \
    X(StorageNotaryAllowedBlindedSeriesList, StorageNotary, BlindedSeriesList) \
    X(StorageNymAllowedBlockchainAccountList, StorageNym,                      \
      StorageBlockchainAccountList)                                            \
    X(StorageNymAllowedBlockchainEthereumAccountData, StorageNym,              \
      BlockchainEthereumAccountData)                                           \
    X(StorageNymAllowedHDAccount, StorageNym, HDAccount)                       \
    X(StorageNymAllowedStorageItemHash, StorageNym, StorageItemHash)           \
    X(StorageNymAllowedStoragePurse, StorageNym, StoragePurse)                 \
    X(StorageNymAlternateIDAllowedIdentifier, StorageNymAlternateID,           \
      Identifier)                                                              \
    X(StorageNymListAllowedIdentifier, StorageNymList, Identifier)             \
    X(StorageNymListAllowedStorageBip47NymAddressIndex, StorageNymList,        \
      StorageBip47NymAddressIndex)                                             \
    X(StorageNymListAllowedStorageItemHash, StorageNymList, StorageItemHash)   \
    X(StorageNymListAllowedStorageNymAlternateID, StorageNymList,              \
      StorageNymAlternateID)                                                   \
    X(StoragePaymentWorkflowsAllowedStorageItemHash, StoragePaymentWorkflows,  \
      StorageItemHash)                                                         \
    X(StoragePaymentWorkflowsAllowedStoragePaymentWorkflowType,                \
      StoragePaymentWorkflows, StorageWorkflowType)                            \
    X(StoragePaymentWorkflowsAllowedStorageWorkflowIndex,                      \
      StoragePaymentWorkflows, StorageWorkflowIndex)                           \
    X(StoragePurseAllowedStorageItemHash, StoragePurse, StorageItemHash)       \
    X(StorageSeedsAllowedStorageItemHash, StorageSeeds, StorageItemHash)       \
    X(StorageServersAllowedStorageItemHash, StorageServers, StorageItemHash)   \
    X(StorageThreadAllowedItem, StorageThread, StorageThreadItem)              \
    X(StorageUnitsAllowedStorageItemHash, StorageUnits, StorageItemHash)       \
    X(SymmetricKeyAllowedCiphertext, SymmetricKey, Ciphertext)                 \
    X(TaggedKeyAllowedSymmetricKey, TaggedKey, SymmetricKey)                   \
    X(TokenAllowedLucreTokenData, Token, LucreTokenData)                       \
    X(UnitDefinitionAllowedBasketParams, UnitDefinition, BasketParams)         \
    X(UnitDefinitionAllowedCurrencyParams, UnitDefinition, CurrencyParams)     \
    X(UnitDefinitionAllowedIdentifier, UnitDefinition, Identifier)             \
    X(UnitDefinitionAllowedNym, UnitDefinition, Nym)                           \
    X(UnitDefinitionAllowedSecurityParams, UnitDefinition, EquityParams)       \
    X(UnitDefinitionAllowedSignature, UnitDefinition, Signature)               \
    X(VerificationAllowedIdentifier, Verification, Identifier)                 \
    X(VerificationAllowedVerificationItem, Verification, VerificationItem)     \
    X(VerificationGroupAllowedVerificationIdentity, VerificationGroup,         \
      VerificationIdentity)                                                    \
    X(VerificationIdentityAllowedIdentifier, VerificationIdentity, Identifier) \
    X(VerificationIdentityAllowedVerificationItem, VerificationIdentity,       \
      VerificationItem)                                                        \
    X(VerificationItemAllowedIdentifier, VerificationItem, Identifier)         \
    X(VerificationItemAllowedSignature, VerificationItem, Signature)           \
    X(VerificationOfferAllowedClaim, VerificationOffer, Claim)                 \
    X(VerificationOfferAllowedIdentifier, VerificationOffer, Identifier)       \
    X(VerificationOfferAllowedVerificationItem, VerificationOffer,             \
      VerificationItem)                                                        \
    X(VerificationReplyAllowedVerification, VerificationReply, Verification)   \
    X(VerificationRequestAllowedClaim, VerificationRequest, Claim)             \
    X(VerificationSetAllowedVerificationGroup, VerificationSet,                \
      VerificationGroup)

enum class VersionTable : std::uint16_t
{
#define LUMVEX_PROTOBUF_VERSION_TABLE_ID(Name, Parent, Child) Name,
    LUMVEX_PROTOBUF_VERSION_TABLES(LUMVEX_PROTOBUF_VERSION_TABLE_ID)
#undef LUMVEX_PROTOBUF_VERSION_TABLE_ID
};

inline constexpr std::size_t version_table_count_{
#define LUMVEX_PROTOBUF_VERSION_TABLE_ONE(Name, Parent, Child) +1
    0 LUMVEX_PROTOBUF_VERSION_TABLES(LUMVEX_PROTOBUF_VERSION_TABLE_ONE)
#undef LUMVEX_PROTOBUF_VERSION_TABLE_ONE
};

struct VersionTableInfo
{
    VersionTable table_;
    std::string_view name_;
    // Record type names, as in the schema.
    std::string_view parent_;
    std::string_view child_;
};

// The name, parent and child of a table.
auto describe(VersionTable table) noexcept -> const VersionTableInfo&;

// The table, built with all the others on first use and kept for the life
// of the process.
auto allowed_versions(VersionTable table) noexcept
    -> const AllowedVersionTable&;

#define LUMVEX_PROTOBUF_VERSION_TABLE_LOOKUP(Name, Parent, Child)              \
    inline auto Name() noexcept->const AllowedVersionTable&                    \
    {                                                                          \
        return allowed_versions(VersionTable::Name);                           \
    }
LUMVEX_PROTOBUF_VERSION_TABLES(LUMVEX_PROTOBUF_VERSION_TABLE_LOOKUP)
#undef LUMVEX_PROTOBUF_VERSION_TABLE_LOOKUP

// Allowed enumeration values, keyed by a record version (and a type).
using PaymentEventTransportTable = std::map<
    std::pair<VersionNumber, PaymentEventType>,
    std::set<EventTransportMethod>>;
using PaymentWorkflowEventTable = std::map<
    std::pair<VersionNumber, PaymentWorkflowType>,
    std::set<PaymentEventType>>;
using PaymentWorkflowStateTable = std::map<
    std::pair<VersionNumber, PaymentWorkflowType>,
    std::set<PaymentWorkflowState>>;
using ServerContextValueTable = std::map<VersionNumber, std::set<int>>;
using AsymmetricKeyTypeTable =
    std::map<VersionNumber, std::set<AsymmetricKeyType>>;

auto PaymentEventAllowedTransportMethod() noexcept
    -> const PaymentEventTransportTable&;
auto PaymentWorkflowAllowedEventTypes() noexcept
    -> const PaymentWorkflowEventTable&;
auto PaymentWorkflowAllowedState() noexcept -> const PaymentWorkflowStateTable&;
// Values of DeliveryState.
auto ServerContextAllowedState() noexcept -> const ServerContextValueTable&;
// Values of LastReplyStatus.
auto ServerContextAllowedStatus() noexcept -> const ServerContextValueTable&;
auto AsymmetricKeyAllowedAsymmetricKeyType() noexcept
    -> const AsymmetricKeyTypeTable&;
}  // namespace syntax
}  // namespace lumvex::protobuf
