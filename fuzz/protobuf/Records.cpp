// Stored records and RPC commands from outside bytes. The first byte picks a
// record type among those the validators know; a validator that takes
// arguments draws them from the next bytes; the rest is parsed as that record by the record
// factory and checked by its validator. Must hold: no validator aborts or
// throws on any parsed record, and a record that validates serialises to
// bytes that parse (whole) back to an equal record, which validates again
// with the same arguments.

#include <lumvex/protobuf/AccountData.pb.h>
#include <lumvex/protobuf/AccountEvent.pb.h>
#include <lumvex/protobuf/AsymmetricKey.pb.h>
#include <lumvex/protobuf/Authority.pb.h>
#include <lumvex/protobuf/Bailment.pb.h>
#include <lumvex/protobuf/BailmentReply.pb.h>
#include <lumvex/protobuf/BasketItem.pb.h>
#include <lumvex/protobuf/BasketParams.pb.h>
#include <lumvex/protobuf/Bip47Channel.pb.h>
#include <lumvex/protobuf/Bip47Direction.pb.h>
#include <lumvex/protobuf/BlindedSeriesList.pb.h>
#include <lumvex/protobuf/BlockchainAccountBirthDate.pb.h>
#include <lumvex/protobuf/BlockchainAccountData.pb.h>
#include <lumvex/protobuf/BlockchainActivity.pb.h>
#include <lumvex/protobuf/BlockchainAddress.pb.h>
#include <lumvex/protobuf/BlockchainBlockHeader.pb.h>
#include <lumvex/protobuf/BlockchainBlockLocalData.pb.h>
#include <lumvex/protobuf/BlockchainBlockPosition.pb.h>
#include <lumvex/protobuf/BlockchainDeterministicAccountData.pb.h>
#include <lumvex/protobuf/BlockchainEthereumAccountData.pb.h>
#include <lumvex/protobuf/BlockchainEvent.pb.h>
#include <lumvex/protobuf/BlockchainEvmBlockHeaderFields.pb.h>
#include <lumvex/protobuf/BlockchainHDAccountData.pb.h>
#include <lumvex/protobuf/BlockchainImportedAccountData.pb.h>
#include <lumvex/protobuf/BlockchainInputWitness.pb.h>
#include <lumvex/protobuf/BlockchainMerkleBranch.pb.h>
#include <lumvex/protobuf/BlockchainPreviousOutput.pb.h>
#include <lumvex/protobuf/BlockchainTXO.pb.h>
#include <lumvex/protobuf/BlockchainTransaction.pb.h>
#include <lumvex/protobuf/BlockchainTransactionInput.pb.h>
#include <lumvex/protobuf/BlockchainTransactionOutput.pb.h>
#include <lumvex/protobuf/BlockchainWalletKey.pb.h>
#include <lumvex/protobuf/Cashtoken.pb.h>
#include <lumvex/protobuf/ChildCredentialParameters.pb.h>
#include <lumvex/protobuf/Ciphertext.pb.h>
#include <lumvex/protobuf/Claim.pb.h>
#include <lumvex/protobuf/ClientContext.pb.h>
#include <lumvex/protobuf/ConnectionInfo.pb.h>
#include <lumvex/protobuf/ConnectionInfoReply.pb.h>
#include <lumvex/protobuf/Contact.pb.h>
#include <lumvex/protobuf/ContactData.pb.h>
#include <lumvex/protobuf/ContactEvent.pb.h>
#include <lumvex/protobuf/ContactItem.pb.h>
#include <lumvex/protobuf/ContactSection.pb.h>
#include <lumvex/protobuf/Context.pb.h>
#include <lumvex/protobuf/Credential.pb.h>
#include <lumvex/protobuf/CurrencyParams.pb.h>
#include <lumvex/protobuf/DisplayDefinition.pb.h>
#include <lumvex/protobuf/DisplayScale.pb.h>
#include <lumvex/protobuf/Envelope.pb.h>
#include <lumvex/protobuf/EquityParams.pb.h>
#include <lumvex/protobuf/Faucet.pb.h>
#include <lumvex/protobuf/FaucetReply.pb.h>
#include <lumvex/protobuf/HDAccount.pb.h>
#include <lumvex/protobuf/HDPath.pb.h>
#include <lumvex/protobuf/Identifier.pb.h>
#include <lumvex/protobuf/InstrumentRevision.pb.h>
#include <lumvex/protobuf/Issuer.pb.h>
#include <lumvex/protobuf/KeyCredential.pb.h>
#include <lumvex/protobuf/LVXPush.pb.h>
#include <lumvex/protobuf/ListenAddress.pb.h>
#include <lumvex/protobuf/LucreTokenData.pb.h>
#include <lumvex/protobuf/MasterCredentialParameters.pb.h>
#include <lumvex/protobuf/NoticeAcknowledgement.pb.h>
#include <lumvex/protobuf/Nym.pb.h>
#include <lumvex/protobuf/NymIDSource.pb.h>
#include <lumvex/protobuf/OutBailment.pb.h>
#include <lumvex/protobuf/OutBailmentReply.pb.h>
#include <lumvex/protobuf/P2PBlockchainChainState.pb.h>
#include <lumvex/protobuf/P2PBlockchainHello.pb.h>
#include <lumvex/protobuf/P2PBlockchainSync.pb.h>
#include <lumvex/protobuf/PaymentCode.pb.h>
#include <lumvex/protobuf/PaymentEvent.pb.h>
#include <lumvex/protobuf/PaymentWorkflow.pb.h>
#include <lumvex/protobuf/PeerObject.pb.h>
#include <lumvex/protobuf/PeerReply.pb.h>
#include <lumvex/protobuf/PeerRequest.pb.h>
#include <lumvex/protobuf/PeerRequestHistory.pb.h>
#include <lumvex/protobuf/PeerRequestWorkflow.pb.h>
#include <lumvex/protobuf/PendingBailment.pb.h>
#include <lumvex/protobuf/PendingCommand.pb.h>
#include <lumvex/protobuf/RPCCommand.pb.h>
#include <lumvex/protobuf/Purse.pb.h>
#include <lumvex/protobuf/ScaleRatio.pb.h>
#include <lumvex/protobuf/Seed.pb.h>
#include <lumvex/protobuf/ServerContext.pb.h>
#include <lumvex/protobuf/ServerContract.pb.h>
#include <lumvex/protobuf/ServerReply.pb.h>
#include <lumvex/protobuf/ServerRequest.pb.h>
#include <lumvex/protobuf/Signature.pb.h>
#include <lumvex/protobuf/SourceProof.pb.h>
#include <lumvex/protobuf/SpentTokenList.pb.h>
#include <lumvex/protobuf/StorageAccountIndex.pb.h>
#include <lumvex/protobuf/StorageAccounts.pb.h>
#include <lumvex/protobuf/StorageBip47ChannelList.pb.h>
#include <lumvex/protobuf/StorageBip47Contexts.pb.h>
#include <lumvex/protobuf/StorageBip47NymAddressIndex.pb.h>
#include <lumvex/protobuf/StorageBlockchainAccountList.pb.h>
#include <lumvex/protobuf/StorageBlockchainTransactions.pb.h>
#include <lumvex/protobuf/StorageContactAddressIndex.pb.h>
#include <lumvex/protobuf/StorageContactNymIndex.pb.h>
#include <lumvex/protobuf/StorageContacts.pb.h>
#include <lumvex/protobuf/StorageCredentials.pb.h>
#include <lumvex/protobuf/StorageIDList.pb.h>
#include <lumvex/protobuf/StorageIssuers.pb.h>
#include <lumvex/protobuf/StorageItemHash.pb.h>
#include <lumvex/protobuf/StorageItems.pb.h>
#include <lumvex/protobuf/StorageNotary.pb.h>
#include <lumvex/protobuf/StorageNym.pb.h>
#include <lumvex/protobuf/StorageNymAlternateID.pb.h>
#include <lumvex/protobuf/StorageNymList.pb.h>
#include <lumvex/protobuf/StoragePaymentWorkflows.pb.h>
#include <lumvex/protobuf/StoragePurse.pb.h>
#include <lumvex/protobuf/StorageRoot.pb.h>
#include <lumvex/protobuf/StorageSeeds.pb.h>
#include <lumvex/protobuf/StorageServers.pb.h>
#include <lumvex/protobuf/StorageThread.pb.h>
#include <lumvex/protobuf/StorageThreadItem.pb.h>
#include <lumvex/protobuf/StorageUnits.pb.h>
#include <lumvex/protobuf/StorageWorkflowIndex.pb.h>
#include <lumvex/protobuf/StorageWorkflowType.pb.h>
#include <lumvex/protobuf/StoreSecret.pb.h>
#include <lumvex/protobuf/TaggedKey.pb.h>
#include <lumvex/protobuf/Token.pb.h>
#include <lumvex/protobuf/UnitAccountMap.pb.h>
#include <lumvex/protobuf/UnitDefinition.pb.h>
#include <lumvex/protobuf/Verification.pb.h>
#include <lumvex/protobuf/VerificationGroup.pb.h>
#include <lumvex/protobuf/VerificationIdentity.pb.h>
#include <lumvex/protobuf/VerificationItem.pb.h>
#include <lumvex/protobuf/VerificationOffer.pb.h>
#include <lumvex/protobuf/VerificationReply.pb.h>
#include <lumvex/protobuf/VerificationRequest.pb.h>
#include <lumvex/protobuf/VerificationSet.pb.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "fuzz/Fuzz.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/AccountData.hpp"
#include "lumvex/v2/protobuf/syntax/check/AccountEvent.hpp"
#include "lumvex/v2/protobuf/syntax/check/AsymmetricKey.hpp"
#include "lumvex/v2/protobuf/syntax/check/Authority.hpp"
#include "lumvex/v2/protobuf/syntax/check/Bailment.hpp"
#include "lumvex/v2/protobuf/syntax/check/BailmentReply.hpp"
#include "lumvex/v2/protobuf/syntax/check/BasketItem.hpp"
#include "lumvex/v2/protobuf/syntax/check/BasketParams.hpp"
#include "lumvex/v2/protobuf/syntax/check/Bip47Channel.hpp"
#include "lumvex/v2/protobuf/syntax/check/Bip47Direction.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlindedSeriesList.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainAccountBirthDate.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainAccountData.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainActivity.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainAddress.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainAuxpow.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainBlockHeader.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainBlockLocalData.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainBlockPosition.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainDeterministicAccountData.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainEthereumAccountData.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainEvent.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainEvmBlockHeaderFields.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainHDAccountData.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainImportedAccountData.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainInputWitness.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainMerkleBranch.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainPreviousOutput.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainTXO.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainTransaction.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainTransactionInput.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainTransactionOutput.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainTxoBlockHeaderFields.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainWalletKey.hpp"
#include "lumvex/v2/protobuf/syntax/check/Cashtoken.hpp"
#include "lumvex/v2/protobuf/syntax/check/ChildCredentialParameters.hpp"
#include "lumvex/v2/protobuf/syntax/check/Ciphertext.hpp"
#include "lumvex/v2/protobuf/syntax/check/Claim.hpp"
#include "lumvex/v2/protobuf/syntax/check/ClientContext.hpp"
#include "lumvex/v2/protobuf/syntax/check/ConnectionInfo.hpp"
#include "lumvex/v2/protobuf/syntax/check/ConnectionInfoReply.hpp"
#include "lumvex/v2/protobuf/syntax/check/Contact.hpp"
#include "lumvex/v2/protobuf/syntax/check/ContactData.hpp"
#include "lumvex/v2/protobuf/syntax/check/ContactEvent.hpp"
#include "lumvex/v2/protobuf/syntax/check/ContactItem.hpp"
#include "lumvex/v2/protobuf/syntax/check/ContactSection.hpp"
#include "lumvex/v2/protobuf/syntax/check/Context.hpp"
#include "lumvex/v2/protobuf/syntax/check/Credential.hpp"
#include "lumvex/v2/protobuf/syntax/check/CurrencyParams.hpp"
#include "lumvex/v2/protobuf/syntax/check/DisplayDefinition.hpp"
#include "lumvex/v2/protobuf/syntax/check/DisplayScale.hpp"
#include "lumvex/v2/protobuf/syntax/check/Envelope.hpp"
#include "lumvex/v2/protobuf/syntax/check/EquityParams.hpp"
#include "lumvex/v2/protobuf/syntax/check/Faucet.hpp"
#include "lumvex/v2/protobuf/syntax/check/FaucetReply.hpp"
#include "lumvex/v2/protobuf/syntax/check/HDAccount.hpp"
#include "lumvex/v2/protobuf/syntax/check/HDPath.hpp"
#include "lumvex/v2/protobuf/syntax/check/Identifier.hpp"
#include "lumvex/v2/protobuf/syntax/check/InstrumentRevision.hpp"
#include "lumvex/v2/protobuf/syntax/check/Issuer.hpp"
#include "lumvex/v2/protobuf/syntax/check/KeyCredential.hpp"
#include "lumvex/v2/protobuf/syntax/check/LVXPush.hpp"
#include "lumvex/v2/protobuf/syntax/check/ListenAddress.hpp"
#include "lumvex/v2/protobuf/syntax/check/LucreTokenData.hpp"
#include "lumvex/v2/protobuf/syntax/check/MasterCredentialParameters.hpp"
#include "lumvex/v2/protobuf/syntax/check/NoticeAcknowledgement.hpp"
#include "lumvex/v2/protobuf/syntax/check/Nym.hpp"
#include "lumvex/v2/protobuf/syntax/check/NymIDSource.hpp"
#include "lumvex/v2/protobuf/syntax/check/OutBailment.hpp"
#include "lumvex/v2/protobuf/syntax/check/OutBailmentReply.hpp"
#include "lumvex/v2/protobuf/syntax/check/P2PBlockchainChainState.hpp"
#include "lumvex/v2/protobuf/syntax/check/P2PBlockchainHello.hpp"
#include "lumvex/v2/protobuf/syntax/check/P2PBlockchainSync.hpp"
#include "lumvex/v2/protobuf/syntax/check/PaymentCode.hpp"
#include "lumvex/v2/protobuf/syntax/check/PaymentEvent.hpp"
#include "lumvex/v2/protobuf/syntax/check/PaymentWorkflow.hpp"
#include "lumvex/v2/protobuf/syntax/check/PeerObject.hpp"
#include "lumvex/v2/protobuf/syntax/check/PeerReply.hpp"
#include "lumvex/v2/protobuf/syntax/check/PeerRequest.hpp"
#include "lumvex/v2/protobuf/syntax/check/PeerRequestHistory.hpp"
#include "lumvex/v2/protobuf/syntax/check/PeerRequestWorkflow.hpp"
#include "lumvex/v2/protobuf/syntax/check/PendingBailment.hpp"
#include "lumvex/v2/protobuf/syntax/check/PendingCommand.hpp"
#include "lumvex/v2/protobuf/syntax/check/Purse.hpp"
#include "lumvex/v2/protobuf/syntax/check/RPCCommand.hpp"
#include "lumvex/v2/protobuf/syntax/check/ScaleRatio.hpp"
#include "lumvex/v2/protobuf/syntax/check/Seed.hpp"
#include "lumvex/v2/protobuf/syntax/check/ServerContext.hpp"
#include "lumvex/v2/protobuf/syntax/check/ServerContract.hpp"
#include "lumvex/v2/protobuf/syntax/check/ServerReply.hpp"
#include "lumvex/v2/protobuf/syntax/check/ServerRequest.hpp"
#include "lumvex/v2/protobuf/syntax/check/Signature.hpp"
#include "lumvex/v2/protobuf/syntax/check/SourceProof.hpp"
#include "lumvex/v2/protobuf/syntax/check/SpentTokenList.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageAccountIndex.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageAccounts.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageBip47ChannelList.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageBip47Contexts.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageBip47NymAddressIndex.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageBlockchainAccountList.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageBlockchainTransactions.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageContactAddressIndex.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageContactNymIndex.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageContacts.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageCredentials.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageIDList.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageIssuers.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageItemHash.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageItems.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageNotary.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageNym.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageNymAlternateID.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageNymList.hpp"
#include "lumvex/v2/protobuf/syntax/check/StoragePaymentWorkflows.hpp"
#include "lumvex/v2/protobuf/syntax/check/StoragePurse.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageRoot.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageSeeds.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageServers.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageThread.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageThreadItem.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageUnits.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageWorkflowIndex.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageWorkflowType.hpp"
#include "lumvex/v2/protobuf/syntax/check/StoreSecret.hpp"
#include "lumvex/v2/protobuf/syntax/check/SymmetricKey.hpp"
#include "lumvex/v2/protobuf/syntax/check/TaggedKey.hpp"
#include "lumvex/v2/protobuf/syntax/check/Token.hpp"
#include "lumvex/v2/protobuf/syntax/check/UnitAccountMap.hpp"
#include "lumvex/v2/protobuf/syntax/check/UnitDefinition.hpp"
#include "lumvex/v2/protobuf/syntax/check/Verification.hpp"
#include "lumvex/v2/protobuf/syntax/check/VerificationGroup.hpp"
#include "lumvex/v2/protobuf/syntax/check/VerificationIdentity.hpp"
#include "lumvex/v2/protobuf/syntax/check/VerificationItem.hpp"
#include "lumvex/v2/protobuf/syntax/check/VerificationOffer.hpp"
#include "lumvex/v2/protobuf/syntax/check/VerificationReply.hpp"
#include "lumvex/v2/protobuf/syntax/check/VerificationRequest.hpp"
#include "lumvex/v2/protobuf/syntax/check/VerificationSet.hpp"

namespace
{
using namespace lumvex::protobuf;
using lumvex::fuzz::Input;

// Refusals are not printed: the logger's level is above the verbosity.
auto log() noexcept -> const lumvex::util::Logger&
{
    return lumvex::util::LogInsane();
}

// Parses the rest of the input as T; when check accepts it, its bytes must
// read back to an equal record that check accepts again. check builds the
// arguments its validator fills afresh on each call.
template <typename T, typename Check>
auto run(Input& input, const Check& check) -> void
{
    const auto bytes = input.Rest();
    const auto record = Factory<T>(bytes.data(), bytes.size());

    if (false == check(record)) { return; }

    const auto again = to_string(record);
    LUMVEX_FUZZ_CHECK(false == again.empty());
    auto parsed = T{};
    LUMVEX_FUZZ_CHECK(parsed.ParseFromString(again));
    LUMVEX_FUZZ_CHECK(parsed == record);
    LUMVEX_FUZZ_CHECK(to_string(parsed) == again);
    LUMVEX_FUZZ_CHECK(check(parsed));
}

template <typename T>
auto plain(Input& input) -> void
{
    run<T>(input, [](const T& record) { return check(log(), record); });
}

// A value of an enumeration of the records, small enough to include every
// defined one and a few that are not.
template <typename Enum>
auto pick(Input& input) noexcept -> Enum
{
    return static_cast<Enum>(input.Byte() % 16u);
}

auto flag(Input& input) noexcept -> bool
{
    return 0u != (input.Byte() & 1u);
}

auto asymmetric_key(Input& input) -> void
{
    const auto type = pick<CredentialType>(input);
    const auto mode = pick<KeyMode>(input);
    const auto role = pick<KeyRole>(input);
    run<AsymmetricKey>(input, [&](const AsymmetricKey& record) {
        return check(log(), record, type, mode, role);
    });
}

auto authority(Input& input) -> void
{
    auto nym = Identifier{};
    nym.set_version(1);
    nym.set_hash(std::string(32, 'n'));
    const auto mode = pick<KeyMode>(input);
    const auto authorityMode = pick<AuthorityMode>(input);
    run<Authority>(input, [&](const Authority& record) {
        auto hd = false;

        return check(log(), record, nym, mode, hd, authorityMode);
    });
}

auto basket_item(Input& input) -> void
{
    run<BasketItem>(input, [](const BasketItem& record) {
        auto units = BasketItemMap{};

        return check(log(), record, units);
    });
}

auto blinded_series_list(Input& input) -> void
{
    const auto unit = std::string{input.Text(input.Byte() % 64u)};
    run<BlindedSeriesList>(input, [&](const BlindedSeriesList& record) {
        return check(log(), record, unit);
    });
}

auto ciphertext(Input& input) -> void
{
    const auto forbidKey = flag(input);
    run<Ciphertext>(input, [&](const Ciphertext& record) {
        return check(log(), record, forbidKey);
    });
}

auto contact_data(Input& input) -> void
{
    const auto type = pick<ClaimCheckType>(input);
    run<ContactData>(input, [&](const ContactData& record) {
        return check(log(), record, type);
    });
}

auto contact_section(Input& input) -> void
{
    const auto type = pick<ClaimCheckType>(input);
    const auto parent = std::uint32_t{input.Byte()};
    run<ContactSection>(input, [&](const ContactSection& record) {
        return check(log(), record, type, parent);
    });
}

auto credential(Input& input) -> void
{
    const auto mode = pick<KeyMode>(input);
    const auto role = pick<CredentialRole>(input);
    const auto withSignatures = flag(input);
    run<Credential>(input, [&](const Credential& record) {
        return check(log(), record, mode, role, withSignatures);
    });
}

auto key_credential(Input& input) -> void
{
    const auto type = pick<CredentialType>(input);
    const auto mode = pick<KeyMode>(input);
    run<KeyCredential>(input, [&](const KeyCredential& record) {
        return check(log(), record, type, mode);
    });
}

auto lucre_token_data(Input& input) -> void
{
    const auto state = pick<TokenState>(input);
    run<LucreTokenData>(input, [&](const LucreTokenData& record) {
        return check(log(), record, state);
    });
}

auto master_credential_parameters(Input& input) -> void
{
    run<MasterCredentialParameters>(
        input, [](const MasterCredentialParameters& record) {
            auto expectSourceSignature = false;

            return check(log(), record, expectSourceSignature);
        });
}

auto payment_event(Input& input) -> void
{
    const auto parent = static_cast<unsigned int>(input.Byte());
    const auto type = pick<PaymentWorkflowType>(input);
    run<PaymentEvent>(input, [&](const PaymentEvent& record) {
        auto events = std::map<PaymentEventType, std::uint64_t>{};

        return check(log(), record, parent, type, events);
    });
}

auto source_proof(Input& input) -> void
{
    run<SourceProof>(input, [](const SourceProof& record) {
        auto expectSourceSignature = false;

        return check(log(), record, expectSourceSignature);
    });
}

auto token(Input& input) -> void
{
    const auto type = pick<CashType>(input);
    auto states = std::set<TokenState>{};

    for (auto mask = input.Byte(), i = std::uint8_t{0}; i < 8u; ++i) {
        if (0u != (mask & (1u << i))) {
            states.insert(static_cast<TokenState>(i));
        }
    }

    run<Token>(input, [&](const Token& record) {
        auto total = std::string{};
        auto validFrom = std::int64_t{0};
        auto validTo = std::int64_t{0};

        return check(log(), record, type, states, total, validFrom, validTo);
    });
}

template <typename T>
auto verification(Input& input) -> void
{
    const auto type = pick<VerificationCheckType>(input);
    run<T>(input, [&](const T& record) { return check(log(), record, type); });
}

auto verification_identity(Input& input) -> void
{
    const auto type = pick<VerificationCheckType>(input);
    run<VerificationIdentity>(input, [&](const VerificationIdentity& record) {
        auto nyms = VerificationNymMap{};

        return check(log(), record, nyms, type);
    });
}

using Run = void (*)(Input&);

#define LUMVEX_FUZZ_RECORD(Type) &plain<Type>,

constexpr auto records_ = std::to_array<Run>({
    LUMVEX_FUZZ_RECORD(AccountData) LUMVEX_FUZZ_RECORD(AccountEvent) LUMVEX_FUZZ_RECORD(Bailment) LUMVEX_FUZZ_RECORD(
        BailmentReply) LUMVEX_FUZZ_RECORD(BasketParams) LUMVEX_FUZZ_RECORD(Bip47Channel)
            LUMVEX_FUZZ_RECORD(Bip47Direction) LUMVEX_FUZZ_RECORD(BlockchainAccountBirthDate) LUMVEX_FUZZ_RECORD(
                BlockchainAccountData) LUMVEX_FUZZ_RECORD(BlockchainActivity) LUMVEX_FUZZ_RECORD(BlockchainAddress)
                LUMVEX_FUZZ_RECORD(BlockchainAuxpow) LUMVEX_FUZZ_RECORD(BlockchainBlockHeader) LUMVEX_FUZZ_RECORD(
                    BlockchainBlockLocalData) LUMVEX_FUZZ_RECORD(BlockchainBlockPosition)
                    LUMVEX_FUZZ_RECORD(BlockchainDeterministicAccountData) LUMVEX_FUZZ_RECORD(
                        BlockchainEthereumAccountData) LUMVEX_FUZZ_RECORD(BlockchainEvent)
                        LUMVEX_FUZZ_RECORD(BlockchainEvmBlockHeaderFields) LUMVEX_FUZZ_RECORD(
                            BlockchainHDAccountData) LUMVEX_FUZZ_RECORD(BlockchainImportedAccountData)
                            LUMVEX_FUZZ_RECORD(BlockchainInputWitness) LUMVEX_FUZZ_RECORD(
                                BlockchainMerkleBranch) LUMVEX_FUZZ_RECORD(BlockchainPreviousOutput)
                                LUMVEX_FUZZ_RECORD(BlockchainTXO) LUMVEX_FUZZ_RECORD(BlockchainTransaction) LUMVEX_FUZZ_RECORD(
                                    BlockchainTransactionInput) LUMVEX_FUZZ_RECORD(BlockchainTransactionOutput)
                                    LUMVEX_FUZZ_RECORD(BlockchainTxoBlockHeaderFields) LUMVEX_FUZZ_RECORD(
                                        BlockchainWalletKey) LUMVEX_FUZZ_RECORD(Cashtoken)
                                        LUMVEX_FUZZ_RECORD(ChildCredentialParameters) LUMVEX_FUZZ_RECORD(
                                            Claim) LUMVEX_FUZZ_RECORD(ClientContext)
                                            LUMVEX_FUZZ_RECORD(ConnectionInfo) LUMVEX_FUZZ_RECORD(
                                                ConnectionInfoReply) LUMVEX_FUZZ_RECORD(Contact)
                                                LUMVEX_FUZZ_RECORD(ContactEvent) LUMVEX_FUZZ_RECORD(
                                                    ContactItem) LUMVEX_FUZZ_RECORD(Context)
                                                    LUMVEX_FUZZ_RECORD(CurrencyParams) LUMVEX_FUZZ_RECORD(
                                                        DisplayDefinition)
                                                        LUMVEX_FUZZ_RECORD(DisplayScale) LUMVEX_FUZZ_RECORD(
                                                            Envelope) LUMVEX_FUZZ_RECORD(EquityParams)
                                                            LUMVEX_FUZZ_RECORD(Faucet) LUMVEX_FUZZ_RECORD(
                                                                FaucetReply) LUMVEX_FUZZ_RECORD(HDAccount)
                                                                LUMVEX_FUZZ_RECORD(HDPath) LUMVEX_FUZZ_RECORD(
                                                                    Identifier)
                                                                    LUMVEX_FUZZ_RECORD(
                                                                        InstrumentRevision)
                                                                        LUMVEX_FUZZ_RECORD(
                                                                            Issuer)
                                                                            LUMVEX_FUZZ_RECORD(
                                                                                LVXPush)
                                                                                LUMVEX_FUZZ_RECORD(
                                                                                    ListenAddress)
                                                                                    LUMVEX_FUZZ_RECORD(
                                                                                        NoticeAcknowledgement)
                                                                                        LUMVEX_FUZZ_RECORD(
                                                                                            Nym)
                                                                                            LUMVEX_FUZZ_RECORD(
                                                                                                NymIDSource)
                                                                                                LUMVEX_FUZZ_RECORD(
                                                                                                    OutBailment) LUMVEX_FUZZ_RECORD(OutBailmentReply) LUMVEX_FUZZ_RECORD(P2PBlockchainChainState) LUMVEX_FUZZ_RECORD(P2PBlockchainHello) LUMVEX_FUZZ_RECORD(P2PBlockchainSync) LUMVEX_FUZZ_RECORD(PaymentCode) LUMVEX_FUZZ_RECORD(PaymentWorkflow) LUMVEX_FUZZ_RECORD(PeerObject) LUMVEX_FUZZ_RECORD(PeerReply) LUMVEX_FUZZ_RECORD(PeerRequest) LUMVEX_FUZZ_RECORD(PeerRequestHistory) LUMVEX_FUZZ_RECORD(PeerRequestWorkflow) LUMVEX_FUZZ_RECORD(PendingBailment) LUMVEX_FUZZ_RECORD(PendingCommand) LUMVEX_FUZZ_RECORD(Purse) LUMVEX_FUZZ_RECORD(ScaleRatio) LUMVEX_FUZZ_RECORD(Seed) LUMVEX_FUZZ_RECORD(ServerContext) LUMVEX_FUZZ_RECORD(ServerContract) LUMVEX_FUZZ_RECORD(ServerReply) LUMVEX_FUZZ_RECORD(ServerRequest) LUMVEX_FUZZ_RECORD(Signature) LUMVEX_FUZZ_RECORD(SpentTokenList) LUMVEX_FUZZ_RECORD(StorageAccountIndex) LUMVEX_FUZZ_RECORD(StorageAccounts) LUMVEX_FUZZ_RECORD(StorageBip47ChannelList) LUMVEX_FUZZ_RECORD(StorageBip47Contexts) LUMVEX_FUZZ_RECORD(StorageBip47NymAddressIndex) LUMVEX_FUZZ_RECORD(StorageBlockchainAccountList) LUMVEX_FUZZ_RECORD(StorageBlockchainTransactions) LUMVEX_FUZZ_RECORD(StorageContactAddressIndex)
                                                                                                    LUMVEX_FUZZ_RECORD(StorageContactNymIndex) LUMVEX_FUZZ_RECORD(StorageContacts) LUMVEX_FUZZ_RECORD(StorageCredentials) LUMVEX_FUZZ_RECORD(StorageIDList) LUMVEX_FUZZ_RECORD(StorageIssuers) LUMVEX_FUZZ_RECORD(
                                                                                                        StorageItemHash) LUMVEX_FUZZ_RECORD(StorageItems)
                                                                                                        LUMVEX_FUZZ_RECORD(StorageNotary) LUMVEX_FUZZ_RECORD(
                                                                                                            StorageNym)
                                                                                                            LUMVEX_FUZZ_RECORD(
                                                                                                                StorageNymAlternateID) LUMVEX_FUZZ_RECORD(StorageNymList) LUMVEX_FUZZ_RECORD(StoragePaymentWorkflows) LUMVEX_FUZZ_RECORD(StoragePurse) LUMVEX_FUZZ_RECORD(StorageRoot) LUMVEX_FUZZ_RECORD(StorageSeeds) LUMVEX_FUZZ_RECORD(StorageServers) LUMVEX_FUZZ_RECORD(StorageThread) LUMVEX_FUZZ_RECORD(StorageThreadItem) LUMVEX_FUZZ_RECORD(StorageUnits) LUMVEX_FUZZ_RECORD(StorageWorkflowIndex) LUMVEX_FUZZ_RECORD(StorageWorkflowType)
                                                                                                                LUMVEX_FUZZ_RECORD(StoreSecret) LUMVEX_FUZZ_RECORD(SymmetricKey) LUMVEX_FUZZ_RECORD(TaggedKey) LUMVEX_FUZZ_RECORD(
                                                                                                                    UnitAccountMap) LUMVEX_FUZZ_RECORD(UnitDefinition)
                                                                                                                    LUMVEX_FUZZ_RECORD(Verification) LUMVEX_FUZZ_RECORD(
                                                                                                                        VerificationOffer)
                                                                                                                        LUMVEX_FUZZ_RECORD(
                                                                                                                            VerificationReply)
                                                                                                                            LUMVEX_FUZZ_RECORD(
                                                                                                                                VerificationRequest) &
        asymmetric_key,
    &authority,
    &basket_item,
    &blinded_series_list,
    &ciphertext,
    &contact_data,
    &contact_section,
    &credential,
    &key_credential,
    &lucre_token_data,
    &master_credential_parameters,
    &payment_event,
    &source_proof,
    &token,
    &verification<VerificationGroup>,
    &verification_identity,
    &verification<VerificationItem>,
    &verification<VerificationSet>,
    // Commands arrive from the RPC socket.
    &plain<RPCCommand>,
});

#undef LUMVEX_FUZZ_RECORD
}  // namespace

extern "C" auto LLVMFuzzerTestOneInput(
    const std::uint8_t* data,
    std::size_t size) -> int
{
    auto input = Input{data, size};
    records_[input.Byte() % records_.size()](input);

    return 0;
}
