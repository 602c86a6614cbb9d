#include "lumvex/rpc/message/request/ListActiveBlockchains.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/request/Private.hpp"

namespace lumvex::rpc::message::request
{
ListActiveBlockchains::ListActiveBlockchains(
    int session,
    Identifiers nyms,
    VersionNumber version,
    allocator_type alloc) noexcept(false)
    : Request(
          make<ListActiveBlockchainsPrivate>(alloc, version, session, nyms),
          alloc)
{
}

ListActiveBlockchains::ListActiveBlockchains(allocator_type alloc) noexcept(
    false)
    : Request(make<ListActiveBlockchainsPrivate>(alloc), alloc)
{
}

ListActiveBlockchains::ListActiveBlockchains(
    const ListActiveBlockchains& rhs,
    allocator_type alloc) noexcept(false)
    : Request(rhs, alloc)
{
}

ListActiveBlockchains::ListActiveBlockchains(
    ListActiveBlockchains&& rhs) noexcept(false)
    : Request(std::move(rhs))
{
}

ListActiveBlockchains::ListActiveBlockchains(
    ListActiveBlockchains&& rhs,
    allocator_type alloc) noexcept(false)
    : Request(std::move(rhs), alloc)
{
}

ListActiveBlockchains::ListActiveBlockchains(
    Borrow tag,
    internal::Request* imp) noexcept
    : Request(tag, imp)
{
}

auto ListActiveBlockchains::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

ListActiveBlockchains::~ListActiveBlockchains() = default;
}  // namespace lumvex::rpc::message::request
