#include "lumvex/rpc/message/response/ListNyms.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/response/Private.hpp"

namespace lumvex::rpc::message::response
{
ListNyms::ListNyms(
    std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
    allocator_type alloc) noexcept(false)
    : Response(std::move(imp), alloc)
{
}

ListNyms::ListNyms(allocator_type alloc) noexcept(false)
    : Response(make<ListNymsPrivate>(alloc), alloc)
{
}

ListNyms::ListNyms(const ListNyms& rhs, allocator_type alloc) noexcept(false)
    : Response(rhs, alloc)
{
}

ListNyms::ListNyms(Borrow tag, internal::Response* imp) noexcept
    : Response(tag, imp)
{
}

auto ListNyms::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

ListNyms::~ListNyms() = default;
}  // namespace lumvex::rpc::message::response
