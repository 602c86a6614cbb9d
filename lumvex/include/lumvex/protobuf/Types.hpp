#pragma once

// The records of the data model, as the rest of the library names them
// without the generated headers, and the four operations that apply to any
// record: equality, JSON text and serialisation into a string or a Writer.
//
// Identifiers and signatures are computed over the serialised bytes: code
// that signs, verifies or derives an id uses write() or to_string(), which
// produce the wire form, never the JSON text.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "lumvex/util/Logger.hpp"

namespace google::protobuf
{
class Message;
class MessageLite;
}  // namespace google::protobuf

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::protobuf
{
// Every message and enumeration of the schema folder, no more: a test
// compares this list with the schema files.
class AccountData;
class AccountEvent;
class AsymmetricKey;
class Authority;
class Bailment;
class BailmentReply;
class BasketItem;
class BasketParams;
class Bip47Channel;
class Bip47Direction;
class BlindedSeriesList;
class BlockchainAccountBirthDate;
class BlockchainAccountData;
class BlockchainActivity;
class BlockchainAddress;
class BlockchainAuxpow;
class BlockchainBlockHeader;
class BlockchainBlockLocalData;
class BlockchainBlockPosition;
class BlockchainDeterministicAccountData;
class BlockchainEthereumAccountData;
class BlockchainEvent;
class BlockchainEvmBlockHeaderFields;
class BlockchainFilterHeader;
class BlockchainHDAccountData;
class BlockchainImportedAccountData;
class BlockchainInputWitness;
class BlockchainMerkleBranch;
class BlockchainOutputMultisigDetails;
class BlockchainPeerAddress;
class BlockchainPreviousOutput;
class BlockchainTXO;
class BlockchainTransaction;
class BlockchainTransactionInput;
class BlockchainTransactionOutput;
class BlockchainTransactionProposal;
class BlockchainTransactionProposedNotification;
class BlockchainTransactionProposedOutput;
class BlockchainTransactionProposedSweep;
class BlockchainTxoBlockHeaderFields;
class BlockchainWalletKey;
class Cashtoken;
class ChildCredentialParameters;
class Ciphertext;
class Claim;
class ClientContext;
class ConnectionInfo;
class ConnectionInfoReply;
class Contact;
class ContactData;
class ContactEvent;
class ContactItem;
class ContactSection;
class Context;
class Credential;
class CurrencyParams;
class DisplayDefinition;
class DisplayScale;
class Envelope;
class EquityParams;
class Faucet;
class FaucetReply;
class GCS;
class HDAccount;
class HDPath;
class Identifier;
class InstrumentRevision;
class Issuer;
class KeyCredential;
class LVXPush;
class ListenAddress;
class LucreTokenData;
class MasterCredentialParameters;
class NoticeAcknowledgement;
class Nym;
class NymIDSource;
class OutBailment;
class OutBailmentReply;
class P2PBlockchainChainState;
class P2PBlockchainHello;
class P2PBlockchainSync;
class PairEvent;
class PaymentCode;
class PaymentEvent;
class PaymentWorkflow;
class PeerObject;
class PeerReply;
class PeerRequest;
class PeerRequestHistory;
class PeerRequestWorkflow;
class PendingBailment;
class PendingCommand;
class Purse;
class RPCAPIArgument;
class RPCAcceptPendingPayment;
class RPCAddClaim;
class RPCAddContact;
class RPCCommand;
class RPCCreateInstrumentDefinition;
class RPCCreateNym;
class RPCGetDisplayScales;
class RPCGetWorkflow;
class RPCHDSeed;
class RPCModifyAccount;
class RPCMoveFunds;
class RPCPush;
class RPCResponse;
class RPCResult;
class RPCResults;
class RPCSendMessage;
class RPCSendPayment;
class RPCSessionData;
class RPCStatus;
class RPCTask;
class RPCTaskComplete;
class RPCTransactionData;
class RPCVerifyClaim;
class ScaleRatio;
class Seed;
class SeedRounds;
class ServerContext;
class ServerContract;
class ServerReply;
class ServerRequest;
class Signature;
class SourceProof;
class SpentTokenList;
class StorageAccountIndex;
class StorageAccounts;
class StorageBip47ChannelList;
class StorageBip47Contexts;
class StorageBip47NymAddressIndex;
class StorageBlockchainAccountList;
class StorageBlockchainTransactions;
class StorageClaimIndex;
class StorageContactAddressIndex;
class StorageContactNymIndex;
class StorageContacts;
class StorageCredentials;
class StorageIDList;
class StorageIssuers;
class StorageItemHash;
class StorageItems;
class StorageNotary;
class StorageNym;
class StorageNymAlternateID;
class StorageNymList;
class StoragePaymentWorkflows;
class StoragePurse;
class StorageRoot;
class StorageSeeds;
class StorageServers;
class StorageThread;
class StorageThreadItem;
class StorageUnits;
class StorageWorkflowIndex;
class StorageWorkflowType;
class StoreSecret;
class SymmetricKey;
class TaggedKey;
class Token;
class UnitAccountMap;
class UnitDefinition;
class Verification;
class VerificationGroup;
class VerificationIdentity;
class VerificationItem;
class VerificationOffer;
class VerificationReply;
class VerificationRequest;
class VerificationSet;

// Generated enumerations carry int as their underlying type.
enum AccountEventType : int;
enum AccountType : int;
enum AddressType : int;
enum AsymmetricKeyType : int;
enum AuthorityMode : int;
enum BlockchainEventType : int;
enum CashType : int;
enum ConnectionInfoType : int;
enum ConsensusType : int;
enum ContactEventType : int;
enum ContactItemAttribute : int;
enum ContactItemType : int;
enum ContactSectionName : int;
enum CredentialRole : int;
enum CredentialType : int;
enum DeliveryState : int;
enum EquityType : int;
enum EventTransportMethod : int;
enum HashType : int;
enum KeyMode : int;
enum KeyRole : int;
enum LVXPushType : int;
enum LastReplyStatus : int;
enum NymMode : int;
enum PairEventType : int;
enum PaymentEventType : int;
enum PaymentType : int;
enum PaymentWorkflowState : int;
enum PaymentWorkflowType : int;
enum PeerObjectType : int;
enum PeerRequestType : int;
enum ProtocolVersion : int;
enum PurseType : int;
enum RPCCommandType : int;
enum RPCPushType : int;
enum RPCResponseCode : int;
enum SecretType : int;
enum SeedLang : int;
enum SeedType : int;
enum ServerReplyType : int;
enum ServerRequestType : int;
enum SignatureRole : int;
enum SourceProofType : int;
enum SourceType : int;
enum StorageHashType : int;
enum SymmetricKeyType : int;
enum SymmetricMode : int;
enum TokenState : int;
enum UnitType : int;
enum VerificationKind : int;

// Equal when both hash fields hold the same bytes; version, algorithm, type,
// subtype and whether hash is set take no part.
auto operator==(const Identifier& lhs, const Identifier& rhs) noexcept -> bool;
// Equal when both records serialise to the same bytes, unknown fields
// included; the record types are not compared.
auto operator==(
    const google::protobuf::MessageLite& lhs,
    const google::protobuf::MessageLite& rhs) noexcept -> bool;
// The record as indented JSON text with the field names of the schema. On a
// printer error the caller gets whatever text was produced.
auto to_json(const google::protobuf::Message& input) noexcept -> std::string;
// The serialised wire form (bytes, not text); empty when the record is empty,
// reaches 2^31 bytes or cannot be serialised.
auto to_string(const google::protobuf::MessageLite& input) noexcept
    -> std::string;
// Serialises into exactly the serialised size reserved from output; false
// when the size reaches 2^31 bytes, the reservation is not exactly that size
// (an empty record reserves 0 bytes, which is never valid) or serialisation
// fails.
auto write(const google::protobuf::MessageLite& input, Writer&& output) noexcept
    -> bool;

// The largest input the factories parse: sizes are int in the runtime.
inline constexpr std::size_t max_record_size_{
    static_cast<std::size_t>(std::numeric_limits<int>::max())};

// Parses a record of type T from size bytes. Bytes that do not parse whole
// give a blank record, never the part read before the fault: such a part can
// keep an unfinished group among its unknown fields, pass its check and
// serialise to bytes that no longer parse. A size above max_record_size_ is
// a programming error and ends the process.
template <typename T>
auto Factory(const void* input, std::size_t size) noexcept -> T
{
    if (size > max_record_size_) {
        util::LogAbort()(LVX_LOC)("attempted to construct protobuf from ")(
            size)(" byte array")
            .Abort();
    }

    auto output = T{};

    if (false == output.ParseFromArray(input, static_cast<int>(size))) {
        output.Clear();
    }

    return output;
}

// As Factory, on the heap (a parse failure gives a blank record); a size
// above max_record_size_ logs "input too large" and gives no record.
template <typename T>
auto DynamicFactory(const void* input, std::size_t size) noexcept
    -> std::unique_ptr<T>
{
    if (size > max_record_size_) {
        util::LogError()(LVX_LOC)("input too large").Flush();

        return {};
    }

    try {
        auto output = std::make_unique<T>();

        if (false == output->ParseFromArray(input, static_cast<int>(size))) {
            output->Clear();
        }

        return output;
    } catch (...) {
        util::LogError()(LVX_LOC)("out of memory").Flush();

        return {};
    }
}
}  // namespace lumvex::protobuf

namespace lumvex::LVDB
{
class String_InternalPB;
class KeyValue_InternalPB;
class StringMap_InternalPB;
class MarketData_InternalPB;
class MarketList_InternalPB;
class OfferDataMarket_InternalPB;
class OfferListMarket_InternalPB;
class TradeDataMarket_InternalPB;
class TradeListMarket_InternalPB;
class OfferDataNym_InternalPB;
class OfferListNym_InternalPB;
class TradeDataNym_InternalPB;
class TradeListNym_InternalPB;
}  // namespace lumvex::LVDB
