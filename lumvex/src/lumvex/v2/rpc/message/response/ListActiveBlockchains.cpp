#include "lumvex/rpc/message/response/ListActiveBlockchains.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/response/Private.hpp"

namespace lumvex::rpc::message::response
{
ListActiveBlockchains::ListActiveBlockchains(
    std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
    allocator_type alloc) noexcept(false)
    : Response(std::move(imp), alloc)
{
}

ListActiveBlockchains::ListActiveBlockchains(allocator_type alloc) noexcept(
    false)
    : Response(make<ListActiveBlockchainsPrivate>(alloc), alloc)
{
}

ListActiveBlockchains::ListActiveBlockchains(
    const ListActiveBlockchains& rhs,
    allocator_type alloc) noexcept(false)
    : Response(rhs, alloc)
{
}

ListActiveBlockchains::ListActiveBlockchains(
    Borrow tag,
    internal::Response* imp) noexcept
    : Response(tag, imp)
{
}

auto ListActiveBlockchains::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

ListActiveBlockchains::~ListActiveBlockchains() = default;
}  // namespace lumvex::rpc::message::response
