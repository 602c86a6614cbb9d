#include "lumvex/rpc/message/request/StringToAmount.hpp"

#include <utility>

#include "lumvex/v2/rpc/message/request/Private.hpp"

namespace lumvex::rpc::message::request
{
auto StringToAmount::DefaultVersion() noexcept -> VersionNumber
{
    return 5;
}

StringToAmount::StringToAmount(
    int session,
    std::string_view amount,
    std::string_view unit,
    unsigned int scale,
    VersionNumber version,
    allocator_type alloc) noexcept(false)
    : Request(
          make<StringToAmountPrivate>(
              alloc,
              version,
              session,
              amount,
              unit,
              scale),
          alloc)
{
}

StringToAmount::StringToAmount(allocator_type alloc) noexcept(false)
    : Request(make<StringToAmountPrivate>(alloc), alloc)
{
}

StringToAmount::StringToAmount(
    const StringToAmount& rhs,
    allocator_type alloc) noexcept(false)
    : Request(rhs, alloc)
{
}

StringToAmount::StringToAmount(StringToAmount&& rhs) noexcept(false)
    : Request(std::move(rhs))
{
}

StringToAmount::StringToAmount(
    StringToAmount&& rhs,
    allocator_type alloc) noexcept(false)
    : Request(std::move(rhs), alloc)
{
}

StringToAmount::StringToAmount(Borrow tag, internal::Request* imp) noexcept
    : Request(tag, imp)
{
}

auto StringToAmount::FormattedAmount() const noexcept -> std::string_view
{
    return imp_->FormattedAmount();
}

auto StringToAmount::Unit() const noexcept -> std::string_view
{
    return imp_->Unit();
}

auto StringToAmount::ScaleIndex() const noexcept -> std::uint32_t
{
    return imp_->ScaleIndex();
}

auto StringToAmount::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

StringToAmount::~StringToAmount() = default;
}  // namespace lumvex::rpc::message::request
