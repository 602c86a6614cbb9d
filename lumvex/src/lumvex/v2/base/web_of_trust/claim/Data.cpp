#include "lumvex/base/web_of_trust/claim/Data.hpp"

#include <utility>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Data.internal.hpp"
#include "lumvex/v2/util/alloc/Adopt.internal.hpp"

namespace lumvex::base::web_of_trust::claim::internal
{
Data::Data(allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

auto Data::AddItem(const claim::Item&) noexcept(false) -> void {}

auto Data::AddSections(std::span<const claim::Section>) noexcept(false) -> void
{
}

auto Data::AddSections(std::span<claim::Section>) noexcept(false) -> void {}

auto Data::All() const noexcept -> std::span<const claim::Section>
{
    return {};
}

auto Data::All() noexcept -> std::span<claim::Section>
{
    return {};
}

auto Data::Blank(allocator_type alloc) noexcept(false)
    -> util::pmr::unique_ptr<Data>
{
    return util::pmr::unique_ptr<Data>{
        util::pmr::construct<Data>(alloc, alloc)};
}

auto Data::blank_claimant() noexcept -> const web_of_trust::Claimant&
{
    static const auto blank =
        web_of_trust::Claimant{std::in_place_index<0>, identifier::Nym::Null()};

    return blank;
}

auto Data::Claimant() const noexcept -> const web_of_trust::Claimant&
{
    return blank_claimant();
}

auto Data::clear() noexcept -> void {}

auto Data::clone(allocator_type alloc) const noexcept(false)
    -> util::pmr::unique_ptr<Data>
{
    return Blank(alloc);
}

auto Data::contains(const ClaimID&) const noexcept -> bool
{
    return false;
}

auto Data::Erase(const ClaimID&) noexcept(false) -> void {}

auto Data::get(const ClaimID&) const noexcept -> const claim::Item&
{
    return claim::Item::Null();
}

auto Data::get(const ClaimID&) noexcept -> const claim::Item&
{
    return claim::Item::Null();
}

auto Data::get(SectionType) const noexcept -> const claim::Section&
{
    return claim::Section::Null();
}

auto Data::get(SectionType) noexcept -> claim::Section&
{
    // The blank section ignores every change, so handing it out mutable
    // changes nothing.
    return const_cast<claim::Section&>(claim::Section::Null());
}

auto Data::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Data::GetOrCreate(SectionType) noexcept(false) -> claim::Section&
{
    return const_cast<claim::Section&>(claim::Section::Null());
}

auto Data::IsNull() const noexcept -> bool
{
    return true;
}

auto Data::Merge(const claim::Data&) noexcept(false) -> void {}

auto Data::Merge(claim::Data&) noexcept(false) -> void {}

auto Data::operator==(const Data&) const noexcept -> bool
{
    return false;
}

auto Data::Register(const ClaimID&, SectionType) noexcept(false) -> void {}

auto Data::Serialize(bool, protobuf::ContactData&) const noexcept(false) -> void
{
}

auto Data::Unregister(const ClaimID&) noexcept -> void {}

auto Data::UpdateVersion(VersionNumber) noexcept -> void {}

auto Data::Version() const noexcept -> VersionNumber
{
    return 0;
}

Data::~Data() = default;
}  // namespace lumvex::base::web_of_trust::claim::internal

namespace lumvex::base::web_of_trust::claim
{
Data::Data(
    util::pmr::unique_ptr<internal::Data> imp,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(util::pmr::accept_clone(std::move(imp), alloc))
{
}

Data::Data(allocator_type alloc) noexcept(false)
    : Data(internal::Data::Blank(alloc), alloc)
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

auto Data::All() const noexcept -> std::span<const Section>
{
    return std::as_const(*imp_).All();
}

auto Data::All() noexcept -> std::span<Section>
{
    return imp_->All();
}

auto Data::get(SectionType section) const noexcept -> const Section&
{
    return std::as_const(*imp_).get(section);
}

auto Data::get(SectionType section) noexcept -> Section&
{
    return imp_->get(section);
}

auto Data::get(SectionType section, claim::Type type) const noexcept
    -> const Category&
{
    return get(section).get(type);
}

auto Data::get(SectionType section, claim::Type type) noexcept -> Category&
{
    return get(section).get(type);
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

auto Data::operator==(const Data& rhs) const noexcept -> bool
{
    return imp_->operator==(*rhs.imp_);
}

auto Data::swap(Data& rhs) noexcept -> void
{
    if (false ==
        util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    std::swap(imp_, rhs.imp_);
}

auto Data::Version() const noexcept -> VersionNumber
{
    return imp_->Version();
}

Data::~Data() = default;
}  // namespace lumvex::base::web_of_trust::claim
