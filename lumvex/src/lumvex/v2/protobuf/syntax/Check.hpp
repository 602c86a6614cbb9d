#pragma once

// The version validators of every record, declared in one place so that
// validators of different records (and the code that checks records) can
// call each other. Each record's validator files define the twenty
// overloads declared here; the gate and the entry point are the templates
// of Types.internal.hpp.
//
// A record whose validators take extra arguments declares them after the
// logger; the gate forwards them unchanged. The few records whose argument
// types belong to their validators (the claim and verification check types,
// the basket unit map and the verification nym map: BasketItem, ContactData,
// ContactSection, the claim form of ContactItem and the four verification
// set records) are declared by those validators' headers with the same
// macro. Records that have no validator (the proposal, filter, peer address
// and GCS records, PairEvent, SeedRounds) are not declared.

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/Types.hpp"
#include "lumvex/v2/protobuf/syntax/Types.internal.hpp"  // IWYU pragma: export

// Declares version_1 ... version_20 of one record; the extra parameter types
// (with defaults where a gate leaves them out) follow the record type.
#define LUMVEX_PROTOBUF_SYNTAX_VERSION(N, Type, ...)                          \
    auto version_##N(                                                         \
        const Type& input,                                                    \
        const ::lumvex::util::Logger& log __VA_OPT__(, ) __VA_ARGS__) -> bool
#define LUMVEX_PROTOBUF_SYNTAX_DECLARE(Type, ...)                             \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(1, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(2, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(3, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(4, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(5, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(6, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(7, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(8, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(9, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(10, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(11, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(12, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(13, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(14, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(15, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(16, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(17, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(18, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(19, Type __VA_OPT__(, ) __VA_ARGS__); \
    LUMVEX_PROTOBUF_SYNTAX_VERSION(20, Type __VA_OPT__(, ) __VA_ARGS__);

namespace lumvex::protobuf
{
inline namespace syntax
{
LUMVEX_PROTOBUF_SYNTAX_DECLARE(AccountData)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(AccountEvent)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Bailment)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BailmentReply)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BasketParams)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Bip47Channel)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Bip47Direction)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainAccountBirthDate)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainAccountData)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainActivity)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainAuxpow)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainBlockHeader)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainBlockLocalData)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainBlockPosition)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainDeterministicAccountData)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainEthereumAccountData)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainEvent)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainEvmBlockHeaderFields)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainHDAccountData)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainImportedAccountData)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainInputWitness)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainMerkleBranch)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainPreviousOutput)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainTXO)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainTransaction)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainTransactionInput)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainTransactionOutput)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainTxoBlockHeaderFields)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainWalletKey)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Cashtoken)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(ChildCredentialParameters)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Claim)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(ClientContext)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(ConnectionInfo)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(ConnectionInfoReply)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Contact)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(ContactEvent)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(ContactItem)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Context)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(CurrencyParams)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(DisplayDefinition)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(DisplayScale)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Envelope)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(EquityParams)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Faucet)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(FaucetReply)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(HDAccount)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(HDPath)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Identifier)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(InstrumentRevision)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Issuer)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(LVXPush)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(ListenAddress)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(NoticeAcknowledgement)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Nym)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(NymIDSource)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(OutBailment)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(OutBailmentReply)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(P2PBlockchainChainState)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(P2PBlockchainHello)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(P2PBlockchainSync)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(PaymentCode)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(PaymentWorkflow)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(PeerObject)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(PeerReply)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(PeerRequest)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(PeerRequestHistory)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(PeerRequestWorkflow)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(PendingBailment)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(PendingCommand)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Purse)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(RPCAPIArgument)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(RPCAcceptPendingPayment)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(RPCAddClaim)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(RPCAddContact)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(RPCCommand)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(RPCCreateInstrumentDefinition)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(RPCCreateNym)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(RPCGetDisplayScales)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(RPCGetWorkflow)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(RPCHDSeed)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(RPCModifyAccount)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(RPCMoveFunds)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(RPCPush)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(RPCResponse)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(RPCResult)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(RPCResults)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(RPCSendMessage)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(RPCSendPayment)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(RPCSessionData)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(RPCStatus)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(RPCTask)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(RPCTaskComplete)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(RPCTransactionData)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(RPCVerifyClaim)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(ScaleRatio)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Seed)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(ServerContext)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(ServerContract)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(ServerReply)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(ServerRequest)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(SpentTokenList)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StorageAccountIndex)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StorageAccounts)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StorageBip47ChannelList)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StorageBip47Contexts)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StorageBip47NymAddressIndex)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StorageBlockchainAccountList)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StorageBlockchainTransactions)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StorageClaimIndex)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StorageContactAddressIndex)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StorageContactNymIndex)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StorageContacts)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StorageCredentials)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StorageIDList)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StorageIssuers)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StorageItemHash)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StorageItems)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StorageNotary)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StorageNym)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StorageNymAlternateID)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StorageNymList)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StoragePaymentWorkflows)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StoragePurse)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StorageRoot)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StorageSeeds)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StorageServers)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StorageThread)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StorageThreadItem)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StorageUnits)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StorageWorkflowIndex)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StorageWorkflowType)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(StoreSecret)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(SymmetricKey)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(TaggedKey)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(UnitAccountMap)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Verification)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(VerificationOffer)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(VerificationReply)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(VerificationRequest)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(AsymmetricKey, CredentialType, KeyMode, KeyRole)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Authority, const Identifier&, const KeyMode&, bool&, const AuthorityMode& = AuthorityMode{})
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlindedSeriesList, const std::string&)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainAddress, bool, bool)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(BlockchainAddress)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Ciphertext, bool)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Credential, const KeyMode&, CredentialRole, bool)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(KeyCredential, CredentialType, KeyMode)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(LucreTokenData, TokenState)
LUMVEX_PROTOBUF_SYNTAX_DECLARE(MasterCredentialParameters, bool&)
// The purse check with its running total (a serialised amount).
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Purse, std::string&)
// With the success flag computed by the caller.
LUMVEX_PROTOBUF_SYNTAX_DECLARE(RPCResponse, bool)
// The workflow's version and type, and the counts of accepted events.
LUMVEX_PROTOBUF_SYNTAX_DECLARE(PaymentEvent, unsigned int, PaymentWorkflowType, std::map<PaymentEventType, std::uint64_t>&)
// Role-only form; SIGROLE_ERROR asks for no particular role.
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Signature, SignatureRole = SignatureRole{})
// Full form: the credential and its master, and the four signature counters.
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Signature, const Identifier&, const Identifier&, unsigned int&, unsigned int&, unsigned int&, unsigned int&, SignatureRole = SignatureRole{})
LUMVEX_PROTOBUF_SYNTAX_DECLARE(SourceProof, bool&)
// The purse's cash type and admitted states, then its running figures:
// total value, latest valid-from and earliest valid-to.
LUMVEX_PROTOBUF_SYNTAX_DECLARE(Token, CashType, const std::set<TokenState>&, std::string&, std::int64_t&, std::int64_t&)
// Without a flag the signature is required.
LUMVEX_PROTOBUF_SYNTAX_DECLARE(UnitDefinition, bool = true)
}  // namespace syntax
}  // namespace lumvex::protobuf
