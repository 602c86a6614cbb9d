// HD subaccounts on a session's storage front end over LMDB: what a
// subaccount saves passes the record checks and comes back after the store
// is closed and opened again, as a new process would see it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "lumvex/protobuf/HDAccount.pb.h"
#include "lumvex/v2/api/session/storage/Factory.hpp"
#include "lumvex/v2/api/session/storage/StorageFront.hpp"
#include "tests/lumvex/v2/blockchain/crypto/subaccount/Fixture.hpp"
#include "tests/lumvex/v2/util/storage/driver/Helpers.hpp"

namespace lumvex::blockchain::crypto::test
{
namespace
{
using Index = lumvex::crypto::hd::Index;

class HDOnStorage : public SubaccountFixture
{
public:
    lumvex::test::storage::Session files_{"lmdb"};
    std::shared_ptr<api::session::StoragePrivate> store_{};

    auto open() -> void
    {
        session_.UseStorage(nullptr);
        store_.reset();
        store_ = lumvex::factory::StorageAPI(
            session_.Context(), session_.ContextFactory(), files_.config_, 0,
            {},
            api::session::storage::Collector{
                nullptr,
                {},
                [] { return std::chrono::system_clock::now(); }});
        store_->InitBackup();
        store_->Start();
        store_->Upgrade();
        session_.UseStorage(store_.get());
    }
    auto load(const base::identifier::Account& id) const -> protobuf::HDAccount
    {
        auto out = protobuf::HDAccount{};
        EXPECT_TRUE(store_->Load(
            Parent::Get().nym_, id, out,
            util::storage::ErrorReporting::verbose));

        return out;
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

TEST_F(HDOnStorage, ReloadsAfterRestartWithFloorsLabelsContactsAndTxids)
{
    const auto hd = new_hd(path(words_seed(), {84, 0, 0}), HDProtocol::BIP84);
    ASSERT_TRUE(hd->IsValid());
    const auto& det = hd->AsDeterministic();
    const auto now = std::chrono::time_point_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now());
    const auto contact = api().Factory().IdentifierFromRandom();
    ASSERT_EQ(
        det.Reserve(Subchain::External, contact, reason_, "rent", now), 0U);
    const auto tx = blockchain::transaction::Hash{std::string(32, '\x0c')};

    for (auto i = Index{0}; i < 3U; ++i) {
        ASSERT_TRUE(hd->Confirm(Subchain::Internal, i, tx));
    }

    const auto ids = store_->BlockchainAccountList(
        Parent::Get().nym_, target_to_unit(Parent::Get().target_), {});
    ASSERT_EQ(ids.size(), 1U);
    EXPECT_EQ(ids.front(), hd->ID());
    const auto before = load(hd->ID());

    open();
    const auto record = load(hd->ID());
    EXPECT_EQ(record.SerializeAsString(), before.SerializeAsString());
    const auto loaded = lumvex::factory::BlockchainHDSubaccount(
        api(), parent_, hd->ID(), record);
    ASSERT_TRUE(loaded->IsValid());
    const auto& again = loaded->AsDeterministic();
    EXPECT_EQ(again.Floor(Subchain::Internal), 3U);
    EXPECT_EQ(again.Floor(Subchain::External), 0U);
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

    // Saved again unchanged, the record is the one stored before.
    ASSERT_TRUE(loaded->SetLabel(Subchain::External, 0, "rent", {}));
    EXPECT_EQ(load(hd->ID()).SerializeAsString(), before.SerializeAsString());
}

TEST_F(HDOnStorage, ASubaccountStorageListsIsNotCreatedAgain)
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
}  // namespace
}  // namespace lumvex::blockchain::crypto::test
