#include "lumvex/rpc/message/request/ListAccounts.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/request/Private.hpp"

namespace lumvex::rpc::message::request
{
auto ListAccounts::DefaultVersion() noexcept -> VersionNumber
{
    return 5;
}

ListAccounts::ListAccounts(
    int session,
    std::string_view filterNym,
    std::string_view filterNotary,
    std::string_view filterUnit,
    Identifiers nyms,
    VersionNumber version,
    allocator_type alloc) noexcept(false)
    : Request(
          make<ListAccountsPrivate>(
              alloc,
              version,
              session,
              filterNym,
              filterNotary,
              filterUnit,
              nyms),
          alloc)
{
}

ListAccounts::ListAccounts(allocator_type alloc) noexcept(false)
    : Request(make<ListAccountsPrivate>(alloc), alloc)
{
}

ListAccounts::ListAccounts(
    const ListAccounts& rhs,
    allocator_type alloc) noexcept(false)
    : Request(rhs, alloc)
{
}

ListAccounts::ListAccounts(ListAccounts&& rhs) noexcept(false)
    : Request(std::move(rhs))
{
}

ListAccounts::ListAccounts(ListAccounts&& rhs, allocator_type alloc) noexcept(
    false)
    : Request(std::move(rhs), alloc)
{
}

ListAccounts::ListAccounts(Borrow tag, internal::Request* imp) noexcept
    : Request(tag, imp)
{
}

auto ListAccounts::FilterNym() const noexcept -> std::string_view
{
    return imp_->Owner();
}

auto ListAccounts::FilterNotary() const noexcept -> std::string_view
{
    return imp_->Notary();
}

auto ListAccounts::FilterUnit() const noexcept -> std::string_view
{
    return imp_->Unit();
}

auto ListAccounts::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

ListAccounts::~ListAccounts() = default;
}  // namespace lumvex::rpc::message::request
