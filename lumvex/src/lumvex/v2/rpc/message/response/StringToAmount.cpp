#include "lumvex/rpc/message/response/StringToAmount.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/Response.internal.hpp"
#include "lumvex/v2/rpc/message/response/Private.hpp"

namespace lumvex::rpc::message::response
{
StringToAmount::StringToAmount(
    std::unique_ptr<internal::Response, util::pmr::Deleter> imp,
    allocator_type alloc) noexcept(false)
    : Response(std::move(imp), alloc)
{
}

StringToAmount::StringToAmount(allocator_type alloc) noexcept(false)
    : Response(make<StringToAmountPrivate>(alloc), alloc)
{
}

StringToAmount::StringToAmount(
    const StringToAmount& rhs,
    allocator_type alloc) noexcept(false)
    : Response(rhs, alloc)
{
}

StringToAmount::StringToAmount(Borrow tag, internal::Response* imp) noexcept
    : Response(tag, imp)
{
}

auto StringToAmount::Bytes() const noexcept -> std::string_view
{
    return imp_->EncodedAmount();
}

auto StringToAmount::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

StringToAmount::~StringToAmount() = default;
}  // namespace lumvex::rpc::message::response
