#include "lumvex/rpc/message/request/ListNyms.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/request/Private.hpp"

namespace lumvex::rpc::message::request
{
auto ListNyms::DefaultVersion() noexcept -> VersionNumber
{
    return 5;
}

ListNyms::ListNyms(
    int session,
    Identifiers nyms,
    VersionNumber version,
    allocator_type alloc) noexcept(false)
    : Request(make<ListNymsPrivate>(alloc, version, session, nyms), alloc)
{
}

ListNyms::ListNyms(allocator_type alloc) noexcept(false)
    : Request(make<ListNymsPrivate>(alloc), alloc)
{
}

ListNyms::ListNyms(const ListNyms& rhs, allocator_type alloc) noexcept(false)
    : Request(rhs, alloc)
{
}

ListNyms::ListNyms(ListNyms&& rhs) noexcept(false)
    : Request(std::move(rhs))
{
}

ListNyms::ListNyms(ListNyms&& rhs, allocator_type alloc) noexcept(false)
    : Request(std::move(rhs), alloc)
{
}

ListNyms::ListNyms(Borrow tag, internal::Request* imp) noexcept
    : Request(tag, imp)
{
}

auto ListNyms::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

ListNyms::~ListNyms() = default;
}  // namespace lumvex::rpc::message::request
