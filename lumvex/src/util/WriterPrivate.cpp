#include "util/WriterPrivate.hpp"

#include <exception>
#include <utility>

#include "lumvex/util/Logger.hpp"

namespace lumvex
{
WriterPrivate::WriterPrivate(
    const WriterPrivate& rhs,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , reserve_(rhs.reserve_)
    , truncate_(rhs.truncate_)
    , finalize_(rhs.finalize_)
    , reserved_(rhs.reserved_)
    , fixed_(rhs.fixed_)
    , is_fixed_(rhs.is_fixed_)
{
}

WriterPrivate::WriterPrivate(WriterPrivate&& rhs, allocator_type alloc) noexcept
    : Allocated(alloc)
    , reserve_(std::move(rhs.reserve_))
    , truncate_(std::move(rhs.truncate_))
    , finalize_(std::move(rhs.finalize_))
    , reserved_(std::exchange(rhs.reserved_, std::nullopt))
    , fixed_(std::exchange(rhs.fixed_, WriteBuffer{}))
    , is_fixed_(std::exchange(rhs.is_fixed_, false))
{
}

auto WriterPrivate::CanTruncate() const noexcept -> bool
{
    return static_cast<bool>(truncate_);
}

auto WriterPrivate::Finalize() noexcept -> void
{
    if (false == static_cast<bool>(finalize_)) { return; }

    try {
        finalize_(reserved_.has_value());
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }
}

auto WriterPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto WriterPrivate::Reserve(std::size_t n) noexcept -> WriteBuffer
{
    if (reserved_.has_value()) {
        util::LogError()(LVX_LOC)("already reserved ") (*reserved_)(" bytes")
            .Flush();

        return {};
    }

    reserved_.emplace(n);

    if (is_fixed_) {
        if (const auto& log = util::LogInsane(); log.IsActive()) {
            log(LVX_LOC)("reserving ")(n)(" bytes").Flush();
        }

        return reserve_fixed(n);
    } else if (reserve_) {
        // Checked first so that a hidden level formats nothing.
        if (const auto& log = util::LogInsane(); log.IsActive()) {
            log(LVX_LOC)("reserving ")(n)(" bytes").Flush();
        }

        try {
            return reserve_(n);
        } catch (const std::exception& e) {
            // A target that cannot grow (std::bad_alloc, length_error) is a
            // refused reservation, not a crash.
            util::LogError()(LVX_LOC)(e.what()).Flush();

            return {};
        }
    } else {
        util::LogError()(LVX_LOC)("empty writer").Flush();

        return {};
    }
}

auto WriterPrivate::Truncate(std::size_t n) noexcept -> bool
{
    if ((false == reserved_.has_value()) || (n > *reserved_)) {
        util::LogError()(LVX_LOC)("requesting truncation to ")(
            n)(" bytes but only ")(reserved_.value_or(0u))(
            " bytes are reserved")
            .Flush();

        return false;
    }

    if (truncate_) {
        try {
            return truncate_(n);
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(e.what()).Flush();

            return false;
        }
    } else {
        util::LogError()(LVX_LOC)("no truncation method available").Flush();

        return false;
    }
}
auto WriterPrivate::reserve_fixed(std::size_t n) const noexcept -> WriteBuffer
{
    if (n > fixed_.size()) {
        util::LogError()(LVX_LOC)("preallocated(): Requested ")(
            n)(" bytes but only ")(fixed_.size())(" are available")
            .Flush();

        return {};
    }

    return {fixed_.data(), n};
}
}  // namespace lumvex
