// HD subaccounts of the vector mnemonic: their keys and addresses against
// the published BIP-32, BIP-49 and BIP-84 vectors, and their stored form.

#include <gtest/gtest.h>

#include <string>

#include "lumvex/blockchain/crypto/Element.hpp"
#include "lumvex/protobuf/HDAccount.pb.h"
#include "tests/lumvex/v2/blockchain/crypto/subaccount/Fixture.hpp"
#include "test/Vectors.hpp"

namespace lumvex::blockchain::crypto::test
{
namespace
{
using lumvex::test::Hex;
using lumvex::test::LoadVectors;

class HDSubaccount : public SubaccountFixture
{
};

auto subchain_of(int change) -> Subchain
{
    return (0 == change) ? Subchain::External : Subchain::Internal;
}

TEST_F(HDSubaccount, Bip84KeysOfTheVectorMnemonicGiveTheVectorAddresses)
{
    const auto vectors = LoadVectors("bip84/bip84_vectors.json");
    const auto seed = words_seed();
    ASSERT_TRUE(seed.IsValid());
    const auto hd = new_hd(path(seed, {84, 0, 0}), HDProtocol::BIP84);
    ASSERT_TRUE(hd->IsValid());
    EXPECT_EQ(hd->AsDeterministic().AsHd().Standard(), HDProtocol::BIP84);

    for (const auto& row : vectors["addresses"]) {
        const auto element = hd->BalanceElement(
            subchain_of(row["change"].get<int>()),
            row["index"].get<lumvex::crypto::hd::Index>());
        EXPECT_EQ(
            std::string{element->Address(AddressStyle::P2WPKH, {})},
            row["address"].get<std::string>())
            << row["path"].get<std::string>();
    }
}

TEST_F(HDSubaccount, Bip49ReceiveKeyOnTestnetIsTheVectorKey)
{
    Parent::Get().target_ = blockchain::Type::Bitcoin_testnet3;
    const auto vectors = LoadVectors("bip49/bip49_vectors.json");
    const auto seed = words_seed();
    const auto hd = new_hd(path(seed, {49, 1, 0}), HDProtocol::BIP49);
    ASSERT_TRUE(hd->IsValid());

    for (const auto& row : vectors["keys"]) {
        const auto& key = hd->AsDeterministic().Key(
            subchain_of(row["change"].get<int>()),
            row["index"].get<lumvex::crypto::hd::Index>());
        EXPECT_EQ(Hex(key.PublicKey()), row["pubkey"].get<std::string>());
    }
}

TEST_F(HDSubaccount, NewSubaccountHasTwentyKeysPerSubchainAnnouncedOnceAndSaved)
{
    const auto seed = words_seed();
    const auto hd = new_hd(path(seed, {84, 0, 0}), HDProtocol::BIP84);
    ASSERT_TRUE(hd->IsValid());
    const auto& det = hd->AsDeterministic();

    for (const auto type : {Subchain::Internal, Subchain::External}) {
        EXPECT_EQ(det.LastGenerated(type), 19U) << print(type);
        EXPECT_EQ(det.Floor(type), 0U) << print(type);
    }

    EXPECT_EQ(
        service_->Notices(),
        (std::vector<Subchain>{Subchain::Internal, Subchain::External}));
    EXPECT_EQ(stored().size(), 1U);
    EXPECT_EQ(session_.Store().Stored(), 2);  // the seed, then the subaccount
    EXPECT_FALSE(det.Floor(Subchain::Incoming).has_value());
    EXPECT_FALSE(det.Key(Subchain::External, 25).IsValid());

    try {
        std::ignore = hd->BalanceElement(Subchain::External, 25);
        ADD_FAILURE() << "no exception";
    } catch (const std::out_of_range& e) {
        EXPECT_EQ(
            std::string{e.what()}, "index 25 has not been generated on " +
                                       std::string{hd->Describe()} +
                                       " external subchain");
    }
}

TEST_F(HDSubaccount, DescriptionNamesChainTypeAndId)
{
    const auto hd = new_hd(path(words_seed(), {84, 0, 0}), HDProtocol::BIP84);
    EXPECT_EQ(
        std::string{hd->Describe()},
        "Bitcoin HD account " + hd->ID().AsBase58(api().Crypto()));
    EXPECT_EQ(hd->Type(), SubaccountType::HD);
}

TEST_F(HDSubaccount, PrivateKeysAreDerivedOnDemandAndNeverStored)
{
    const auto hd = new_hd(path(words_seed(), {84, 0, 0}), HDProtocol::BIP84);
    const auto element = hd->BalanceElement(Subchain::External, 3);
    EXPECT_FALSE(element->Key().HasPrivate());
    const auto key = element->PrivateKey(reason_);
    ASSERT_TRUE(key.IsValid());
    EXPECT_TRUE(key.HasPrivate());
    EXPECT_EQ(key.PublicKey(), element->Key().PublicKey());

    for (const auto& [id, record] : stored()) {
        for (const auto& address : record.externaladdress()) {
            EXPECT_FALSE(address.key().has_encryptedkey()) << address.index();
        }
    }
}

TEST_F(HDSubaccount, PrivateKeyOfAForeignSubchainIsRefused)
{
    const auto hd = new_hd(path(words_seed(), {84, 0, 0}), HDProtocol::BIP84);
    const auto& element = *hd->BalanceElement(Subchain::External, 0);
    ::testing::internal::CaptureStderr();
    const auto key = hd->PrivateKey(element, Subchain::Incoming, 0, reason_);
    const auto logged = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(key.IsValid());
    EXPECT_NE(
        logged.find("Invalid subchain (incoming). Only internal and external "
                    "are valid for this account."),
        std::string::npos)
        << logged;
}

TEST_F(
    HDSubaccount,
    Bip32SubaccountOfVectorOneSeedIsRootedAtItsFirstHardenedChild)
{
    const auto vectors = LoadVectors("bip32/bip32_test_vectors.json");
    const auto raw = lumvex::test::Unhex(
        vectors["derivation"][0]["seed_hex"].get<std::string>());
    const auto seed = api().Crypto().Seed().ImportRaw(
        api().Factory().SecretFromBytes(
            {reinterpret_cast<const char*>(raw.data()), raw.size()}),
        reason_, "vector 1", {});
    ASSERT_TRUE(seed.IsValid());
    const auto hd = new_hd(path(seed, {0}), HDProtocol::BIP32);
    ASSERT_TRUE(hd->IsValid());
    const auto& root = hd->AsDeterministic().RootNode(reason_);
    ASSERT_TRUE(root.IsValid());
    // The internal chain is m/0H/1: its key 0 is the first child there.
    const auto internal =
        root.ChildKey(api(), 1, reason_).ChildKey(api(), 0, reason_);
    EXPECT_EQ(
        Hex(hd->AsDeterministic().Key(Subchain::Internal, 0).PublicKey()),
        Hex(internal.PublicKey()));
    const auto external =
        root.ChildKey(api(), 0, reason_).ChildKey(api(), 0, reason_);
    EXPECT_EQ(
        Hex(hd->AsDeterministic().Key(Subchain::External, 0).PublicKey()),
        Hex(external.PublicKey()));
}

TEST_F(HDSubaccount, ReloadsWithFloorsLabelsAndTxidsAndReserialisesIdentically)
{
    const auto seed = words_seed();
    const auto hd = new_hd(path(seed, {84, 0, 0}), HDProtocol::BIP84);
    const auto& det = hd->AsDeterministic();
    const auto now = std::chrono::time_point_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now());
    const auto contact = api().Factory().IdentifierFromRandom();
    ASSERT_EQ(
        det.Reserve(Subchain::External, contact, reason_, "rent", now), 0U);
    const auto tx = blockchain::transaction::Hash{std::string(32, '\x07')};

    for (auto i = 0U; i < 4U; ++i) {
        ASSERT_TRUE(hd->Confirm(Subchain::Internal, i, tx));
    }

    for (auto i = 0U; i < 2U; ++i) {
        ASSERT_TRUE(hd->Confirm(Subchain::External, i, tx));
    }

    const auto records = stored();
    ASSERT_EQ(records.size(), 1U);
    const auto& record = records.begin()->second;
    EXPECT_EQ(record.deterministic().internalindex(), 4U);
    EXPECT_EQ(record.deterministic().externalindex(), 2U);

    const auto loaded = lumvex::factory::BlockchainHDSubaccount(
        api(), parent_, hd->ID(), record);
    ASSERT_TRUE(loaded->IsValid());
    const auto& again = loaded->AsDeterministic();
    EXPECT_EQ(again.Floor(Subchain::Internal), 4U);
    EXPECT_EQ(again.Floor(Subchain::External), 2U);
    EXPECT_EQ(
        again.LastGenerated(Subchain::Internal),
        static_cast<unsigned>(record.internaladdress_size() - 1));
    EXPECT_EQ(again.AsHd().Standard(), HDProtocol::BIP84);
    const auto element = loaded->BalanceElement(Subchain::External, 0);
    EXPECT_EQ(std::string{element->Label({})}, "rent");
    EXPECT_EQ(element->Contact(), contact);
    EXPECT_EQ(element->Confirmed({}).size(), 1U);

    // An unchanged label saves the reloaded subaccount as it was stored.
    ASSERT_TRUE(loaded->SetLabel(Subchain::External, 0, "rent", {}));
    EXPECT_EQ(
        stored().begin()->second.SerializeAsString(),
        record.SerializeAsString());
}
}  // namespace
}  // namespace lumvex::blockchain::crypto::test
