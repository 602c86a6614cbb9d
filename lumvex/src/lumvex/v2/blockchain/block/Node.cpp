#include "lumvex/blockchain/Node.hpp"

#include <limits>
#include <utility>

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

auto Node::Init(std::shared_ptr<Node> self) noexcept -> void
{
    self_.reset();
    self_.emplace(self);
}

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

Node::~Node() = default;
}  // namespace lumvex::blockchain
