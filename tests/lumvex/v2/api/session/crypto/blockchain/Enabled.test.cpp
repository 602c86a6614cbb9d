// The client session's block-chain service: its transaction, new-key and
// scan-progress notices on real inproc sockets, and the activity
// descriptions of block-chain transactions.

#define LUMVEX_TEST_FAKE_CLIENT

#include "lumvex/v2/api/session/crypto/blockchain/Enabled.hpp"

#include <gtest/gtest.h>
#include <lumvex/protobuf/BlockchainTransaction.pb.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/api/session/client/Activity.hpp"
#include "lumvex/api/session/client/Contacts.hpp"
#include "lumvex/base/Amount.hpp"
#include "lumvex/blockchain/Transaction.hpp"
#include "lumvex/blockchain/block/Position.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/network/zeromq/message/Frame.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/util/Pimpl.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/WorkType.hpp"
#include "lumvex/v2/api/session/Endpoints.internal.hpp"
#include "lumvex/v2/api/session/client/Contacts.internal.hpp"
#include "lumvex/v2/blockchain/block/Transaction.internal.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "test/zeromq/Fixture.hpp"
#include "test/zeromq/Inbox.hpp"

namespace lumvex::api::session::crypto::test
{
namespace
{
using namespace std::literals;
using Chain = lumvex::blockchain::Type;
using Nym = base::identifier::Nym;
using Txid = lumvex::blockchain::transaction::Hash;
using Subchain = lumvex::blockchain::crypto::Subchain;
using SubaccountType = lumvex::blockchain::crypto::SubaccountType;

// A transaction whose chains, net amount, memo and remote contacts the test
// chooses.
class FakeTransaction final : public lumvex::blockchain::TransactionPrivate
{
public:
    std::set<Chain> chains_{};
    std::int64_t amount_{};
    std::string memo_{};
    std::set<base::Identifier> contacts_{};

    auto AssociatedRemoteContacts(
        const api::session::Client&,
        const Nym&,
        allocator_type alloc) const noexcept
        -> std::pmr::set<base::Identifier> final
    {
        return {contacts_.begin(), contacts_.end(), alloc};
    }
    auto Chains(allocator_type alloc) const noexcept
        -> std::pmr::set<Chain> final
    {
        return {chains_.begin(), chains_.end(), alloc};
    }
    auto clone(allocator_type alloc) const noexcept
        -> lumvex::blockchain::internal::Transaction* final
    {
        return util::pmr::construct<FakeTransaction>(alloc, *this, alloc);
    }
    auto IsValid() const noexcept -> bool final { return true; }
    auto Memo(const crypto::Blockchain&) const noexcept -> std::string final
    {
        return memo_;
    }
    auto NetBalanceChange(const crypto::Blockchain&, const Nym&) const noexcept
        -> base::Amount final
    {
        return base::Amount{amount_};
    }
    auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }

    FakeTransaction(const Txid& id, allocator_type alloc) noexcept
        : util::pmr::Allocated(alloc)
        , lumvex::blockchain::internal::Transaction(alloc)
        , TransactionPrivate(id, id, alloc)
    {
    }
    FakeTransaction(const FakeTransaction& rhs, allocator_type alloc) noexcept
        : util::pmr::Allocated(alloc)
        , lumvex::blockchain::internal::Transaction(rhs, alloc)
        , TransactionPrivate(rhs, alloc)
        , chains_(rhs.chains_)
        , amount_(rhs.amount_)
        , memo_(rhs.memo_)
        , contacts_(rhs.contacts_)
    {
    }

    ~FakeTransaction() final = default;
};

auto transaction(
    const Txid& id,
    const std::function<void(FakeTransaction&)>& set)
    -> lumvex::blockchain::Transaction
{
    auto alloc = util::alloc::Default{};
    auto* imp = util::pmr::construct<FakeTransaction>(alloc, id, alloc);
    set(*imp);

    return lumvex::blockchain::Transaction{imp, alloc};
}

// A contact book that knows the names the test gives.
class Names final : public api::session::client::internal::Contacts
{
public:
    std::map<base::Identifier, std::string> names_{};

    auto ContactName(
        const base::Identifier& contact,
        contract::unittype::UnitType) const noexcept -> std::string final
    {
        if (const auto i = names_.find(contact); names_.end() != i) {
            return i->second;
        }

        return {};
    }

    auto clone(allocator_type alloc) const noexcept -> Contacts* final
    {
        auto* out = util::pmr::construct<Names>(alloc);
        out->names_ = names_;

        return out;
    }
    auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }

    Names()
        : Contacts(allocator_type{})
    {
    }
};

// Lets the test publish a transaction notice directly.
class Service final : public BlockchainPrivate::Enabled
{
public:
    using BlockchainPrivate::Enabled::broadcast_update_signal;
    using BlockchainPrivate::Enabled::Enabled;
};

class ClientService : public lumvex::network::zeromq::test::ContextFixture
{
protected:
    lumvex::network::zeromq::Context zmq_{context_, util::alloc::System()};
    lumvex::test::FakeClient client_{};
    Names* names_{nullptr};
    std::shared_ptr<Service> service_{};
    const Nym alice_{nym("alice")};

    auto nym(std::string_view name) const -> Nym
    {
        return client_.AsClientPublic().Factory().NymIDFromPreimage(name);
    }
    auto contact(std::string_view name) const -> base::Identifier
    {
        return client_.AsClientPublic().Factory().IdentifierFromPreimage(name);
    }
    static auto txid(char fill) -> Txid { return Txid{std::string(32U, fill)}; }

    auto SetUp() -> void override
    {
        auto names =
            util::pmr::unique_ptr<api::session::client::internal::Contacts>{
                util::pmr::construct<Names>(util::alloc::Default{})};
        names_ = static_cast<Names*>(names.get());
        client_.UseContacts(std::move(names));
        service_ = std::make_shared<Service>(
            client_.AsClientPublic(), api::session::client::Activity::Blank(),
            client_.AsClientPublic().Contacts(), zmq_);
        service_->InitSelf(service_);
    }
    auto TearDown() -> void override
    {
        if (service_) { service_->Shutdown(); }

        service_.reset();
    }

    // Connects subscriber to endpoint, then sends until one message is
    // heard, and forgets what was heard.
    static auto listen(
        lumvex::network::zeromq::socket::Subscribe& subscriber,
        lumvex::network::zeromq::test::Inbox& inbox,
        std::string_view endpoint,
        const std::function<void()>& send) -> void
    {
        ASSERT_TRUE(subscriber.Start(endpoint));

        for (auto i = 0; i < 100; ++i) {
            send();

            if (inbox.wait(1, 50ms)) { break; }
        }

        ASSERT_TRUE(inbox.wait(1, 0ms));
        std::this_thread::sleep_for(100ms);
        (void)inbox.take();
    }
};

// One transaction notice per chain of the transaction, in ascending chain
// order, each with the same id and record; none for a transaction without
// chains.
TEST_F(ClientService, OneTransactionNoticePerChain)
{
    auto inbox = lumvex::network::zeromq::test::Inbox{};
    auto subscriber = util::Pimpl<lumvex::network::zeromq::socket::Subscribe>{
        zmq_.Internal().SubscribeSocket(*inbox.callback_, "")};
    auto record = protobuf::BlockchainTransaction{};
    record.set_version(1);
    record.set_memo("rent");
    const auto probe = transaction(
        txid('p'), [](auto& tx) { tx.chains_ = {Chain::UnitTest}; });
    listen(
        subscriber.get(), inbox, client_.Endpoints().BlockchainTransactions(),
        [&] { service_->broadcast_update_signal(record, probe); });

    const auto none = transaction(txid('n'), [](auto&) {});
    const auto two = transaction(txid('t'), [](auto& tx) {
        tx.chains_ = {Chain::Litecoin, Chain::Bitcoin};
    });
    service_->broadcast_update_signal(record, none);
    service_->broadcast_update_signal(record, two);

    ASSERT_TRUE(inbox.wait(2));
    std::this_thread::sleep_for(100ms);
    const auto heard = inbox.take();
    ASSERT_EQ(heard.size(), 2U);
    const auto expected = std::vector<Chain>{Chain::Bitcoin, Chain::Litecoin};

    for (auto i = 0U; i < heard.size(); ++i) {
        const auto frames = heard[i].get();
        ASSERT_EQ(frames.size(), 5U);
        EXPECT_EQ(frames[0].size(), 0U);
        EXPECT_EQ(frames[1].As<std::uint16_t>(), 131U);
        EXPECT_EQ(frames[2].Bytes(), txid('t').Bytes());
        EXPECT_EQ(
            frames[3].As<std::uint32_t>(),
            static_cast<std::uint32_t>(expected[i]));
        auto sent = protobuf::BlockchainTransaction{};
        ASSERT_TRUE(sent.ParseFromArray(frames[4].data(), frames[4].size()));
        EXPECT_EQ(sent.memo(), "rent");
    }
}

// The new-key notice on the service's own endpoint and the scan-progress
// notice on the session's, frame by frame.
TEST_F(ClientService, KeyAndScanNotices)
{
    const auto& factory = client_.AsClientPublic().Factory();
    const auto subaccount = factory.AccountIDFromPreimage(
        "subaccount"sv,
        base::identifier::AccountSubtype::blockchain_subaccount);
    const auto target = lumvex::blockchain::crypto::Target{Chain::Bitcoin};
    auto keys = lumvex::network::zeromq::test::Inbox{};
    auto keySubscriber =
        util::Pimpl<lumvex::network::zeromq::socket::Subscribe>{
            zmq_.Internal().SubscribeSocket(*keys.callback_, "")};
    const auto newKeys = [&] {
        service_->KeyGenerated(
            target, alice_, subaccount, SubaccountType::HD, Subchain::External);
    };
    EXPECT_FALSE(service_->KeyEndpoint().empty());
    listen(keySubscriber.get(), keys, service_->KeyEndpoint(), newKeys);
    newKeys();

    ASSERT_TRUE(keys.wait(1));
    const auto key = keys.first();
    const auto kf = key.get();
    ASSERT_EQ(kf.size(), 9U);
    EXPECT_EQ(kf[0].size(), 0U);
    EXPECT_EQ(kf[1].As<std::uint16_t>(), 65528U);
    EXPECT_EQ(kf[5].Bytes(), alice_.Bytes());
    EXPECT_EQ(kf[6].Bytes(), subaccount.Bytes());
    EXPECT_EQ(
        kf[7].As<std::uint8_t>(),
        static_cast<std::uint8_t>(Subchain::External));
    EXPECT_EQ(
        kf[8].As<std::uint16_t>(),
        static_cast<std::uint16_t>(SubaccountType::HD));

    auto scans = lumvex::network::zeromq::test::Inbox{};
    auto scanSubscriber =
        util::Pimpl<lumvex::network::zeromq::socket::Subscribe>{
            zmq_.Internal().SubscribeSocket(*scans.callback_, "")};
    const auto block = lumvex::blockchain::block::Hash{std::string(32U, 'b')};
    const auto position = lumvex::blockchain::block::Position{700, block};
    const auto scanned = [&] {
        service_->ReportScan(
            Chain::Bitcoin, alice_, SubaccountType::HD, subaccount,
            Subchain::Internal, position, 800);
    };
    listen(
        scanSubscriber.get(), scans,
        client_.Endpoints().BlockchainScanProgress(), scanned);
    scanned();

    ASSERT_TRUE(scans.wait(1));
    const auto scan = scans.first();
    const auto sf = scan.get();
    ASSERT_EQ(sf.size(), 10U);
    EXPECT_EQ(sf[0].size(), 0U);
    EXPECT_EQ(sf[1].As<std::uint16_t>(), 136U);
    EXPECT_EQ(
        sf[2].As<std::uint32_t>(), static_cast<std::uint32_t>(Chain::Bitcoin));
    EXPECT_EQ(sf[3].Bytes(), alice_.Bytes());
    EXPECT_EQ(
        sf[4].As<std::uint16_t>(),
        static_cast<std::uint16_t>(SubaccountType::HD));
    EXPECT_EQ(factory.AccountIDFromProtobuf(sf[5].Bytes()), subaccount);
    EXPECT_EQ(
        sf[6].As<std::uint8_t>(),
        static_cast<std::uint8_t>(Subchain::Internal));
    EXPECT_EQ(sf[7].As<std::int64_t>(), 700);
    EXPECT_EQ(sf[8].Bytes(), block.Bytes());
    EXPECT_EQ(sf[9].As<std::int64_t>(), 800);
}

// The one-line description of a block-chain transaction: direction by the
// sign of the amount, the chain's name, the remote contacts' names sorted
// and without repeats, then the memo.
TEST_F(ClientService, ActivityDescriptions)
{
    const auto alice = contact("alice");
    const auto alias = contact("alias");
    const auto bob = contact("bob");
    const auto carol = contact("carol");
    names_->names_ =
        {{alice, "Alice"}, {alias, "Alice"}, {bob, "Bob"}, {carol, "Carol"}};
    const auto name = std::string{lumvex::blockchain::print(Chain::Bitcoin)};
    struct Case
    {
        std::int64_t amount_;
        std::set<base::Identifier> contacts_;
        std::string memo_;
        std::string expected_;
    };
    const auto cases = std::vector<Case>{
        {5,
         {alice},
         "rent",
         "Incoming " + name + " transaction from Alice: rent"},
        {-5, {}, "", "Outgoing " + name + " transaction"},
        {0, {bob}, "", name + " transaction to Bob"},
        {-1,
         {alice, bob},
         "",
         "Outgoing " + name + " transaction to Alice, and Bob"},
        {1,
         {carol, alice, bob},
         "",
         "Incoming " + name + " transaction from Alice, Bob, and Carol"},
        {-1,
         {alice, alias},
         "gift",
         "Outgoing " + name + " transaction to Alice: gift"},
        {0, {}, "", name + " transaction"},
    };

    for (const auto& [amount, contacts, memo, expected] : cases) {
        const auto tx = transaction(txid('d'), [&](auto& fake) {
            fake.amount_ = amount;
            fake.contacts_ = contacts;
            fake.memo_ = memo;
        });

        EXPECT_EQ(
            service_->ActivityDescription(alice_, Chain::Bitcoin, tx),
            expected);
    }
}

// A thread the session's storage does not hold gives an empty description.
TEST_F(ClientService, ActivityDescriptionOfAMissingThread)
{
    EXPECT_TRUE(
        service_
            ->ActivityDescription(
                alice_, contact("thread"), "item"sv, util::alloc::Strategy{})
            .empty());
}

// Over the null database of a session without a block-chain network
// nothing is stored or indexed: loads are invalid, lookups empty, a memo
// has no transaction to go to, an empty batch succeeds, and index values
// are 0.
TEST_F(ClientService, WithoutADatabase)
{
    const auto& log = util::LogError();
    auto alloc = util::alloc::Strategy{};

    EXPECT_EQ(service_->IndexItem("element"sv), 0U);
    EXPECT_FALSE(service_->LoadTransaction(txid('a'), alloc).IsValid());
    EXPECT_TRUE(service_->LookupContacts("hash"sv, alloc).empty());
    EXPECT_FALSE(
        service_->AssignTransactionMemo(log, txid('a'), "memo"sv, alloc));
    EXPECT_TRUE(service_->ProcessTransactions(
        log, Chain::Bitcoin, {}, client_.Session().Prompt("nothing to process"),
        alloc));
}
}  // namespace
}  // namespace lumvex::api::session::crypto::test
