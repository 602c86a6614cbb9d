#define LUMVEX_TEST_FAKE_CLIENT
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string_view>

#include "FakeSession.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/api/session/crypto/Seed.hpp"
#include "lumvex/blockchain/crypto/Element.hpp"
#include "lumvex/blockchain/crypto/Key.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/identity/Nym.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/api/session/crypto/blockchain/BlockchainPrivate.hpp"
#include "lumvex/v2/api/session/storage/Factory.hpp"
#include "lumvex/v2/api/session/storage/StorageFront.hpp"
#include "lumvex/v2/identity/nym/NymPrivate.hpp"
#include "test/zeromq/Fixture.hpp"
#include "tests/lumvex/v2/util/storage/driver/Helpers.hpp"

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

// A client session on the real storage front end over LMDB, holding one
// local nym made from the BIP-39 vector mnemonic.
class ServiceWithNym : public lumvex::network::zeromq::test::ContextFixture
{
protected:
    lumvex::network::zeromq::Context zmq_{context_, util::alloc::System()};
    test::FakeClient client_{};
    lumvex::test::storage::Session files_{"lmdb"};
    std::shared_ptr<api::session::StoragePrivate> store_{};
    std::shared_ptr<BlockchainPrivate> service_{};
    std::optional<PasswordPrompt> reason_{};
    base::identifier::Nym nym_{};

    auto api() -> const api::Session& { return client_.Session().Self(); }

    auto SetUp() -> void override
    {
        auto& session = client_.Session();
        session.StartKeyServices(zmq_);
        store_ = lumvex::factory::StorageAPI(
            session.Context(), session.ContextFactory(), files_.config_, 0, {},
            api::session::storage::Collector{
                nullptr,
                {},
                [] { return std::chrono::system_clock::now(); }});
        store_->InitBackup();
        store_->Start();
        store_->Upgrade();
        session.UseStorage(store_.get());
        reason_.emplace(session.Prompt("service with a nym"));
        const auto seed = api().Crypto().Seed().ImportWords(
            api().Factory().SecretFromText(
                "abandon abandon abandon abandon abandon abandon abandon "
                "abandon abandon abandon abandon about"sv),
            api().Factory().SecretFromText(""sv),
            lumvex::crypto::hd::seed::Style::BIP39,
            lumvex::crypto::hd::seed::Language::en, *reason_, "vector", {});
        ASSERT_TRUE(seed.IsValid());
        auto parameters = lumvex::crypto::Parameters{seed, 0};
        const auto nym = lumvex::factory::nym(
            api(), parameters, identity::Type::individual, "alice", *reason_,
            {});
        ASSERT_TRUE(nym);
        ASSERT_TRUE(store_->Store(identity::Nym{nym}, "alice"));
        nym_ = nym->ID();
        ASSERT_TRUE(store_->LocalNyms().contains(nym_));
        service_ = std::make_shared<BlockchainPrivate>(
            client_.AsClientPublic(), client_.AsClientPublic().Contacts(),
            zmq_);
        service_->InitSelf(service_);
        // Subaccounts register through the session's handle, as in a client
        // session that attached the service.
        client_.Session().UseBlockchain(service_);
        service_->Init();
    }
    auto TearDown() -> void override
    {
        client_.Session().UseBlockchain(nullptr);

        if (service_) { service_->Shutdown(); }

        service_.reset();
        client_.Session().UseStorage(nullptr);
        store_.reset();
    }
};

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
