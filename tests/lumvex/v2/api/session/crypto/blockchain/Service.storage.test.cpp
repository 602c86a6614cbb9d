#define LUMVEX_TEST_FAKE_CLIENT
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>

#include "lumvex/api/session/Endpoints.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/blockchain/crypto/Account.hpp"
#include "lumvex/blockchain/crypto/Subaccount.hpp"
#include "lumvex/network/zeromq/message/Frame.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/util/Pimpl.hpp"
#include "lumvex/v2/api/session/Endpoints.internal.hpp"
#include "lumvex/v2/api/session/Wallet.internal.hpp"
#include "lumvex/v2/blockchain/crypto/Account.internal.hpp"
#include "lumvex/v2/blockchain/crypto/Notification.internal.hpp"
#include "lumvex/v2/identity/Nym.internal.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "test/zeromq/Inbox.hpp"
#include "tests/lumvex/v2/api/session/crypto/blockchain/ServiceFixture.hpp"

namespace lumvex::api::session::crypto
{
namespace
{
using namespace std::literals;
using Chain = lumvex::blockchain::Type;
using HDProtocol = lumvex::blockchain::crypto::HDProtocol;
using KeyAlgorithm = lumvex::crypto::asymmetric::Algorithm;
using Subchain = lumvex::blockchain::crypto::Subchain;
using Key = lumvex::blockchain::crypto::Key;
using SubaccountType = lumvex::blockchain::crypto::SubaccountType;
using AccountID = base::identifier::Account;
using IDs = std::set<AccountID>;

using test::ServiceWithNym;

auto ids(const std::pmr::vector<lumvex::blockchain::crypto::Subaccount>& in)
    -> IDs
{
    auto out = IDs{};

    for (const auto& subaccount : in) { out.emplace(subaccount.ID()); }

    return out;
}

// The nym's BIP-84 subaccount is made once, registered under the nym's
// Bitcoin account, and its keys are found, owned and confirmed through the
// service.
TEST_F(ServiceWithNym, CreatesOneHDSubaccountAndHandsOutItsKeys)
{
    const auto id = service_->NewHDSubaccount(
        nym_, HDProtocol::BIP84, Chain::Bitcoin, Chain::Bitcoin,
        KeyAlgorithm::Secp256k1, *reason_);
    ASSERT_FALSE(id.empty());
    const auto again = service_->NewHDSubaccount(
        nym_, HDProtocol::BIP84, Chain::Bitcoin, Chain::Bitcoin,
        KeyAlgorithm::Secp256k1, *reason_);
    EXPECT_EQ(again, id) << "the same path makes one subaccount";
    EXPECT_EQ(service_->Owner(id), nym_);
    EXPECT_TRUE(service_->SubaccountList(nym_, Chain::Bitcoin).contains(id));
    EXPECT_EQ(service_->AccountList(nym_).size(), 1U);

    const auto hd = service_->HDSubaccount(nym_, id);
    ASSERT_TRUE(hd.IsValid());
    EXPECT_EQ(hd.ID(), id);

    for (const auto subchain : {Subchain::External, Subchain::Internal}) {
        const auto key = Key{id, subchain, 0U};
        const auto element = service_->GetKey(key);
        ASSERT_TRUE(element.IsValid());
        EXPECT_EQ(element.KeyID(), key);
        EXPECT_EQ(service_->Owner(key), nym_);
    }

    const auto key = Key{id, Subchain::External, 0U};
    EXPECT_TRUE(service_->Confirm(key, {}));

    // A deposit's sender is the contact assigned to the element; its
    // recipient is the owner's own contact, which this contact book does
    // not know. Both sides of a notification key are blank.
    const auto contact = api().Factory().IdentifierFromPreimage("bob"sv);
    EXPECT_TRUE(
        service_->AssignContact(nym_, id, Subchain::External, 0U, contact));
    EXPECT_TRUE(
        service_->AssignLabel(nym_, id, Subchain::External, 0U, "rent"sv));
    EXPECT_EQ(service_->SenderContact(key), contact);
    EXPECT_TRUE(service_->RecipientContact(key).empty());
    EXPECT_EQ(service_->GetKey(key).Label(), "rent");
    const auto notification = Key{id, Subchain::NotificationV3, 0U};
    EXPECT_TRUE(service_->SenderContact(notification).empty());
    EXPECT_TRUE(service_->RecipientContact(notification).empty());
    EXPECT_TRUE(service_->Owner(Key{id, Subchain::Outgoing, 0U}).empty());
}

// An account holds the notification subaccount of each of its nym's payment
// codes on the chain, under the id the notification subaccount computes.
TEST_F(ServiceWithNym, OneNotificationSubaccountPerLocalCode)
{
    const auto nym = api::session::wallet::Shared{}.Nym(api(), nym_, 0ms);
    ASSERT_TRUE(nym.IsValid());
    const auto target = lumvex::blockchain::crypto::Target{Chain::Bitcoin};
    auto expected = IDs{};

    for (const auto& code : nym.Internal().LocalPaymentCodes(
             Chain::Bitcoin, *reason_, util::alloc::Strategy{})) {
        expected.emplace(
            lumvex::blockchain::crypto::internal::Notification::CalculateID(
                api(), target, code));
    }

    ASSERT_FALSE(expected.empty());
    const auto account = service_->Account(nym_, Chain::Bitcoin);
    const auto made = ids(account.GetSubaccounts(
        SubaccountType::Notification, util::alloc::Strategy{}));

    EXPECT_EQ(made, expected);
    EXPECT_EQ(ids(account.GetSubaccounts()), expected);

    for (const auto& id : expected) {
        EXPECT_EQ(service_->Owner(id), nym_);
        EXPECT_EQ(account.Subaccount(id).Type(), SubaccountType::Notification);
    }
}

// Every subaccount the service makes is announced once on the session's
// BlockchainAccountCreated endpoint: the account's notification
// subaccounts, then the HD subaccount, and nothing for a repeated request.
TEST_F(ServiceWithNym, EachNewSubaccountIsAnnouncedOnce)
{
    auto inbox = lumvex::network::zeromq::test::Inbox{};
    auto subscriber = util::Pimpl<lumvex::network::zeromq::socket::Subscribe>{
        zmq_.Internal().SubscribeSocket(*inbox.callback_, "")};
    ASSERT_TRUE(
        subscriber->Start(client_.Endpoints().BlockchainAccountCreated()));
    // A subaccount of another nym, registered until the subscriber hears.
    const auto probe = api().Factory().NymIDFromPreimage("probe"sv);
    const auto parent = lumvex::blockchain::crypto::internal::Account::GetID(
        client_.SessionFactory(), probe, Chain::UnitTest);

    for (auto i = 0; i < 100; ++i) {
        ASSERT_TRUE(service_->RegisterSubaccount(
            SubaccountType::HD, Chain::UnitTest, probe, parent,
            api().Factory().AccountIDFromPreimage(
                "probe " + std::to_string(i),
                base::identifier::AccountSubtype::blockchain_subaccount)));

        if (inbox.wait(1, 50ms)) { break; }
    }

    ASSERT_TRUE(inbox.wait(1, 0ms));
    std::this_thread::sleep_for(100ms);
    (void)inbox.take();

    const auto id = service_->NewHDSubaccount(
        nym_, HDProtocol::BIP84, Chain::Bitcoin, Chain::Bitcoin,
        KeyAlgorithm::Secp256k1, *reason_);
    ASSERT_FALSE(id.empty());
    EXPECT_EQ(
        service_->NewHDSubaccount(
            nym_, HDProtocol::BIP84, Chain::Bitcoin, Chain::Bitcoin,
            KeyAlgorithm::Secp256k1, *reason_),
        id);
    const auto expected = service_->SubaccountList(nym_, Chain::Bitcoin);
    ASSERT_TRUE(expected.contains(id));
    ASSERT_GT(expected.size(), 1U);

    ASSERT_TRUE(inbox.wait(expected.size()));
    std::this_thread::sleep_for(200ms);
    const auto heard = inbox.take();
    ASSERT_EQ(heard.size(), expected.size());
    auto announced = IDs{};

    for (const auto& message : heard) {
        const auto frames = message.get();
        ASSERT_EQ(frames.size(), 6U);
        EXPECT_EQ(frames[1].As<std::uint16_t>(), 128U);
        EXPECT_EQ(
            frames[2].As<std::uint32_t>(),
            static_cast<std::uint32_t>(Chain::Bitcoin));
        EXPECT_EQ(frames[3].Bytes(), nym_.Bytes());
        const auto subaccount =
            api().Factory().AccountIDFromProtobuf(frames[5].Bytes());
        EXPECT_EQ(
            frames[4].As<std::uint16_t>(),
            static_cast<std::uint16_t>(
                (subaccount == id) ? SubaccountType::HD
                                   : SubaccountType::Notification));
        announced.emplace(subaccount);
    }

    EXPECT_EQ(announced, (IDs{expected.begin(), expected.end()}));
}

// After a restart over the same LMDB files the account cache is filled
// from storage: the stored HD subaccount is listed, owned and reloaded
// with its keys before any account is asked for.
TEST_F(ServiceWithNym, PopulateAfterRestart)
{
    const auto id = service_->NewHDSubaccount(
        nym_, HDProtocol::BIP84, Chain::Bitcoin, Chain::Bitcoin,
        KeyAlgorithm::Secp256k1, *reason_);
    ASSERT_FALSE(id.empty());
    const auto key = Key{id, Subchain::External, 0U};
    const auto address = service_->GetKey(key).Address(
        lumvex::blockchain::crypto::AddressStyle::P2WPKH);
    ASSERT_FALSE(address.empty());
    const auto account = service_->AccountList(nym_);
    ASSERT_EQ(account.size(), 1U);

    restart();

    EXPECT_EQ(service_->AccountList(nym_), account);
    EXPECT_EQ(service_->AccountList(Chain::Bitcoin), account);
    EXPECT_EQ(service_->SubaccountList(nym_, Chain::Bitcoin), (IDs{id}));
    EXPECT_EQ(service_->Owner(id), nym_);
    EXPECT_EQ(service_->Owner(*account.begin()), nym_);
    EXPECT_EQ(service_->LookupAccount(*account.begin()).chain_, Chain::Bitcoin);
    const auto element = service_->GetKey(key);
    ASSERT_TRUE(element.IsValid());
    EXPECT_EQ(
        element.Address(lumvex::blockchain::crypto::AddressStyle::P2WPKH),
        address);
}
}  // namespace
}  // namespace lumvex::api::session::crypto
