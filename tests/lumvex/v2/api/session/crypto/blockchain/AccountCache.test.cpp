#include "lumvex/v2/api/session/crypto/blockchain/AccountCache.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/api/Factory.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/network/zeromq/message/Frame.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/util/Pimpl.hpp"
#include "lumvex/util/WorkType.hpp"
#include "lumvex/v2/api/session/Endpoints.internal.hpp"
#include "lumvex/v2/blockchain/crypto/Account.internal.hpp"
#include "lumvex/v2/util/Logger.internal.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "test/zeromq/Fixture.hpp"
#include "test/zeromq/Inbox.hpp"

namespace lumvex::api::session::crypto::blockchain
{
namespace
{
using namespace std::literals;
using Chain = lumvex::blockchain::Type;
using Type = lumvex::blockchain::crypto::SubaccountType;
using AccountID = base::identifier::Account;
using Nym = base::identifier::Nym;

class Accounts : public lumvex::network::zeromq::test::ContextFixture
{
protected:
    lumvex::network::zeromq::Context zmq_{context_, util::alloc::System()};
    test::FakeSession session_{};
    AccountCache cache_{session_, zmq_};
    lumvex::network::zeromq::test::Inbox inbox_{};
    util::Pimpl<lumvex::network::zeromq::socket::Subscribe> subscriber_{
        ctx().SubscribeSocket(*inbox_.callback_, "")};
    const Nym alice_{nym("alice")};
    const Nym bob_{nym("bob")};

    auto nym(std::string_view name) const -> Nym
    {
        return session_.Self().Factory().NymIDFromPreimage(name);
    }
    auto account(const Nym& owner, Chain chain) const -> AccountID
    {
        return lumvex::blockchain::crypto::internal::Account::GetID(
            session_.SessionFactory(), owner, chain);
    }
    auto subaccount(std::string_view name) const -> AccountID
    {
        return session_.Self().Factory().AccountIDFromPreimage(
            name, base::identifier::AccountSubtype::blockchain_subaccount);
    }
    // Connects the subscriber, then waits until a subaccount registered for
    // the purpose is heard, and forgets it.
    auto listen() -> void
    {
        ASSERT_TRUE(subscriber_->Start(
            session_.Endpoints().BlockchainAccountCreated()));

        for (auto i = 0; i < 100; ++i) {
            const auto probe = subaccount("probe " + std::to_string(i));
            ASSERT_TRUE(cache_.RegisterSubaccount(
                Type::HD, Chain::UnitTest, bob_, account(bob_, Chain::UnitTest),
                probe));

            if (inbox_.wait(1, 50ms)) { break; }
        }

        ASSERT_TRUE(inbox_.wait(1, 0ms));
        std::this_thread::sleep_for(100ms);
        (void)inbox_.take();
    }
};

TEST_F(Accounts, AccountsRegisterOnceUnderTheirDerivedId)
{
    cache_.Populate();
    const auto id = account(alice_, Chain::Bitcoin);

    EXPECT_TRUE(cache_.RegisterAccount(Chain::Bitcoin, alice_, id));
    EXPECT_TRUE(cache_.RegisterAccount(Chain::Bitcoin, alice_, id));
    EXPECT_EQ(cache_.AccountList(Chain::Bitcoin), AccountCache::Set{id});
    EXPECT_EQ(cache_.AccountList(alice_), AccountCache::Set{id});
    EXPECT_EQ(cache_.AccountList(), AccountCache::Set{id});
    EXPECT_TRUE(cache_.AccountList(Chain::Litecoin).empty());
    EXPECT_EQ(cache_.AccountData(id).chain_, Chain::Bitcoin);
    EXPECT_EQ(cache_.AccountData(id).owner_, alice_);
    EXPECT_EQ(cache_.Owner(id), alice_);
    EXPECT_TRUE(cache_.SubaccountList(alice_, Chain::Bitcoin).empty());

    // Another chain's id, another owner's id, or no owner: refused and
    // nothing recorded.
    struct Refused
    {
        Chain chain_;
        Nym owner_;
        AccountID id_;
    };
    const auto refused = std::vector<Refused>{
        {Chain::Litecoin, alice_, id},
        {Chain::Bitcoin, bob_, id},
        {Chain::Bitcoin, Nym{}, id},
    };

    for (const auto& [chain, owner, candidate] : refused) {
        EXPECT_FALSE(cache_.RegisterAccount(chain, owner, candidate));
    }

    EXPECT_EQ(cache_.AccountList(), AccountCache::Set{id});
    EXPECT_TRUE(cache_.AccountList(bob_).empty());
    EXPECT_EQ(
        cache_.AccountData(account(bob_, Chain::Bitcoin)).chain_,
        Chain::UnknownBlockchain);
}

TEST_F(Accounts, SubaccountsAreRecordedAndAnnouncedOnce)
{
    cache_.Populate();
    listen();
    const auto parent = account(alice_, Chain::Bitcoin);
    const auto hd = subaccount("hd");
    const auto channel = subaccount("channel");

    EXPECT_TRUE(cache_.RegisterSubaccount(
        Type::HD, Chain::Bitcoin, alice_, parent, hd));
    EXPECT_FALSE(cache_.RegisterSubaccount(
        Type::HD, Chain::Bitcoin, alice_, parent, hd));
    EXPECT_TRUE(cache_.RegisterSubaccount(
        Type::PaymentCode, Chain::Bitcoin, alice_, parent, channel));

    EXPECT_EQ(
        cache_.SubaccountList(alice_, Chain::Bitcoin),
        (AccountCache::Set{hd, channel}));
    EXPECT_EQ(cache_.AccountList(alice_), AccountCache::Set{parent});
    EXPECT_EQ(cache_.SubaccountType(hd), std::make_pair(Type::HD, alice_));
    EXPECT_EQ(
        cache_.SubaccountType(channel),
        std::make_pair(Type::PaymentCode, alice_));
    EXPECT_EQ(cache_.Owner(hd), alice_);
    EXPECT_EQ(cache_.Owner(parent), alice_);
    EXPECT_TRUE(cache_.Owner(subaccount("other")).empty());
    EXPECT_EQ(
        cache_.SubaccountType(subaccount("other")),
        std::make_pair(Type::Invalid, Nym{}));

    // Two announcements: hd once, then the channel.
    ASSERT_TRUE(inbox_.wait(2));
    std::this_thread::sleep_for(100ms);
    const auto heard = inbox_.take();
    ASSERT_EQ(heard.size(), 2u);
    const auto frames = heard.front().get();
    ASSERT_EQ(frames.size(), 6u);
    EXPECT_EQ(frames[0].size(), 0u);
    EXPECT_EQ(frames[1].As<std::uint16_t>(), 128u);
    EXPECT_EQ(
        frames[2].As<std::uint32_t>(),
        static_cast<std::uint32_t>(Chain::Bitcoin));
    EXPECT_EQ(frames[3].Bytes(), alice_.Bytes());
    EXPECT_EQ(
        frames[4].As<std::uint16_t>(), static_cast<std::uint16_t>(Type::HD));
    EXPECT_EQ(
        session_.Self().Factory().AccountIDFromProtobuf(frames[5].Bytes()), hd);
    EXPECT_EQ(
        heard.back().get()[4].As<std::uint16_t>(),
        static_cast<std::uint16_t>(Type::PaymentCode));
}

TEST_F(Accounts, RefusedSubaccounts)
{
    cache_.Populate();
    const auto parent = account(alice_, Chain::Bitcoin);
    struct Refused
    {
        Nym owner_;
        AccountID parent_;
        AccountID subaccount_;
    };
    const auto refused = std::vector<Refused>{
        {Nym{}, parent, subaccount("a")},
        {alice_, AccountID{}, subaccount("b")},
        {alice_, parent, AccountID{}},
    };

    for (const auto& [owner, account, id] : refused) {
        EXPECT_FALSE(cache_.RegisterSubaccount(
            Type::HD, Chain::Bitcoin, owner, account, id));
    }

    EXPECT_TRUE(cache_.AccountList().empty());

    // A parent that is not the owner's recorded account: refused, yet the
    // subaccount's own entry stays.
    ASSERT_TRUE(cache_.RegisterAccount(Chain::Bitcoin, alice_, parent));
    const auto stray = subaccount("stray");
    EXPECT_FALSE(cache_.RegisterSubaccount(
        Type::Imported, Chain::Bitcoin, alice_, account(bob_, Chain::Bitcoin),
        stray));
    EXPECT_EQ(
        cache_.SubaccountType(stray), std::make_pair(Type::Imported, alice_));
    EXPECT_TRUE(cache_.SubaccountList(alice_, Chain::Bitcoin).empty());
}

TEST_F(Accounts, PopulateReadsNothingForASessionWithoutNyms)
{
    cache_.Populate();
    EXPECT_TRUE(cache_.AccountList().empty());
    EXPECT_TRUE(cache_.AccountList(Chain::Bitcoin).empty());
    EXPECT_TRUE(cache_.SubaccountList(alice_, Chain::Bitcoin).empty());
}

using AccountsDeathTest = Accounts;

TEST_F(AccountsDeathTest, LookupsOfSubaccountsNeedPopulate)
{
    util::log::internal::set_fatal_delay({});
    EXPECT_DEATH((void)cache_.SubaccountList(alice_, Chain::Bitcoin), "");
    EXPECT_DEATH((void)cache_.Owner(subaccount("x")), "");
    EXPECT_DEATH((void)cache_.SubaccountType(subaccount("x")), "");
}
}  // namespace
}  // namespace lumvex::api::session::crypto::blockchain
