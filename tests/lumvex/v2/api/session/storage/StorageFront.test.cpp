#include <gtest/gtest.h>

#include <atomic>
#include <boost/system/error_code.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/protobuf/Bip47Channel.pb.h"
#include "lumvex/protobuf/BlockchainEthereumAccountData.pb.h"
#include "lumvex/protobuf/Ciphertext.pb.h"
#include "lumvex/protobuf/Contact.pb.h"
#include "lumvex/protobuf/Context.pb.h"
#include "lumvex/protobuf/Credential.pb.h"
#include "lumvex/protobuf/HDAccount.pb.h"
#include "lumvex/protobuf/Issuer.pb.h"
#include "lumvex/protobuf/Nym.pb.h"
#include "lumvex/protobuf/PeerReply.pb.h"
#include "lumvex/protobuf/PeerRequest.pb.h"
#include "lumvex/protobuf/Purse.pb.h"
#include "lumvex/protobuf/Seed.pb.h"
#include "lumvex/protobuf/ServerContract.pb.h"
#include "lumvex/protobuf/StorageRoot.pb.h"
#include "lumvex/protobuf/StorageThread.pb.h"
#include "lumvex/protobuf/StorageThreadItem.pb.h"
#include "lumvex/protobuf/UnitDefinition.pb.h"
#include "lumvex/util/Writer.hpp"
#include "lumvex/identity/AlternateNymIDs.hpp"
#include "lumvex/identity/Nym.hpp"
#include "lumvex/identity/Types.hpp"
#include "lumvex/v2/identity/Nym.internal.hpp"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include "lumvex/blockchain/crypto/Types.hpp"
#include "lumvex/v2/blockchain/crypto/Account.internal.hpp"
#include "lumvex/v2/api/session/storage/Factory.hpp"
#include "lumvex/v2/api/session/storage/StorageFront.hpp"
#include "lumvex/v2/util/storage/driver/Driver.hpp"
#include "lumvex/v2/util/storage/driver/Factory.hpp"
#include "lumvex/v2/util/storage/tree/Types.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "tests/lumvex/v2/protobuf/syntax/BlockchainRecords.hpp"
#include "tests/lumvex/v2/protobuf/syntax/NymRecords.hpp"
#include "tests/lumvex/v2/util/storage/driver/Helpers.hpp"
#include "tests/lumvex/v2/util/storage/tree/Keys.hpp"
#include "tests/lumvex/v2/util/storage/tree/Records.hpp"
#include "test/zeromq/Fixture.hpp"
#include "util/Timer.hpp"

namespace lumvex::api::session
{
namespace
{
using namespace std::literals;
using Box = lvx::client::StorageBox;
using Reporting = util::storage::ErrorReporting;
using Time = std::chrono::system_clock::time_point;
using protobuf::test::identifier;
namespace records = test::storage::records;

constexpr auto created_ = std::int64_t{1'700'000'000};

auto at(std::int64_t seconds) -> Time
{
    return Time{std::chrono::seconds{seconds}};
}

auto same(
    const google::protobuf::MessageLite& lhs,
    const google::protobuf::MessageLite& rhs) -> bool
{
    return lhs.SerializeAsString() == rhs.SerializeAsString();
}

// A session's store on a data folder of its own, with a clock the test
// sets; Restart closes it and opens it again, as a new process would.
class SessionStorage : public ::testing::Test
{
public:
    test::FakeSession session_{};
    test::storage::Session files_{"lmdb"};
    std::atomic<std::int64_t> now_{created_};
    std::shared_ptr<StoragePrivate> store_{open(files_.config_)};

    auto factory() const -> const api::internal::Factory&
    {
        return session_.ContextFactory();
    }
    auto front() -> StorageFront&
    {
        return dynamic_cast<StorageFront&>(*store_);
    }
    auto open(const util::storage::driver::Config& config)
        -> std::shared_ptr<StoragePrivate>
    {
        auto out = lumvex::factory::StorageAPI(
            session_.Context(), factory(), config, 0, {},
            storage::Collector{nullptr, {}, [this] {
                                   return at(now_.load());
                               }});
        out->InitBackup();
        out->Start();
        out->Upgrade();

        return out;
    }
    auto restart() -> void
    {
        store_.reset();
        store_ = open(files_.config_);
    }
    auto text(const base::Identifier& id) const -> std::string
    {
        return id.AsBase58(session_.Context());
    }
    auto id(std::string_view preimage) const -> base::Identifier
    {
        return factory().IdentifierFromPreimage(ReadView{preimage});
    }
    auto nym(std::string_view preimage) const -> base::identifier::Nym
    {
        return factory().NymIDFromPreimage(ReadView{preimage});
    }
    auto account(std::string_view preimage) const -> base::identifier::Account
    {
        return factory().AccountIDFromPreimage(
            ReadView{preimage},
            base::identifier::AccountSubtype::blockchain_account);
    }
    // The nym of the stored nym record.
    // The nym whose records the tests store, and its stored record.
    auto owner() const -> base::identifier::Nym { return nym("owner"); }
    static auto record(const base::Identifier& id) -> protobuf::Identifier
    {
        auto out = protobuf::Identifier{};
        id.Internal().Serialize(out);

        return out;
    }
    auto owner_record() const -> protobuf::Nym
    {
        auto out = protobuf::test::nym(6, protobuf::NYM_PRIVATE);
        *out.mutable_id() = record(owner());

        for (auto* list :
             {out.mutable_activecredentials(),
              out.mutable_revokedcredentials()}) {
            for (auto& authority : *list) {
                *authority.mutable_nymid() = record(owner());
            }
        }

        return out;
    }
    auto hd(const base::identifier::Account& id) const -> protobuf::HDAccount
    {
        auto out = protobuf::HDAccount{};
        out.set_version(1u);
        *out.mutable_deterministic() = protobuf::test::deterministic_account();
        auto& common = *out.mutable_deterministic()->mutable_common();
        common.set_id(text(id));
        common.set_revision(1u);

        return out;
    }
    auto ethereum(const base::identifier::Account& id) const
        -> protobuf::BlockchainEthereumAccountData
    {
        auto out = protobuf::test::ethereum_account(2u);
        auto& common = *out.mutable_imported()->mutable_common();
        common.set_id(text(id));
        common.set_revision(1u);

        return out;
    }
    auto store_owner() -> bool
    {
        return front().StoreNym(owner(), owner_record(), {}, "owner");
    }
};

// One kind of record: how it is written, and what a later session must
// find.
struct Kind
{
    std::string_view name_;
    std::function<bool(SessionStorage&, const internal::Storage&)> write_;
    std::function<void(SessionStorage&, const internal::Storage&)> check_;
};

class SessionStorageKinds : public SessionStorage
{
protected:
    auto kinds() -> std::vector<Kind>
    {
        const auto seed = factory().SeedIDFromPreimage(ReadView{"seed"});
        const auto contact = id("contact");
        const auto credential = record(id("credential"));
        const auto server =
            record(factory().NotaryIDFromPreimage(ReadView{"notary"}));
        const auto unit =
            record(factory().UnitIDFromPreimage(ReadView{"unit"}));
        const auto custodial = factory().AccountIDFromPreimage(
            ReadView{"custodial"},
            base::identifier::AccountSubtype::custodial_account);
        const auto notary = factory().NotaryID(server);
        const auto unitID = factory().UnitID(unit);
        const auto request = record(id("request"));
        const auto token = std::string(32, 't');
        const auto reply = record(id("reply"));
        const auto thread = id("thread");
        const auto item = id("item");
        const auto remote = record(nym("remote"));
        const auto issuer = nym("issuer");
        const auto hd = account("hd");
        const auto eth = account("eth");
        const auto channel = account("channel");
        using UnitType = internal::Storage::UnitType;
        const auto btc = static_cast<UnitType>(1u);

        return {
            {"nym", [](auto& test, auto&) { return test.store_owner(); },
             [](auto& test, const auto& store) {
                 auto out = protobuf::Nym{};
                 auto alias = std::string{};
                 ASSERT_TRUE(
                     store.Load(test.owner(), out, alias, Reporting::verbose));
                 EXPECT_TRUE(same(out, test.owner_record()));
                 EXPECT_EQ(alias, "owner");
                 auto bytes = std::string{};
                 EXPECT_TRUE(store.LoadNym(
                     test.owner(), util::writer(bytes), Reporting::verbose));
                 EXPECT_EQ(bytes, out.SerializeAsString());
                 EXPECT_EQ(store.NymList().size(), 1u);
             }},
            {"default nym",
             [](auto& test, const auto& store) {
                 return store.SetDefaultNym(test.owner());
             },
             [](auto& test, const auto& store) {
                 EXPECT_EQ(store.DefaultNym(), test.owner());
             }},
            {"seed",
             [=](auto&, const auto& store) {
                 return store.Store(seed, records::seed(7u), "mine") &&
                        store.SetDefaultSeed(seed);
             },
             [=](auto&, const auto& store) {
                 auto out = protobuf::Seed{};
                 auto alias = std::string{};
                 ASSERT_TRUE(store.Load(seed, out, alias, Reporting::verbose));
                 EXPECT_TRUE(same(out, records::seed(7u)));
                 EXPECT_EQ(alias, "mine");
                 EXPECT_EQ(store.DefaultSeed(), seed);
             }},
            {"master key",
             [](auto&, const auto& store) {
                 return store.Store(test::storage::master_key("secret"));
             },
             [](auto&, const auto& store) {
                 auto out = protobuf::Ciphertext{};
                 ASSERT_TRUE(store.Load(out, Reporting::verbose));
                 EXPECT_TRUE(same(out, test::storage::master_key("secret")));
             }},
            {"contact",
             [=](auto& test, const auto& store) {
                 return store.Store(
                     records::contact(test.text(contact), 1u, "friend"));
             },
             [=](auto& test, const auto& store) {
                 auto out = protobuf::Contact{};
                 auto alias = std::string{};
                 ASSERT_TRUE(
                     store.Load(contact, out, alias, Reporting::verbose));
                 EXPECT_TRUE(same(
                     out, records::contact(test.text(contact), 1u, "friend")));
                 EXPECT_EQ(alias, "friend");
                 EXPECT_EQ(store.ContactAlias(contact), "friend");
             }},
            {"credential",
             [=](auto&, const auto& store) {
                 return store.Store(
                     records::credential(credential, protobuf::KEYMODE_PUBLIC));
             },
             [=](auto& test, const auto& store) {
                 auto out = protobuf::Credential{};
                 ASSERT_TRUE(store.Load(
                     test.factory().Identifier(credential), out,
                     Reporting::verbose));
                 EXPECT_TRUE(same(
                     out, records::credential(
                              credential, protobuf::KEYMODE_PUBLIC)));
             }},
            {"notary contract",
             [=](auto&, const auto& store) {
                 return store.Store(records::server_contract(server), "n1");
             },
             [=](auto&, const auto& store) {
                 auto out = protobuf::ServerContract{};
                 auto alias = std::string{};
                 ASSERT_TRUE(
                     store.Load(notary, out, alias, Reporting::verbose));
                 EXPECT_TRUE(same(out, records::server_contract(server)));
                 EXPECT_EQ(alias, "n1");
                 EXPECT_EQ(store.ServerAlias(notary), "n1");
                 EXPECT_EQ(store.ServerList().size(), 1u);
             }},
            {"unit definition",
             [=](auto&, const auto& store) {
                 return store.Store(records::unit_definition(unit), "u1");
             },
             [=](auto&, const auto& store) {
                 auto out = protobuf::UnitDefinition{};
                 auto alias = std::string{};
                 ASSERT_TRUE(
                     store.Load(unitID, out, alias, Reporting::verbose));
                 EXPECT_TRUE(same(out, records::unit_definition(unit)));
                 EXPECT_EQ(alias, "u1");
                 EXPECT_EQ(store.UnitDefinitionAlias(unitID), "u1");
             }},
            {"custodial account",
             [=](auto& test, const auto& store) {
                 return store.Store(
                     custodial, "account bytes", "savings", test.owner(),
                     test.owner(), test.nym("issuer"), notary, unitID, btc);
             },
             [=](auto& test, const auto& store) {
                 auto data = std::string{};
                 auto alias = std::string{};
                 ASSERT_TRUE(
                     store.Load(custodial, data, alias, Reporting::verbose));
                 EXPECT_EQ(data, "account bytes");
                 EXPECT_EQ(alias, "savings");
                 EXPECT_EQ(store.AccountOwner(custodial), test.owner());
                 EXPECT_EQ(store.AccountServer(custodial), notary);
                 EXPECT_EQ(store.AccountContract(custodial), unitID);
                 EXPECT_EQ(store.AccountUnit(custodial), btc);
                 EXPECT_EQ(
                     store.AccountsByOwner(test.owner()),
                     (std::set<base::identifier::Account>{custodial}));
             }},
            {"spent token",
             [=](auto&, const auto& store) {
                 return store.MarkTokenSpent(notary, unitID, 5u, token);
             },
             [=](auto&, const auto& store) {
                 EXPECT_TRUE(store.CheckTokenSpent(notary, unitID, 5u, token));
                 EXPECT_FALSE(store.CheckTokenSpent(notary, unitID, 6u, token));
             }},
            {"peer request",
             [=](auto& test, const auto& store) {
                 return store.Store(
                     records::peer_request(request), test.owner(),
                     Box::SENTPEERREQUEST);
             },
             [=](auto& test, const auto& store) {
                 auto out = protobuf::PeerRequest{};
                 auto time = Time{};
                 ASSERT_TRUE(store.Load(
                     test.owner(), test.factory().Identifier(request),
                     Box::SENTPEERREQUEST, out, time, Reporting::verbose));
                 EXPECT_TRUE(same(out, records::peer_request(request)));
                 EXPECT_EQ(time, at(created_));
             }},
            {"peer reply",
             [=](auto& test, const auto& store) {
                 return store.Store(
                     records::peer_reply(reply, request), test.owner(),
                     Box::FINISHEDPEERREPLY);
             },
             [=](auto& test, const auto& store) {
                 auto out = protobuf::PeerReply{};
                 ASSERT_TRUE(store.Load(
                     test.owner(), test.factory().Identifier(reply),
                     Box::FINISHEDPEERREPLY, out, Reporting::verbose));
                 EXPECT_TRUE(same(out, records::peer_reply(reply, request)));
             }},
            {"mail in a thread",
             [=](auto& test, const auto& store) {
                 return store.CreateThread(test.owner(), thread, {thread}) &&
                        store.Store(
                            test.owner(), thread, item, 1234u, "subject",
                            "hello", Box::MAILINBOX, base::Identifier{}) &&
                        store.SetThreadAlias(test.owner(), thread, "chat");
             },
             [=](auto& test, const auto& store) {
                 auto items = protobuf::StorageThread{};
                 ASSERT_TRUE(store.Load(test.owner(), thread, items));
                 ASSERT_EQ(items.item_size(), 1);
                 EXPECT_EQ(items.item(0).id(), test.text(item));
                 EXPECT_EQ(items.item(0).time(), 1234u);
                 EXPECT_EQ(store.ThreadAlias(test.owner(), thread), "chat");
                 EXPECT_EQ(store.UnreadCount(test.owner(), thread), 1u);
                 auto mail = std::string{};
                 auto alias = std::string{};
                 ASSERT_TRUE(store.Load(
                     test.owner(), item, Box::MAILINBOX, mail, alias,
                     Reporting::verbose));
                 EXPECT_EQ(mail, "hello");
                 EXPECT_EQ(alias, "subject");
             }},
            {"context",
             [=](auto& test, const auto& store) {
                 return store.Store(
                     records::context(test.record(test.owner()), remote));
             },
             [=](auto& test, const auto& store) {
                 auto out = protobuf::Context{};
                 ASSERT_TRUE(store.Load(
                     test.owner(), test.nym("remote"), out,
                     Reporting::verbose));
                 EXPECT_TRUE(same(
                     out, records::context(test.record(test.owner()), remote)));
                 EXPECT_EQ(store.ContextList(test.owner()).size(), 1u);
             }},
            {"issuer",
             [=](auto& test, const auto& store) {
                 return store.Store(
                     test.owner(), records::issuer(test.text(issuer)));
             },
             [=](auto& test, const auto& store) {
                 auto out = protobuf::Issuer{};
                 ASSERT_TRUE(
                     store.Load(test.owner(), issuer, out, Reporting::verbose));
                 EXPECT_TRUE(same(out, records::issuer(test.text(issuer))));
             }},
            {"HD account",
             [=](auto& test, const auto& store) {
                 return store.Store(test.owner(), btc, test.hd(hd));
             },
             [=](auto& test, const auto& store) {
                 auto out = protobuf::HDAccount{};
                 ASSERT_TRUE(
                     store.Load(test.owner(), hd, out, Reporting::verbose));
                 EXPECT_TRUE(same(out, test.hd(hd)));
                 EXPECT_EQ(
                     store.BlockchainSubaccountAccountType(test.owner(), hd),
                     btc);
             }},
            {"Ethereum account",
             [=](auto& test, const auto& store) {
                 return store.Store(test.owner(), btc, test.ethereum(eth));
             },
             [=](auto& test, const auto& store) {
                 auto out = protobuf::BlockchainEthereumAccountData{};
                 ASSERT_TRUE(
                     store.Load(test.owner(), eth, out, Reporting::verbose));
                 EXPECT_TRUE(same(out, test.ethereum(eth)));
             }},
            {"payment-code channel",
             [=](auto& test, const auto& store) {
                 return store.Store(
                     test.owner(), channel,
                     records::channel(protobuf::CITEMTYPE_BTC));
             },
             [=](auto& test, const auto& store) {
                 auto out = protobuf::Bip47Channel{};
                 ASSERT_TRUE(store.Load(
                     test.owner(), channel, out, Reporting::verbose));
                 EXPECT_TRUE(
                     same(out, records::channel(protobuf::CITEMTYPE_BTC)));
             }},
        };
    }
};

TEST_F(SessionStorageKinds, EveryRecordKindComesBackAfterARestart)
{
    const auto all = kinds();

    for (const auto& kind : all) {
        SCOPED_TRACE(kind.name_);
        EXPECT_TRUE(kind.write_(*this, *store_));
        kind.check_(*this, *store_);
    }

    restart();

    for (const auto& kind : all) {
        SCOPED_TRACE(kind.name_);
        kind.check_(*this, *store_);
    }
}
}  // namespace
}  // namespace lumvex::api::session

namespace lumvex::api::session
{
namespace
{
using util::storage::Bucket;

// Records written before a collection and during it.
class SessionStorageCollection : public SessionStorage
{
public:
    const base::identifier::HDSeed before_{
        factory().SeedIDFromPreimage(ReadView{"before"})};
    const base::identifier::HDSeed during_{
        factory().SeedIDFromPreimage(ReadView{"during"})};

    auto write_before() -> void
    {
        ASSERT_TRUE(store_owner());
        ASSERT_TRUE(store_->Store(before_, records::seed(1u), "before"));
        ASSERT_TRUE(store_->Store(test::storage::master_key("secret")));
    }
    auto write_during() -> void
    {
        ASSERT_TRUE(store_->Store(during_, records::seed(2u), "during"));
    }
    auto expect_all(bool during) -> void
    {
        auto nym = protobuf::Nym{};
        EXPECT_TRUE(store_->Load(owner(), nym, Reporting::verbose));
        EXPECT_TRUE(same(nym, owner_record()));
        auto seed = protobuf::Seed{};
        EXPECT_TRUE(store_->Load(before_, seed, Reporting::verbose));
        EXPECT_TRUE(same(seed, records::seed(1u)));
        auto key = protobuf::Ciphertext{};
        EXPECT_TRUE(store_->Load(key, Reporting::verbose));
        EXPECT_TRUE(same(key, test::storage::master_key("secret")));

        if (during) {
            EXPECT_TRUE(store_->Load(during_, seed, Reporting::verbose));
            EXPECT_TRUE(same(seed, records::seed(2u)));
        }
    }
};

TEST_F(SessionStorageCollection, SwitchesTheBucketAndKeepsEveryRecord)
{
    write_before();
    // A new store counts its creation as its last collection.
    const auto fresh = store_->GCStatus();
    EXPECT_FALSE(fresh.running_);
    EXPECT_EQ(fresh.last_, at(created_));

    now_ = created_ + 4'000;
    const auto params = store_->StartGC();
    ASSERT_TRUE(params.has_value());
    EXPECT_TRUE(params->running_);
    EXPECT_EQ(params->from_, Bucket::Left);
    EXPECT_TRUE(store_->GCStatus().running_);
    EXPECT_FALSE(store_->StartGC().has_value());
    write_during();
    ASSERT_TRUE(store_->DoGC(*params));
    store_->FinishGC(true);

    const auto done = store_->GCStatus();
    EXPECT_FALSE(done.running_);
    EXPECT_EQ(done.last_, at(created_ + 4'000));
    expect_all(true);

    restart();
    expect_all(true);
    EXPECT_EQ(store_->GCStatus().last_, at(created_ + 4'000));
    // The next collection empties the bucket the first one filled.
    const auto next = store_->StartGC();
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->from_, Bucket::Right);
    ASSERT_TRUE(store_->DoGC(*next));
    store_->FinishGC(true);
    expect_all(true);
}

TEST_F(SessionStorageCollection, AFailedCollectionKeepsTheLastSuccess)
{
    write_before();
    now_ = created_ + 4'000;
    const auto params = store_->StartGC();
    ASSERT_TRUE(params.has_value());
    store_->FinishGC(false);

    const auto status = store_->GCStatus();
    EXPECT_FALSE(status.running_);
    EXPECT_EQ(status.last_, at(created_));
    expect_all(false);
}

TEST_F(
    SessionStorageCollection,
    AnInterruptedCollectionResumesWithItsParameters)
{
    write_before();
    now_ = created_ + 4'000;
    const auto first = store_->StartGC();
    ASSERT_TRUE(first.has_value());
    write_during();

    restart();
    EXPECT_TRUE(store_->GCStatus().running_);
    const auto resumed = store_->StartGC();
    ASSERT_TRUE(resumed.has_value());
    EXPECT_EQ(resumed->root_, first->root_);
    EXPECT_EQ(resumed->from_, first->from_);
    ASSERT_TRUE(store_->DoGC(*resumed));
    store_->FinishGC(true);
    EXPECT_FALSE(store_->GCStatus().running_);
    expect_all(true);
}

// A store whose committed root names a record that is not there.
TEST(SessionStorageDamaged, ARootThatCannotBeLoadedIsNeverReplaced)
{
    auto session = test::FakeSession{};
    const auto files = test::storage::Session{"mem"};
    const auto driver =
        lumvex::factory::StorageMemDB(files.crypto_, files.config_);
    const auto missing = test::storage::hash_of('x');
    ASSERT_TRUE(driver->Commit(missing, {}, {}, Bucket::Left));
    auto config = files.config_;
    config.primary_plugin_ = "custom";
    config.custom_driver_ = driver;
    auto store = lumvex::factory::StorageAPI(
        session.Context(), session.ContextFactory(), config, 0, {});
    store->Start();
    store->Upgrade();

    const auto seed =
        session.ContextFactory().SeedIDFromPreimage(ReadView{"s"});
    auto record = records::seed(1u);
    EXPECT_FALSE(store->Store(seed, record, "alias"));
    EXPECT_FALSE(store->Store(test::storage::master_key("secret")));
    EXPECT_FALSE(store->Load(seed, record, Reporting::silent));
    EXPECT_TRUE(same(record, records::seed(1u)));
    EXPECT_TRUE(store->SeedList().empty());
    EXPECT_FALSE(store->StartGC().has_value());
    EXPECT_EQ(driver->LoadRoot(), missing);
}
}  // namespace
}  // namespace lumvex::api::session

namespace lumvex::api::session
{
namespace
{
using TXID = blockchain::transaction::Hash;

auto txid(char c) -> TXID
{
    return TXID{std::string(32, c)};
}

// A nym that writes the record it holds in the form it is asked for, or,
// holding none, answers as a nym that cannot write itself; and the
// alternate ids it is known under.
class RecordNym final : public identity::internal::Nym
{
public:
    const base::identifier::Nym id_;
    const std::optional<protobuf::Nym> record_;
    const identity::AlternateNymIDs alternates_;
    mutable std::vector<identity::Mode> asked_{};

    auto AlternateIDs() const noexcept -> identity::AlternateNymIDs final
    {
        return alternates_;
    }
    auto ID() const noexcept -> const base::identifier::Nym& final
    {
        return id_;
    }
    auto IsValid() const noexcept -> bool final { return true; }
    auto SerializeCredentialIndex(protobuf::Nym& out, identity::Mode mode)
        const noexcept -> bool final
    {
        asked_.emplace_back(mode);

        if (false == record_.has_value()) {
            return identity::internal::Nym::SerializeCredentialIndex(out, mode);
        }

        out = *record_;

        return true;
    }

    RecordNym(
        base::identifier::Nym id,
        std::optional<protobuf::Nym> record,
        identity::AlternateNymIDs alternates)
        : id_(std::move(id))
        , record_(std::move(record))
        , alternates_(std::move(alternates))
    {
    }
};

TEST_F(SessionStorage, ANymIsStoredInItsStoredFormWithItsAlternateIDs)
{
    const auto alternate = nym("alternate");
    auto unchecked = owner_record();
    unchecked.set_version(0u);
    struct Case
    {
        std::string_view what_;
        std::optional<protobuf::Nym> record_;
        bool stored_;
        std::string_view logged_;
    };
    const auto cases = std::vector<Case>{
        {"a nym that cannot write itself", std::nullopt, false,
         "unable to serialize nym"},
        {"a record the validator refuses", unchecked, false,
         "invalid serialized nym"},
        {"a nym that writes itself", owner_record(), true, ""},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what_);
        const auto imp = std::make_shared<RecordNym>(
            owner(), c.record_, identity::AlternateNymIDs{alternate});
        const auto subject = identity::Nym{imp};
        ::testing::internal::CaptureStderr();
        const auto stored = store_->Store(subject, "owner");
        const auto log = ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(stored, c.stored_);
        EXPECT_EQ(
            imp->asked_, (std::vector<identity::Mode>{identity::Mode::Index}));
        EXPECT_NE(log.find(c.logged_), std::string::npos) << log;
        // A refused nym leaves nothing behind.
        EXPECT_EQ(store_->NymList().size(), c.stored_ ? 1u : 0u);
    }

    // It comes back after a restart, and its alternate id leads to it.
    restart();
    auto out = protobuf::Nym{};
    auto alias = std::string{};
    ASSERT_TRUE(store_->Load(owner(), out, alias, Reporting::verbose));
    EXPECT_TRUE(same(out, owner_record()));
    EXPECT_EQ(alias, "owner");
    EXPECT_EQ(store_->Normalize(alternate, {}), owner());
}

class SessionStorageNym : public SessionStorage
{
public:
    const base::Identifier first_{id("first thread")};
    const base::Identifier second_{id("second thread")};
    const base::Identifier mail_{id("mail")};

    auto SetUp() -> void final
    {
        ASSERT_TRUE(store_owner());
        ASSERT_TRUE(store_->CreateThread(owner(), first_, {first_}));
        ASSERT_TRUE(store_->CreateThread(owner(), second_, {second_}));
    }
    auto items(const base::Identifier& thread) const
        -> std::vector<protobuf::StorageThreadItem>
    {
        auto out = std::vector<protobuf::StorageThreadItem>{};
        auto record = protobuf::StorageThread{};

        if (store_->Load(owner(), thread, record)) {
            for (const auto& item : record.item()) { out.emplace_back(item); }
        }

        return out;
    }
    auto store_mail(const base::Identifier& thread) -> bool
    {
        return store_->Store(
            owner(), thread, mail_, 1234u, "subject", "hello", Box::MAILINBOX,
            account("account"));
    }
};

TEST_F(SessionStorageNym, EachBoxTakesOnlyItsKindOfRecord)
{
    const auto request = records::peer_request(record(id("request")));
    const auto reply =
        records::peer_reply(record(id("reply")), record(id("request")));
    struct Case
    {
        Box box_;
        bool request_;
        bool reply_;
    };
    const auto cases = std::vector<Case>{
        {Box::SENTPEERREQUEST, true, false},
        {Box::INCOMINGPEERREQUEST, true, false},
        {Box::SENTPEERREPLY, false, true},
        {Box::INCOMINGPEERREPLY, false, true},
        {Box::FINISHEDPEERREQUEST, true, false},
        {Box::FINISHEDPEERREPLY, false, true},
        {Box::PROCESSEDPEERREQUEST, true, false},
        {Box::PROCESSEDPEERREPLY, false, true},
        {Box::MAILINBOX, false, false},
        {Box::MAILOUTBOX, false, false},
        {Box::BLOCKCHAIN, false, false},
        {Box::INCOMINGCHEQUE, false, false},
        {Box::UNKNOWN, false, false},
    };

    for (const auto& [box, takesRequest, takesReply] : cases) {
        SCOPED_TRACE(static_cast<int>(box));
        EXPECT_EQ(store_->Store(request, owner(), box), takesRequest);
        EXPECT_EQ(store_->Store(reply, owner(), box), takesReply);
        const auto expected =
            (takesRequest || takesReply) ? std::size_t{1} : std::size_t{0};
        EXPECT_EQ(store_->NymBoxList(owner(), box).size(), expected);
    }
}

TEST_F(SessionStorageNym, ARequestComesBackWithTheTimeItWasStampedWith)
{
    const auto request = records::peer_request(record(id("request")));
    const auto requestID = id("request");
    ASSERT_TRUE(store_->Store(request, owner(), Box::INCOMINGPEERREQUEST));
    auto out = protobuf::PeerRequest{};
    auto time = Time{};
    ASSERT_TRUE(store_->Load(
        owner(), requestID, Box::INCOMINGPEERREQUEST, out, time,
        Reporting::verbose));
    EXPECT_EQ(time, at(created_));

    now_ = created_ + 100;
    ASSERT_TRUE(store_->SetPeerRequestTime(
        owner(), requestID, Box::INCOMINGPEERREQUEST));
    ASSERT_TRUE(store_->Load(
        owner(), requestID, Box::INCOMINGPEERREQUEST, out, time,
        Reporting::verbose));
    EXPECT_EQ(time, at(created_ + 100));
    EXPECT_FALSE(
        store_->SetPeerRequestTime(owner(), requestID, Box::SENTPEERREPLY));
}

TEST_F(SessionStorageNym, AFailedLoadLeavesTheOutputAsItWas)
{
    auto request = records::peer_request(record(id("request")));
    auto time = at(7);
    EXPECT_FALSE(store_->Load(
        owner(), id("missing"), Box::SENTPEERREQUEST, request, time,
        Reporting::silent));
    EXPECT_TRUE(same(request, records::peer_request(record(id("request")))));
    EXPECT_EQ(time, at(7));
    auto seed = records::seed(3u);
    EXPECT_FALSE(store_->Load(
        factory().SeedIDFromPreimage(ReadView{"missing"}), seed,
        Reporting::silent));
    EXPECT_TRUE(same(seed, records::seed(3u)));
}

TEST_F(SessionStorageNym, ChecksRefuseNymsThatAreNotStored)
{
    const auto stranger = nym("stranger");
    const auto workflow = id("workflow");

    EXPECT_EQ(
        store_->PaymentWorkflowState(stranger, workflow),
        internal::Storage::WorkflowState{});
    EXPECT_TRUE(store_->PaymentWorkflowList(stranger).empty());
    EXPECT_TRUE(store_->IssuerList(stranger).empty());
    EXPECT_FALSE(store_->Store(stranger, records::issuer(text(nym("issuer")))));
    EXPECT_EQ(store_->UnreadCount(stranger, first_), 0u);
    EXPECT_FALSE(store_->SetReadState(stranger, first_, mail_, false));
    EXPECT_TRUE(store_->BlockchainTransactionList(stranger).empty());
    EXPECT_EQ(
        store_->Bip47Chain(stranger, account("channel")),
        internal::Storage::UnitType{});
    EXPECT_FALSE(store_->RemoveThreadItem(owner(), id("no thread"), mail_));
    EXPECT_EQ(store_->NymList().size(), 1u);
}

TEST_F(SessionStorageNym, AContextIsFiledUnderItsLocalNym)
{
    const auto local = nym("local");
    const auto remote = nym("remote");
    ASSERT_TRUE(store_->Store(records::context(record(local), record(remote))));
    auto out = protobuf::Context{};
    EXPECT_TRUE(store_->Load(local, remote, out, Reporting::verbose));
    EXPECT_EQ(store_->ContextList(local).size(), 1u);
    EXPECT_TRUE(store_->ContextList(owner()).empty());
}

TEST_F(SessionStorageNym, MailRemovedFromItsBoxLeavesItsThread)
{
    ASSERT_TRUE(store_mail(first_));
    EXPECT_EQ(items(first_).size(), 1u);
    EXPECT_TRUE(store_->RemoveNymBoxItem(owner(), Box::MAILINBOX, mail_));
    EXPECT_TRUE(items(first_).empty());
    auto text = std::string{};
    auto alias = std::string{};
    EXPECT_FALSE(store_->Load(
        owner(), mail_, Box::MAILINBOX, text, alias, Reporting::silent));
    EXPECT_FALSE(store_->RemoveNymBoxItem(owner(), Box::MAILINBOX, mail_));
}

TEST_F(SessionStorageNym, AMovedItemKeepsItsTimeBoxIndexAccountAndContents)
{
    ASSERT_TRUE(store_mail(first_));
    const auto before = items(first_).at(0);

    ASSERT_TRUE(store_->MoveThreadItem(owner(), first_, second_, mail_));

    EXPECT_TRUE(items(first_).empty());
    const auto moved = items(second_);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].id(), before.id());
    EXPECT_EQ(moved[0].time(), before.time());
    EXPECT_EQ(moved[0].box(), before.box());
    EXPECT_EQ(moved[0].index(), before.index());
    EXPECT_EQ(moved[0].account(), before.account());
    auto text = std::string{};
    auto alias = std::string{};
    ASSERT_TRUE(store_->Load(
        owner(), mail_, Box::MAILINBOX, text, alias, Reporting::verbose));
    EXPECT_EQ(text, "hello");

    restart();
    EXPECT_TRUE(items(first_).empty());
    EXPECT_EQ(items(second_).size(), 1u);
}

TEST_F(SessionStorageNym, AMovedTransactionKeepsItsChain)
{
    const auto chain = static_cast<blockchain::Type>(1u);
    ASSERT_TRUE(store_->Store(owner(), first_, chain, txid('a'), at(99)));
    const auto before = items(first_);
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(before[0].chain(), 1u);
    EXPECT_EQ(before[0].txid(), std::string(32, 'a'));
    // The item is the transaction's activity item on that chain, filed under
    // the nym's account on the chain.
    EXPECT_EQ(
        before[0].id(),
        text(blockchain::crypto::blockchain_thread_item_id(
            session_.Context(), session_.Factory(), chain, txid('a'))));
    EXPECT_EQ(
        before[0].account(), text(blockchain::crypto::internal::Account::GetID(
                                 factory(), owner(), chain)));
    EXPECT_EQ(
        store_->BlockchainThreadMap(owner(), txid('a')),
        (std::vector<base::Identifier>{first_}));

    ASSERT_TRUE(store_->MoveThreadItem(
        owner(), first_, second_,
        factory().IdentifierFromBase58(before[0].id())));
    const auto after = items(second_);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].chain(), 1u);
    EXPECT_EQ(after[0].txid(), std::string(32, 'a'));
    EXPECT_EQ(after[0].time(), 99u);
}

TEST_F(SessionStorageNym, RemovingAMissingTransactionItemStillUnlinksIt)
{
    const auto chain = static_cast<blockchain::Type>(1u);
    ASSERT_TRUE(store_->Store(owner(), first_, chain, txid('a'), at(99)));
    ASSERT_TRUE(store_->UnaffiliatedBlockchainTransaction(owner(), txid('b')));
    EXPECT_EQ(store_->BlockchainTransactionList(owner()).size(), 2u);

    EXPECT_FALSE(
        store_->RemoveBlockchainThreadItem(owner(), second_, chain, txid('a')));
    EXPECT_TRUE(
        store_->RemoveBlockchainThreadItem(owner(), first_, chain, txid('a')));
    EXPECT_TRUE(items(first_).empty());
    EXPECT_TRUE(store_->BlockchainThreadMap(owner(), txid('a')).empty());
}
}  // namespace
}  // namespace lumvex::api::session

namespace lumvex::api::session
{
namespace
{
// A timer that expires at once when set to no delay, and never otherwise.
class OnceTimer final : public Timer::Imp
{
public:
    static auto make() -> Timer
    {
        auto alloc = util::alloc::Default{util::alloc::System()};

        return Timer{util::pmr::unique_ptr<Timer::Imp>{
            util::pmr::construct<OnceTimer>(alloc, alloc)}};
    }

    auto SetRelative(const std::chrono::microseconds& delay) noexcept
        -> std::size_t final
    {
        delay_ = delay;

        return 0u;
    }
    auto Wait(Timer::Handler&& handler) noexcept -> void final
    {
        if (0 == delay_.count()) { handler({}); }
    }
    auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }

    explicit OnceTimer(allocator_type alloc) noexcept
        : Timer::Imp(alloc)
    {
    }

private:
    std::chrono::microseconds delay_{};
};

class SessionStorageCollector
    : public lumvex::network::zeromq::test::ContextFixture
{
protected:
    test::FakeSession session_{};
    test::storage::Session files_{"lmdb"};
    std::atomic<std::int64_t> now_{created_};
    std::shared_ptr<StoragePrivate> store_{lumvex::factory::StorageAPI(
        session_.Context(),
        session_.ContextFactory(),
        files_.config_,
        0,
        {},
        storage::Collector{
            &ctx(), &OnceTimer::make, [this] { return at(now_.load()); }})};

    auto session() -> std::shared_ptr<const api::internal::Session>
    {
        return {&session_, [](const api::internal::Session*) {}};
    }
    template <typename Condition>
    static auto wait_for(Condition&& condition) -> bool
    {
        for (auto i = 0; i < 500; ++i) {
            if (condition()) { return true; }

            std::this_thread::sleep_for(10ms);
        }

        return false;
    }
};

TEST_F(SessionStorageCollector, StartsWithTheSessionCollectsAndLetsTheStoreGo)
{
    store_->Start();
    const auto seed =
        session_.ContextFactory().SeedIDFromPreimage(ReadView{"s"});
    ASSERT_TRUE(store_->Store(seed, records::seed(1u), "alias"));
    now_ = created_ + 4'000;

    store_->Start(session());
    ASSERT_TRUE(wait_for([&] {
        const auto status = store_->GCStatus();

        return (false == status.running_) &&
               (at(created_ + 4'000) == status.last_);
    }));

    store_->Stop();
    EXPECT_TRUE(wait_for([&] { return 1 == store_.use_count(); }));
    auto out = protobuf::Seed{};
    EXPECT_TRUE(store_->Load(seed, out, Reporting::verbose));
    EXPECT_TRUE(same(out, records::seed(1u)));
    // The collection emptied the bucket it started from.
    const auto next = store_->StartGC();
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->from_, Bucket::Right);
}
}  // namespace
}  // namespace lumvex::api::session

namespace lumvex::api::session
{
namespace
{
// Writers on several threads, each through its own chain of editors, while
// readers list and load: every write lands and survives a restart.
TEST_F(SessionStorage, WritesFromSeveralThreadsAllLand)
{
    constexpr auto writers = 4;
    constexpr auto each = 8;
    auto ids = std::vector<std::vector<base::identifier::HDSeed>>(writers);

    for (auto w = 0; w < writers; ++w) {
        for (auto i = 0; i < each; ++i) {
            ids[w].emplace_back(factory().SeedIDFromPreimage(
                ReadView{std::to_string(w * 100 + i)}));
        }
    }

    auto stop = std::atomic<bool>{false};
    auto reads = std::atomic<int>{0};
    auto reader = std::thread{[&] {
        while (false == stop.load()) {
            const auto list = store_->SeedList();
            auto out = protobuf::Seed{};

            for (const auto& [text, alias] : list) {
                if (alias.empty()) { ++reads; }
            }

            (void)store_->Load(ids[0][0], out, Reporting::silent);
            ++reads;
        }
    }};
    auto threads = std::vector<std::thread>{};

    for (auto w = 0; w < writers; ++w) {
        threads.emplace_back([&, w] {
            for (auto i = 0; i < each; ++i) {
                EXPECT_TRUE(store_->Store(
                    ids[w][i], records::seed(static_cast<std::uint32_t>(i + 1)),
                    "seed " + std::to_string(w)));
            }
        });
    }

    for (auto& thread : threads) { thread.join(); }

    stop.store(true);
    reader.join();
    EXPECT_LT(0, reads.load());
    EXPECT_EQ(store_->SeedList().size(), std::size_t{writers * each});

    restart();
    EXPECT_EQ(store_->SeedList().size(), std::size_t{writers * each});

    for (auto w = 0; w < writers; ++w) {
        for (auto i = 0; i < each; ++i) {
            auto out = protobuf::Seed{};
            auto alias = std::string{};
            ASSERT_TRUE(
                store_->Load(ids[w][i], out, alias, Reporting::verbose));
            EXPECT_EQ(alias, "seed " + std::to_string(w));
        }
    }
}
}  // namespace
}  // namespace lumvex::api::session

namespace lumvex::api::session
{
namespace
{
// A store on a memory driver the test reads directly.
class SessionStorageCommits : public SessionStorage
{
public:
    const test::storage::Session memory_{"mem"};
    const std::shared_ptr<const util::storage::Driver> driver_{
        lumvex::factory::StorageMemDB(memory_.crypto_, memory_.config_)};
    std::shared_ptr<StoragePrivate> mem_{open([&] {
        auto out = memory_.config_;
        out.primary_plugin_ = "custom";
        out.custom_driver_ = driver_;

        return out;
    }())};

    // The sequence of the root record the driver holds as its root.
    auto sequence() const -> std::int64_t
    {
        const auto key = driver_->LoadRoot();

        if (false == util::storage::is_valid(key)) { return 0; }

        auto bytes = std::string{};
        EXPECT_TRUE(driver_->Load(
            util::LogTrace(), key, util::storage::Search::LeftFirst,
            util::writer(bytes)));
        auto record = protobuf::StorageRoot{};
        EXPECT_TRUE(record.ParseFromString(bytes));

        return record.sequence();
    }
};

TEST_F(SessionStorageCommits, EveryWriteCommitsTheNextRoot)
{
    const auto seed = factory().SeedIDFromPreimage(ReadView{"seed"});
    const auto missing = factory().SeedIDFromPreimage(ReadView{"missing"});
    struct Case
    {
        std::string_view name_;
        std::function<bool()> write_;
        bool succeeds_;
    };
    const auto cases = std::vector<Case>{
        {"a seed", [&] { return mem_->Store(seed, records::seed(1u), "a"); },
         true},
        {"its alias", [&] { return mem_->SetSeedAlias(seed, "b"); }, true},
        {"the master key",
         [&] { return mem_->Store(test::storage::master_key("k")); }, true},
        {"a nym's alias", [&] { return mem_->SetNymAlias(owner(), "me"); },
         true},
        {"a thread",
         [&] { return mem_->CreateThread(owner(), id("t"), {id("t")}); }, true},
        // A refused change still saves the chain it opened.
        {"a request in a reply box",
         [&] {
             return mem_->Store(
                 records::peer_request(record(id("request"))), owner(),
                 Box::SENTPEERREPLY);
         },
         false},
        {"the removal of an item a thread does not have",
         [&] { return mem_->RemoveThreadItem(owner(), id("t"), id("none")); },
         false},
    };

    for (const auto& [name, write, succeeds] : cases) {
        SCOPED_TRACE(name);
        const auto before = sequence();
        EXPECT_EQ(write(), succeeds);
        EXPECT_EQ(sequence(), before + 1);
    }

    // Reads commit nothing.
    const auto before = sequence();
    auto out = protobuf::Seed{};
    EXPECT_TRUE(mem_->Load(seed, out, Reporting::verbose));
    EXPECT_EQ(mem_->SeedList().size(), 1u);
    EXPECT_EQ(sequence(), before);
}
}  // namespace
}  // namespace lumvex::api::session
