#include "lumvex/rpc/message/response/ListAvailableBlockchains.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/response/Private.hpp"

namespace lumvex::rpc::message::response
{
ListAvailableBlockchains::ListAvailableBlockchains(
    std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
    allocator_type alloc) noexcept(false)
    : Response(std::move(imp), alloc)
{
}

ListAvailableBlockchains::ListAvailableBlockchains(
    allocator_type alloc) noexcept(false)
    : Response(make<ListAvailableBlockchainsPrivate>(alloc), alloc)
{
}

ListAvailableBlockchains::ListAvailableBlockchains(
    const ListAvailableBlockchains& rhs,
    allocator_type alloc) noexcept(false)
    : Response(rhs, alloc)
{
}

ListAvailableBlockchains::ListAvailableBlockchains(
    Borrow tag,
    internal::Response* imp) noexcept
    : Response(tag, imp)
{
}

auto ListAvailableBlockchains::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

ListAvailableBlockchains::~ListAvailableBlockchains() = default;
}  // namespace lumvex::rpc::message::response
