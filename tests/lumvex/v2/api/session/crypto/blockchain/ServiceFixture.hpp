// The fixture of the service tests over real storage: a client session on
// the storage front end over LMDB, holding one local nym made from the
// BIP-39 vector mnemonic, with the block-chain service attached.
#pragma once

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

namespace lumvex::api::session::crypto::test
{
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
    lumvex::test::FakeClient client_{};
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
        open_store();
        reason_.emplace(session.Prompt("service with a nym"));
        const auto seed = api().Crypto().Seed().ImportWords(
            api().Factory().SecretFromText(std::string_view{
                "abandon abandon abandon abandon abandon abandon abandon "
                "abandon abandon abandon abandon about"}),
            api().Factory().SecretFromText(std::string_view{}),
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
        start_service();
    }
    auto TearDown() -> void override
    {
        stop_service();
        close_store();
    }

    // The session's storage over the LMDB files, started.
    auto open_store() -> void
    {
        auto& session = client_.Session();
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
    }
    auto close_store() -> void
    {
        client_.Session().UseStorage(nullptr);

        if (store_) { store_->Stop(); }

        store_.reset();
    }
    // A new service, attached to the session and filled from storage.
    auto start_service() -> void
    {
        service_ = std::make_shared<BlockchainPrivate>(
            client_.AsClientPublic(), client_.AsClientPublic().Contacts(),
            zmq_);
        service_->InitSelf(service_);
        // Subaccounts register through the session's handle, as in a client
        // session that attached the service.
        client_.Session().UseBlockchain(service_);
        service_->Init();
    }
    auto stop_service() -> void
    {
        client_.Session().UseBlockchain(nullptr);

        if (service_) { service_->Shutdown(); }

        service_.reset();
    }
    // The service and storage go, then come back over the same files.
    auto restart() -> void
    {
        stop_service();
        close_store();
        open_store();
        start_service();
    }
};
}  // namespace lumvex::api::session::crypto::test
