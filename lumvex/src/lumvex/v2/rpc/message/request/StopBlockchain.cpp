#include "lumvex/rpc/message/request/StopBlockchain.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/request/Private.hpp"

namespace lumvex::rpc::message::request
{
StopBlockchain::StopBlockchain(
    int session,
    Identifiers chains,
    Identifiers nyms,
    VersionNumber version,
    allocator_type alloc) noexcept(false)
    : Request(
          make<StopBlockchainPrivate>(alloc, version, session, chains, nyms),
          alloc)
{
}

StopBlockchain::StopBlockchain(allocator_type alloc) noexcept(false)
    : Request(make<StopBlockchainPrivate>(alloc), alloc)
{
}

StopBlockchain::StopBlockchain(
    const StopBlockchain& rhs,
    allocator_type alloc) noexcept(false)
    : Request(rhs, alloc)
{
}

StopBlockchain::StopBlockchain(StopBlockchain&& rhs) noexcept(false)
    : Request(std::move(rhs))
{
}

StopBlockchain::StopBlockchain(
    StopBlockchain&& rhs,
    allocator_type alloc) noexcept(false)
    : Request(std::move(rhs), alloc)
{
}

StopBlockchain::StopBlockchain(Borrow tag, internal::Request* imp) noexcept
    : Request(tag, imp)
{
}

auto StopBlockchain::BlockchainUnitIDs() const noexcept -> Identifiers
{
    return imp_->Identifiers();
}

auto StopBlockchain::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

StopBlockchain::~StopBlockchain() = default;
}  // namespace lumvex::rpc::message::request
