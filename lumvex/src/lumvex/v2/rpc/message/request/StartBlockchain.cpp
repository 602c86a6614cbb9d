#include "lumvex/rpc/message/request/StartBlockchain.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/request/Private.hpp"

namespace lumvex::rpc::message::request
{
StartBlockchain::StartBlockchain(
    int session,
    Identifiers chains,
    Identifiers nyms,
    VersionNumber version,
    allocator_type alloc) noexcept(false)
    : Request(
          make<StartBlockchainPrivate>(alloc, version, session, chains, nyms),
          alloc)
{
}

StartBlockchain::StartBlockchain(allocator_type alloc) noexcept(false)
    : Request(make<StartBlockchainPrivate>(alloc), alloc)
{
}

StartBlockchain::StartBlockchain(
    const StartBlockchain& rhs,
    allocator_type alloc) noexcept(false)
    : Request(rhs, alloc)
{
}

StartBlockchain::StartBlockchain(StartBlockchain&& rhs) noexcept(false)
    : Request(std::move(rhs))
{
}

StartBlockchain::StartBlockchain(
    StartBlockchain&& rhs,
    allocator_type alloc) noexcept(false)
    : Request(std::move(rhs), alloc)
{
}

StartBlockchain::StartBlockchain(Borrow tag, internal::Request* imp) noexcept
    : Request(tag, imp)
{
}

auto StartBlockchain::BlockchainUnitIDs() const noexcept -> Identifiers
{
    return imp_->Identifiers();
}

auto StartBlockchain::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

StartBlockchain::~StartBlockchain() = default;
}  // namespace lumvex::rpc::message::request
