#pragma once

// The common block-chain database of a test: a real one, in a data folder
// of the test's own, which the test can close and open again.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "FakeSession.hpp"
#include "lumvex/api/Options.hpp"
#include "lumvex/api/session/crypto/Blockchain.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/blockchain/database/Common.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "test/TemporaryFolder.hpp"

namespace lumvex::test
{
class ChainStorage
{
public:
    auto Common() -> blockchain::database::Common& { return *common_; }
    // The block-chain storage folder: each chain's environment is the
    // folder of its number below it.
    auto Folder() const -> std::filesystem::path
    {
        return data_.path() / "blockchain";
    }
    // Closes the common database and opens it again.
    auto Reopen() -> void
    {
        common_.reset();
        common_ = open();
    }

    // A server node, which also keeps the network forms.
    explicit ChainStorage(const FakeSession& session)
        : session_(session)
    {
        options_.SetBlockchainProfile(blockchain::Profile::server);
        common_ = open();
    }
    ChainStorage(const ChainStorage&) = delete;
    ChainStorage(ChainStorage&&) = delete;
    auto operator=(const ChainStorage&) -> ChainStorage& = delete;
    auto operator=(ChainStorage&&) -> ChainStorage& = delete;
    ~ChainStorage()
    {
        common_.reset();
        context_->Stop();
    }

private:
    const FakeSession& session_;
    std::shared_ptr<network::zeromq::internal::Context> context_{
        factory::ZMQContext(
            api::Options{},
            nullptr,
            {util::alloc::System(), util::alloc::System()})};
    network::zeromq::Context zmq_{context_, util::alloc::System()};
    TemporaryFolder data_{};
    api::Options options_{};
    std::unique_ptr<blockchain::database::Common> common_{};

    auto open() -> std::unique_ptr<blockchain::database::Common>
    {
        return std::make_unique<blockchain::database::Common>(
            session_.Self(), api::session::crypto::Blockchain::Null(),
            session_.Paths(), data_.path(), options_, zmq_);
    }
};
}  // namespace lumvex::test
