#include "lumvex/rpc/message/response/AmountToString.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/Response.internal.hpp"
#include "lumvex/v2/rpc/message/response/Private.hpp"

namespace lumvex::rpc::message::response
{
AmountToString::AmountToString(
    std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
    allocator_type alloc) noexcept(false)
    : Response(std::move(imp), alloc)
{
}

AmountToString::AmountToString(allocator_type alloc) noexcept(false)
    : Response(make<AmountToStringPrivate>(alloc), alloc)
{
}

AmountToString::AmountToString(
    const AmountToString& rhs,
    allocator_type alloc) noexcept(false)
    : Response(rhs, alloc)
{
}

AmountToString::AmountToString(Borrow tag, internal::Response* imp) noexcept
    : Response(tag, imp)
{
}

auto AmountToString::FormattedAmount() const noexcept -> std::string_view
{
    return imp_->FormattedAmount();
}

auto AmountToString::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

AmountToString::~AmountToString() = default;
}  // namespace lumvex::rpc::message::response
