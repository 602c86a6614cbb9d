#pragma once

// Which versions of a nested record each version of its parent admits. One
// function per (parent, child) pair, named parent + "Allowed" + child; each
// builds its table on first use and returns the same constant for the life
// of the process. A parent version missing from a table has no such child;
// a range 0-0 names the child but admits none.

#include <map>
#include <set>
#include <utility>

#include "lumvex/protobuf/Types.hpp"
#include "lumvex/v2/protobuf/syntax/Types.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
auto AsymmetricKeyAllowedCiphertext() noexcept -> const AllowedVersionTable&;
auto AsymmetricKeyAllowedHDPath() noexcept -> const AllowedVersionTable&;
auto AuthorityAllowedCredential() noexcept -> const AllowedVersionTable&;
auto AuthorityAllowedIdentifier() noexcept -> const AllowedVersionTable&;
auto AuthorityAllowedPaymentCode() noexcept -> const AllowedVersionTable&;
auto BailmentAllowedIdentifier() noexcept -> const AllowedVersionTable&;
auto BasketParamsAllowedBasketItem() noexcept -> const AllowedVersionTable&;
auto Bip47ChannelAllowedBip47Direction() noexcept -> const AllowedVersionTable&;
auto Bip47ChannelAllowedBlockchainDeterministicAccountData() noexcept -> const AllowedVersionTable&;
auto Bip47ChannelAllowedPaymentCode() noexcept -> const AllowedVersionTable&;
auto Bip47DirectionAllowedBlockchainAddress() noexcept -> const AllowedVersionTable&;
auto BlindedSeriesListAllowedStorageItemHash() noexcept -> const AllowedVersionTable&;
auto BlockchainAccountDataAllowedBlockchainAccountBirthDate() noexcept -> const AllowedVersionTable&;
auto BlockchainAccountDataAllowedBlockchainActivity() noexcept -> const AllowedVersionTable&;
auto BlockchainAddressAllowedAsymmetricKey() noexcept -> const AllowedVersionTable&;
auto BlockchainAuxpowAllowedBlockchainBlockHeader() noexcept -> const AllowedVersionTable&;
auto BlockchainAuxpowAllowedBlockchainMerkleBranch() noexcept -> const AllowedVersionTable&;
auto BlockchainAuxpowAllowedBlockchainTransaction() noexcept -> const AllowedVersionTable&;
auto BlockchainBlockHeaderAllowedBlockchainBlockLocalData() noexcept -> const AllowedVersionTable&;
auto BlockchainBlockHeaderAllowedBlockchainEvmBlockHeaderFields() noexcept -> const AllowedVersionTable&;
auto BlockchainBlockHeaderAllowedBlockchainTxoBlockHeaderFields() noexcept -> const AllowedVersionTable&;
auto BlockchainDeterministicAccountDataAllowedBlockchainAccountData() noexcept -> const AllowedVersionTable&;
auto BlockchainDeterministicAccountDataAllowedHDPath() noexcept -> const AllowedVersionTable&;
auto BlockchainEthereumAccountDataAllowedBlockchainImportedAccountData() noexcept -> const AllowedVersionTable&;
auto BlockchainEthereumAccountDataAllowedHDPath() noexcept -> const AllowedVersionTable&;
auto BlockchainImportedAccountDataAllowedBlockchainAccountData() noexcept -> const AllowedVersionTable&;
auto BlockchainImportedAccountDataAllowedBlockchainAddress() noexcept -> const AllowedVersionTable&;
auto BlockchainTXOAllowedBlockchainBlockPosition() noexcept -> const AllowedVersionTable&;
auto BlockchainTXOAllowedBlockchainTransactionOutput() noexcept -> const AllowedVersionTable&;
auto BlockchainTransactionAllowedInput() noexcept -> const AllowedVersionTable&;
auto BlockchainTransactionAllowedOutput() noexcept -> const AllowedVersionTable&;
auto BlockchainTransactionInputAllowedBlockchainInputWitness() noexcept -> const AllowedVersionTable&;
auto BlockchainTransactionInputAllowedBlockchainPreviousOutput() noexcept -> const AllowedVersionTable&;
auto BlockchainTransactionInputAllowedBlockchainTransactionOutput() noexcept -> const AllowedVersionTable&;
auto BlockchainTransactionInputAllowedBlockchainWalletKey() noexcept -> const AllowedVersionTable&;
auto BlockchainTransactionOutputAllowedBlockchainWalletKey() noexcept -> const AllowedVersionTable&;
auto BlockchainTransactionOutputAllowedCashtoken() noexcept -> const AllowedVersionTable&;
auto BlockchainTxoBlockHeaderFieldsAllowedBlockchainAuxpow() noexcept -> const AllowedVersionTable&;
auto ChildCredentialParametersAllowedIdentifier() noexcept -> const AllowedVersionTable&;
auto CiphertextAllowedSymmetricKey() noexcept -> const AllowedVersionTable&;
auto ClaimAllowedContactItem() noexcept -> const AllowedVersionTable&;
auto ClaimAllowedIdentifier() noexcept -> const AllowedVersionTable&;
auto ConnectionInfoAllowedIdentifier() noexcept -> const AllowedVersionTable&;
auto ContactAllowedContactData() noexcept -> const AllowedVersionTable&;
auto ContactDataAllowedContactSection() noexcept -> const AllowedVersionTable&;
auto ContactEventAllowedAccountEvent() noexcept -> const AllowedVersionTable&;
auto ContactItemAllowedIdentifier() noexcept -> const AllowedVersionTable&;
auto ContactSectionAllowedItem() noexcept -> const AllowedVersionTable&;
auto ContextAllowedIdentifier() noexcept -> const AllowedVersionTable&;
auto ContextAllowedServer() noexcept -> const AllowedVersionTable&;
auto ContextAllowedSignature() noexcept -> const AllowedVersionTable&;
auto CredentialAllowedChildParams() noexcept -> const AllowedVersionTable&;
auto CredentialAllowedContactData() noexcept -> const AllowedVersionTable&;
auto CredentialAllowedIdentifier() noexcept -> const AllowedVersionTable&;
auto CredentialAllowedKeyCredential() noexcept -> const AllowedVersionTable&;
auto CredentialAllowedMasterCredentialParameters() noexcept -> const AllowedVersionTable&;
auto CredentialAllowedSignatures() noexcept -> const AllowedVersionTable&;
auto CredentialAllowedVerificationSet() noexcept -> const AllowedVersionTable&;
auto CurrencyParamsAllowedDisplayScales() noexcept -> const AllowedVersionTable&;
auto DisplayDefinitionAllowedDisplayScale() noexcept -> const AllowedVersionTable&;
auto DisplayScaleAllowedScaleRatios() noexcept -> const AllowedVersionTable&;
auto EnvelopeAllowedAsymmetricKey() noexcept -> const AllowedVersionTable&;
auto EnvelopeAllowedCiphertext() noexcept -> const AllowedVersionTable&;
auto EnvelopeAllowedTaggedKey() noexcept -> const AllowedVersionTable&;
auto FaucetReplyAllowedBlockchainTransaction() noexcept -> const AllowedVersionTable&;
auto HDAccountAllowedBlockchainAddress() noexcept -> const AllowedVersionTable&;
auto HDAccountAllowedBlockchainDeterministicAccountData() noexcept -> const AllowedVersionTable&;
auto HDAccountAllowedBlockchainHDAccountData() noexcept -> const AllowedVersionTable&;
auto HDPathAllowedIdentifier() noexcept -> const AllowedVersionTable&;
auto IssuerAllowedPeerRequestHistory() noexcept -> const AllowedVersionTable&;
auto IssuerAllowedUnitAccountMap() noexcept -> const AllowedVersionTable&;
auto KeyCredentialAllowedAsymmetricKey() noexcept -> const AllowedVersionTable&;
auto LucreTokenDataAllowedCiphertext() noexcept -> const AllowedVersionTable&;
auto MasterCredentialParametersAllowedNymIDSource() noexcept -> const AllowedVersionTable&;
auto MasterCredentialParametersAllowedSourceProof() noexcept -> const AllowedVersionTable&;
auto NymAllowedAuthority() noexcept -> const AllowedVersionTable&;
auto NymAllowedIdentifier() noexcept -> const AllowedVersionTable&;
auto NymAllowedNymIDSource() noexcept -> const AllowedVersionTable&;
auto NymIDSourceAllowedAsymmetricKey() noexcept -> const AllowedVersionTable&;
auto NymIDSourceAllowedPaymentCode() noexcept -> const AllowedVersionTable&;
auto OutbailmentAllowedIdentifier() noexcept -> const AllowedVersionTable&;
auto P2PBlockchainHelloAllowedP2PBlockchainChainState() noexcept -> const AllowedVersionTable&;
auto PaymentCodeAllowedHDPath() noexcept -> const AllowedVersionTable&;
auto PaymentWorkflowAllowedInstrumentRevision() noexcept -> const AllowedVersionTable&;
auto PaymentWorkflowAllowedPaymentEvent() noexcept -> const AllowedVersionTable&;
auto PeerObjectAllowedNym() noexcept -> const AllowedVersionTable&;
auto PeerObjectAllowedPeerReply() noexcept -> const AllowedVersionTable&;
auto PeerObjectAllowedPeerRequest() noexcept -> const AllowedVersionTable&;
auto PeerObjectAllowedPurse() noexcept -> const AllowedVersionTable&;
auto PeerReplyAllowedBailment() noexcept -> const AllowedVersionTable&;
auto PeerReplyAllowedConnectionInfo() noexcept -> const AllowedVersionTable&;
auto PeerReplyAllowedFaucetReply() noexcept -> const AllowedVersionTable&;
auto PeerReplyAllowedIdentifier() noexcept -> const AllowedVersionTable&;
auto PeerReplyAllowedNotice() noexcept -> const AllowedVersionTable&;
auto PeerReplyAllowedOutBailment() noexcept -> const AllowedVersionTable&;
auto PeerReplyAllowedSignature() noexcept -> const AllowedVersionTable&;
auto PeerReplyAllowedVerificationReply() noexcept -> const AllowedVersionTable&;
auto PeerRequestAllowedBailment() noexcept -> const AllowedVersionTable&;
auto PeerRequestAllowedConnectionInfo() noexcept -> const AllowedVersionTable&;
auto PeerRequestAllowedFaucet() noexcept -> const AllowedVersionTable&;
auto PeerRequestAllowedIdentifier() noexcept -> const AllowedVersionTable&;
auto PeerRequestAllowedOutBailment() noexcept -> const AllowedVersionTable&;
auto PeerRequestAllowedPendingBailment() noexcept -> const AllowedVersionTable&;
auto PeerRequestAllowedSignature() noexcept -> const AllowedVersionTable&;
auto PeerRequestAllowedStoreSecret() noexcept -> const AllowedVersionTable&;
auto PeerRequestAllowedVerificationOffer() noexcept -> const AllowedVersionTable&;
auto PeerRequestAllowedVerificationRequest() noexcept -> const AllowedVersionTable&;
auto PeerRequestHistoryAllowedPeerRequestWorkflow() noexcept -> const AllowedVersionTable&;
auto PendingBailmentAllowedIdentifier() noexcept -> const AllowedVersionTable&;
auto PurseAllowedCiphertext() noexcept -> const AllowedVersionTable&;
auto PurseAllowedEnvelope() noexcept -> const AllowedVersionTable&;
auto PurseAllowedSymmetricKey() noexcept -> const AllowedVersionTable&;
auto PurseAllowedToken() noexcept -> const AllowedVersionTable&;
auto RPCAddClaimAllowedContactItem() noexcept -> const AllowedVersionTable&;
auto RPCCommandAllowedRPCAPIArgument() noexcept -> const AllowedVersionTable&;
auto RPCCommandAllowedRPCAcceptPendingPayment() noexcept -> const AllowedVersionTable&;
auto RPCCommandAllowedRPCAddClaim() noexcept -> const AllowedVersionTable&;
auto RPCCommandAllowedRPCAddContact() noexcept -> const AllowedVersionTable&;
auto RPCCommandAllowedRPCCreateInstrumentDefinition() noexcept -> const AllowedVersionTable&;
auto RPCCommandAllowedRPCCreateNym() noexcept -> const AllowedVersionTable&;
auto RPCCommandAllowedRPCGetWorkflow() noexcept -> const AllowedVersionTable&;
auto RPCCommandAllowedRPCHDSeed() noexcept -> const AllowedVersionTable&;
auto RPCCommandAllowedRPCModifyAccount() noexcept -> const AllowedVersionTable&;
auto RPCCommandAllowedRPCSendMessage() noexcept -> const AllowedVersionTable&;
auto RPCCommandAllowedRPCSendPayment() noexcept -> const AllowedVersionTable&;
auto RPCCommandAllowedRPCVerifyClaim() noexcept -> const AllowedVersionTable&;
auto RPCCommandAllowedServerContract() noexcept -> const AllowedVersionTable&;
auto RPCCommandAllowedVerificationItem() noexcept -> const AllowedVersionTable&;
auto RPCCreateNymAllowedRPCAddClaim() noexcept -> const AllowedVersionTable&;
auto RPCGetDisplayScalesAllowedDisplayDefinition() noexcept -> const AllowedVersionTable&;
auto RPCHDSeedAllowedIdentifier() noexcept -> const AllowedVersionTable&;
auto RPCPushAllowedAccountEvent() noexcept -> const AllowedVersionTable&;
auto RPCPushAllowedBlockchainEvent() noexcept -> const AllowedVersionTable&;
auto RPCPushAllowedContactEvent() noexcept -> const AllowedVersionTable&;
auto RPCPushAllowedRPCTaskComplete() noexcept -> const AllowedVersionTable&;
auto RPCResponseAllowedAccountData() noexcept -> const AllowedVersionTable&;
auto RPCResponseAllowedAccountEvent() noexcept -> const AllowedVersionTable&;
auto RPCResponseAllowedContact() noexcept -> const AllowedVersionTable&;
auto RPCResponseAllowedContactEvent() noexcept -> const AllowedVersionTable&;
auto RPCResponseAllowedNym() noexcept -> const AllowedVersionTable&;
auto RPCResponseAllowedRPCGetDisplayScales() noexcept -> const AllowedVersionTable&;
auto RPCResponseAllowedRPCHDSeed() noexcept -> const AllowedVersionTable&;
auto RPCResponseAllowedRPCResults() noexcept -> const AllowedVersionTable&;
auto RPCResponseAllowedRPCSessionData() noexcept -> const AllowedVersionTable&;
auto RPCResponseAllowedRPCStatus() noexcept -> const AllowedVersionTable&;
auto RPCResponseAllowedRPCTask() noexcept -> const AllowedVersionTable&;
auto RPCResponseAllowedRPCTransactionData() noexcept -> const AllowedVersionTable&;
auto RPCResponseAllowedServerContract() noexcept -> const AllowedVersionTable&;
auto RPCResponseAllowedUnitDefinition() noexcept -> const AllowedVersionTable&;
auto RPCResponseAllowedWorkflow() noexcept -> const AllowedVersionTable&;
auto RPCResultsAllowedRPCResult() noexcept -> const AllowedVersionTable&;
auto SeedAllowedCiphertext() noexcept -> const AllowedVersionTable&;
auto SeedAllowedIdentifier() noexcept -> const AllowedVersionTable&;
auto ServerContextAllowedIdentifier() noexcept -> const AllowedVersionTable&;
auto ServerContextAllowedPendingCommand() noexcept -> const AllowedVersionTable&;
auto ServerContractAllowedIdentifier() noexcept -> const AllowedVersionTable&;
auto ServerContractAllowedListenAddress() noexcept -> const AllowedVersionTable&;
auto ServerContractAllowedNym() noexcept -> const AllowedVersionTable&;
auto ServerContractAllowedSignature() noexcept -> const AllowedVersionTable&;
auto ServerReplyAllowedIdentifier() noexcept -> const AllowedVersionTable&;
auto ServerReplyAllowedLVXPush() noexcept -> const AllowedVersionTable&;
auto ServerReplyAllowedSignature() noexcept -> const AllowedVersionTable&;
auto ServerRequestAllowedIdentifier() noexcept -> const AllowedVersionTable&;
auto ServerRequestAllowedNym() noexcept -> const AllowedVersionTable&;
auto ServerRequestAllowedSignature() noexcept -> const AllowedVersionTable&;
auto SignatureAllowedIdentifier() noexcept -> const AllowedVersionTable&;
auto StorageAccountsAllowedStorageAccountIndex() noexcept -> const AllowedVersionTable&;
auto StorageAccountsAllowedStorageIDList() noexcept -> const AllowedVersionTable&;
auto StorageAccountsAllowedStorageItemHash() noexcept -> const AllowedVersionTable&;
auto StorageBip47ContextsAllowedStorageBip47ChannelList() noexcept -> const AllowedVersionTable&;
auto StorageBip47ContextsAllowedStorageItemHash() noexcept -> const AllowedVersionTable&;
auto StorageContactsAllowedAddress() noexcept -> const AllowedVersionTable&;
auto StorageContactsAllowedList() noexcept -> const AllowedVersionTable&;
auto StorageContactsAllowedStorageContactNymIndex() noexcept -> const AllowedVersionTable&;
auto StorageContactsAllowedStorageItemHash() noexcept -> const AllowedVersionTable&;
auto StorageCredentialAllowedStorageItemHash() noexcept -> const AllowedVersionTable&;
auto StorageIssuerAllowedStorageItemHash() noexcept -> const AllowedVersionTable&;
auto StorageItemHashAllowedIdentifier() noexcept -> const AllowedVersionTable&;
auto StorageItemsAllowedSymmetricKey() noexcept -> const AllowedVersionTable&;
auto StorageNotaryAllowedBlindedSeriesList() noexcept -> const AllowedVersionTable&;
auto StorageNymAllowedBlockchainAccountList() noexcept -> const AllowedVersionTable&;
auto StorageNymAllowedBlockchainEthereumAccountData() noexcept -> const AllowedVersionTable&;
auto StorageNymAllowedHDAccount() noexcept -> const AllowedVersionTable&;
auto StorageNymAllowedStorageItemHash() noexcept -> const AllowedVersionTable&;
auto StorageNymAllowedStoragePurse() noexcept -> const AllowedVersionTable&;
auto StorageNymAlternateIDAllowedIdentifier() noexcept -> const AllowedVersionTable&;
auto StorageNymListAllowedIdentifier() noexcept -> const AllowedVersionTable&;
auto StorageNymListAllowedStorageBip47NymAddressIndex() noexcept -> const AllowedVersionTable&;
auto StorageNymListAllowedStorageItemHash() noexcept -> const AllowedVersionTable&;
auto StorageNymListAllowedStorageNymAlternateID() noexcept -> const AllowedVersionTable&;
auto StoragePaymentWorkflowsAllowedStorageItemHash() noexcept -> const AllowedVersionTable&;
auto StoragePaymentWorkflowsAllowedStoragePaymentWorkflowType() noexcept -> const AllowedVersionTable&;
auto StoragePaymentWorkflowsAllowedStorageWorkflowIndex() noexcept -> const AllowedVersionTable&;
auto StoragePurseAllowedStorageItemHash() noexcept -> const AllowedVersionTable&;
auto StorageSeedsAllowedStorageItemHash() noexcept -> const AllowedVersionTable&;
auto StorageServersAllowedStorageItemHash() noexcept -> const AllowedVersionTable&;
auto StorageThreadAllowedItem() noexcept -> const AllowedVersionTable&;
auto StorageUnitsAllowedStorageItemHash() noexcept -> const AllowedVersionTable&;
auto SymmetricKeyAllowedCiphertext() noexcept -> const AllowedVersionTable&;
auto TaggedKeyAllowedSymmetricKey() noexcept -> const AllowedVersionTable&;
auto TokenAllowedLucreTokenData() noexcept -> const AllowedVersionTable&;
auto UnitDefinitionAllowedBasketParams() noexcept -> const AllowedVersionTable&;
auto UnitDefinitionAllowedCurrencyParams() noexcept -> const AllowedVersionTable&;
auto UnitDefinitionAllowedIdentifier() noexcept -> const AllowedVersionTable&;
auto UnitDefinitionAllowedNym() noexcept -> const AllowedVersionTable&;
auto UnitDefinitionAllowedSecurityParams() noexcept -> const AllowedVersionTable&;
auto UnitDefinitionAllowedSignature() noexcept -> const AllowedVersionTable&;
auto VerificationAllowedIdentifier() noexcept -> const AllowedVersionTable&;
auto VerificationAllowedVerificationItem() noexcept -> const AllowedVersionTable&;
auto VerificationGroupAllowedVerificationIdentity() noexcept -> const AllowedVersionTable&;
auto VerificationIdentityAllowedIdentifier() noexcept -> const AllowedVersionTable&;
auto VerificationIdentityAllowedVerificationItem() noexcept -> const AllowedVersionTable&;
auto VerificationItemAllowedIdentifier() noexcept -> const AllowedVersionTable&;
auto VerificationItemAllowedSignature() noexcept -> const AllowedVersionTable&;
auto VerificationOfferAllowedClaim() noexcept -> const AllowedVersionTable&;
auto VerificationOfferAllowedIdentifier() noexcept -> const AllowedVersionTable&;
auto VerificationOfferAllowedVerificationItem() noexcept -> const AllowedVersionTable&;
auto VerificationReplyAllowedVerification() noexcept -> const AllowedVersionTable&;
auto VerificationRequestAllowedClaim() noexcept -> const AllowedVersionTable&;
auto VerificationSetAllowedVerificationGroup() noexcept -> const AllowedVersionTable&;

// Allowed enumeration values, keyed by a record version (and a type).
using PaymentEventTransportTable = std::map<
    std::pair<VersionNumber, PaymentEventType>,
    std::set<EventTransportMethod>>;
using PaymentWorkflowEventTable =
    std::map<std::pair<VersionNumber, PaymentWorkflowType>, std::set<PaymentEventType>>;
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
