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
    , target_(rhs.target_)
    , reserved_(rhs.reserved_)
{
}

WriterPrivate::WriterPrivate(WriterPrivate&& rhs, allocator_type alloc) noexcept
    : Allocated(alloc)
    , target_(std::exchange(rhs.target_, Callbacks{}))
    , reserved_(std::exchange(rhs.reserved_, std::nullopt))
{
}

auto WriterPrivate::CanTruncate() const noexcept -> bool
{
    if (const auto* c = std::get_if<WriterContainer>(&target_)) {
        return nullptr != c->truncate;
    } else if (const auto* f = std::get_if<Callbacks>(&target_)) {
        return static_cast<bool>(f->truncate_);
    } else {
        return false;
    }
}

auto WriterPrivate::finalize(
    const Writer::FinalizeFunction& callback) const noexcept -> void
{
    try {
        callback(reserved_.has_value());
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
    const auto* container = std::get_if<WriterContainer>(&target_);
    const auto* callbacks = std::get_if<Callbacks>(&target_);
    const auto* fixed = std::get_if<WriteBuffer>(&target_);
    const auto empty =
        ((nullptr != container) && (nullptr == container->reserve)) ||
        ((nullptr != callbacks) &&
         (false == static_cast<bool>(callbacks->reserve_)));

    if (empty) {
        util::LogError()(LVX_LOC)("empty writer").Flush();

        return {};
    }

    // Checked first so that a hidden level formats nothing.
    if (const auto& log = util::LogInsane(); log.IsActive()) {
        log(LVX_LOC)("reserving ")(n)(" bytes").Flush();
    }

    if (nullptr != fixed) { return reserve_fixed(*fixed, n); }

    try {
        if (nullptr != container) {
            return container->reserve(container->container, n);
        }

        return callbacks->reserve_(n);
    } catch (const std::exception& e) {
        // A target that cannot grow (std::bad_alloc, length_error) is a
        // refused reservation, not a crash.
        util::LogError()(LVX_LOC)(e.what()).Flush();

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

    if (false == CanTruncate()) {
        util::LogError()(LVX_LOC)("no truncation method available").Flush();

        return false;
    }

    try {
        if (const auto* c = std::get_if<WriterContainer>(&target_)) {
            return c->truncate(c->container, n);
        }

        return std::get<Callbacks>(target_).truncate_(n);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto WriterPrivate::reserve_fixed(WriteBuffer fixed, std::size_t n)
    const noexcept -> WriteBuffer
{
    if (n > fixed.size()) {
        util::LogError()(LVX_LOC)("preallocated(): Requested ")(
            n)(" bytes but only ")(fixed.size())(" are available")
            .Flush();

        return {};
    }

    return {fixed.data(), n};
}
}  // namespace lumvex
