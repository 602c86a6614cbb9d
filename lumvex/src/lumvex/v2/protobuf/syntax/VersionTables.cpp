#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

#include "lumvex/protobuf/ActivityEnums.pb.h"
#include "lumvex/protobuf/ConsensusEnums.pb.h"
#include "lumvex/protobuf/Enums.pb.h"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
using enum VersionTable;

struct Row
{
    VersionTable table_;
    VersionNumber parent_;
    VersionNumber lowest_;
    VersionNumber highest_;
};

// Range tables: {table, parent version, lowest, highest}, ordered by table
// and then by parent version.
constexpr auto rows_ = std::to_array<Row>({
    {AsymmetricKeyAllowedCiphertext, 1, 1, 1},
    {AsymmetricKeyAllowedCiphertext, 2, 1, 1},
    {AsymmetricKeyAllowedCiphertext, 3, 1, 1},
    {AsymmetricKeyAllowedHDPath, 1, 1, 1},
    {AsymmetricKeyAllowedHDPath, 2, 1, 1},
    {AsymmetricKeyAllowedHDPath, 3, 2, 2},
    {AuthorityAllowedCredential, 1, 1, 1},
    {AuthorityAllowedCredential, 2, 1, 2},
    {AuthorityAllowedCredential, 3, 1, 3},
    {AuthorityAllowedCredential, 4, 1, 4},
    {AuthorityAllowedCredential, 5, 1, 5},
    {AuthorityAllowedCredential, 6, 1, 6},
    {AuthorityAllowedCredential, 7, 1, 7},
    {AuthorityAllowedIdentifier, 1, 1, 1},
    {AuthorityAllowedIdentifier, 2, 1, 1},
    {AuthorityAllowedIdentifier, 3, 1, 1},
    {AuthorityAllowedIdentifier, 4, 1, 1},
    {AuthorityAllowedIdentifier, 5, 1, 1},
    {AuthorityAllowedIdentifier, 6, 1, 1},
    {AuthorityAllowedIdentifier, 7, 1, 1},
    {AuthorityAllowedPaymentCode, 7, 1, 5},
    {BailmentAllowedIdentifier, 1, 1, 1},
    {BailmentAllowedIdentifier, 2, 1, 1},
    {BailmentAllowedIdentifier, 3, 1, 1},
    {BailmentAllowedIdentifier, 4, 1, 1},
    {BasketParamsAllowedBasketItem, 1, 1, 1},
    {Bip47ChannelAllowedBip47Direction, 1, 1, 1},
    {Bip47ChannelAllowedBip47Direction, 2, 2, 2},
    {Bip47ChannelAllowedBlockchainDeterministicAccountData, 1, 1, 1},
    {Bip47ChannelAllowedBlockchainDeterministicAccountData, 2, 2, 2},
    {Bip47ChannelAllowedPaymentCode, 1, 1, 3},
    {Bip47ChannelAllowedPaymentCode, 2, 1, 3},
    {Bip47DirectionAllowedBlockchainAddress, 1, 1, 1},
    {Bip47DirectionAllowedBlockchainAddress, 2, 2, 2},
    {BlindedSeriesListAllowedStorageItemHash, 1, 1, 2},
    {BlockchainAccountDataAllowedBlockchainAccountBirthDate, 1, 1, 1},
    {BlockchainAccountDataAllowedBlockchainActivity, 1, 1, 1},
    {BlockchainAddressAllowedAsymmetricKey, 1, 2, 2},
    {BlockchainAddressAllowedAsymmetricKey, 2, 2, 3},
    {BlockchainAuxpowAllowedBlockchainBlockHeader, 1, 1, 1},
    {BlockchainAuxpowAllowedBlockchainMerkleBranch, 1, 1, 1},
    {BlockchainAuxpowAllowedBlockchainTransaction, 1, 1, 1},
    {BlockchainBlockHeaderAllowedBlockchainBlockLocalData, 1, 1, 1},
    {BlockchainBlockHeaderAllowedBlockchainEvmBlockHeaderFields, 1, 1, 1},
    {BlockchainBlockHeaderAllowedBlockchainTxoBlockHeaderFields, 1, 1, 1},
    {BlockchainDeterministicAccountDataAllowedBlockchainAccountData, 1, 1, 1},
    {BlockchainDeterministicAccountDataAllowedBlockchainAccountData, 2, 1, 1},
    {BlockchainDeterministicAccountDataAllowedHDPath, 1, 1, 1},
    {BlockchainDeterministicAccountDataAllowedHDPath, 2, 2, 2},
    {BlockchainEthereumAccountDataAllowedBlockchainImportedAccountData, 1, 1,
     1},
    {BlockchainEthereumAccountDataAllowedBlockchainImportedAccountData, 2, 2,
     2},
    {BlockchainEthereumAccountDataAllowedHDPath, 1, 1, 1},
    {BlockchainEthereumAccountDataAllowedHDPath, 2, 2, 2},
    {BlockchainImportedAccountDataAllowedBlockchainAccountData, 1, 1, 1},
    {BlockchainImportedAccountDataAllowedBlockchainAccountData, 2, 1, 1},
    {BlockchainImportedAccountDataAllowedBlockchainAddress, 1, 1, 1},
    {BlockchainImportedAccountDataAllowedBlockchainAddress, 2, 2, 2},
    {BlockchainTXOAllowedBlockchainBlockPosition, 1, 1, 1},
    {BlockchainTXOAllowedBlockchainTransactionOutput, 1, 1, 1},
    {BlockchainTransactionAllowedInput, 1, 1, 1},
    {BlockchainTransactionAllowedOutput, 1, 1, 1},
    {BlockchainTransactionInputAllowedBlockchainInputWitness, 1, 1, 1},
    {BlockchainTransactionInputAllowedBlockchainPreviousOutput, 1, 1, 1},
    {BlockchainTransactionInputAllowedBlockchainTransactionOutput, 1, 1, 1},
    {BlockchainTransactionInputAllowedBlockchainWalletKey, 1, 1, 1},
    {BlockchainTransactionOutputAllowedBlockchainWalletKey, 1, 1, 1},
    {BlockchainTransactionOutputAllowedCashtoken, 1, 1, 1},
    {BlockchainTxoBlockHeaderFieldsAllowedBlockchainAuxpow, 1, 1, 1},
    {ChildCredentialParametersAllowedIdentifier, 1, 1, 1},
    {CiphertextAllowedSymmetricKey, 1, 1, 2},
    {ClaimAllowedContactItem, 1, 1, 6},
    {ClaimAllowedContactItem, 2, 1, 6},
    {ClaimAllowedContactItem, 3, 1, 6},
    {ClaimAllowedContactItem, 4, 1, 6},
    {ClaimAllowedContactItem, 5, 1, 6},
    {ClaimAllowedContactItem, 6, 1, 6},
    {ClaimAllowedIdentifier, 1, 1, 1},
    {ClaimAllowedIdentifier, 2, 1, 1},
    {ClaimAllowedIdentifier, 3, 1, 1},
    {ClaimAllowedIdentifier, 4, 1, 1},
    {ClaimAllowedIdentifier, 5, 1, 1},
    {ClaimAllowedIdentifier, 6, 1, 1},
    {ConnectionInfoAllowedIdentifier, 1, 1, 1},
    {ConnectionInfoAllowedIdentifier, 2, 1, 1},
    {ConnectionInfoAllowedIdentifier, 3, 1, 1},
    {ConnectionInfoAllowedIdentifier, 4, 1, 1},
    {ContactAllowedContactData, 1, 1, 4},
    {ContactAllowedContactData, 2, 5, 5},
    {ContactAllowedContactData, 3, 6, 6},
    {ContactDataAllowedContactSection, 1, 1, 1},
    {ContactDataAllowedContactSection, 2, 1, 2},
    {ContactDataAllowedContactSection, 3, 1, 3},
    {ContactDataAllowedContactSection, 4, 4, 4},
    {ContactDataAllowedContactSection, 5, 5, 5},
    {ContactDataAllowedContactSection, 6, 6, 6},
    {ContactEventAllowedAccountEvent, 1, 1, 1},
    {ContactEventAllowedAccountEvent, 2, 1, 2},
    {ContactItemAllowedIdentifier, 1, 1, 1},
    {ContactItemAllowedIdentifier, 2, 1, 1},
    {ContactItemAllowedIdentifier, 3, 1, 1},
    {ContactItemAllowedIdentifier, 4, 1, 1},
    {ContactItemAllowedIdentifier, 5, 1, 1},
    {ContactItemAllowedIdentifier, 6, 1, 1},
    {ContactSectionAllowedItem, 1, 1, 1},
    {ContactSectionAllowedItem, 2, 1, 2},
    {ContactSectionAllowedItem, 3, 1, 3},
    {ContactSectionAllowedItem, 4, 4, 4},
    {ContactSectionAllowedItem, 5, 5, 5},
    {ContactSectionAllowedItem, 6, 6, 6},
    {ContextAllowedIdentifier, 1, 1, 1},
    {ContextAllowedIdentifier, 2, 1, 1},
    {ContextAllowedIdentifier, 3, 1, 1},
    {ContextAllowedServer, 1, 1, 1},
    {ContextAllowedServer, 2, 2, 2},
    {ContextAllowedServer, 3, 3, 3},
    {ContextAllowedSignature, 1, 2, 2},
    {ContextAllowedSignature, 2, 2, 2},
    {ContextAllowedSignature, 3, 2, 2},
    {CredentialAllowedChildParams, 1, 1, 1},
    {CredentialAllowedChildParams, 2, 1, 1},
    {CredentialAllowedChildParams, 3, 1, 1},
    {CredentialAllowedChildParams, 4, 1, 1},
    {CredentialAllowedChildParams, 5, 1, 1},
    {CredentialAllowedChildParams, 6, 1, 1},
    {CredentialAllowedChildParams, 7, 1, 1},
    {CredentialAllowedContactData, 1, 1, 1},
    {CredentialAllowedContactData, 2, 2, 2},
    {CredentialAllowedContactData, 3, 3, 3},
    {CredentialAllowedContactData, 4, 4, 4},
    {CredentialAllowedContactData, 5, 5, 5},
    {CredentialAllowedContactData, 6, 6, 6},
    {CredentialAllowedContactData, 7, 6, 6},
    {CredentialAllowedIdentifier, 1, 1, 1},
    {CredentialAllowedIdentifier, 2, 1, 1},
    {CredentialAllowedIdentifier, 3, 1, 1},
    {CredentialAllowedIdentifier, 4, 1, 1},
    {CredentialAllowedIdentifier, 5, 1, 1},
    {CredentialAllowedIdentifier, 6, 1, 1},
    {CredentialAllowedIdentifier, 7, 1, 1},
    {CredentialAllowedKeyCredential, 1, 1, 1},
    {CredentialAllowedKeyCredential, 2, 1, 1},
    {CredentialAllowedKeyCredential, 3, 1, 1},
    {CredentialAllowedKeyCredential, 4, 1, 1},
    {CredentialAllowedKeyCredential, 5, 1, 1},
    {CredentialAllowedKeyCredential, 6, 1, 2},
    {CredentialAllowedKeyCredential, 7, 3, 3},
    {CredentialAllowedMasterCredentialParameters, 1, 1, 1},
    {CredentialAllowedMasterCredentialParameters, 2, 1, 1},
    {CredentialAllowedMasterCredentialParameters, 3, 1, 1},
    {CredentialAllowedMasterCredentialParameters, 4, 1, 1},
    {CredentialAllowedMasterCredentialParameters, 5, 1, 1},
    {CredentialAllowedMasterCredentialParameters, 6, 1, 2},
    {CredentialAllowedMasterCredentialParameters, 7, 3, 3},
    {CredentialAllowedSignatures, 1, 1, 1},
    {CredentialAllowedSignatures, 2, 1, 1},
    {CredentialAllowedSignatures, 3, 1, 1},
    {CredentialAllowedSignatures, 4, 1, 1},
    {CredentialAllowedSignatures, 5, 1, 1},
    {CredentialAllowedSignatures, 6, 1, 1},
    {CredentialAllowedSignatures, 7, 1, 1},
    {CredentialAllowedVerificationSet, 1, 1, 1},
    {CredentialAllowedVerificationSet, 2, 1, 1},
    {CredentialAllowedVerificationSet, 3, 1, 1},
    {CredentialAllowedVerificationSet, 4, 1, 1},
    {CredentialAllowedVerificationSet, 5, 1, 1},
    {CredentialAllowedVerificationSet, 6, 1, 1},
    {CredentialAllowedVerificationSet, 7, 1, 1},
    {CurrencyParamsAllowedDisplayScales, 1, 1, 1},
    {DisplayDefinitionAllowedDisplayScale, 1, 1, 1},
    {DisplayScaleAllowedScaleRatios, 1, 1, 1},
    {EnvelopeAllowedAsymmetricKey, 1, 1, 1},
    {EnvelopeAllowedAsymmetricKey, 2, 1, 2},
    {EnvelopeAllowedAsymmetricKey, 3, 1, 3},
    {EnvelopeAllowedCiphertext, 1, 1, 1},
    {EnvelopeAllowedCiphertext, 2, 1, 1},
    {EnvelopeAllowedCiphertext, 3, 1, 1},
    {EnvelopeAllowedTaggedKey, 1, 1, 1},
    {EnvelopeAllowedTaggedKey, 2, 1, 1},
    {EnvelopeAllowedTaggedKey, 3, 1, 1},
    {FaucetReplyAllowedBlockchainTransaction, 1, 1, 1},
    {FaucetReplyAllowedBlockchainTransaction, 2, 1, 1},
    {FaucetReplyAllowedBlockchainTransaction, 3, 1, 1},
    {FaucetReplyAllowedBlockchainTransaction, 4, 1, 1},
    {HDAccountAllowedBlockchainAddress, 1, 1, 1},
    {HDAccountAllowedBlockchainAddress, 2, 2, 2},
    {HDAccountAllowedBlockchainDeterministicAccountData, 1, 1, 1},
    {HDAccountAllowedBlockchainDeterministicAccountData, 2, 2, 2},
    {HDAccountAllowedBlockchainHDAccountData, 1, 1, 1},
    {HDAccountAllowedBlockchainHDAccountData, 2, 1, 1},
    {HDPathAllowedIdentifier, 1, 1, 1},
    {HDPathAllowedIdentifier, 2, 1, 1},
    {IssuerAllowedPeerRequestHistory, 1, 1, 1},
    {IssuerAllowedUnitAccountMap, 1, 1, 1},
    {KeyCredentialAllowedAsymmetricKey, 1, 1, 1},
    {KeyCredentialAllowedAsymmetricKey, 2, 1, 2},
    {KeyCredentialAllowedAsymmetricKey, 3, 3, 3},
    {LucreTokenDataAllowedCiphertext, 1, 1, 1},
    {MasterCredentialParametersAllowedNymIDSource, 1, 1, 1},
    {MasterCredentialParametersAllowedNymIDSource, 2, 1, 2},
    {MasterCredentialParametersAllowedNymIDSource, 3, 3, 3},
    {MasterCredentialParametersAllowedSourceProof, 1, 1, 1},
    {MasterCredentialParametersAllowedSourceProof, 2, 1, 1},
    {MasterCredentialParametersAllowedSourceProof, 3, 1, 1},
    {NymAllowedAuthority, 1, 1, 1},
    {NymAllowedAuthority, 2, 1, 2},
    {NymAllowedAuthority, 3, 1, 3},
    {NymAllowedAuthority, 4, 1, 4},
    {NymAllowedAuthority, 5, 1, 5},
    {NymAllowedAuthority, 6, 1, 6},
    {NymAllowedAuthority, 7, 7, 7},
    {NymAllowedIdentifier, 1, 1, 1},
    {NymAllowedIdentifier, 2, 1, 1},
    {NymAllowedIdentifier, 3, 1, 1},
    {NymAllowedIdentifier, 4, 1, 1},
    {NymAllowedIdentifier, 5, 1, 1},
    {NymAllowedIdentifier, 6, 1, 1},
    {NymAllowedIdentifier, 7, 1, 1},
    {NymAllowedNymIDSource, 1, 1, 1},
    {NymAllowedNymIDSource, 2, 1, 1},
    {NymAllowedNymIDSource, 3, 1, 1},
    {NymAllowedNymIDSource, 4, 1, 1},
    {NymAllowedNymIDSource, 5, 1, 1},
    {NymAllowedNymIDSource, 6, 1, 2},
    {NymAllowedNymIDSource, 7, 1, 3},
    {NymIDSourceAllowedAsymmetricKey, 1, 1, 1},
    {NymIDSourceAllowedAsymmetricKey, 2, 1, 2},
    {NymIDSourceAllowedAsymmetricKey, 3, 3, 3},
    {NymIDSourceAllowedPaymentCode, 1, 1, 1},
    {NymIDSourceAllowedPaymentCode, 2, 1, 3},
    {NymIDSourceAllowedPaymentCode, 3, 1, 3},
    {OutbailmentAllowedIdentifier, 1, 1, 1},
    {OutbailmentAllowedIdentifier, 2, 1, 1},
    {OutbailmentAllowedIdentifier, 3, 1, 1},
    {OutbailmentAllowedIdentifier, 4, 1, 1},
    {OutbailmentAllowedIdentifier, 5, 1, 1},
    {P2PBlockchainHelloAllowedP2PBlockchainChainState, 1, 1, 1},
    {PaymentCodeAllowedHDPath, 1, 2, 2},
    {PaymentCodeAllowedHDPath, 2, 2, 2},
    {PaymentCodeAllowedHDPath, 3, 2, 2},
    {PaymentCodeAllowedHDPath, 4, 2, 2},
    {PaymentCodeAllowedHDPath, 5, 2, 2},
    {PaymentWorkflowAllowedInstrumentRevision, 1, 1, 1},
    {PaymentWorkflowAllowedInstrumentRevision, 2, 1, 1},
    {PaymentWorkflowAllowedInstrumentRevision, 3, 1, 1},
    {PaymentWorkflowAllowedPaymentEvent, 1, 1, 1},
    {PaymentWorkflowAllowedPaymentEvent, 2, 1, 2},
    {PaymentWorkflowAllowedPaymentEvent, 3, 3, 3},
    {PeerObjectAllowedNym, 1, 1, 6},
    {PeerObjectAllowedNym, 2, 1, 6},
    {PeerObjectAllowedNym, 3, 1, 6},
    {PeerObjectAllowedNym, 4, 1, 6},
    {PeerObjectAllowedNym, 5, 1, 6},
    {PeerObjectAllowedNym, 6, 1, 6},
    {PeerObjectAllowedNym, 7, 1, 6},
    {PeerObjectAllowedNym, 8, 1, 7},
    {PeerObjectAllowedPeerReply, 1, 1, 1},
    {PeerObjectAllowedPeerReply, 2, 2, 2},
    {PeerObjectAllowedPeerReply, 3, 3, 3},
    {PeerObjectAllowedPeerReply, 4, 4, 4},
    {PeerObjectAllowedPeerReply, 5, 4, 5},
    {PeerObjectAllowedPeerReply, 6, 4, 5},
    {PeerObjectAllowedPeerReply, 7, 4, 5},
    {PeerObjectAllowedPeerReply, 8, 4, 5},
    {PeerObjectAllowedPeerRequest, 1, 1, 2},
    {PeerObjectAllowedPeerRequest, 2, 2, 2},
    {PeerObjectAllowedPeerRequest, 3, 3, 3},
    {PeerObjectAllowedPeerRequest, 4, 4, 4},
    {PeerObjectAllowedPeerRequest, 5, 4, 5},
    {PeerObjectAllowedPeerRequest, 6, 4, 6},
    {PeerObjectAllowedPeerRequest, 7, 4, 6},
    {PeerObjectAllowedPeerRequest, 8, 4, 6},
    {PeerObjectAllowedPurse, 7, 1, 1},
    {PeerObjectAllowedPurse, 8, 1, 2},
    {PeerReplyAllowedBailment, 1, 1, 1},
    {PeerReplyAllowedBailment, 2, 2, 2},
    {PeerReplyAllowedBailment, 3, 3, 3},
    {PeerReplyAllowedBailment, 4, 4, 4},
    {PeerReplyAllowedConnectionInfo, 1, 1, 1},
    {PeerReplyAllowedConnectionInfo, 2, 2, 2},
    {PeerReplyAllowedConnectionInfo, 3, 3, 3},
    {PeerReplyAllowedConnectionInfo, 4, 4, 4},
    {PeerReplyAllowedFaucetReply, 1, 1, 1},
    {PeerReplyAllowedFaucetReply, 2, 2, 2},
    {PeerReplyAllowedFaucetReply, 3, 3, 3},
    {PeerReplyAllowedFaucetReply, 4, 4, 4},
    {PeerReplyAllowedIdentifier, 1, 1, 1},
    {PeerReplyAllowedIdentifier, 2, 1, 1},
    {PeerReplyAllowedIdentifier, 3, 1, 1},
    {PeerReplyAllowedIdentifier, 4, 1, 1},
    {PeerReplyAllowedNotice, 1, 1, 1},
    {PeerReplyAllowedNotice, 2, 2, 2},
    {PeerReplyAllowedNotice, 3, 3, 3},
    {PeerReplyAllowedNotice, 4, 4, 4},
    {PeerReplyAllowedNotice, 5, 4, 5},
    {PeerReplyAllowedOutBailment, 1, 1, 1},
    {PeerReplyAllowedOutBailment, 2, 2, 2},
    {PeerReplyAllowedOutBailment, 3, 3, 3},
    {PeerReplyAllowedOutBailment, 4, 4, 4},
    {PeerReplyAllowedSignature, 1, 1, 1},
    {PeerReplyAllowedSignature, 2, 1, 1},
    {PeerReplyAllowedSignature, 3, 1, 1},
    {PeerReplyAllowedSignature, 4, 1, 1},
    {PeerReplyAllowedSignature, 5, 1, 1},
    {PeerReplyAllowedVerificationReply, 1, 0, 0},
    {PeerReplyAllowedVerificationReply, 2, 0, 0},
    {PeerReplyAllowedVerificationReply, 3, 0, 0},
    {PeerReplyAllowedVerificationReply, 4, 4, 4},
    {PeerRequestAllowedBailment, 1, 1, 1},
    {PeerRequestAllowedBailment, 2, 2, 2},
    {PeerRequestAllowedBailment, 3, 3, 3},
    {PeerRequestAllowedBailment, 4, 4, 4},
    {PeerRequestAllowedConnectionInfo, 1, 1, 1},
    {PeerRequestAllowedConnectionInfo, 2, 2, 2},
    {PeerRequestAllowedConnectionInfo, 3, 3, 3},
    {PeerRequestAllowedConnectionInfo, 4, 4, 4},
    {PeerRequestAllowedFaucet, 1, 0, 0},
    {PeerRequestAllowedFaucet, 2, 0, 0},
    {PeerRequestAllowedFaucet, 3, 0, 0},
    {PeerRequestAllowedFaucet, 4, 4, 4},
    {PeerRequestAllowedIdentifier, 1, 1, 1},
    {PeerRequestAllowedIdentifier, 2, 1, 1},
    {PeerRequestAllowedIdentifier, 3, 1, 1},
    {PeerRequestAllowedIdentifier, 4, 1, 1},
    {PeerRequestAllowedIdentifier, 5, 1, 1},
    {PeerRequestAllowedIdentifier, 6, 1, 1},
    {PeerRequestAllowedOutBailment, 1, 1, 1},
    {PeerRequestAllowedOutBailment, 2, 2, 2},
    {PeerRequestAllowedOutBailment, 3, 3, 3},
    {PeerRequestAllowedOutBailment, 4, 4, 4},
    {PeerRequestAllowedOutBailment, 5, 5, 5},
    {PeerRequestAllowedPendingBailment, 1, 1, 1},
    {PeerRequestAllowedPendingBailment, 2, 2, 2},
    {PeerRequestAllowedPendingBailment, 3, 3, 3},
    {PeerRequestAllowedPendingBailment, 4, 4, 4},
    {PeerRequestAllowedPendingBailment, 5, 5, 5},
    {PeerRequestAllowedPendingBailment, 6, 6, 6},
    {PeerRequestAllowedSignature, 1, 1, 1},
    {PeerRequestAllowedSignature, 2, 1, 1},
    {PeerRequestAllowedSignature, 3, 1, 1},
    {PeerRequestAllowedSignature, 4, 1, 1},
    {PeerRequestAllowedSignature, 5, 1, 1},
    {PeerRequestAllowedSignature, 6, 1, 1},
    {PeerRequestAllowedStoreSecret, 1, 1, 1},
    {PeerRequestAllowedStoreSecret, 2, 2, 2},
    {PeerRequestAllowedStoreSecret, 3, 3, 3},
    {PeerRequestAllowedStoreSecret, 4, 4, 4},
    {PeerRequestAllowedVerificationOffer, 1, 0, 0},
    {PeerRequestAllowedVerificationOffer, 2, 0, 0},
    {PeerRequestAllowedVerificationOffer, 3, 3, 3},
    {PeerRequestAllowedVerificationOffer, 4, 4, 4},
    {PeerRequestAllowedVerificationRequest, 1, 0, 0},
    {PeerRequestAllowedVerificationRequest, 2, 0, 0},
    {PeerRequestAllowedVerificationRequest, 3, 0, 0},
    {PeerRequestAllowedVerificationRequest, 4, 4, 4},
    {PeerRequestHistoryAllowedPeerRequestWorkflow, 1, 1, 1},
    {PendingBailmentAllowedIdentifier, 1, 1, 1},
    {PendingBailmentAllowedIdentifier, 2, 1, 1},
    {PendingBailmentAllowedIdentifier, 3, 1, 1},
    {PendingBailmentAllowedIdentifier, 4, 1, 1},
    {PendingBailmentAllowedIdentifier, 5, 1, 1},
    {PendingBailmentAllowedIdentifier, 6, 1, 1},
    {PurseAllowedCiphertext, 1, 1, 1},
    {PurseAllowedCiphertext, 2, 1, 1},
    {PurseAllowedEnvelope, 1, 2, 2},
    {PurseAllowedEnvelope, 2, 3, 3},
    {PurseAllowedSymmetricKey, 1, 1, 2},
    {PurseAllowedSymmetricKey, 2, 1, 2},
    {PurseAllowedToken, 1, 1, 1},
    {PurseAllowedToken, 2, 1, 1},
    {RPCAddClaimAllowedContactItem, 1, 1, 5},
    {RPCAddClaimAllowedContactItem, 2, 1, 6},
    {RPCCommandAllowedRPCAPIArgument, 1, 1, 1},
    {RPCCommandAllowedRPCAPIArgument, 2, 1, 1},
    {RPCCommandAllowedRPCAPIArgument, 3, 1, 1},
    {RPCCommandAllowedRPCAPIArgument, 4, 1, 1},
    {RPCCommandAllowedRPCAPIArgument, 5, 1, 1},
    {RPCCommandAllowedRPCAPIArgument, 6, 1, 1},
    {RPCCommandAllowedRPCAPIArgument, 7, 1, 1},
    {RPCCommandAllowedRPCAcceptPendingPayment, 1, 1, 1},
    {RPCCommandAllowedRPCAcceptPendingPayment, 2, 1, 1},
    {RPCCommandAllowedRPCAcceptPendingPayment, 3, 1, 1},
    {RPCCommandAllowedRPCAcceptPendingPayment, 4, 1, 1},
    {RPCCommandAllowedRPCAcceptPendingPayment, 5, 1, 1},
    {RPCCommandAllowedRPCAcceptPendingPayment, 6, 1, 1},
    {RPCCommandAllowedRPCAcceptPendingPayment, 7, 1, 1},
    {RPCCommandAllowedRPCAddClaim, 1, 1, 1},
    {RPCCommandAllowedRPCAddClaim, 2, 1, 2},
    {RPCCommandAllowedRPCAddClaim, 3, 1, 2},
    {RPCCommandAllowedRPCAddClaim, 4, 1, 2},
    {RPCCommandAllowedRPCAddClaim, 5, 1, 2},
    {RPCCommandAllowedRPCAddClaim, 6, 1, 2},
    {RPCCommandAllowedRPCAddClaim, 7, 1, 2},
    {RPCCommandAllowedRPCAddContact, 1, 1, 1},
    {RPCCommandAllowedRPCAddContact, 2, 1, 1},
    {RPCCommandAllowedRPCAddContact, 3, 1, 1},
    {RPCCommandAllowedRPCAddContact, 4, 1, 1},
    {RPCCommandAllowedRPCAddContact, 5, 1, 1},
    {RPCCommandAllowedRPCAddContact, 6, 1, 1},
    {RPCCommandAllowedRPCAddContact, 7, 1, 1},
    {RPCCommandAllowedRPCCreateInstrumentDefinition, 1, 1, 1},
    {RPCCommandAllowedRPCCreateInstrumentDefinition, 2, 1, 1},
    {RPCCommandAllowedRPCCreateInstrumentDefinition, 3, 1, 1},
    {RPCCommandAllowedRPCCreateInstrumentDefinition, 4, 1, 1},
    {RPCCommandAllowedRPCCreateInstrumentDefinition, 5, 1, 1},
    {RPCCommandAllowedRPCCreateInstrumentDefinition, 6, 1, 1},
    {RPCCommandAllowedRPCCreateInstrumentDefinition, 7, 1, 1},
    {RPCCommandAllowedRPCCreateNym, 1, 1, 1},
    {RPCCommandAllowedRPCCreateNym, 2, 1, 2},
    {RPCCommandAllowedRPCCreateNym, 3, 1, 2},
    {RPCCommandAllowedRPCCreateNym, 4, 1, 2},
    {RPCCommandAllowedRPCCreateNym, 5, 1, 2},
    {RPCCommandAllowedRPCCreateNym, 6, 1, 2},
    {RPCCommandAllowedRPCCreateNym, 7, 1, 2},
    {RPCCommandAllowedRPCGetWorkflow, 1, 1, 1},
    {RPCCommandAllowedRPCGetWorkflow, 2, 1, 1},
    {RPCCommandAllowedRPCGetWorkflow, 3, 1, 1},
    {RPCCommandAllowedRPCGetWorkflow, 4, 1, 1},
    {RPCCommandAllowedRPCGetWorkflow, 5, 1, 1},
    {RPCCommandAllowedRPCGetWorkflow, 6, 1, 1},
    {RPCCommandAllowedRPCGetWorkflow, 7, 1, 1},
    {RPCCommandAllowedRPCHDSeed, 1, 1, 1},
    {RPCCommandAllowedRPCHDSeed, 2, 1, 1},
    {RPCCommandAllowedRPCHDSeed, 3, 1, 1},
    {RPCCommandAllowedRPCHDSeed, 4, 1, 1},
    {RPCCommandAllowedRPCHDSeed, 5, 1, 1},
    {RPCCommandAllowedRPCHDSeed, 6, 1, 1},
    {RPCCommandAllowedRPCHDSeed, 7, 1, 1},
    {RPCCommandAllowedRPCModifyAccount, 2, 1, 1},
    {RPCCommandAllowedRPCModifyAccount, 3, 1, 1},
    {RPCCommandAllowedRPCModifyAccount, 4, 1, 1},
    {RPCCommandAllowedRPCModifyAccount, 5, 1, 1},
    {RPCCommandAllowedRPCModifyAccount, 6, 1, 1},
    {RPCCommandAllowedRPCModifyAccount, 7, 1, 1},
    {RPCCommandAllowedRPCSendMessage, 1, 1, 1},
    {RPCCommandAllowedRPCSendMessage, 2, 1, 1},
    {RPCCommandAllowedRPCSendMessage, 3, 1, 1},
    {RPCCommandAllowedRPCSendMessage, 4, 1, 1},
    {RPCCommandAllowedRPCSendMessage, 5, 1, 1},
    {RPCCommandAllowedRPCSendMessage, 6, 1, 1},
    {RPCCommandAllowedRPCSendMessage, 7, 1, 1},
    {RPCCommandAllowedRPCSendPayment, 1, 1, 1},
    {RPCCommandAllowedRPCSendPayment, 2, 1, 1},
    {RPCCommandAllowedRPCSendPayment, 3, 1, 1},
    {RPCCommandAllowedRPCSendPayment, 4, 1, 1},
    {RPCCommandAllowedRPCSendPayment, 5, 1, 1},
    {RPCCommandAllowedRPCSendPayment, 6, 1, 1},
    {RPCCommandAllowedRPCSendPayment, 7, 1, 1},
    {RPCCommandAllowedRPCVerifyClaim, 1, 1, 1},
    {RPCCommandAllowedRPCVerifyClaim, 2, 1, 1},
    {RPCCommandAllowedRPCVerifyClaim, 3, 1, 1},
    {RPCCommandAllowedRPCVerifyClaim, 4, 1, 1},
    {RPCCommandAllowedRPCVerifyClaim, 5, 1, 1},
    {RPCCommandAllowedRPCVerifyClaim, 6, 1, 1},
    {RPCCommandAllowedRPCVerifyClaim, 7, 1, 1},
    {RPCCommandAllowedServerContract, 1, 1, 2},
    {RPCCommandAllowedServerContract, 2, 1, 2},
    {RPCCommandAllowedServerContract, 3, 1, 2},
    {RPCCommandAllowedServerContract, 4, 1, 2},
    {RPCCommandAllowedServerContract, 5, 1, 2},
    {RPCCommandAllowedServerContract, 6, 1, 3},
    {RPCCommandAllowedServerContract, 7, 1, 4},
    {RPCCommandAllowedVerificationItem, 1, 1, 1},
    {RPCCommandAllowedVerificationItem, 2, 1, 1},
    {RPCCommandAllowedVerificationItem, 3, 1, 1},
    {RPCCommandAllowedVerificationItem, 4, 1, 1},
    {RPCCommandAllowedVerificationItem, 5, 1, 1},
    {RPCCommandAllowedVerificationItem, 6, 1, 1},
    {RPCCommandAllowedVerificationItem, 7, 1, 1},
    {RPCCreateNymAllowedRPCAddClaim, 1, 1, 1},
    {RPCCreateNymAllowedRPCAddClaim, 2, 1, 2},
    {RPCGetDisplayScalesAllowedDisplayDefinition, 1, 1, 1},
    {RPCHDSeedAllowedIdentifier, 1, 1, 1},
    {RPCPushAllowedAccountEvent, 1, 1, 1},
    {RPCPushAllowedAccountEvent, 2, 1, 2},
    {RPCPushAllowedAccountEvent, 3, 1, 2},
    {RPCPushAllowedAccountEvent, 4, 1, 2},
    {RPCPushAllowedAccountEvent, 5, 1, 2},
    {RPCPushAllowedAccountEvent, 6, 1, 2},
    {RPCPushAllowedAccountEvent, 7, 1, 2},
    {RPCPushAllowedBlockchainEvent, 4, 1, 1},
    {RPCPushAllowedBlockchainEvent, 5, 1, 1},
    {RPCPushAllowedBlockchainEvent, 6, 1, 1},
    {RPCPushAllowedBlockchainEvent, 7, 1, 1},
    {RPCPushAllowedContactEvent, 1, 1, 1},
    {RPCPushAllowedContactEvent, 2, 1, 2},
    {RPCPushAllowedContactEvent, 3, 1, 2},
    {RPCPushAllowedContactEvent, 4, 1, 2},
    {RPCPushAllowedContactEvent, 5, 1, 3},
    {RPCPushAllowedContactEvent, 6, 1, 3},
    {RPCPushAllowedContactEvent, 7, 1, 3},
    {RPCPushAllowedRPCTaskComplete, 1, 1, 1},
    {RPCPushAllowedRPCTaskComplete, 2, 1, 1},
    {RPCPushAllowedRPCTaskComplete, 3, 1, 2},
    {RPCPushAllowedRPCTaskComplete, 4, 1, 2},
    {RPCPushAllowedRPCTaskComplete, 5, 1, 2},
    {RPCPushAllowedRPCTaskComplete, 6, 1, 2},
    {RPCPushAllowedRPCTaskComplete, 7, 1, 2},
    {RPCResponseAllowedAccountData, 1, 1, 1},
    {RPCResponseAllowedAccountData, 2, 1, 2},
    {RPCResponseAllowedAccountData, 3, 1, 2},
    {RPCResponseAllowedAccountData, 4, 1, 2},
    {RPCResponseAllowedAccountData, 5, 1, 2},
    {RPCResponseAllowedAccountData, 6, 1, 2},
    {RPCResponseAllowedAccountData, 7, 1, 2},
    {RPCResponseAllowedAccountEvent, 1, 1, 1},
    {RPCResponseAllowedAccountEvent, 2, 1, 2},
    {RPCResponseAllowedAccountEvent, 3, 1, 2},
    {RPCResponseAllowedAccountEvent, 4, 1, 2},
    {RPCResponseAllowedAccountEvent, 5, 1, 2},
    {RPCResponseAllowedAccountEvent, 6, 1, 2},
    {RPCResponseAllowedAccountEvent, 7, 1, 2},
    {RPCResponseAllowedContact, 1, 1, 2},
    {RPCResponseAllowedContact, 2, 1, 3},
    {RPCResponseAllowedContact, 3, 1, 3},
    {RPCResponseAllowedContact, 4, 1, 3},
    {RPCResponseAllowedContact, 5, 1, 3},
    {RPCResponseAllowedContact, 6, 1, 3},
    {RPCResponseAllowedContact, 7, 1, 3},
    {RPCResponseAllowedContactEvent, 1, 1, 2},
    {RPCResponseAllowedContactEvent, 2, 1, 2},
    {RPCResponseAllowedContactEvent, 3, 1, 2},
    {RPCResponseAllowedContactEvent, 4, 1, 2},
    {RPCResponseAllowedContactEvent, 5, 1, 3},
    {RPCResponseAllowedContactEvent, 6, 1, 3},
    {RPCResponseAllowedContactEvent, 7, 1, 3},
    {RPCResponseAllowedNym, 1, 1, 5},
    {RPCResponseAllowedNym, 2, 1, 6},
    {RPCResponseAllowedNym, 3, 1, 6},
    {RPCResponseAllowedNym, 4, 1, 6},
    {RPCResponseAllowedNym, 5, 1, 6},
    {RPCResponseAllowedNym, 6, 1, 7},
    {RPCResponseAllowedNym, 7, 1, 7},
    {RPCResponseAllowedRPCGetDisplayScales, 2, 1, 1},
    {RPCResponseAllowedRPCGetDisplayScales, 3, 1, 1},
    {RPCResponseAllowedRPCGetDisplayScales, 4, 1, 1},
    {RPCResponseAllowedRPCGetDisplayScales, 5, 1, 1},
    {RPCResponseAllowedRPCGetDisplayScales, 6, 1, 1},
    {RPCResponseAllowedRPCGetDisplayScales, 7, 1, 1},
    {RPCResponseAllowedRPCHDSeed, 1, 1, 1},
    {RPCResponseAllowedRPCHDSeed, 2, 1, 1},
    {RPCResponseAllowedRPCHDSeed, 3, 1, 1},
    {RPCResponseAllowedRPCHDSeed, 4, 1, 1},
    {RPCResponseAllowedRPCHDSeed, 5, 1, 1},
    {RPCResponseAllowedRPCHDSeed, 6, 1, 1},
    {RPCResponseAllowedRPCHDSeed, 7, 1, 1},
    {RPCResponseAllowedRPCResults, 5, 1, 1},
    {RPCResponseAllowedRPCResults, 6, 1, 1},
    {RPCResponseAllowedRPCResults, 7, 1, 1},
    {RPCResponseAllowedRPCSessionData, 1, 1, 1},
    {RPCResponseAllowedRPCSessionData, 2, 1, 1},
    {RPCResponseAllowedRPCSessionData, 3, 1, 1},
    {RPCResponseAllowedRPCSessionData, 4, 1, 1},
    {RPCResponseAllowedRPCSessionData, 5, 1, 1},
    {RPCResponseAllowedRPCSessionData, 6, 1, 1},
    {RPCResponseAllowedRPCSessionData, 7, 1, 1},
    {RPCResponseAllowedRPCStatus, 1, 1, 1},
    {RPCResponseAllowedRPCStatus, 2, 1, 2},
    {RPCResponseAllowedRPCStatus, 3, 1, 2},
    {RPCResponseAllowedRPCStatus, 4, 1, 3},
    {RPCResponseAllowedRPCStatus, 5, 1, 3},
    {RPCResponseAllowedRPCStatus, 6, 1, 3},
    {RPCResponseAllowedRPCStatus, 7, 1, 3},
    {RPCResponseAllowedRPCTask, 1, 1, 1},
    {RPCResponseAllowedRPCTask, 2, 1, 1},
    {RPCResponseAllowedRPCTask, 3, 1, 1},
    {RPCResponseAllowedRPCTask, 4, 1, 1},
    {RPCResponseAllowedRPCTask, 5, 1, 1},
    {RPCResponseAllowedRPCTask, 6, 1, 1},
    {RPCResponseAllowedRPCTask, 7, 1, 1},
    {RPCResponseAllowedRPCTransactionData, 2, 1, 1},
    {RPCResponseAllowedRPCTransactionData, 3, 1, 1},
    {RPCResponseAllowedRPCTransactionData, 4, 1, 1},
    {RPCResponseAllowedRPCTransactionData, 5, 1, 1},
    {RPCResponseAllowedRPCTransactionData, 6, 1, 1},
    {RPCResponseAllowedRPCTransactionData, 7, 1, 1},
    {RPCResponseAllowedServerContract, 1, 1, 2},
    {RPCResponseAllowedServerContract, 2, 1, 2},
    {RPCResponseAllowedServerContract, 3, 1, 2},
    {RPCResponseAllowedServerContract, 4, 1, 2},
    {RPCResponseAllowedServerContract, 5, 1, 2},
    {RPCResponseAllowedServerContract, 6, 1, 3},
    {RPCResponseAllowedServerContract, 7, 1, 3},
    {RPCResponseAllowedUnitDefinition, 2, 1, 1},
    {RPCResponseAllowedUnitDefinition, 3, 1, 2},
    {RPCResponseAllowedUnitDefinition, 4, 1, 2},
    {RPCResponseAllowedUnitDefinition, 5, 1, 2},
    {RPCResponseAllowedUnitDefinition, 6, 1, 3},
    {RPCResponseAllowedUnitDefinition, 7, 1, 3},
    {RPCResponseAllowedWorkflow, 1, 1, 2},
    {RPCResponseAllowedWorkflow, 2, 1, 2},
    {RPCResponseAllowedWorkflow, 3, 1, 2},
    {RPCResponseAllowedWorkflow, 4, 1, 2},
    {RPCResponseAllowedWorkflow, 5, 1, 2},
    {RPCResponseAllowedWorkflow, 6, 1, 2},
    {RPCResponseAllowedWorkflow, 7, 1, 2},
    {RPCResultsAllowedRPCResult, 1, 1, 1},
    {SeedAllowedCiphertext, 1, 1, 1},
    {SeedAllowedIdentifier, 1, 1, 1},
    {ServerContextAllowedIdentifier, 3, 1, 1},
    {ServerContextAllowedPendingCommand, 3, 1, 1},
    {ServerContractAllowedIdentifier, 1, 1, 1},
    {ServerContractAllowedIdentifier, 2, 1, 1},
    {ServerContractAllowedIdentifier, 3, 1, 1},
    {ServerContractAllowedIdentifier, 4, 1, 1},
    {ServerContractAllowedListenAddress, 1, 1, 1},
    {ServerContractAllowedListenAddress, 2, 1, 2},
    {ServerContractAllowedListenAddress, 3, 1, 2},
    {ServerContractAllowedListenAddress, 4, 1, 3},
    {ServerContractAllowedNym, 1, 1, 5},
    {ServerContractAllowedNym, 2, 1, 6},
    {ServerContractAllowedNym, 3, 1, 7},
    {ServerContractAllowedNym, 4, 1, 7},
    {ServerContractAllowedSignature, 1, 1, 1},
    {ServerContractAllowedSignature, 2, 1, 1},
    {ServerContractAllowedSignature, 3, 1, 1},
    {ServerContractAllowedSignature, 4, 1, 1},
    {ServerReplyAllowedIdentifier, 1, 1, 1},
    {ServerReplyAllowedIdentifier, 2, 1, 1},
    {ServerReplyAllowedIdentifier, 3, 1, 1},
    {ServerReplyAllowedLVXPush, 1, 1, 1},
    {ServerReplyAllowedLVXPush, 2, 1, 1},
    {ServerReplyAllowedLVXPush, 3, 1, 1},
    {ServerReplyAllowedSignature, 1, 3, 3},
    {ServerReplyAllowedSignature, 2, 3, 3},
    {ServerReplyAllowedSignature, 3, 3, 3},
    {ServerRequestAllowedIdentifier, 1, 1, 1},
    {ServerRequestAllowedIdentifier, 2, 1, 1},
    {ServerRequestAllowedIdentifier, 3, 1, 1},
    {ServerRequestAllowedNym, 1, 1, 5},
    {ServerRequestAllowedNym, 2, 1, 6},
    {ServerRequestAllowedNym, 3, 1, 7},
    {ServerRequestAllowedSignature, 1, 3, 3},
    {ServerRequestAllowedSignature, 2, 3, 3},
    {ServerRequestAllowedSignature, 3, 3, 3},
    {SignatureAllowedIdentifier, 1, 1, 1},
    {SignatureAllowedIdentifier, 2, 1, 1},
    {SignatureAllowedIdentifier, 3, 1, 1},
    {StorageAccountsAllowedStorageAccountIndex, 1, 1, 1},
    {StorageAccountsAllowedStorageIDList, 1, 1, 1},
    {StorageAccountsAllowedStorageItemHash, 1, 1, 2},
    {StorageBip47ContextsAllowedStorageBip47ChannelList, 1, 1, 1},
    {StorageBip47ContextsAllowedStorageItemHash, 1, 1, 2},
    {StorageContactsAllowedAddress, 1, 1, 1},
    {StorageContactsAllowedAddress, 2, 1, 1},
    {StorageContactsAllowedList, 1, 1, 1},
    {StorageContactsAllowedList, 2, 1, 1},
    {StorageContactsAllowedStorageContactNymIndex, 2, 1, 1},
    {StorageContactsAllowedStorageItemHash, 1, 1, 2},
    {StorageContactsAllowedStorageItemHash, 2, 1, 2},
    {StorageCredentialAllowedStorageItemHash, 1, 1, 1},
    {StorageCredentialAllowedStorageItemHash, 2, 1, 2},
    {StorageIssuerAllowedStorageItemHash, 1, 1, 2},
    {StorageItemHashAllowedIdentifier, 1, 1, 1},
    {StorageItemHashAllowedIdentifier, 2, 1, 1},
    {StorageItemHashAllowedIdentifier, 3, 1, 1},
    {StorageItemHashAllowedIdentifier, 4, 1, 1},
    {StorageItemHashAllowedIdentifier, 5, 1, 1},
    {StorageItemHashAllowedIdentifier, 6, 1, 1},
    {StorageItemHashAllowedIdentifier, 7, 1, 1},
    {StorageItemHashAllowedIdentifier, 8, 1, 1},
    {StorageItemHashAllowedIdentifier, 9, 1, 1},
    {StorageItemsAllowedSymmetricKey, 6, 1, 2},
    {StorageNotaryAllowedBlindedSeriesList, 1, 1, 1},
    {StorageNotaryAllowedBlindedSeriesList, 2, 1, 1},
    {StorageNymAllowedBlockchainAccountList, 4, 1, 1},
    {StorageNymAllowedBlockchainAccountList, 5, 1, 1},
    {StorageNymAllowedBlockchainAccountList, 6, 1, 1},
    {StorageNymAllowedBlockchainAccountList, 7, 1, 1},
    {StorageNymAllowedBlockchainAccountList, 8, 1, 1},
    {StorageNymAllowedBlockchainAccountList, 9, 1, 1},
    {StorageNymAllowedBlockchainAccountList, 10, 1, 1},
    {StorageNymAllowedBlockchainAccountList, 11, 1, 1},
    {StorageNymAllowedBlockchainEthereumAccountData, 10, 1, 1},
    {StorageNymAllowedBlockchainEthereumAccountData, 11, 2, 2},
    {StorageNymAllowedHDAccount, 4, 1, 1},
    {StorageNymAllowedHDAccount, 5, 1, 1},
    {StorageNymAllowedHDAccount, 6, 1, 1},
    {StorageNymAllowedHDAccount, 7, 1, 1},
    {StorageNymAllowedHDAccount, 8, 1, 1},
    {StorageNymAllowedHDAccount, 9, 1, 1},
    {StorageNymAllowedHDAccount, 10, 1, 1},
    {StorageNymAllowedHDAccount, 11, 1, 2},
    {StorageNymAllowedStorageItemHash, 1, 1, 1},
    {StorageNymAllowedStorageItemHash, 2, 1, 2},
    {StorageNymAllowedStorageItemHash, 3, 2, 3},
    {StorageNymAllowedStorageItemHash, 4, 2, 4},
    {StorageNymAllowedStorageItemHash, 5, 2, 5},
    {StorageNymAllowedStorageItemHash, 6, 2, 6},
    {StorageNymAllowedStorageItemHash, 7, 2, 7},
    {StorageNymAllowedStorageItemHash, 8, 2, 8},
    {StorageNymAllowedStorageItemHash, 9, 2, 9},
    {StorageNymAllowedStorageItemHash, 10, 2, 9},
    {StorageNymAllowedStorageItemHash, 11, 2, 9},
    {StorageNymAllowedStoragePurse, 8, 1, 1},
    {StorageNymAllowedStoragePurse, 9, 1, 1},
    {StorageNymAllowedStoragePurse, 10, 1, 1},
    {StorageNymAllowedStoragePurse, 11, 1, 1},
    {StorageNymAlternateIDAllowedIdentifier, 1, 1, 1},
    {StorageNymListAllowedIdentifier, 5, 1, 1},
    {StorageNymListAllowedIdentifier, 6, 1, 1},
    {StorageNymListAllowedStorageBip47NymAddressIndex, 4, 1, 1},
    {StorageNymListAllowedStorageBip47NymAddressIndex, 5, 1, 1},
    {StorageNymListAllowedStorageBip47NymAddressIndex, 6, 1, 1},
    {StorageNymListAllowedStorageItemHash, 1, 1, 1},
    {StorageNymListAllowedStorageItemHash, 2, 1, 2},
    {StorageNymListAllowedStorageItemHash, 3, 1, 3},
    {StorageNymListAllowedStorageItemHash, 4, 1, 4},
    {StorageNymListAllowedStorageItemHash, 5, 1, 5},
    {StorageNymListAllowedStorageItemHash, 6, 1, 6},
    {StorageNymListAllowedStorageNymAlternateID, 6, 1, 1},
    {StoragePaymentWorkflowsAllowedStorageItemHash, 1, 1, 2},
    {StoragePaymentWorkflowsAllowedStorageItemHash, 2, 1, 2},
    {StoragePaymentWorkflowsAllowedStorageItemHash, 3, 1, 2},
    {StoragePaymentWorkflowsAllowedStoragePaymentWorkflowType, 1, 1, 1},
    {StoragePaymentWorkflowsAllowedStoragePaymentWorkflowType, 2, 1, 2},
    {StoragePaymentWorkflowsAllowedStoragePaymentWorkflowType, 3, 3, 3},
    {StoragePaymentWorkflowsAllowedStorageWorkflowIndex, 1, 1, 1},
    {StoragePaymentWorkflowsAllowedStorageWorkflowIndex, 2, 1, 1},
    {StoragePaymentWorkflowsAllowedStorageWorkflowIndex, 3, 1, 1},
    {StoragePurseAllowedStorageItemHash, 1, 1, 2},
    {StorageSeedsAllowedStorageItemHash, 1, 1, 1},
    {StorageSeedsAllowedStorageItemHash, 2, 1, 2},
    {StorageServersAllowedStorageItemHash, 1, 1, 1},
    {StorageServersAllowedStorageItemHash, 2, 1, 2},
    {StorageThreadAllowedItem, 1, 1, 1},
    {StorageUnitsAllowedStorageItemHash, 1, 1, 1},
    {StorageUnitsAllowedStorageItemHash, 2, 1, 2},
    {SymmetricKeyAllowedCiphertext, 1, 1, 1},
    {SymmetricKeyAllowedCiphertext, 2, 1, 1},
    {TaggedKeyAllowedSymmetricKey, 1, 1, 2},
    {TokenAllowedLucreTokenData, 1, 1, 1},
    {UnitDefinitionAllowedBasketParams, 1, 1, 1},
    {UnitDefinitionAllowedBasketParams, 2, 1, 1},
    {UnitDefinitionAllowedBasketParams, 3, 1, 1},
    {UnitDefinitionAllowedCurrencyParams, 1, 1, 1},
    {UnitDefinitionAllowedCurrencyParams, 2, 1, 1},
    {UnitDefinitionAllowedCurrencyParams, 3, 1, 1},
    {UnitDefinitionAllowedIdentifier, 1, 1, 1},
    {UnitDefinitionAllowedIdentifier, 2, 1, 1},
    {UnitDefinitionAllowedIdentifier, 3, 1, 1},
    {UnitDefinitionAllowedNym, 1, 1, 6},
    {UnitDefinitionAllowedNym, 2, 1, 6},
    {UnitDefinitionAllowedNym, 3, 1, 7},
    {UnitDefinitionAllowedSecurityParams, 1, 1, 1},
    {UnitDefinitionAllowedSecurityParams, 2, 1, 1},
    {UnitDefinitionAllowedSecurityParams, 3, 1, 1},
    {UnitDefinitionAllowedSignature, 1, 1, 1},
    {UnitDefinitionAllowedSignature, 2, 1, 1},
    {UnitDefinitionAllowedSignature, 3, 1, 1},
    {VerificationAllowedIdentifier, 1, 1, 1},
    {VerificationAllowedVerificationItem, 1, 1, 1},
    {VerificationGroupAllowedVerificationIdentity, 1, 1, 1},
    {VerificationIdentityAllowedIdentifier, 1, 1, 1},
    {VerificationIdentityAllowedVerificationItem, 1, 1, 1},
    {VerificationItemAllowedIdentifier, 1, 1, 1},
    {VerificationItemAllowedSignature, 1, 1, 1},
    {VerificationOfferAllowedClaim, 1, 1, 6},
    {VerificationOfferAllowedClaim, 3, 1, 6},
    {VerificationOfferAllowedClaim, 4, 1, 6},
    {VerificationOfferAllowedIdentifier, 1, 1, 1},
    {VerificationOfferAllowedIdentifier, 3, 1, 1},
    {VerificationOfferAllowedIdentifier, 4, 1, 1},
    {VerificationOfferAllowedVerificationItem, 1, 1, 1},
    {VerificationOfferAllowedVerificationItem, 3, 1, 1},
    {VerificationOfferAllowedVerificationItem, 4, 1, 1},
    {VerificationReplyAllowedVerification, 1, 0, 0},
    {VerificationReplyAllowedVerification, 2, 0, 0},
    {VerificationReplyAllowedVerification, 3, 0, 0},
    {VerificationReplyAllowedVerification, 4, 1, 1},
    {VerificationRequestAllowedClaim, 1, 0, 0},
    {VerificationRequestAllowedClaim, 2, 0, 0},
    {VerificationRequestAllowedClaim, 3, 0, 0},
    {VerificationRequestAllowedClaim, 4, 1, 6},
    {VerificationSetAllowedVerificationGroup, 1, 1, 1},
});

constexpr auto table_count_ = version_table_count_;

constexpr auto tables_ = std::to_array<VersionTableInfo>({
#define LUMVEX_PROTOBUF_VERSION_TABLE_INFO(Name, Parent, Child)                \
    {VersionTable::Name, #Name, #Parent, #Child},
    LUMVEX_PROTOBUF_VERSION_TABLES(LUMVEX_PROTOBUF_VERSION_TABLE_INFO)
#undef LUMVEX_PROTOBUF_VERSION_TABLE_INFO
});

static_assert(tables_.size() == table_count_);

constexpr auto index(VersionTable table) noexcept -> std::size_t
{
    return static_cast<std::size_t>(table);
}

// Each table's rows in ascending parent version, once each; every table
// has at least one row.
constexpr auto rows_are_ordered() noexcept -> bool
{
    auto seen = std::array<bool, table_count_>{};

    for (auto i = std::size_t{0}; i < rows_.size(); ++i) {
        const auto& row = rows_[i];
        seen[index(row.table_)] = true;

        if (0u == i) { continue; }

        const auto& prior = rows_[i - 1u];

        if (index(row.table_) < index(prior.table_)) { return false; }

        if ((row.table_ == prior.table_) && (row.parent_ <= prior.parent_)) {
            return false;
        }
    }

    return std::ranges::all_of(seen, [](bool has) { return has; });
}

static_assert(
    rows_are_ordered(),
    "version table rows are out of order, repeated, or a table has none");
}  // namespace

auto describe(VersionTable table) noexcept -> const VersionTableInfo&
{
    return tables_[index(table)];
}

auto allowed_versions(VersionTable table) noexcept -> const AllowedVersionTable&
{
    static const auto tables = [] {
        auto out = std::array<AllowedVersionTable, table_count_>{};

        for (const auto& row : rows_) {
            out[index(row.table_)].try_emplace(
                row.parent_, row.lowest_, row.highest_);
        }

        return out;
    }();

    return tables[index(table)];
}

auto PaymentEventAllowedTransportMethod() noexcept
    -> const PaymentEventTransportTable&
{
    static const auto table = [] {
        constexpr auto none = EVENTTRANSPORTMETHOD_NONE;
        constexpr auto lv = EVENTTRANSPORTMETHOD_LV;
        constexpr auto oob = EVENTTRANSPORTMETHOD_OOB;
        auto out = PaymentEventTransportTable{};

        for (const auto version : {1u, 2u, 3u}) {
            out[{version, PAYMENTEVENTTYPE_CREATE}] = {none, lv};
            out[{version, PAYMENTEVENTTYPE_CONVEY}] = {lv, oob};
            out[{version, PAYMENTEVENTTYPE_CANCEL}] = {lv};
            out[{version, PAYMENTEVENTTYPE_ACCEPT}] = {lv};
            out[{version, PAYMENTEVENTTYPE_COMPLETE}] = {lv};
        }

        for (const auto version : {2u, 3u}) {
            out[{version, PAYMENTEVENTTYPE_ABORT}] = {none, lv};
            out[{version, PAYMENTEVENTTYPE_ACKNOWLEDGE}] = {lv};
        }

        out[{3u, PAYMENTEVENTTYPE_EXPIRE}] = {none};
        out[{3u, PAYMENTEVENTTYPE_REJECT}] = {lv};

        return out;
    }();

    return table;
}

auto PaymentWorkflowAllowedEventTypes() noexcept
    -> const PaymentWorkflowEventTable&
{
    static const auto table = [] {
        constexpr auto create = PAYMENTEVENTTYPE_CREATE;
        constexpr auto convey = PAYMENTEVENTTYPE_CONVEY;
        constexpr auto cancel = PAYMENTEVENTTYPE_CANCEL;
        constexpr auto accept = PAYMENTEVENTTYPE_ACCEPT;
        constexpr auto complete = PAYMENTEVENTTYPE_COMPLETE;
        constexpr auto abort = PAYMENTEVENTTYPE_ABORT;
        constexpr auto acknowledge = PAYMENTEVENTTYPE_ACKNOWLEDGE;
        constexpr auto expire = PAYMENTEVENTTYPE_EXPIRE;
        constexpr auto reject = PAYMENTEVENTTYPE_REJECT;
        auto out = PaymentWorkflowEventTable{};

        for (const auto version : {1u, 2u, 3u}) {
            out[{version, PAYMENTWORKFLOWTYPE_OUTGOINGCHEQUE}] = {
                create, convey, cancel, accept, complete};
            out[{version, PAYMENTWORKFLOWTYPE_INCOMINGCHEQUE}] = {
                convey, accept};
            out[{version, PAYMENTWORKFLOWTYPE_OUTGOINGINVOICE}] = {
                create, convey, cancel, accept, complete};
            out[{version, PAYMENTWORKFLOWTYPE_INCOMINGINVOICE}] = {
                convey, accept};
        }

        for (const auto version : {2u, 3u}) {
            out[{version, PAYMENTWORKFLOWTYPE_OUTGOINGTRANSFER}] = {
                create, accept, complete, abort, acknowledge};
            out[{version, PAYMENTWORKFLOWTYPE_INCOMINGTRANSFER}] = {
                convey, accept};
            out[{version, PAYMENTWORKFLOWTYPE_INTERNALTRANSFER}] = {
                create, convey, accept, complete, abort, acknowledge};
        }

        out[{3u, PAYMENTWORKFLOWTYPE_OUTGOINGCASH}] = {create, convey, expire};
        out[{3u, PAYMENTWORKFLOWTYPE_INCOMINGCASH}] = {
            convey, accept, expire, reject};

        return out;
    }();

    return table;
}

auto PaymentWorkflowAllowedState() noexcept -> const PaymentWorkflowStateTable&
{
    static const auto table = [] {
        constexpr auto unsent = PAYMENTWORKFLOWSTATE_UNSENT;
        constexpr auto conveyed = PAYMENTWORKFLOWSTATE_CONVEYED;
        constexpr auto cancelled = PAYMENTWORKFLOWSTATE_CANCELLED;
        constexpr auto accepted = PAYMENTWORKFLOWSTATE_ACCEPTED;
        constexpr auto completed = PAYMENTWORKFLOWSTATE_COMPLETED;
        constexpr auto expired = PAYMENTWORKFLOWSTATE_EXPIRED;
        constexpr auto initiated = PAYMENTWORKFLOWSTATE_INITIATED;
        constexpr auto aborted = PAYMENTWORKFLOWSTATE_ABORTED;
        constexpr auto acknowledged = PAYMENTWORKFLOWSTATE_ACKNOWLEDGED;
        constexpr auto rejected = PAYMENTWORKFLOWSTATE_REJECTED;
        auto out = PaymentWorkflowStateTable{};

        for (const auto version : {1u, 2u, 3u}) {
            out[{version, PAYMENTWORKFLOWTYPE_OUTGOINGCHEQUE}] = {
                unsent, conveyed, cancelled, accepted, completed, expired};
            out[{version, PAYMENTWORKFLOWTYPE_INCOMINGCHEQUE}] = {
                conveyed, completed, expired};
            out[{version, PAYMENTWORKFLOWTYPE_OUTGOINGINVOICE}] = {
                unsent, conveyed, cancelled, accepted, completed, expired};
            out[{version, PAYMENTWORKFLOWTYPE_INCOMINGINVOICE}] = {
                conveyed, completed, expired};
        }

        for (const auto version : {2u, 3u}) {
            out[{version, PAYMENTWORKFLOWTYPE_OUTGOINGTRANSFER}] = {
                accepted, completed, initiated, aborted, acknowledged};
            out[{version, PAYMENTWORKFLOWTYPE_INCOMINGTRANSFER}] = {
                conveyed, completed};
            out[{version, PAYMENTWORKFLOWTYPE_INTERNALTRANSFER}] = {
                conveyed,  accepted, completed,
                initiated, aborted,  acknowledged};
        }

        out[{3u, PAYMENTWORKFLOWTYPE_OUTGOINGCASH}] = {
            unsent, conveyed, expired};
        out[{3u, PAYMENTWORKFLOWTYPE_INCOMINGCASH}] = {
            conveyed, accepted, expired, rejected};

        return out;
    }();

    return table;
}

auto ServerContextAllowedState() noexcept -> const ServerContextValueTable&
{
    static const auto table = ServerContextValueTable{
        {3u,
         {DELIVERTYSTATE_IDLE, DELIVERTYSTATE_PENDINGSEND,
          DELIVERTYSTATE_NEEDNYMBOX, DELIVERTYSTATE_NEEDBOXITEMS,
          DELIVERTYSTATE_NEEDPROCESSNYMBOX}}};

    return table;
}

auto ServerContextAllowedStatus() noexcept -> const ServerContextValueTable&
{
    static const auto table = ServerContextValueTable{
        {3u,
         {LASTREPLYSTATUS_NONE, LASTREPLYSTATUS_MESSAGESUCCESS,
          LASTREPLYSTATUS_MESSAGEFAILED, LASTREPLYSTATUS_UNKNOWN,
          LASTREPLYSTATUS_NOTSENT}}};

    return table;
}

auto AsymmetricKeyAllowedAsymmetricKeyType() noexcept
    -> const AsymmetricKeyTypeTable&
{
    static const auto table = [] {
        const auto classic = std::set<AsymmetricKeyType>{
            AKEYTYPE_LEGACY, AKEYTYPE_SECP256K1, AKEYTYPE_ED25519};
        auto out = AsymmetricKeyTypeTable{};
        out[1u] = classic;
        out[2u] = classic;
        out[3u] = classic;
        out[3u].insert(
            {AKEYTYPE_FIPS204, AKEYTYPE_FIPS203, AKEYTYPE_CURVE25519});

        return out;
    }();

    return table;
}
}  // namespace syntax
}  // namespace lumvex::protobuf
