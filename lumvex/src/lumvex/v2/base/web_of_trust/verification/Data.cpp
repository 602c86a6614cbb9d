#include "lumvex/base/web_of_trust/verification/Data.hpp"

#include <utility>

#include "lumvex/v2/base/web_of_trust/verification/Data.internal.hpp"
#include "lumvex/v2/util/alloc/Adopt.internal.hpp"

namespace lumvex::base::web_of_trust::verification::internal
{
Data::Data(allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

auto Data::clone(allocator_type alloc) const noexcept(false)
    -> util::pmr::unique_ptr<Data>
{
    return util::pmr::unique_ptr<Data>{
        util::pmr::construct<Data>(alloc, alloc)};
}

auto Data::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

Data::~Data() = default;
}  // namespace lumvex::base::web_of_trust::verification::internal

namespace lumvex::base::web_of_trust::verification
{
Data::Data(
    util::pmr::unique_ptr<internal::Data> imp,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(util::pmr::accept_clone(std::move(imp), alloc))
{
}

Data::Data(allocator_type alloc) noexcept(false)
    : Data(
          util::pmr::unique_ptr<internal::Data>{
              util::pmr::construct<internal::Data>(alloc, alloc)},
          alloc)
{
}

Data::Data(const Data& rhs, allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(rhs.imp_->clone(alloc))
{
}

Data::Data(Data&& rhs) noexcept
    : Allocated(rhs.get_allocator())
    , imp_(std::move(rhs.imp_))
{
}

Data::Data(Data&& rhs, allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(util::pmr::accept_clone(std::move(rhs.imp_), alloc))
{
}

auto Data::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Data::Internal() const noexcept -> const internal::Data&
{
    return *imp_;
}

auto Data::Internal() noexcept -> internal::Data&
{
    return *imp_;
}

auto Data::Null() noexcept -> const Data&
{
    static const auto blank = Data{util::alloc::System()};

    return blank;
}

auto Data::operator=(const Data& rhs) noexcept(false) -> Data&
{
    if (this != &rhs) { imp_ = rhs.imp_->clone(get_allocator()); }

    return *this;
}

auto Data::operator=(Data&& rhs) noexcept(false) -> Data&
{
    if (util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        std::swap(imp_, rhs.imp_);
    } else {
        imp_ = rhs.imp_->clone(get_allocator());
    }

    return *this;
}

Data::~Data() = default;
}  // namespace lumvex::base::web_of_trust::verification
