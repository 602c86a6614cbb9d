#include "lumvex/rpc/message/response/StartBlockchain.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/response/Private.hpp"

namespace lumvex::rpc::message::response
{
StartBlockchain::StartBlockchain(
    std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
    allocator_type alloc) noexcept(false)
    : Response(std::move(imp), alloc)
{
}

StartBlockchain::StartBlockchain(allocator_type alloc) noexcept(false)
    : Response(make<StartBlockchainPrivate>(alloc), alloc)
{
}

StartBlockchain::StartBlockchain(
    const StartBlockchain& rhs,
    allocator_type alloc) noexcept(false)
    : Response(rhs, alloc)
{
}

StartBlockchain::StartBlockchain(Borrow tag, internal::Response* imp) noexcept
    : Response(tag, imp)
{
}

auto StartBlockchain::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

StartBlockchain::~StartBlockchain() = default;
}  // namespace lumvex::rpc::message::response
