#include "lumvex/rpc/message/response/ListAccounts.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/response/Private.hpp"

namespace lumvex::rpc::message::response
{
ListAccounts::ListAccounts(
    std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
    allocator_type alloc) noexcept(false)
    : Response(std::move(imp), alloc)
{
}

ListAccounts::ListAccounts(allocator_type alloc) noexcept(false)
    : Response(make<ListAccountsPrivate>(alloc), alloc)
{
}

ListAccounts::ListAccounts(
    const ListAccounts& rhs,
    allocator_type alloc) noexcept(false)
    : Response(rhs, alloc)
{
}

ListAccounts::ListAccounts(Borrow tag, internal::Response* imp) noexcept
    : Response(tag, imp)
{
}

auto ListAccounts::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

ListAccounts::~ListAccounts() = default;
}  // namespace lumvex::rpc::message::response
