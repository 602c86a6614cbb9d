#include "lumvex/rpc/message/request/ListAvailableBlockchains.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/request/Private.hpp"

namespace lumvex::rpc::message::request
{
ListAvailableBlockchains::ListAvailableBlockchains(
    int session,
    Identifiers nyms,
    VersionNumber version,
    allocator_type alloc) noexcept(false)
    : Request(
          make<ListAvailableBlockchainsPrivate>(alloc, version, session, nyms),
          alloc)
{
}

ListAvailableBlockchains::ListAvailableBlockchains(
    allocator_type alloc) noexcept(false)
    : Request(make<ListAvailableBlockchainsPrivate>(alloc), alloc)
{
}

ListAvailableBlockchains::ListAvailableBlockchains(
    const ListAvailableBlockchains& rhs,
    allocator_type alloc) noexcept(false)
    : Request(rhs, alloc)
{
}

ListAvailableBlockchains::ListAvailableBlockchains(
    ListAvailableBlockchains&& rhs) noexcept(false)
    : Request(std::move(rhs))
{
}

ListAvailableBlockchains::ListAvailableBlockchains(
    ListAvailableBlockchains&& rhs,
    allocator_type alloc) noexcept(false)
    : Request(std::move(rhs), alloc)
{
}

ListAvailableBlockchains::ListAvailableBlockchains(
    Borrow tag,
    internal::Request* imp) noexcept
    : Request(tag, imp)
{
}

auto ListAvailableBlockchains::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

ListAvailableBlockchains::~ListAvailableBlockchains() = default;
}  // namespace lumvex::rpc::message::request
