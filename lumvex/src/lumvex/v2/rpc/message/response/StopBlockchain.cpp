#include "lumvex/rpc/message/response/StopBlockchain.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/response/Private.hpp"

namespace lumvex::rpc::message::response
{
StopBlockchain::StopBlockchain(
    std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
    allocator_type alloc) noexcept(false)
    : Response(std::move(imp), alloc)
{
}

StopBlockchain::StopBlockchain(allocator_type alloc) noexcept(false)
    : Response(make<StopBlockchainPrivate>(alloc), alloc)
{
}

StopBlockchain::StopBlockchain(
    const StopBlockchain& rhs,
    allocator_type alloc) noexcept(false)
    : Response(rhs, alloc)
{
}

StopBlockchain::StopBlockchain(Borrow tag, internal::Response* imp) noexcept
    : Response(tag, imp)
{
}

auto StopBlockchain::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

StopBlockchain::~StopBlockchain() = default;
}  // namespace lumvex::rpc::message::response
