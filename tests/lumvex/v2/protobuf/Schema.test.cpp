#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/unknown_field_set.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <string_view>

#include "lumvex/protobuf/AccountData.pb.h"
#include "lumvex/protobuf/AsymmetricKey.pb.h"
#include "lumvex/protobuf/ClientContext.pb.h"
#include "lumvex/protobuf/ContactItemType.pb.h"
#include "lumvex/protobuf/Credential.pb.h"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/protobuf/Nym.pb.h"
#include "lumvex/protobuf/PeerRequest.pb.h"
#include "lumvex/protobuf/RPCStatus.pb.h"
#include "lumvex/protobuf/ScaleRatio.pb.h"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/protobuf/Types.hpp"
#include "test/Hex.hpp"

namespace lumvex::protobuf::test
{
namespace
{
using google::protobuf::DescriptorPool;

// Every schema file of both batches, by the name its descriptor carries.
constexpr auto schema_files_ = std::to_array<std::string_view>({
    "AccountData.proto",
    "AccountEvent.proto",
    "ActivityEnums.proto",
    "AsymmetricKey.proto",
    "Authority.proto",
    "Bailment.proto",
    "BailmentReply.proto",
    "BasketItem.proto",
    "BasketParams.proto",
    "Bip47Channel.proto",
    "Bip47Direction.proto",
    "BlindedSeriesList.proto",
    "BlockchainAccountBirthDate.proto",
    "BlockchainAccountData.proto",
    "BlockchainActivity.proto",
    "BlockchainAddress.proto",
    "BlockchainBlockHeader.proto",
    "BlockchainBlockLocalData.proto",
    "BlockchainBlockPosition.proto",
    "BlockchainDeterministicAccountData.proto",
    "BlockchainEthereumAccountData.proto",
    "BlockchainEvent.proto",
    "BlockchainEvmBlockHeaderFields.proto",
    "BlockchainFilterHeader.proto",
    "BlockchainHDAccountData.proto",
    "BlockchainImportedAccountData.proto",
    "BlockchainInputWitness.proto",
    "BlockchainMerkleBranch.proto",
    "BlockchainOutputMultisigDetails.proto",
    "BlockchainPeerAddress.proto",
    "BlockchainPreviousOutput.proto",
    "BlockchainTXO.proto",
    "BlockchainTransaction.proto",
    "BlockchainTransactionInput.proto",
    "BlockchainTransactionOutput.proto",
    "BlockchainTransactionProposal.proto",
    "BlockchainTransactionProposedNotification.proto",
    "BlockchainTransactionProposedOutput.proto",
    "BlockchainTransactionProposedSweep.proto",
    "BlockchainWalletKey.proto",
    "CashEnums.proto",
    "Cashtoken.proto",
    "ChildCredentialParameters.proto",
    "Ciphertext.proto",
    "Claim.proto",
    "ClientContext.proto",
    "ConnectionInfo.proto",
    "ConnectionInfoReply.proto",
    "ConsensusEnums.proto",
    "Contact.proto",
    "ContactData.proto",
    "ContactEvent.proto",
    "ContactItem.proto",
    "ContactItemAttribute.proto",
    "ContactItemType.proto",
    "ContactSection.proto",
    "ContactSectionName.proto",
    "Context.proto",
    "ContractEnums.proto",
    "Credential.proto",
    "CurrencyParams.proto",
    "DisplayDefinition.proto",
    "DisplayScale.proto",
    "Enums.proto",
    "Envelope.proto",
    "EquityParams.proto",
    "Faucet.proto",
    "FaucetReply.proto",
    "GCS.proto",
    "Generics.proto",
    "HDAccount.proto",
    "HDPath.proto",
    "Identifier.proto",
    "InstrumentRevision.proto",
    "Issuer.proto",
    "KeyCredential.proto",
    "LVXEnums.proto",
    "LVXPush.proto",
    "ListenAddress.proto",
    "LucreTokenData.proto",
    "Markets.proto",
    "MasterCredentialParameters.proto",
    "NoticeAcknowledgement.proto",
    "Nym.proto",
    "NymIDSource.proto",
    "OutBailment.proto",
    "OutBailmentReply.proto",
    "P2PBlockchainChainState.proto",
    "P2PBlockchainHello.proto",
    "P2PBlockchainSync.proto",
    "PairEvent.proto",
    "PaymentCode.proto",
    "PaymentEvent.proto",
    "PaymentWorkflow.proto",
    "PeerEnums.proto",
    "PeerObject.proto",
    "PeerReply.proto",
    "PeerRequest.proto",
    "PeerRequestHistory.proto",
    "PeerRequestWorkflow.proto",
    "PendingBailment.proto",
    "PendingCommand.proto",
    "Purse.proto",
    "RPCAPIArgument.proto",
    "RPCAcceptPendingPayment.proto",
    "RPCAddClaim.proto",
    "RPCAddContact.proto",
    "RPCCommand.proto",
    "RPCCreateInstrumentDefinition.proto",
    "RPCCreateNym.proto",
    "RPCEnums.proto",
    "RPCGetDisplayScales.proto",
    "RPCGetWorkflow.proto",
    "RPCHDSeed.proto",
    "RPCModifyAccount.proto",
    "RPCMoveFunds.proto",
    "RPCPush.proto",
    "RPCResponse.proto",
    "RPCResult.proto",
    "RPCResults.proto",
    "RPCSendMessage.proto",
    "RPCSendPayment.proto",
    "RPCSessionData.proto",
    "RPCStatus.proto",
    "RPCTask.proto",
    "RPCTaskComplete.proto",
    "RPCTransactionData.proto",
    "RPCVerifyClaim.proto",
    "ScaleRatio.proto",
    "Seed.proto",
    "SeedRounds.proto",
    "ServerContext.proto",
    "ServerContract.proto",
    "ServerReply.proto",
    "ServerRequest.proto",
    "Signature.proto",
    "SourceProof.proto",
    "SpentTokenList.proto",
    "StorageAccountIndex.proto",
    "StorageAccounts.proto",
    "StorageBip47ChannelList.proto",
    "StorageBip47Contexts.proto",
    "StorageBip47NymAddressIndex.proto",
    "StorageBlockchainAccountList.proto",
    "StorageBlockchainTransactions.proto",
    "StorageClaimIndex.proto",
    "StorageContactAddressIndex.proto",
    "StorageContactNymIndex.proto",
    "StorageContacts.proto",
    "StorageCredentials.proto",
    "StorageEnums.proto",
    "StorageIDList.proto",
    "StorageIssuers.proto",
    "StorageItemHash.proto",
    "StorageItems.proto",
    "StorageNotary.proto",
    "StorageNym.proto",
    "StorageNymAlternateID.proto",
    "StorageNymList.proto",
    "StoragePaymentWorkflows.proto",
    "StoragePurse.proto",
    "StorageRoot.proto",
    "StorageSeeds.proto",
    "StorageServers.proto",
    "StorageThread.proto",
    "StorageThreadItem.proto",
    "StorageUnits.proto",
    "StorageWorkflowIndex.proto",
    "StorageWorkflowType.proto",
    "StoreSecret.proto",
    "SymmetricKey.proto",
    "TaggedKey.proto",
    "Token.proto",
    "UnitAccountMap.proto",
    "UnitDefinition.proto",
    "Verification.proto",
    "VerificationGroup.proto",
    "VerificationIdentity.proto",
    "VerificationItem.proto",
    "VerificationKind.proto",
    "VerificationOffer.proto",
    "VerificationReply.proto",
    "VerificationRequest.proto",
    "VerificationSet.proto",
    "ZMQEnums.proto",
});

using lumvex::test::Hex;
using lumvex::test::UnhexString;
}  // namespace

TEST(RecordSchema, EveryFileIsRegisteredWithItsDeclarations)
{
    const auto& pool = *DescriptorPool::generated_pool();
    auto messages = std::array<int, 2>{};  // lumvex.protobuf, lumvex.LVDB
    auto enums = 0;
    auto files = std::array<int, 2>{};

    EXPECT_EQ(schema_files_.size(), 185u);

    for (const auto name : schema_files_) {
        const auto* file = pool.FindFileByName(std::string{name});
        ASSERT_NE(file, nullptr) << name;
        const auto legacy = (file->package() == "lumvex.LVDB");

        if (false == legacy) {
            EXPECT_EQ(file->package(), "lumvex.protobuf") << name;
            EXPECT_EQ(file->options().java_package(), "org.lumvex.proto");
        }

        EXPECT_EQ(
            file->options().optimize_for(),
            google::protobuf::FileOptions::SPEED);
        ++files[legacy ? 1 : 0];
        messages[legacy ? 1 : 0] += file->message_type_count();
        enums += file->enum_type_count();

        for (auto i = 0; i < file->message_type_count(); ++i) {
            const auto& message = *file->message_type(i);
            EXPECT_EQ(message.nested_type_count(), 0) << message.full_name();

            if (legacy) { continue; }

            const auto* version = message.FindFieldByNumber(1);
            ASSERT_NE(version, nullptr) << message.full_name();
            EXPECT_EQ(version->name(), "version");
            EXPECT_EQ(
                version->type(),
                google::protobuf::FieldDescriptor::TYPE_UINT32);
            EXPECT_TRUE(version->has_presence());
        }
    }

    EXPECT_EQ(files[0], 183);
    EXPECT_EQ(files[1], 2);
    EXPECT_EQ(messages[0], 64 + 107);
    EXPECT_EQ(messages[1], 13);
    EXPECT_EQ(enums, 35 + 15);

    const auto* items = ContactItemType_descriptor();
    EXPECT_EQ(items->value_count(), 2309);
    EXPECT_EQ(items->value(2308)->name(), "CITEMTYPE_TNBSC");
}

TEST(RecordSchema, TheForwardDeclarationsMatchTheSchemaFiles)
{
    // Types.hpp declares the records by hand so that public headers need no
    // generated header; it names every message and enumeration of the
    // schema folder, and nothing else.
    const auto root = std::filesystem::path{LUMVEX_SOURCE_ROOT};
    const auto& pool = *DescriptorPool::generated_pool();
    using Names = std::set<std::string>;
    auto messages = Names{};
    auto legacy = Names{};
    auto enums = Names{};

    for (const auto& entry : std::filesystem::directory_iterator{
             root / "lumvex/src/lumvex/v2/protobuf/schema"}) {
        if (entry.path().extension() != ".proto") { continue; }

        const auto name = entry.path().filename().string();
        const auto* file = pool.FindFileByName(name);
        ASSERT_NE(file, nullptr) << name;
        auto& into = (file->package() == "lumvex.LVDB") ? legacy : messages;

        for (auto i = 0; i < file->message_type_count(); ++i) {
            into.insert(file->message_type(i)->name());
        }

        for (auto i = 0; i < file->enum_type_count(); ++i) {
            enums.insert(file->enum_type(i)->name());
        }
    }

    auto stream =
        std::ifstream{root / "lumvex/include/lumvex/protobuf/Types.hpp"};
    ASSERT_TRUE(stream.good());
    const auto text = std::string{
        std::istreambuf_iterator<char>{stream},
        std::istreambuf_iterator<char>{}};
    // The text of one namespace block, up to its closing comment.
    const auto block = [&](std::string_view name) {
        const auto open = "namespace " + std::string{name} + "\n{\n";
        const auto close = "}  // namespace " + std::string{name} + "\n";
        auto out = std::string{};

        for (auto at = text.find(open); at != std::string::npos;
             at = text.find(open, at + 1u)) {
            const auto end = text.find(close, at);
            out += text.substr(at, end - at);
        }

        return out;
    };
    const auto declared = [](const std::string& from,
                             const std::regex& pattern) {
        auto out = Names{};

        for (auto i = std::sregex_iterator{from.begin(), from.end(), pattern};
             i != std::sregex_iterator{}; ++i) {
            out.insert((*i)[1].str());
        }

        return out;
    };
    const auto classes = std::regex{"\n(?:class|struct) (\\w+);"};
    const auto opaque = std::regex{"\nenum (\\w+) : int;"};

    const auto compare = [](const Names& declared, const Names& schema) {
        auto missing = std::string{};
        auto extra = std::string{};

        for (const auto& name : schema) {
            if (false == declared.contains(name)) { missing += " " + name; }
        }

        for (const auto& name : declared) {
            if (false == schema.contains(name)) { extra += " " + name; }
        }

        EXPECT_EQ(missing, "") << "in the schema, not declared";
        EXPECT_EQ(extra, "") << "declared, not in the schema";
    };

    compare(declared(block("lumvex::protobuf"), classes), messages);
    compare(declared(block("lumvex::protobuf"), opaque), enums);
    compare(declared(block("lumvex::LVDB"), classes), legacy);
    EXPECT_EQ(messages.size(), 64u + 107u);
    EXPECT_EQ(legacy.size(), 13u);
    EXPECT_EQ(enums.size(), 35u + 15u);
}

TEST(RecordSchema, FileOptionsKeepTheirExceptions)
{
    const auto& pool = *DescriptorPool::generated_pool();
    struct Case
    {
        std::string_view file_;
        std::string_view outer_;
    };
    constexpr auto cases = std::to_array<Case>({
        {"AccountData.proto", "LVAccountData"},
        {"ContactItemType.proto", "LVContactItemType"},
        {"LVXEnums.proto", "LVXEnums"},
        {"LVXPush.proto", "LVLVXPush"},
        {"BlockchainTransactionProposedSweep.proto",
         "LVBlockchainTransactionProposedSweep.proto"},
    });

    for (const auto& [name, outer] : cases) {
        const auto* file = pool.FindFileByName(std::string{name});
        ASSERT_NE(file, nullptr) << name;
        EXPECT_EQ(file->options().java_outer_classname(), outer) << name;
    }

    // The only files whose imports are not re-exported.
    for (const auto name : {"Envelope.proto", "TaggedKey.proto"}) {
        const auto* file = pool.FindFileByName(name);
        ASSERT_NE(file, nullptr);
        EXPECT_EQ(file->public_dependency_count(), 0) << name;
    }

    const auto* key = pool.FindFileByName("SymmetricKey.proto");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->message_type_count(), 0);
    ASSERT_EQ(key->public_dependency_count(), 1);
    EXPECT_EQ(key->public_dependency(0)->name(), "Ciphertext.proto");
}

TEST(RecordSchema, SmallRecordsSerialiseToKnownBytes)
{
    auto unspecified = Signature{};
    unspecified.set_role(SIGROLE_UNSPECIFIED);
    auto ratio = ScaleRatio{};
    ratio.set_power(-8);
    auto status = RPCStatus{};
    status.set_code(RPCRESPONSE_ERROR);
    auto versionOnly = Nym{};
    versionOnly.set_version(1);
    auto keyRole = AsymmetricKey{};
    keyRole.set_role(KEYROLE_UNSPECIFIED);
    auto cron = ClientContext{};
    cron.add_opencronitems(1);
    cron.add_opencronitems(2);
    auto empty = Identifier{};
    empty.set_version(1);
    empty.set_algorithm(0);
    empty.set_type(0);
    auto ordered = PeerRequest{};
    ordered.mutable_server()->set_version(1);
    ordered.mutable_verificationoffer()->set_version(1);

    struct Case
    {
        const google::protobuf::MessageLite* record_;
        std::string_view hex_;
    };
    const auto cases = std::to_array<Case>({
        {&unspecified, "18ffff03"},
        {&ratio, "18f8ffffffffffffffff01"},
        {&status, "18ff01"},
        {&versionOnly, "0801"},
        {&keyRole, "20ff01"},
        // Repeated scalars are never packed.
        {&cron, "10011002"},
        // Fields set to 0 are present on the wire.
        {&empty, "080118002000"},
        // Field 13 is declared after 16 but written in number order.
        {&ordered, "6a020801"
                   "72020801"},
    });

    for (const auto& [record, expected] : cases) {
        auto want = std::string{expected};
        want.erase(std::remove(want.begin(), want.end(), ' '), want.end());
        EXPECT_EQ(Hex(record->SerializeAsString()), want)
            << record->GetTypeName();
    }
}

TEST(RecordSchema, OneofMemberReplacesThePreviousOne)
{
    auto credential = Credential{};
    credential.mutable_publiccredential()->set_version(1);
    credential.mutable_contactdata()->set_version(2);

    EXPECT_EQ(credential.publicData_case(), Credential::kContactData);
    EXPECT_FALSE(credential.has_publiccredential());
    EXPECT_EQ(Hex(credential.SerializeAsString()), "5a020802");
}

TEST(RecordSchema, UndeclaredValuesSurviveInUnknownFields)
{
    // hashType 16 is not declared; role 4 and then field 99 follow.
    const auto wire = UnhexString("2010"
                                  "1804"
                                  "98060a");
    auto signature = Signature{};
    ASSERT_TRUE(signature.ParseFromString(wire));

    EXPECT_FALSE(signature.has_hashtype());
    EXPECT_EQ(signature.role(), SIGROLE_CLAIM);
    const auto& unknown =
        signature.GetReflection()->GetUnknownFields(signature);
    ASSERT_EQ(unknown.field_count(), 2);
    EXPECT_EQ(unknown.field(0).number(), 4);
    EXPECT_EQ(unknown.field(0).varint(), 16u);
    EXPECT_EQ(unknown.field(1).number(), 99);
    // Known fields first, then the unknown ones in the order they came.
    EXPECT_EQ(
        Hex(signature.SerializeAsString()), "1804"
                                            "2010"
                                            "98060a");

    auto copy = signature;
    copy.CopyFrom(copy);
    EXPECT_EQ(copy.SerializeAsString(), signature.SerializeAsString());
}
}  // namespace lumvex::protobuf::test
