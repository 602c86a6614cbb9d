#include "lumvex/v2/blockchain/node/manager/Shared.hpp"

#include <stdexcept>
#include <utility>

namespace lumvex::blockchain::node
{
Shared::Shared() noexcept
    : node_()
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

auto Shared::BestChain() const noexcept -> block::Position
{
    return block::Position::Null();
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
    return Type::UnknownBlockchain;
}

auto Shared::Endpoints() const noexcept -> const node::Endpoints&
{
    return node::Endpoints::Blank();
}

auto Shared::FeeRate() const noexcept -> base::Amount
{
    return {};
}

auto Shared::GetConfig() const noexcept -> const Config&
{
    return Config::Blank();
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

auto Shared::Init(std::shared_ptr<blockchain::internal::Node> node) noexcept -> void
{
    node_ = std::move(node);
    initialized_ = true;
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
