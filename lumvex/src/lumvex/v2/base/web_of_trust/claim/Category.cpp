#include "lumvex/base/web_of_trust/claim/Category.hpp"

#include <utility>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Category.internal.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Item.internal.hpp"
#include "lumvex/v2/util/alloc/Adopt.internal.hpp"

namespace lumvex::base::web_of_trust::claim::internal
{
Category::Category(allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

auto Category::AddItem(Data&, internal::Section&, claim::Item) noexcept(false)
    -> const ClaimID&
{
    return Identifier::Null();
}

auto Category::AddPrimary(Data&, internal::Section&, claim::Item) noexcept(
    false) -> const ClaimID&
{
    return Identifier::Null();
}

auto Category::All() const noexcept -> std::span<const claim::Item>
{
    return {};
}

auto Category::All() noexcept -> std::span<claim::Item>
{
    return {};
}

auto Category::Best() const noexcept -> const claim::Item&
{
    return claim::Item::Null();
}

auto Category::Best() noexcept -> const claim::Item&
{
    return claim::Item::Null();
}

auto Category::Blank(allocator_type alloc) noexcept(false)
    -> util::pmr::unique_ptr<Category>
{
    return util::pmr::unique_ptr<Category>{
        util::pmr::construct<Category>(alloc, alloc)};
}

auto Category::blank_claimant() noexcept -> const web_of_trust::Claimant&
{
    static const auto blank =
        web_of_trust::Claimant{std::in_place_index<0>, identifier::Nym::Null()};

    return blank;
}

auto Category::Claimant() const noexcept -> const web_of_trust::Claimant&
{
    return blank_claimant();
}

auto Category::clone(allocator_type alloc) const noexcept(false)
    -> util::pmr::unique_ptr<Category>
{
    return Blank(alloc);
}

auto Category::contains(const ClaimID&) const noexcept -> bool
{
    return false;
}

auto Category::contains(std::string_view) const noexcept -> bool
{
    return false;
}

auto Category::Erase(Data&, internal::Section&, const ClaimID&) noexcept(false)
    -> void
{
}

auto Category::get(const ClaimID&) const noexcept -> const claim::Item&
{
    return claim::Item::Null();
}

auto Category::get(const ClaimID&) noexcept -> const claim::Item&
{
    return claim::Item::Null();
}

auto Category::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Category::is_active(const claim::Item& item) noexcept -> bool
{
    return item.HasAttribute(Attribute::Active);
}

auto Category::IsNull() const noexcept -> bool
{
    return true;
}

auto Category::Merge(
    Data&,
    internal::Section&,
    const claim::Category&) noexcept(false) -> void
{
}

auto Category::Merge(Data&, internal::Section&, claim::Category&) noexcept(
    false) -> void
{
}

auto Category::NeedPrimary() const noexcept -> bool
{
    return Primary().IsNull();
}

auto Category::operator==(const Category&) const noexcept -> bool
{
    return false;
}

auto Category::Primary() const noexcept -> const claim::Item&
{
    return claim::Item::Null();
}

auto Category::Primary() noexcept -> const claim::Item&
{
    return claim::Item::Null();
}

auto Category::PrimaryID() const noexcept -> const ClaimID&
{
    return Identifier::Null();
}

auto Category::Reindex(Data&, internal::Section&) noexcept(false) -> void {}

auto Category::Section() const noexcept -> SectionType
{
    return SectionType::Error;
}

auto Category::Serialize(bool, protobuf::ContactSection&) const noexcept(false)
    -> void
{
}

auto Category::Type() const noexcept -> claim::Type
{
    return {};
}

Category::~Category() = default;
}  // namespace lumvex::base::web_of_trust::claim::internal

namespace lumvex::base::web_of_trust::claim
{
Category::Category(
    util::pmr::unique_ptr<internal::Category> imp,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(util::pmr::accept_clone(std::move(imp), alloc))
{
}

Category::Category(allocator_type alloc) noexcept(false)
    : Category(internal::Category::Blank(alloc), alloc)
{
}

Category::Category(const Category& rhs, allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(rhs.imp_->clone(alloc))
{
}

Category::Category(Category&& rhs) noexcept
    : Allocated(rhs.get_allocator())
    , imp_(std::move(rhs.imp_))
{
}

Category::Category(Category&& rhs, allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(util::pmr::accept_clone(std::move(rhs.imp_), alloc))
{
}

auto Category::All() const noexcept -> std::span<const Item>
{
    return std::as_const(*imp_).All();
}

auto Category::All() noexcept -> std::span<Item>
{
    return imp_->All();
}

auto Category::Best() const noexcept -> const Item&
{
    return std::as_const(*imp_).Best();
}

auto Category::contains(std::string_view text) const noexcept -> bool
{
    return imp_->contains(text);
}

auto Category::get(const ClaimID& id) const noexcept -> const Item&
{
    return std::as_const(*imp_).get(id);
}

auto Category::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Category::Internal() const noexcept -> const internal::Category&
{
    return *imp_;
}

auto Category::Internal() noexcept -> internal::Category&
{
    return *imp_;
}

auto Category::IsNull() const noexcept -> bool
{
    return imp_->IsNull();
}

auto Category::Null() noexcept -> const Category&
{
    static const auto blank = Category{util::alloc::System()};

    return blank;
}

auto Category::operator=(const Category& rhs) noexcept(false) -> Category&
{
    if (this != &rhs) { imp_ = rhs.imp_->clone(get_allocator()); }

    return *this;
}

auto Category::operator=(Category&& rhs) noexcept(false) -> Category&
{
    if (util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        std::swap(imp_, rhs.imp_);
    } else {
        imp_ = rhs.imp_->clone(get_allocator());
    }

    return *this;
}

auto Category::operator==(const Category& rhs) const noexcept -> bool
{
    return imp_->operator==(*rhs.imp_);
}

auto Category::Primary() const noexcept -> const Item&
{
    return std::as_const(*imp_).Primary();
}

auto Category::swap(Category& rhs) noexcept -> void
{
    if (false ==
        util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    std::swap(imp_, rhs.imp_);
}

auto Category::Type() const noexcept -> claim::Type
{
    return imp_->Type();
}

Category::~Category() = default;
}  // namespace lumvex::base::web_of_trust::claim
