#include "lumvex/blockchain/Node.hpp"

#include <limits>
#include <utility>

#include "lumvex/blockchain/Block.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/blockchain/block/Node.internal.hpp"

namespace lumvex::blockchain::internal
{
Node::Node(allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , self_(std::nullopt)
{
}

auto Node::AddBlock(const blockchain::Block&, util::alloc::Strategy)
    const noexcept -> bool
{
    return false;
}

auto Node::AddPeer(const network::blockchain::Address&) const noexcept -> bool
{
    return false;
}

auto Node::BestChain() const noexcept -> block::Position
{
    return block::Position::Null();
}

auto Node::BlockOracle() const noexcept -> const node::BlockOracle&
{
    return node::BlockOracle::Blank();
}

auto Node::BlockOracle() noexcept -> node::BlockOracle&
{
    return node::BlockOracle::Blank();
}

auto Node::BroadcastLocalTransaction(const blockchain::Transaction&, bool)
    const noexcept -> bool
{
    return false;
}

auto Node::Endpoints() const noexcept -> const node::Endpoints&
{
    return node::Endpoints::Blank();
}

auto Node::FeeRate() const noexcept -> base::Amount
{
    return {};
}

auto Node::FilterOracle() const noexcept -> const node::FilterOracle&
{
    return node::FilterOracle::Blank();
}

auto Node::FilterOracle() noexcept -> node::FilterOracle&
{
    return node::FilterOracle::Blank();
}

auto Node::GenerateBlock(
    const block::Header&,
    std::int32_t,
    std::span<const GenerationOutput>,
    std::string_view,
    std::span<const blockchain::Transaction>,
    std::chrono::seconds,
    util::alloc::Strategy) const noexcept -> std::optional<blockchain::Block>
{
    return std::nullopt;
}

auto Node::GetBlockHeaderWork(const util::Logger&) noexcept -> node::job::Header
{
    return {};
}

auto Node::GetBlockWork(const util::Logger&) const noexcept -> node::job::Block
{
    return node::job::Block{get_allocator()};
}

auto Node::GetCfheaderWork(filter::gcs::Type, util::alloc::Strategy) noexcept
    -> node::job::Cfheader
{
    return {};
}

auto Node::GetCfilterWork(filter::gcs::Type, util::alloc::Strategy) noexcept
    -> node::job::Cfilter
{
    return {};
}

auto Node::GetConfig() const noexcept -> const node::Config&
{
    return node::Config::Blank();
}

auto Node::GetShared() const noexcept -> std::shared_ptr<const Node>
{
    return Null();
}

auto Node::GetTransactions() const noexcept -> Txids
{
    return {};
}

auto Node::GetTransactions(const base::identifier::Nym&) const noexcept -> Txids
{
    return {};
}

auto Node::Listen(const network::blockchain::Address&) const noexcept -> bool
{
    return false;
}

auto Node::Mempool() const noexcept -> const node::Mempool&
{
    return node::Mempool::Blank();
}

auto Node::Profile() const noexcept -> blockchain::Profile
{
    return GetConfig().profile_;
}

auto Node::PropagateTransaction(const blockchain::Transaction&) const noexcept
    -> bool
{
    return false;
}

auto Node::Wallet() const noexcept -> const node::Wallet&
{
    return node::Wallet::Blank();
}

auto Node::Chain() const noexcept -> Type
{
    return Type::UnknownBlockchain;
}

auto Node::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Node::GetType() const noexcept -> Type
{
    return Chain();
}

auto Node::HeaderOracle() const noexcept -> const node::HeaderOracle&
{
    return node::HeaderOracle::Blank();
}

auto Node::HeaderOracle() noexcept -> node::HeaderOracle&
{
    return node::HeaderOracle::Blank();
}

auto Node::Init(
    std::shared_ptr<const api::session::internal::Client>,
    std::shared_ptr<Node> self) noexcept -> void
{
    self_.reset();
    self_.emplace(self);
}

auto Node::InitDB(util::alloc::Strategy) noexcept -> void {}

auto Node::Instance() const noexcept -> std::int32_t
{
    return std::numeric_limits<std::int32_t>::min();
}

auto Node::IsValid() const noexcept -> bool
{
    return false;
}

auto Node::Null() noexcept -> const std::shared_ptr<Node>&
{
    static const auto null = std::shared_ptr<Node>{
        util::pmr::construct<Node>(allocator_type{}, allocator_type{}),
        util::pmr::Deleter{}};

    return null;
}

auto Node::Self() const noexcept -> const blockchain::Node&
{
    if (false == self_.has_value()) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    return *self_;
}

auto Node::Shutdown() noexcept -> void {}

auto Node::ShuttingDown() const noexcept -> bool
{
    return false;
}

auto Node::StartBlockchainEventLoop(
    const EventLoopBuilder&,
    util::alloc::Strategy) const noexcept -> bool
{
    return false;
}

auto Node::StartLVDHT() noexcept -> void {}

auto Node::StartMempool() noexcept -> void {}

auto Node::StartNode() noexcept -> void {}

auto Node::StartPeerManager() noexcept -> void {}

auto Node::StartWallet(util::alloc::Strategy) noexcept -> void {}

auto Node::Unit() const noexcept -> const base::identifier::UnitDefinition&
{
    return base::identifier::UnitDefinition::Null();
}

auto Node::WaitForStartup() const noexcept -> void {}

Node::~Node() = default;
}  // namespace lumvex::blockchain::internal

namespace lumvex::blockchain
{
namespace
{
// The live node behind a weak reference, or the null node.
auto lock(const std::weak_ptr<internal::Node>& node) noexcept
    -> std::shared_ptr<internal::Node>
{
    if (auto out = node.lock(); out) { return out; }

    return internal::Node::Null();
}

auto allocator_of(const std::shared_ptr<internal::Node>& node) noexcept
    -> util::alloc::Default
{
    if (node) { return node->get_allocator(); }

    return {};
}
}  // namespace

Node::Node(const std::shared_ptr<internal::Node>& node) noexcept
    : util::pmr::Allocated(allocator_of(node))
    , node_(node)
{
}

Node::Node(const Node& rhs) noexcept
    : util::pmr::Allocated(rhs.allocator_)
    , node_(rhs.node_)
{
}

auto Node::Blank() noexcept -> const Node&
{
    static const auto blank = Node{internal::Node::Null()};

    return blank;
}

auto Node::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Node::GetType() const noexcept -> Type
{
    return lock(node_)->GetType();
}

auto Node::HeaderOracle() const noexcept -> std::shared_ptr<node::HeaderOracle>
{
    auto node = lock(node_);
    auto& oracle = node->HeaderOracle();

    return {std::move(node), &oracle};
}

auto Node::Internal() const noexcept -> std::shared_ptr<const internal::Node>
{
    return lock(node_);
}

auto Node::Internal() noexcept -> std::shared_ptr<internal::Node>
{
    return lock(node_);
}

auto Node::IsValid() const noexcept -> bool
{
    return lock(node_)->IsValid();
}

auto Node::Wallet() const noexcept -> std::shared_ptr<const node::Wallet>
{
    auto node = lock(node_);
    const auto& wallet = node->Wallet();

    return {std::move(node), &wallet};
}

Node::~Node() = default;
}  // namespace lumvex::blockchain
