#include "lumvex/rpc/message/request/AmountToString.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/request/Private.hpp"

namespace lumvex::rpc::message::request
{
auto AmountToString::DefaultVersion() noexcept -> VersionNumber
{
    return 5;
}

AmountToString::AmountToString(
    int session,
    std::string_view amount,
    std::string_view unit,
    unsigned int scale,
    VersionNumber version,
    allocator_type alloc) noexcept(false)
    : Request(
          make<AmountToStringPrivate>(
              alloc,
              version,
              session,
              amount,
              unit,
              scale),
          alloc)
{
}

AmountToString::AmountToString(allocator_type alloc) noexcept(false)
    : Request(make<AmountToStringPrivate>(alloc), alloc)
{
}

AmountToString::AmountToString(
    const AmountToString& rhs,
    allocator_type alloc) noexcept(false)
    : Request(rhs, alloc)
{
}

AmountToString::AmountToString(AmountToString&& rhs) noexcept(false)
    : Request(std::move(rhs))
{
}

AmountToString::AmountToString(
    AmountToString&& rhs,
    allocator_type alloc) noexcept(false)
    : Request(std::move(rhs), alloc)
{
}

AmountToString::AmountToString(Borrow tag, internal::Request* imp) noexcept
    : Request(tag, imp)
{
}

auto AmountToString::UnformattedAmount() const noexcept -> std::string_view
{
    return imp_->UnformattedAmount();
}

auto AmountToString::Unit() const noexcept -> std::string_view
{
    return imp_->Unit();
}

auto AmountToString::ScaleIndex() const noexcept -> std::uint32_t
{
    return imp_->ScaleIndex();
}

auto AmountToString::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

AmountToString::~AmountToString() = default;
}  // namespace lumvex::rpc::message::request
