#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"

#include <initializer_list>

#include "lumvex/protobuf/ActivityEnums.pb.h"
#include "lumvex/protobuf/ConsensusEnums.pb.h"
#include "lumvex/protobuf/Enums.pb.h"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
struct Row {
    VersionNumber parent_;
    VersionNumber lowest_;
    VersionNumber highest_;
};

auto make(std::initializer_list<Row> rows) noexcept -> AllowedVersionTable
{
    auto out = AllowedVersionTable{};

    for (const auto& row : rows) {
        out.try_emplace(row.parent_, row.lowest_, row.highest_);
    }

    return out;
}
}  // namespace

// Range tables, in alphabetical order: {parent version, lowest, highest}.
auto AsymmetricKeyAllowedCiphertext() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}});

    return table;
}

auto AsymmetricKeyAllowedHDPath() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 2, 2}});

    return table;
}

auto AuthorityAllowedCredential() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 2}, {3, 1, 3}, {4, 1, 4}, {5, 1, 5}, {6, 1, 6}, {7, 1, 7}});

    return table;
}

auto AuthorityAllowedIdentifier() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}});

    return table;
}

auto AuthorityAllowedPaymentCode() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{7, 1, 5}});

    return table;
}

auto BailmentAllowedIdentifier() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}});

    return table;
}

auto BasketParamsAllowedBasketItem() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto Bip47ChannelAllowedBip47Direction() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 2, 2}});

    return table;
}

auto Bip47ChannelAllowedBlockchainDeterministicAccountData() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 2, 2}});

    return table;
}

auto Bip47ChannelAllowedPaymentCode() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 3}, {2, 1, 3}});

    return table;
}

auto Bip47DirectionAllowedBlockchainAddress() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 2, 2}});

    return table;
}

auto BlindedSeriesListAllowedStorageItemHash() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 2}});

    return table;
}

auto BlockchainAccountDataAllowedBlockchainAccountBirthDate() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto BlockchainAccountDataAllowedBlockchainActivity() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto BlockchainAddressAllowedAsymmetricKey() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 2, 2}, {2, 2, 3}});

    return table;
}

auto BlockchainAuxpowAllowedBlockchainBlockHeader() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto BlockchainAuxpowAllowedBlockchainMerkleBranch() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto BlockchainAuxpowAllowedBlockchainTransaction() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto BlockchainBlockHeaderAllowedBlockchainBlockLocalData() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto BlockchainBlockHeaderAllowedBlockchainEvmBlockHeaderFields() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto BlockchainBlockHeaderAllowedBlockchainTxoBlockHeaderFields() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto BlockchainDeterministicAccountDataAllowedBlockchainAccountData() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}});

    return table;
}

auto BlockchainDeterministicAccountDataAllowedHDPath() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 2, 2}});

    return table;
}

auto BlockchainEthereumAccountDataAllowedBlockchainImportedAccountData() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 2, 2}});

    return table;
}

auto BlockchainEthereumAccountDataAllowedHDPath() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 2, 2}});

    return table;
}

auto BlockchainImportedAccountDataAllowedBlockchainAccountData() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}});

    return table;
}

auto BlockchainImportedAccountDataAllowedBlockchainAddress() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 2, 2}});

    return table;
}

auto BlockchainTXOAllowedBlockchainBlockPosition() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto BlockchainTXOAllowedBlockchainTransactionOutput() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto BlockchainTransactionAllowedInput() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto BlockchainTransactionAllowedOutput() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto BlockchainTransactionInputAllowedBlockchainInputWitness() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto BlockchainTransactionInputAllowedBlockchainPreviousOutput() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto BlockchainTransactionInputAllowedBlockchainTransactionOutput() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto BlockchainTransactionInputAllowedBlockchainWalletKey() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto BlockchainTransactionOutputAllowedBlockchainWalletKey() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto BlockchainTransactionOutputAllowedCashtoken() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto BlockchainTxoBlockHeaderFieldsAllowedBlockchainAuxpow() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto ChildCredentialParametersAllowedIdentifier() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto CiphertextAllowedSymmetricKey() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 2}});

    return table;
}

auto ClaimAllowedContactItem() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 6}, {2, 1, 6}, {3, 1, 6}, {4, 1, 6}, {5, 1, 6}, {6, 1, 6}});

    return table;
}

auto ClaimAllowedIdentifier() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}});

    return table;
}

auto ConnectionInfoAllowedIdentifier() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}});

    return table;
}

auto ContactAllowedContactData() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 4}, {2, 5, 5}, {3, 6, 6}});

    return table;
}

auto ContactDataAllowedContactSection() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 2}, {3, 1, 3}, {4, 4, 4}, {5, 5, 5}, {6, 6, 6}});

    return table;
}

auto ContactEventAllowedAccountEvent() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 2}});

    return table;
}

auto ContactItemAllowedIdentifier() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}});

    return table;
}

auto ContactSectionAllowedItem() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 2}, {3, 1, 3}, {4, 4, 4}, {5, 5, 5}, {6, 6, 6}});

    return table;
}

auto ContextAllowedIdentifier() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}});

    return table;
}

auto ContextAllowedServer() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}});

    return table;
}

auto ContextAllowedSignature() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 2, 2}, {2, 2, 2}, {3, 2, 2}});

    return table;
}

auto CredentialAllowedChildParams() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}});

    return table;
}

auto CredentialAllowedContactData() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 5, 5}, {6, 6, 6}, {7, 6, 6}});

    return table;
}

auto CredentialAllowedIdentifier() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}});

    return table;
}

auto CredentialAllowedKeyCredential() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 2}, {7, 3, 3}});

    return table;
}

auto CredentialAllowedMasterCredentialParameters() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 2}, {7, 3, 3}});

    return table;
}

auto CredentialAllowedSignatures() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}});

    return table;
}

auto CredentialAllowedVerificationSet() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}});

    return table;
}

auto CurrencyParamsAllowedDisplayScales() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto DisplayDefinitionAllowedDisplayScale() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto DisplayScaleAllowedScaleRatios() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto EnvelopeAllowedAsymmetricKey() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 2}, {3, 1, 3}});

    return table;
}

auto EnvelopeAllowedCiphertext() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}});

    return table;
}

auto EnvelopeAllowedTaggedKey() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}});

    return table;
}

auto FaucetReplyAllowedBlockchainTransaction() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}});

    return table;
}

auto HDAccountAllowedBlockchainAddress() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 2, 2}});

    return table;
}

auto HDAccountAllowedBlockchainDeterministicAccountData() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 2, 2}});

    return table;
}

auto HDAccountAllowedBlockchainHDAccountData() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}});

    return table;
}

auto HDPathAllowedIdentifier() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}});

    return table;
}

auto IssuerAllowedPeerRequestHistory() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto IssuerAllowedUnitAccountMap() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto KeyCredentialAllowedAsymmetricKey() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 2}, {3, 3, 3}});

    return table;
}

auto LucreTokenDataAllowedCiphertext() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto MasterCredentialParametersAllowedNymIDSource() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 2}, {3, 3, 3}});

    return table;
}

auto MasterCredentialParametersAllowedSourceProof() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}});

    return table;
}

auto NymAllowedAuthority() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 2}, {3, 1, 3}, {4, 1, 4}, {5, 1, 5}, {6, 1, 6}, {7, 7, 7}});

    return table;
}

auto NymAllowedIdentifier() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}});

    return table;
}

auto NymAllowedNymIDSource() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 2}, {7, 1, 3}});

    return table;
}

auto NymIDSourceAllowedAsymmetricKey() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 2}, {3, 3, 3}});

    return table;
}

auto NymIDSourceAllowedPaymentCode() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 3}, {3, 1, 3}});

    return table;
}

auto OutbailmentAllowedIdentifier() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}});

    return table;
}

auto P2PBlockchainHelloAllowedP2PBlockchainChainState() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto PaymentCodeAllowedHDPath() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 2, 2}, {2, 2, 2}, {3, 2, 2}, {4, 2, 2}, {5, 2, 2}});

    return table;
}

auto PaymentWorkflowAllowedInstrumentRevision() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}});

    return table;
}

auto PaymentWorkflowAllowedPaymentEvent() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 2}, {3, 3, 3}});

    return table;
}

auto PeerObjectAllowedNym() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 6}, {2, 1, 6}, {3, 1, 6}, {4, 1, 6}, {5, 1, 6}, {6, 1, 6}, {7, 1, 6}, {8, 1, 7}});

    return table;
}

auto PeerObjectAllowedPeerReply() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 4, 5}, {6, 4, 5}, {7, 4, 5}, {8, 4, 5}});

    return table;
}

auto PeerObjectAllowedPeerRequest() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 2}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 4, 5}, {6, 4, 6}, {7, 4, 6}, {8, 4, 6}});

    return table;
}

auto PeerObjectAllowedPurse() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{7, 1, 1}, {8, 1, 2}});

    return table;
}

auto PeerReplyAllowedBailment() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}});

    return table;
}

auto PeerReplyAllowedConnectionInfo() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}});

    return table;
}

auto PeerReplyAllowedFaucetReply() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}});

    return table;
}

auto PeerReplyAllowedIdentifier() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}});

    return table;
}

auto PeerReplyAllowedNotice() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 4, 5}});

    return table;
}

auto PeerReplyAllowedOutBailment() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}});

    return table;
}

auto PeerReplyAllowedSignature() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}});

    return table;
}

auto PeerReplyAllowedVerificationReply() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 4, 4}});

    return table;
}

auto PeerRequestAllowedBailment() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}});

    return table;
}

auto PeerRequestAllowedConnectionInfo() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}});

    return table;
}

auto PeerRequestAllowedFaucet() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 4, 4}});

    return table;
}

auto PeerRequestAllowedIdentifier() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}});

    return table;
}

auto PeerRequestAllowedOutBailment() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 5, 5}});

    return table;
}

auto PeerRequestAllowedPendingBailment() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {5, 5, 5}, {6, 6, 6}});

    return table;
}

auto PeerRequestAllowedSignature() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}});

    return table;
}

auto PeerRequestAllowedStoreSecret() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}, {4, 4, 4}});

    return table;
}

auto PeerRequestAllowedVerificationOffer() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 0, 0}, {2, 0, 0}, {3, 3, 3}, {4, 4, 4}});

    return table;
}

auto PeerRequestAllowedVerificationRequest() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 4, 4}});

    return table;
}

auto PeerRequestHistoryAllowedPeerRequestWorkflow() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto PendingBailmentAllowedIdentifier() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}});

    return table;
}

auto PurseAllowedCiphertext() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}});

    return table;
}

auto PurseAllowedEnvelope() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 2, 2}, {2, 3, 3}});

    return table;
}

auto PurseAllowedSymmetricKey() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 2}, {2, 1, 2}});

    return table;
}

auto PurseAllowedToken() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}});

    return table;
}

auto RPCAddClaimAllowedContactItem() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 5}, {2, 1, 6}});

    return table;
}

auto RPCCommandAllowedRPCAPIArgument() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}});

    return table;
}

auto RPCCommandAllowedRPCAcceptPendingPayment() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}});

    return table;
}

auto RPCCommandAllowedRPCAddClaim() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 2}, {3, 1, 2}, {4, 1, 2}, {5, 1, 2}, {6, 1, 2}, {7, 1, 2}});

    return table;
}

auto RPCCommandAllowedRPCAddContact() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}});

    return table;
}

auto RPCCommandAllowedRPCCreateInstrumentDefinition() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}});

    return table;
}

auto RPCCommandAllowedRPCCreateNym() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 2}, {3, 1, 2}, {4, 1, 2}, {5, 1, 2}, {6, 1, 2}, {7, 1, 2}});

    return table;
}

auto RPCCommandAllowedRPCGetWorkflow() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}});

    return table;
}

auto RPCCommandAllowedRPCHDSeed() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}});

    return table;
}

auto RPCCommandAllowedRPCModifyAccount() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}});

    return table;
}

auto RPCCommandAllowedRPCSendMessage() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}});

    return table;
}

auto RPCCommandAllowedRPCSendPayment() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}});

    return table;
}

auto RPCCommandAllowedRPCVerifyClaim() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}});

    return table;
}

auto RPCCommandAllowedServerContract() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 2}, {2, 1, 2}, {3, 1, 2}, {4, 1, 2}, {5, 1, 2}, {6, 1, 3}, {7, 1, 4}});

    return table;
}

auto RPCCommandAllowedVerificationItem() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}});

    return table;
}

auto RPCCreateNymAllowedRPCAddClaim() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 2}});

    return table;
}

auto RPCGetDisplayScalesAllowedDisplayDefinition() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto RPCHDSeedAllowedIdentifier() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto RPCPushAllowedAccountEvent() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 2}, {3, 1, 2}, {4, 1, 2}, {5, 1, 2}, {6, 1, 2}, {7, 1, 2}});

    return table;
}

auto RPCPushAllowedBlockchainEvent() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{4, 1, 1}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}});

    return table;
}

auto RPCPushAllowedContactEvent() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 2}, {3, 1, 2}, {4, 1, 2}, {5, 1, 3}, {6, 1, 3}, {7, 1, 3}});

    return table;
}

auto RPCPushAllowedRPCTaskComplete() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 2}, {4, 1, 2}, {5, 1, 2}, {6, 1, 2}, {7, 1, 2}});

    return table;
}

auto RPCResponseAllowedAccountData() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 2}, {3, 1, 2}, {4, 1, 2}, {5, 1, 2}, {6, 1, 2}, {7, 1, 2}});

    return table;
}

auto RPCResponseAllowedAccountEvent() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 2}, {3, 1, 2}, {4, 1, 2}, {5, 1, 2}, {6, 1, 2}, {7, 1, 2}});

    return table;
}

auto RPCResponseAllowedContact() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 2}, {2, 1, 3}, {3, 1, 3}, {4, 1, 3}, {5, 1, 3}, {6, 1, 3}, {7, 1, 3}});

    return table;
}

auto RPCResponseAllowedContactEvent() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 2}, {2, 1, 2}, {3, 1, 2}, {4, 1, 2}, {5, 1, 3}, {6, 1, 3}, {7, 1, 3}});

    return table;
}

auto RPCResponseAllowedNym() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 5}, {2, 1, 6}, {3, 1, 6}, {4, 1, 6}, {5, 1, 6}, {6, 1, 7}, {7, 1, 7}});

    return table;
}

auto RPCResponseAllowedRPCGetDisplayScales() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}});

    return table;
}

auto RPCResponseAllowedRPCHDSeed() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}});

    return table;
}

auto RPCResponseAllowedRPCResults() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{5, 1, 1}, {6, 1, 1}, {7, 1, 1}});

    return table;
}

auto RPCResponseAllowedRPCSessionData() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}});

    return table;
}

auto RPCResponseAllowedRPCStatus() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 2}, {3, 1, 2}, {4, 1, 3}, {5, 1, 3}, {6, 1, 3}, {7, 1, 3}});

    return table;
}

auto RPCResponseAllowedRPCTask() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}});

    return table;
}

auto RPCResponseAllowedRPCTransactionData() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}});

    return table;
}

auto RPCResponseAllowedServerContract() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 2}, {2, 1, 2}, {3, 1, 2}, {4, 1, 2}, {5, 1, 2}, {6, 1, 3}, {7, 1, 3}});

    return table;
}

auto RPCResponseAllowedUnitDefinition() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{2, 1, 1}, {3, 1, 2}, {4, 1, 2}, {5, 1, 2}, {6, 1, 3}, {7, 1, 3}});

    return table;
}

auto RPCResponseAllowedWorkflow() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 2}, {2, 1, 2}, {3, 1, 2}, {4, 1, 2}, {5, 1, 2}, {6, 1, 2}, {7, 1, 2}});

    return table;
}

auto RPCResultsAllowedRPCResult() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto SeedAllowedCiphertext() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto SeedAllowedIdentifier() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto ServerContextAllowedIdentifier() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{3, 1, 1}});

    return table;
}

auto ServerContextAllowedPendingCommand() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{3, 1, 1}});

    return table;
}

auto ServerContractAllowedIdentifier() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}});

    return table;
}

auto ServerContractAllowedListenAddress() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 2}, {3, 1, 2}, {4, 1, 3}});

    return table;
}

auto ServerContractAllowedNym() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 5}, {2, 1, 6}, {3, 1, 7}, {4, 1, 7}});

    return table;
}

auto ServerContractAllowedSignature() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}});

    return table;
}

auto ServerReplyAllowedIdentifier() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}});

    return table;
}

auto ServerReplyAllowedLVXPush() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}});

    return table;
}

auto ServerReplyAllowedSignature() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 3, 3}, {2, 3, 3}, {3, 3, 3}});

    return table;
}

auto ServerRequestAllowedIdentifier() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}});

    return table;
}

auto ServerRequestAllowedNym() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 5}, {2, 1, 6}, {3, 1, 7}});

    return table;
}

auto ServerRequestAllowedSignature() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 3, 3}, {2, 3, 3}, {3, 3, 3}});

    return table;
}

auto SignatureAllowedIdentifier() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}});

    return table;
}

auto StorageAccountsAllowedStorageAccountIndex() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto StorageAccountsAllowedStorageIDList() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto StorageAccountsAllowedStorageItemHash() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 2}});

    return table;
}

auto StorageBip47ContextsAllowedStorageBip47ChannelList() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto StorageBip47ContextsAllowedStorageItemHash() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 2}});

    return table;
}

auto StorageContactsAllowedAddress() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}});

    return table;
}

auto StorageContactsAllowedList() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}});

    return table;
}

auto StorageContactsAllowedStorageContactNymIndex() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{2, 1, 1}});

    return table;
}

auto StorageContactsAllowedStorageItemHash() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 2}, {2, 1, 2}});

    return table;
}

auto StorageCredentialAllowedStorageItemHash() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 2}});

    return table;
}

auto StorageIssuerAllowedStorageItemHash() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 2}});

    return table;
}

auto StorageItemHashAllowedIdentifier() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}, {8, 1, 1}, {9, 1, 1}});

    return table;
}

auto StorageItemsAllowedSymmetricKey() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{6, 1, 2}});

    return table;
}

auto StorageNotaryAllowedBlindedSeriesList() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto StorageNymAllowedBlockchainAccountList() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{4, 1, 1}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}, {8, 1, 1}, {9, 1, 1}, {10, 1, 1}, {11, 1, 1}});

    return table;
}

auto StorageNymAllowedBlockchainEthereumAccountData() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{10, 1, 1}, {11, 2, 2}});

    return table;
}

auto StorageNymAllowedHDAccount() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{4, 1, 1}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}, {8, 1, 1}, {9, 1, 1}, {10, 1, 1}, {11, 1, 2}});

    return table;
}

auto StorageNymAllowedStorageItemHash() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 2}, {3, 2, 3}, {4, 2, 4}, {5, 2, 5}, {6, 2, 6}, {7, 2, 7}, {8, 2, 8}, {9, 2, 9}, {10, 2, 9}, {11, 2, 9}});

    return table;
}

auto StorageNymAllowedStoragePurse() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{8, 1, 1}, {9, 1, 1}, {10, 1, 1}, {11, 1, 1}});

    return table;
}

auto StorageNymAlternateIDAllowedIdentifier() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto StorageNymListAllowedIdentifier() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{5, 1, 1}, {6, 1, 1}});

    return table;
}

auto StorageNymListAllowedStorageBip47NymAddressIndex() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{4, 1, 1}, {5, 1, 1}, {6, 1, 1}});

    return table;
}

auto StorageNymListAllowedStorageItemHash() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 2}, {3, 1, 3}, {4, 1, 4}, {5, 1, 5}, {6, 1, 6}});

    return table;
}

auto StorageNymListAllowedStorageNymAlternateID() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{6, 1, 1}});

    return table;
}

auto StoragePaymentWorkflowsAllowedStorageItemHash() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 2}, {2, 1, 2}, {3, 1, 2}});

    return table;
}

auto StoragePaymentWorkflowsAllowedStoragePaymentWorkflowType() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 2}, {3, 3, 3}});

    return table;
}

auto StoragePaymentWorkflowsAllowedStorageWorkflowIndex() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}});

    return table;
}

auto StoragePurseAllowedStorageItemHash() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 2}});

    return table;
}

auto StorageSeedsAllowedStorageItemHash() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 2}});

    return table;
}

auto StorageServersAllowedStorageItemHash() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 2}});

    return table;
}

auto StorageThreadAllowedItem() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto StorageUnitsAllowedStorageItemHash() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 2}});

    return table;
}

auto SymmetricKeyAllowedCiphertext() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}});

    return table;
}

auto TaggedKeyAllowedSymmetricKey() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 2}});

    return table;
}

auto TokenAllowedLucreTokenData() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto UnitDefinitionAllowedBasketParams() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}});

    return table;
}

auto UnitDefinitionAllowedCurrencyParams() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}});

    return table;
}

auto UnitDefinitionAllowedIdentifier() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}});

    return table;
}

auto UnitDefinitionAllowedNym() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 6}, {2, 1, 6}, {3, 1, 7}});

    return table;
}

auto UnitDefinitionAllowedSecurityParams() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}});

    return table;
}

auto UnitDefinitionAllowedSignature() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}});

    return table;
}

auto VerificationAllowedIdentifier() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto VerificationAllowedVerificationItem() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto VerificationGroupAllowedVerificationIdentity() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto VerificationIdentityAllowedIdentifier() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto VerificationIdentityAllowedVerificationItem() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto VerificationItemAllowedIdentifier() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto VerificationItemAllowedSignature() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto VerificationOfferAllowedClaim() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 6}});

    return table;
}

auto VerificationOfferAllowedIdentifier() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto VerificationOfferAllowedVerificationItem() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
}

auto VerificationReplyAllowedVerification() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 1, 1}});

    return table;
}

auto VerificationRequestAllowedClaim() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 1, 6}});

    return table;
}

auto VerificationSetAllowedVerificationGroup() noexcept -> const AllowedVersionTable&
{
    static const auto table = make({{1, 1, 1}});

    return table;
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
            out[{version, PAYMENTWORKFLOWTYPE_INCOMINGCHEQUE}] = {convey, accept};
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
                conveyed, accepted, completed, initiated, aborted, acknowledged};
        }

        out[{3u, PAYMENTWORKFLOWTYPE_OUTGOINGCASH}] = {unsent, conveyed, expired};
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
         {DELIVERTYSTATE_IDLE,
          DELIVERTYSTATE_PENDINGSEND,
          DELIVERTYSTATE_NEEDNYMBOX,
          DELIVERTYSTATE_NEEDBOXITEMS,
          DELIVERTYSTATE_NEEDPROCESSNYMBOX}}};

    return table;
}

auto ServerContextAllowedStatus() noexcept -> const ServerContextValueTable&
{
    static const auto table = ServerContextValueTable{
        {3u,
         {LASTREPLYSTATUS_NONE,
          LASTREPLYSTATUS_MESSAGESUCCESS,
          LASTREPLYSTATUS_MESSAGEFAILED,
          LASTREPLYSTATUS_UNKNOWN,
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
        out[3u].insert({AKEYTYPE_FIPS204, AKEYTYPE_FIPS203, AKEYTYPE_CURVE25519});

        return out;
    }();

    return table;
}
}  // namespace syntax
}  // namespace lumvex::protobuf
