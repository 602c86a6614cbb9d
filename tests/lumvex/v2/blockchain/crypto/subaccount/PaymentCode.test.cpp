// Payment-code channels between the BIP-47 vector codes: the keys each
// side derives give the published addresses, and the stored channel.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/protobuf/Bip47Channel.pb.h"
#include "test/Vectors.hpp"
#include "tests/lumvex/v2/blockchain/crypto/subaccount/Fixture.hpp"

namespace lumvex::blockchain::crypto::test
{
namespace
{
using Index = lumvex::crypto::hd::Index;

class PaymentCodeChannel : public SubaccountFixture
{
public:
    const nlohmann::json vectors_ =
        lumvex::test::LoadVectors("bip47/bip47_test_vectors.json");
    auto code(std::string_view who) const -> base::PaymentCode
    {
        return payment_code(
            vectors_[std::string{who}]["bip39_mnemonic"].get<std::string>(),
            who);
    }
    auto p2pkh(const lumvex::crypto::asymmetric::key::EllipticCurve& key) const
        -> std::string
    {
        return api::session::crypto::blockchain::encode_address(
            api().Crypto(), AddressStyle::P2PKH, blockchain::Type::Bitcoin,
            key);
    }
};

TEST_F(
    PaymentCodeChannel,
    AliceOutgoingAndBobIncomingKeysGiveTheVectorAddresses)
{
    const auto alice = code("alice");
    const auto bob = code("bob");
    ASSERT_EQ(
        std::string{alice.AsBase58()},
        vectors_["alice"]["payment_code"].get<std::string>());
    ASSERT_EQ(
        std::string{bob.AsBase58()},
        vectors_["bob"]["payment_code"].get<std::string>());
    const auto sending = channel(alice, bob);
    const auto receiving = channel(bob, alice);
    ASSERT_TRUE(sending->IsValid());
    ASSERT_TRUE(receiving->IsValid());

    for (const auto& row : vectors_["alice_to_bob"]) {
        const auto index = row["index"].get<Index>();
        const auto address = row["address"].get<std::string>();
        EXPECT_EQ(
            p2pkh(sending->AsDeterministic().Key(Subchain::Outgoing, index)),
            address)
            << index;
        const auto element =
            receiving->BalanceElement(Subchain::Incoming, index);
        EXPECT_EQ(p2pkh(element->Key()), address) << index;
        const auto key = element->PrivateKey(reason_);
        EXPECT_TRUE(key.HasPrivate()) << index;
        EXPECT_EQ(p2pkh(key), address) << index;
    }
}

TEST_F(
    PaymentCodeChannel,
    KeysBelongToTheRemoteContactAndNotificationsAreKeptOnce)
{
    const auto alice = code("alice");
    const auto bob = code("bob");
    const auto pc = channel(alice, bob);
    ASSERT_TRUE(pc->IsValid());
    const auto& channel = pc->AsDeterministic().AsPaymentCode();
    const auto other = api().Factory().IdentifierFromRandom();
    const auto index = pc->AsDeterministic().Reserve(
        Subchain::Outgoing, other, reason_, "", {});
    ASSERT_TRUE(index.has_value());
    EXPECT_EQ(
        pc->BalanceElement(Subchain::Outgoing, *index)->Contact(),
        base::Identifier{bob.ID()});

    const auto tx = blockchain::transaction::Hash{std::string(32, '\x0d')};
    EXPECT_TRUE(channel.AddNotification(tx));
    EXPECT_TRUE(channel.AddNotification(tx));
    EXPECT_EQ(channel.OutgoingNotificationCount(), 1U);
    EXPECT_TRUE(channel.ReorgNotification(
        blockchain::transaction::Hash{std::string(32, '\x0e')}));
    EXPECT_EQ(channel.OutgoingNotificationCount(), 1U);
    EXPECT_TRUE(channel.AddIncomingNotification(tx));
    EXPECT_TRUE(channel.ReorgNotification(tx));
    EXPECT_EQ(channel.OutgoingNotificationCount(), 0U);
    EXPECT_EQ(channel.IncomingNotificationCount(), 1U);

    session_.Store().Refuse(true);
    EXPECT_FALSE(channel.AddIncomingNotification(
        blockchain::transaction::Hash{std::string(32, '\x0f')}));
    EXPECT_EQ(channel.IncomingNotificationCount(), 1U);
    session_.Store().Refuse(false);
}

TEST_F(PaymentCodeChannel, ARemoteEqualToTheLocalCodeIsRefused)
{
    const auto alice = code("alice");
    EXPECT_FALSE(channel(alice, alice)->IsValid());
}

TEST_F(PaymentCodeChannel, StoredVersionOneChannelReloadsAndSavesAsVersionTwo)
{
    const auto alice = code("alice");
    const auto bob = code("bob");
    const auto pc = channel(alice, bob);
    ASSERT_TRUE(pc->IsValid());
    const auto tx = blockchain::transaction::Hash{std::string(32, '\x10')};
    ASSERT_TRUE(pc->AsDeterministic().AsPaymentCode().AddNotification(tx));
    auto records = session_.Store().Channels();
    ASSERT_EQ(records.size(), 1U);
    auto record = records.begin()->second;
    EXPECT_EQ(record.version(), 2U);
    record.set_version(1);
    record.mutable_deterministic()->set_version(1);
    record.mutable_incoming()->set_version(1);
    record.mutable_outgoing()->set_version(1);
    // An all-zero notification entry is dropped on load.
    record.mutable_outgoing()->add_notification(std::string(32, '\0'));

    const auto loaded = lumvex::factory::BlockchainPCSubaccount(
        api(), contacts_, parent_, pc->ID(), record, reason_);
    ASSERT_TRUE(loaded->IsValid());
    const auto& again = loaded->AsDeterministic().AsPaymentCode();
    EXPECT_EQ(again.OutgoingNotificationCount(), 1U);
    EXPECT_EQ(again.Remote(), bob);
    EXPECT_EQ(
        loaded->AsDeterministic().LastGenerated(Subchain::Incoming),
        pc->AsDeterministic().LastGenerated(Subchain::Incoming));

    ASSERT_TRUE(again.AddIncomingNotification(tx));
    const auto saved = session_.Store().Channels().begin()->second;
    EXPECT_EQ(saved.version(), 2U);
    EXPECT_EQ(saved.incoming().version(), 2U);
    EXPECT_EQ(saved.outgoing().version(), 2U);
}
}  // namespace
}  // namespace lumvex::blockchain::crypto::test
