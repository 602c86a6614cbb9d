#define LUMVEX_TEST_FAKE_CLIENT
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string_view>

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

using test::ServiceWithNym;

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
}  // namespace
}  // namespace lumvex::api::session::crypto
