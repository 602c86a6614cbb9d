#define LUMVEX_TEST_FAKE_CLIENT
#include "lumvex/v2/api/session/crypto/blockchain/BlockchainPrivate.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "FakeSession.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/blockchain/crypto/Key.hpp"
#include "lumvex/blockchain/transaction/Hash.hpp"
#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "test/zeromq/Fixture.hpp"

namespace lumvex::api::session::crypto
{
namespace
{
using namespace std::literals;
using Chain = lumvex::blockchain::Type;
using HDProtocol = lumvex::blockchain::crypto::HDProtocol;
using KeyAlgorithm = lumvex::crypto::asymmetric::Algorithm;
using Subchain = lumvex::blockchain::crypto::Subchain;
using Nym = base::identifier::Nym;

// A client session whose storage holds no local nym, with the service
// attached to its own handle.
class Service : public lumvex::network::zeromq::test::ContextFixture
{
protected:
    lumvex::network::zeromq::Context zmq_{context_, util::alloc::System()};
    test::FakeClient client_{};
    std::shared_ptr<BlockchainPrivate> service_{};
    std::optional<PasswordPrompt> reason_{};
    Nym stranger_{};

    auto SetUp() -> void override
    {
        client_.Session().StartKeyServices(zmq_);
        reason_.emplace(client_.Session().Prompt("service"));
        service_ = std::make_shared<BlockchainPrivate>(
            client_.AsClientPublic(), client_.AsClientPublic().Contacts(),
            zmq_);
        service_->InitSelf(service_);
        service_->Init();
        stranger_ = client_.Session().Self().Factory().NymIDFromPreimage(
            "not a local nym"sv);
    }
    auto TearDown() -> void override
    {
        service_->Shutdown();
        service_.reset();
    }
    auto key(Subchain subchain) -> lumvex::blockchain::crypto::Key
    {
        const auto id =
            client_.Session().Self().Factory().AccountIDFromPreimage(
                "subaccount"sv,
                base::identifier::AccountSubtype::blockchain_subaccount);

        return lumvex::blockchain::crypto::Key{id, subchain, 3U};
    }
};

// Lookups that cannot answer throw with the service's texts and create
// nothing.
TEST_F(Service, LookupsThatCannotAnswerThrow)
{
    try {
        static_cast<void>(service_->Wallet(static_cast<Chain>(0xfffffffeU)));
        ADD_FAILURE() << "an undefined chain has no wallet";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), "Invalid chain"sv);
    }

    EXPECT_THROW(
        static_cast<void>(service_->Account(stranger_, Chain::Bitcoin)),
        std::runtime_error);
    EXPECT_THROW(
        static_cast<void>(service_->Account(Nym{}, Chain::Bitcoin)),
        std::runtime_error);

    for (const auto subchain : {Subchain::External, Subchain::Internal}) {
        try {
            static_cast<void>(service_->GetKey(key(subchain)));
            ADD_FAILURE() << "an unknown subaccount holds no key";
        } catch (const std::out_of_range& e) {
            EXPECT_EQ(e.what(), "key not found"sv);
        }
    }

    EXPECT_TRUE(service_->AccountList().empty());
}

// A key of the outgoing subchain has no owner on this side; keys of
// subaccounts the service never heard of cannot be confirmed or released.
TEST_F(Service, KeysOfUnknownSubaccounts)
{
    EXPECT_EQ(service_->Owner(key(Subchain::Outgoing)), Nym::Null());
    EXPECT_EQ(service_->Owner(key(Subchain::External)), Nym::Null());
    EXPECT_FALSE(service_->Confirm(key(Subchain::External), {}));
    EXPECT_FALSE(service_->Release(key(Subchain::External)));
    EXPECT_FALSE(service_->AssignLabel(
        stranger_, key(Subchain::External).Account(), Subchain::External, 7U,
        "label"sv));
}

// Subaccount creation refuses what it cannot serve and answers the blank id.
TEST_F(Service, CreationRefusesBadArguments)
{
    struct Case
    {
        std::string_view name_;
        Nym nym_;
        Chain derivation_;
        Chain target_;
    };
    const auto cases = {
        Case{"nym not local", stranger_, Chain::Bitcoin, Chain::Bitcoin},
        Case{"empty nym", Nym{}, Chain::Bitcoin, Chain::Bitcoin},
        Case{"no derivation chain", stranger_, Chain{}, Chain::Bitcoin},
        Case{"no target chain", stranger_, Chain::Bitcoin, Chain{}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name_);
        EXPECT_TRUE(service_
                        ->NewHDSubaccount(
                            c.nym_, HDProtocol::BIP84, c.derivation_, c.target_,
                            KeyAlgorithm::Secp256k1, *reason_)
                        .empty());
        EXPECT_TRUE(service_
                        ->NewEVMSubaccount(
                            c.nym_, HDProtocol::BIP44, c.derivation_, c.target_,
                            KeyAlgorithm::Secp256k1, *reason_)
                        .empty());
    }

    service_->NewNym(stranger_);
    EXPECT_TRUE(service_->AccountList(stranger_).empty());
}

// Subaccounts derive keys with BIP-32 or the wallet's own scheme, never
// with one a key algorithm merely allows.
TEST(ServiceHDAlgorithm, ChoosesAnAcceptableAlgorithm)
{
    using lumvex::crypto::hd::Algorithm;
    const auto cases = {
        std::pair{KeyAlgorithm::Secp256k1, Algorithm::bip32},
        std::pair{KeyAlgorithm::ED25519, Algorithm::kestrio},
    };

    for (const auto& [key, expected] : cases) {
        EXPECT_EQ(BlockchainPrivate::get_hd_algorithm(key), expected);
    }

    try {
        static_cast<void>(
            BlockchainPrivate::get_hd_algorithm(KeyAlgorithm::Curve25519));
        ADD_FAILURE() << "Curve25519 has no acceptable algorithm";
    } catch (const std::invalid_argument& e) {
        EXPECT_EQ(
            e.what(),
            "no acceptable hd algorithm found for key type Curve25519"sv);
    }
}
}  // namespace
}  // namespace lumvex::api::session::crypto
