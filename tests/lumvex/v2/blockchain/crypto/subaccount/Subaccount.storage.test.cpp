// Subaccounts on a session's storage front end over LMDB: what each kind
// saves passes the record checks and comes back after the store is closed
// and opened again, as a new process would see it; the subaccount rebuilt
// from it holds what it held before and writes the same record again.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <string>

#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/protobuf/Bip47Channel.pb.h"
#include "lumvex/protobuf/BlockchainEthereumAccountData.pb.h"
#include "lumvex/protobuf/HDAccount.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include "lumvex/v2/blockchain/crypto/EVM.factory.hpp"
#include "lumvex/v2/blockchain/crypto/EVM.internal.hpp"
#include "lumvex/v2/protobuf/syntax/check/Bip47Channel.hpp"
#include "lumvex/v2/protobuf/syntax/check/BlockchainEthereumAccountData.hpp"
#include "lumvex/v2/protobuf/syntax/check/HDAccount.hpp"
#include "test/Vectors.hpp"
#include "tests/lumvex/v2/blockchain/crypto/subaccount/Fixture.hpp"
#include "tests/lumvex/v2/blockchain/crypto/subaccount/Storage.hpp"
#include "tests/lumvex/v2/protobuf/syntax/NymRecords.hpp"
#include "tests/lumvex/v2/util/storage/driver/Helpers.hpp"

namespace lumvex::blockchain::crypto::test
{
namespace
{
using Index = lumvex::crypto::hd::Index;
using Hash = blockchain::transaction::Hash;

auto now() -> Time
{
    return std::chrono::time_point_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now());
}

auto txid(char c) -> Hash
{
    return Hash{std::string(32, c)};
}

template <typename Set>
auto sorted(const Set& in) -> std::set<typename Set::value_type>
{
    return {in.begin(), in.end()};
}

class OnStorage : public SubaccountFixture
{
public:
    lumvex::test::storage::Session files_{"lmdb"};
    std::shared_ptr<api::session::StoragePrivate> store_{};

    // Closes the store, if open, and opens the same files again.
    auto open() -> void { open_storage(session_, files_.config_, store_); }
    template <typename Record>
    auto load(const base::identifier::Account& id) const -> Record
    {
        auto out = Record{};
        EXPECT_TRUE(store_->Load(
            Parent::Get().nym_, id, out,
            util::storage::ErrorReporting::verbose));

        return out;
    }
    // Payment-code channels are filed under a nym the store holds.
    auto store_nym() const -> bool
    {
        const auto& nym = Parent::Get().nym_;
        auto id = protobuf::Identifier{};
        nym.Internal().Serialize(id);
        auto record = protobuf::test::nym(6, protobuf::NYM_PRIVATE);
        *record.mutable_id() = id;

        for (auto* list :
             {record.mutable_activecredentials(),
              record.mutable_revokedcredentials()}) {
            for (auto& authority : *list) { *authority.mutable_nymid() = id; }
        }

        return dynamic_cast<api::session::StorageFront&>(*store_).StoreNym(
            nym, record, {}, "alice");
    }

    void SetUp() override
    {
        Parent::Get().nym_ =
            api().Factory().NymIDFromPreimage(std::string_view{"alice"});
        open();
    }
    void TearDown() override
    {
        session_.UseStorage(nullptr);
        store_.reset();
    }
};

TEST_F(OnStorage, ReloadsAfterRestartWithFloorsLabelsContactsAndTxids)
{
    const auto hd = new_hd(path(words_seed(), {84, 0, 0}), HDProtocol::BIP84);
    ASSERT_TRUE(hd->IsValid());
    const auto& det = hd->AsDeterministic();
    const auto contact = api().Factory().IdentifierFromRandom();
    ASSERT_EQ(
        det.Reserve(Subchain::External, contact, reason_, "rent", now()), 0U);
    const auto tx = txid('\x0c');

    for (auto i = Index{0}; i < 3U; ++i) {
        ASSERT_TRUE(hd->Confirm(Subchain::Internal, i, tx));
    }

    const auto ids = store_->BlockchainAccountList(
        Parent::Get().nym_, target_to_unit(Parent::Get().target_), {});
    ASSERT_EQ(ids.size(), 1U);
    EXPECT_EQ(ids.front(), hd->ID());
    const auto before = load<protobuf::HDAccount>(hd->ID());

    open();
    const auto record = load<protobuf::HDAccount>(hd->ID());
    EXPECT_EQ(record.SerializeAsString(), before.SerializeAsString());
    EXPECT_TRUE(protobuf::syntax::check(util::LogError(), record));
    const auto loaded = lumvex::factory::BlockchainHDSubaccount(
        api(), parent_, hd->ID(), record);
    ASSERT_TRUE(loaded->IsValid());
    const auto& again = loaded->AsDeterministic();
    EXPECT_EQ(again.Floor(Subchain::Internal), 3U);
    EXPECT_EQ(again.Floor(Subchain::External), 0U);
    EXPECT_EQ(
        again.LastGenerated(Subchain::Internal),
        det.LastGenerated(Subchain::Internal));
    EXPECT_EQ(
        again.LastGenerated(Subchain::External),
        det.LastGenerated(Subchain::External));
    EXPECT_EQ(again.AsHd().Standard(), HDProtocol::BIP84);
    const auto element = loaded->BalanceElement(Subchain::External, 0);
    EXPECT_EQ(std::string{element->Label({})}, "rent");
    EXPECT_EQ(element->Contact(), contact);
    EXPECT_EQ(
        loaded->BalanceElement(Subchain::Internal, 2)->Confirmed({}).size(),
        1U);
    EXPECT_EQ(
        std::string{element->Address(AddressStyle::P2WPKH, {})},
        "bc1qcr8te4kr609gcawutmrza0j4xv80jy8z306fyu");
    EXPECT_TRUE(element->PrivateKey(reason_).HasPrivate());

    // Saved again unchanged, the record is the one stored before.
    ASSERT_TRUE(loaded->SetLabel(Subchain::External, 0, "rent", {}));
    EXPECT_EQ(
        load<protobuf::HDAccount>(hd->ID()).SerializeAsString(),
        before.SerializeAsString());
}

TEST_F(OnStorage, ASubaccountStorageListsIsNotCreatedAgain)
{
    const auto seed = words_seed();
    const auto hd = new_hd(path(seed, {84, 0, 0}), HDProtocol::BIP84);
    ASSERT_TRUE(hd->IsValid());
    ::testing::internal::CaptureStderr();
    const auto again = lumvex::factory::BlockchainHDSubaccount(
        api(), parent_, hd->ID(), path(seed, {84, 0, 0}), HDProtocol::BIP84,
        lumvex::crypto::asymmetric::Algorithm::Secp256k1, reason_);
    const auto logged = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(again->IsValid());
    EXPECT_NE(
        logged.find("attempting to initialize new subaccount "),
        std::string::npos)
        << logged;
}

// Alice's channel to Bob: a reserved outgoing key with a label, paid
// incoming keys and the notifications of both directions.
TEST_F(OnStorage, AChannelReloadsWithFloorsLabelsContactsAndNotifications)
{
    ASSERT_TRUE(store_nym());
    const auto vectors =
        lumvex::test::LoadVectors("bip47/bip47_test_vectors.json");
    const auto code = [&](const char* who) {
        return payment_code(
            vectors[who]["bip39_mnemonic"].get<std::string>(), who);
    };
    const auto alice = code("alice");
    const auto bob = code("bob");
    const auto pc = channel(alice, bob);
    ASSERT_TRUE(pc->IsValid());
    const auto& det = pc->AsDeterministic();
    const auto& notices = det.AsPaymentCode();
    // Every key of a channel already carries the remote contact, so a
    // reservation with a label of its own would not match them.
    ASSERT_EQ(det.Reserve(Subchain::Outgoing, reason_, "", now()), 0U);
    ASSERT_TRUE(pc->SetLabel(Subchain::Outgoing, 0, "to bob", {}));

    for (auto i = Index{0}; i < 2U; ++i) {
        ASSERT_TRUE(pc->Confirm(Subchain::Incoming, i, txid('\x21')));
    }

    ASSERT_TRUE(notices.AddNotification(txid('\x22')));
    ASSERT_TRUE(notices.AddIncomingNotification(txid('\x23')));
    const auto ids = store_->Bip47ChannelsByChain(
        Parent::Get().nym_, target_to_unit(Parent::Get().target_), {});
    ASSERT_EQ(ids.size(), 1U);
    EXPECT_EQ(ids.front(), pc->ID());
    const auto before = load<protobuf::Bip47Channel>(pc->ID());

    open();
    const auto record = load<protobuf::Bip47Channel>(pc->ID());
    EXPECT_EQ(record.SerializeAsString(), before.SerializeAsString());
    EXPECT_TRUE(protobuf::syntax::check(util::LogError(), record));
    EXPECT_EQ(record.version(), 2U);
    const auto loaded = lumvex::factory::BlockchainPCSubaccount(
        api(), contacts_, parent_, pc->ID(), record, reason_);
    ASSERT_TRUE(loaded->IsValid());
    const auto& again = loaded->AsDeterministic();
    const auto& channel = again.AsPaymentCode();
    EXPECT_EQ(channel.Local(), alice);
    EXPECT_EQ(channel.Remote(), bob);
    EXPECT_EQ(channel.OutgoingNotificationCount(), 1U);
    EXPECT_EQ(channel.IncomingNotificationCount(), 1U);

    for (const auto type : {Subchain::Outgoing, Subchain::Incoming}) {
        SCOPED_TRACE(print(type));
        EXPECT_EQ(again.LastGenerated(type), det.LastGenerated(type));
    }

    EXPECT_EQ(again.Floor(Subchain::Incoming), 2U);
    EXPECT_EQ(again.Floor(Subchain::Outgoing), 0U);
    const auto reserved = loaded->BalanceElement(Subchain::Outgoing, 0);
    EXPECT_EQ(std::string{reserved->Label({})}, "to bob");
    EXPECT_EQ(reserved->Contact(), base::Identifier{bob.ID()});
    EXPECT_EQ(
        sorted(loaded->BalanceElement(Subchain::Incoming, 1)->Confirmed({})),
        std::set{txid('\x21')});

    for (const auto& row : vectors["alice_to_bob"]) {
        const auto index = row["index"].get<Index>();
        EXPECT_EQ(
            api::session::crypto::blockchain::encode_address(
                api().Crypto(), AddressStyle::P2PKH, blockchain::Type::Bitcoin,
                again.Key(Subchain::Outgoing, index)),
            row["address"].get<std::string>())
            << index;
    }

    ASSERT_TRUE(loaded->SetLabel(Subchain::Outgoing, 0, "to bob", {}));
    EXPECT_EQ(
        load<protobuf::Bip47Channel>(pc->ID()).SerializeAsString(),
        before.SerializeAsString());
}

// The EVM subaccount is the single-key (imported) kind: its key is stored
// with its private part, encrypted, and signs again after the restart; the
// scan progress lives in memory only.
TEST_F(OnStorage, AnEVMSubaccountReloadsWithNoncesTxidsBalanceAndItsKey)
{
    Parent::Get().target_ = crypto::Target{blockchain::Type::Ethereum};
    const auto id = api().Factory().AccountIDFromRandom(
        base::identifier::AccountSubtype::blockchain_subaccount);
    const auto node = lumvex::factory::BlockchainEthereumSubaccount(
        api(), parent_, id, path(words_seed(), {44, 60, 0}), HDProtocol::BIP44,
        lumvex::crypto::asymmetric::Algorithm::Secp256k1, reason_);
    ASSERT_TRUE(node);
    auto& evm = dynamic_cast<internal::EVM&>(*node);
    const auto contact = api().Factory().IdentifierFromRandom();
    ASSERT_TRUE(evm.AddIncoming(base::Amount{42}, txid('i'), true));
    ASSERT_TRUE(evm.AddOutgoing(base::Amount{40}, 2U, txid('o'), false));
    ASSERT_TRUE(evm.AddOutgoing(4U, txid('p'), true));
    ASSERT_TRUE(evm.UpdateBalance(base::Amount{37}));
    ASSERT_TRUE(node->SetLabel(Subchain::None, 0, "spending", {}));
    ASSERT_TRUE(node->SetContact(Subchain::None, 0, contact, {}));
    node->SetScanProgress(
        blockchain::block::Position{9, ReadView{std::string(32, 's')}},
        Subchain::None);
    const auto ids = store_->BlockchainEthereumAccountList(
        Parent::Get().nym_, target_to_unit(Parent::Get().target_), {});
    ASSERT_EQ(ids.size(), 1U);
    EXPECT_EQ(ids.front(), id);
    const auto key = node->BalanceElement(Subchain::None, 0)->Key();
    const auto sign = [&](const auto& with) {
        auto out = std::string{};
        EXPECT_TRUE(with.Sign(
            "pay 37", util::writer(out), lumvex::crypto::HashType::Sha256,
            lumvex::crypto::SignatureFormat::standard, reason_));

        return out;
    };
    const auto signature = sign(key);
    ASSERT_FALSE(signature.empty());
    const auto before = load<protobuf::BlockchainEthereumAccountData>(id);

    open();
    const auto record = load<protobuf::BlockchainEthereumAccountData>(id);
    EXPECT_EQ(record.SerializeAsString(), before.SerializeAsString());
    EXPECT_TRUE(protobuf::syntax::check(util::LogError(), record));
    EXPECT_TRUE(record.imported().key().key().has_encryptedkey());
    const auto loaded = lumvex::factory::BlockchainEthereumSubaccount(
        api(), parent_, id, record);
    ASSERT_TRUE(loaded);
    auto& again = dynamic_cast<internal::EVM&>(*loaded);
    EXPECT_EQ(loaded->Type(), SubaccountType::Imported);
    EXPECT_EQ(loaded->DisplayName(), node->DisplayName());
    EXPECT_EQ(again.Balance(), base::Amount{37});
    EXPECT_EQ(again.NextOutgoing(), 5U);
    EXPECT_EQ(
        sorted(again.MissingOutgoing()), (std::set<std::uint64_t>{0, 1, 3}));
    EXPECT_EQ(sorted(again.KnownIncoming()), std::set{txid('i')});
    EXPECT_EQ(sorted(again.KnownOutgoing()), (std::set{txid('o'), txid('p')}));
    EXPECT_EQ(loaded->ScanProgress(Subchain::None).height_, -1);
    const auto element = loaded->BalanceElement(Subchain::None, 0);
    EXPECT_EQ(std::string{element->Label({})}, "spending");
    EXPECT_EQ(element->Contact(), contact);
    EXPECT_EQ(sorted(element->Confirmed({})), (std::set{txid('i'), txid('p')}));
    EXPECT_EQ(sorted(element->Unconfirmed({})), std::set{txid('o')});

    // The reloaded key is the same private key: it signs, and its
    // deterministic signature is the one made before the restart.
    const auto reloaded = element->PrivateKey(reason_);
    ASSERT_TRUE(reloaded.HasPrivate());
    EXPECT_EQ(reloaded.PublicKey(), key.PublicKey());
    EXPECT_EQ(sign(reloaded), signature);

    ASSERT_TRUE(again.UpdateBalance(base::Amount{37}));
    EXPECT_EQ(
        load<protobuf::BlockchainEthereumAccountData>(id).SerializeAsString(),
        before.SerializeAsString());
}
}  // namespace
}  // namespace lumvex::blockchain::crypto::test
