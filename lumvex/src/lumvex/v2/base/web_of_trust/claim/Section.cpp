#include "lumvex/base/web_of_trust/claim/Section.hpp"

#include <utility>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Category.internal.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Section.internal.hpp"
#include "lumvex/v2/util/alloc/Adopt.internal.hpp"

namespace lumvex::base::web_of_trust::claim::internal
{
Section::Section(allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

auto Section::AddItem(Data&, const claim::Item&) noexcept(false) -> void {}

auto Section::All() const noexcept -> std::span<const claim::Category>
{
    return {};
}

auto Section::All() noexcept -> std::span<claim::Category>
{
    return {};
}

auto Section::Blank(allocator_type alloc) noexcept(false)
    -> util::pmr::unique_ptr<Section>
{
    return util::pmr::unique_ptr<Section>{
        util::pmr::construct<Section>(alloc, alloc)};
}

auto Section::blank_claimant() noexcept -> const web_of_trust::Claimant&
{
    static const auto blank =
        web_of_trust::Claimant{std::in_place_index<0>, identifier::Nym::Null()};

    return blank;
}

auto Section::Claimant() const noexcept -> const web_of_trust::Claimant&
{
    return blank_claimant();
}

auto Section::clone(allocator_type alloc) const noexcept(false)
    -> util::pmr::unique_ptr<Section>
{
    return Blank(alloc);
}

auto Section::contains(const ClaimID&) const noexcept -> bool
{
    return false;
}

auto Section::Erase(Data&, const ClaimID&) noexcept(false) -> void {}

auto Section::get(const ClaimID&) const noexcept -> const claim::Item&
{
    return claim::Item::Null();
}

auto Section::get(const ClaimID&) noexcept -> const claim::Item&
{
    return claim::Item::Null();
}

auto Section::get(claim::Type) const noexcept -> const claim::Category&
{
    return claim::Category::Null();
}

auto Section::get(claim::Type) noexcept -> claim::Category&
{
    // The blank category ignores every change, so handing it out mutable
    // changes nothing.
    return const_cast<claim::Category&>(claim::Category::Null());
}

auto Section::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Section::GetOrCreate(Data&, claim::Type) noexcept(false)
    -> claim::Category&
{
    return const_cast<claim::Category&>(claim::Category::Null());
}

auto Section::IsNull() const noexcept -> bool
{
    return true;
}

auto Section::Merge(Data&, const claim::Section&) noexcept(false) -> void {}

auto Section::Merge(Data&, claim::Section&) noexcept(false) -> void {}

auto Section::operator==(const Section&) const noexcept -> bool
{
    return false;
}

auto Section::Register(Data&, const ClaimID&, claim::Type) noexcept(false)
    -> void
{
}

auto Section::Reindex(Data&) noexcept(false) -> void {}

auto Section::Serialize(bool, protobuf::ContactSection&) const noexcept(false)
    -> void
{
}

auto Section::Type() const noexcept -> SectionType
{
    return SectionType::Error;
}

auto Section::Unregister(Data&, const ClaimID&) noexcept(false) -> void {}

auto Section::UpdateVersion(Data&, VersionNumber) noexcept(false) -> void {}

auto Section::Version() const noexcept -> VersionNumber
{
    return 0;
}

Section::~Section() = default;
}  // namespace lumvex::base::web_of_trust::claim::internal

namespace lumvex::base::web_of_trust::claim
{
Section::Section(
    util::pmr::unique_ptr<internal::Section> imp,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(util::pmr::accept_clone(std::move(imp), alloc))
{
}

Section::Section(allocator_type alloc) noexcept(false)
    : Section(internal::Section::Blank(alloc), alloc)
{
}

Section::Section(const Section& rhs, allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(rhs.imp_->clone(alloc))
{
}

Section::Section(Section&& rhs) noexcept
    : Allocated(rhs.get_allocator())
    , imp_(std::move(rhs.imp_))
{
}

Section::Section(Section&& rhs, allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(util::pmr::accept_clone(std::move(rhs.imp_), alloc))
{
}

auto Section::All() const noexcept -> std::span<const Category>
{
    return std::as_const(*imp_).All();
}

auto Section::All() noexcept -> std::span<Category>
{
    return imp_->All();
}

auto Section::get(const ClaimID& id) const noexcept -> const Item&
{
    return std::as_const(*imp_).get(id);
}

auto Section::get(claim::Type type) const noexcept -> const Category&
{
    return std::as_const(*imp_).get(type);
}

auto Section::get(claim::Type type) noexcept -> Category&
{
    return imp_->get(type);
}

auto Section::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Section::Internal() const noexcept -> const internal::Section&
{
    return *imp_;
}

auto Section::Internal() noexcept -> internal::Section&
{
    return *imp_;
}

auto Section::IsNull() const noexcept -> bool
{
    return imp_->IsNull();
}

auto Section::Null() noexcept -> const Section&
{
    static const auto blank = Section{util::alloc::System()};

    return blank;
}

auto Section::operator=(const Section& rhs) noexcept(false) -> Section&
{
    if (this != &rhs) { imp_ = rhs.imp_->clone(get_allocator()); }

    return *this;
}

auto Section::operator=(Section&& rhs) noexcept(false) -> Section&
{
    if (util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        std::swap(imp_, rhs.imp_);
    } else {
        imp_ = rhs.imp_->clone(get_allocator());
    }

    return *this;
}

auto Section::operator==(const Section& rhs) const noexcept -> bool
{
    return imp_->operator==(*rhs.imp_);
}

auto Section::swap(Section& rhs) noexcept -> void
{
    if (false ==
        util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    std::swap(imp_, rhs.imp_);
}

auto Section::Type() const noexcept -> SectionType
{
    return imp_->Type();
}

auto Section::Version() const noexcept -> VersionNumber
{
    return imp_->Version();
}

Section::~Section() = default;
}  // namespace lumvex::base::web_of_trust::claim
