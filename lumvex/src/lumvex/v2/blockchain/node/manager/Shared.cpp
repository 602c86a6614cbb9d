#include "lumvex/v2/blockchain/node/manager/Shared.hpp"

#include <memory_resource>
#include <stdexcept>
#include <utility>

#include "lumvex/api/network/Asio.hpp"
#include "lumvex/api/network/ZeroMQ.hpp"
#include "lumvex/api/session/Client.hpp"
#include "lumvex/api/session/Network.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/v2/api/network/Asio.internal.hpp"
#include "lumvex/v2/api/session/Client.internal.hpp"
#include "lumvex/v2/blockchain/eventloop/Processor.hpp"
#include "network/zeromq/context/Context.internal.hpp"

namespace lumvex::blockchain::node
{
Shared::Shared() noexcept
    : Shared(Type::UnknownBlockchain, Config::Blank(), nullptr)
{
}

Shared::Shared(
    Type chain,
    const Config& config,
    std::shared_ptr<util::Singleton> singleton) noexcept
    : chain_(chain)
    , config_(config)
    , singleton_(std::move(singleton))
    , node_()
    , initialized_(false)
{
}

auto Shared::AddBlock(
    const api::Session&,
    const blockchain::Block&,
    util::alloc::Strategy) const noexcept -> bool
{
    return false;
}

auto Shared::AddPeer(const network::blockchain::Address&) const noexcept -> bool
{
    return false;
}

auto Shared::BestChain() const noexcept -> block::Position
{
    return block::Position::Null();
}

auto Shared::BlockOracle() const noexcept -> const node::BlockOracle&
{
    return node::BlockOracle::Blank();
}

auto Shared::BlockOracle() noexcept -> node::BlockOracle&
{
    return node::BlockOracle::Blank();
}

auto Shared::BroadcastLocalTransaction(
    const api::Session&,
    const blockchain::Transaction&,
    bool) const noexcept -> bool
{
    return false;
}

auto Shared::Chain() const noexcept -> Type
{
    return chain_;
}

auto Shared::Endpoints() const noexcept -> const node::Endpoints&
{
    return node::Endpoints::Blank();
}

auto Shared::FeeRate() const noexcept -> base::Amount
{
    return {};
}

auto Shared::FilterOracle() const noexcept -> const node::FilterOracle&
{
    return node::FilterOracle::Blank();
}

auto Shared::FilterOracle() noexcept -> node::FilterOracle&
{
    return node::FilterOracle::Blank();
}

auto Shared::GetConfig() const noexcept -> const Config&
{
    return config_;
}

auto Shared::GetShared() const noexcept(false)
    -> std::shared_ptr<blockchain::internal::Node>
{
    auto out = node_.lock();

    if ((false == initialized_) || (false == static_cast<bool>(out))) {
        throw std::runtime_error{"initialization error"};
    }

    return out;
}

auto Shared::GetTransactions() const noexcept -> Txids
{
    return {};
}

auto Shared::GetTransactions(const base::identifier::Nym&) const noexcept
    -> Txids
{
    return {};
}

auto Shared::HeaderOracle() const noexcept -> const node::HeaderOracle&
{
    return node::HeaderOracle::Blank();
}

auto Shared::HeaderOracle() noexcept -> node::HeaderOracle&
{
    return node::HeaderOracle::Blank();
}

auto Shared::Init(
    std::shared_ptr<const api::session::internal::Client>,
    std::shared_ptr<blockchain::internal::Node> node,
    std::shared_ptr<Shared>) noexcept -> void
{
    node_ = std::move(node);
    initialized_ = true;
}

auto Shared::InitDB(util::alloc::Strategy) noexcept -> void {}

auto Shared::Listen(const network::blockchain::Address&) const noexcept -> bool
{
    return false;
}

auto Shared::Mempool() const noexcept -> const node::Mempool&
{
    return node::Mempool::Blank();
}

auto Shared::Profile() const noexcept -> blockchain::Profile
{
    return GetConfig().profile_;
}

auto Shared::PropagateTransaction(
    const api::Session&,
    const blockchain::Transaction&) const noexcept -> bool
{
    return false;
}

auto Shared::Shutdown() noexcept -> void {}

auto Shared::StartEventLoop(
    std::shared_ptr<const api::session::internal::Client> api,
    const EventLoopBuilder& builder,
    util::alloc::Strategy alloc) const noexcept(false) -> bool
{
    auto node = node_.lock();

    if ((false == initialized_) || (false == static_cast<bool>(node))) {
        throw std::runtime_error{"node not initialized"};
    }

    if ((false == static_cast<bool>(builder)) || (nullptr == api)) {
        throw std::runtime_error{"invalid builder"};
    }

    const auto& network = api->Network();
    auto asio = network.Asio().Internal().BackgroundPool();

    if (false == static_cast<bool>(asio)) {
        throw std::runtime_error{"asynchronous I/O service is not running"};
    }

    const auto& zmq = network.ZeroMQ().Context().Internal();
    const auto batch = zmq.PreallocateBatch();
    auto strategy = util::alloc::Strategy{zmq.Alloc(batch), alloc.work};
    auto loop = builder(api->AsClientPublic(), node->Self(), strategy);

    if (false == static_cast<bool>(loop)) {
        throw std::runtime_error{"invalid builder"};
    }

    using Imp = eventloop::Processor;
    auto processor = std::allocate_shared<Imp>(
        std::pmr::polymorphic_allocator<Imp>{strategy.result}, std::move(asio),
        zmq, batch, strategy, std::move(api), std::move(node), std::move(loop));

    return processor->Init(processor, strategy);
}

auto Shared::StartLVDHT() noexcept -> void {}

auto Shared::StartMempool() noexcept -> void {}

auto Shared::StartNode() noexcept -> void {}

auto Shared::StartPeerManager() noexcept -> void {}

auto Shared::StartWallet(util::alloc::Strategy) noexcept -> void {}

auto Shared::ShuttingDown() const noexcept -> bool
{
    return false;
}

auto Shared::Wallet() const noexcept -> const node::Wallet&
{
    return node::Wallet::Blank();
}

auto Shared::WaitForStartup() const noexcept -> void {}

Shared::~Shared() = default;
}  // namespace lumvex::blockchain::node
