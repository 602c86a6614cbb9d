#include "lumvex/base/web_of_trust/claim/Item.hpp"

#include <utility>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Item.internal.hpp"
#include "lumvex/v2/util/alloc/Adopt.internal.hpp"

namespace lumvex::base::web_of_trust::claim::internal
{
Item::Item(allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

auto Item::Add(Attribute) noexcept -> void {}

auto Item::AsClaim() const noexcept -> const web_of_trust::Claim&
{
    return web_of_trust::Claim::Null();
}

auto Item::Blank(allocator_type alloc) noexcept(false)
    -> util::pmr::unique_ptr<Item>
{
    return util::pmr::unique_ptr<Item>{
        util::pmr::construct<Item>(alloc, alloc)};
}

auto Item::clone(allocator_type alloc) const noexcept(false)
    -> util::pmr::unique_ptr<Item>
{
    return Blank(alloc);
}

auto Item::CompareExact(const Item* rhs) const noexcept -> bool
{
    if (nullptr == rhs) { return false; }

    return AsClaim().CompareExact(rhs->AsClaim());
}

auto Item::CreateModified(
    std::optional<ReadView>,
    std::optional<ReadView>,
    std::optional<Time>,
    std::optional<Time>,
    allocator_type alloc) const noexcept(false) -> util::pmr::unique_ptr<Item>
{
    return Blank(alloc);
}

auto Item::End() const noexcept -> Time
{
    return {};
}

auto Item::ForEachAttribute(const AttributeCallback&) const noexcept -> void {}

auto Item::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Item::HasAttribute(Attribute) const noexcept -> bool
{
    return false;
}

auto Item::ID() const noexcept -> const ClaimID&
{
    return Identifier::Null();
}

auto Item::IsNull() const noexcept -> bool
{
    return true;
}

auto Item::Priority() const noexcept -> std::uint64_t
{
    return 0;
}

auto Item::Remove(Attribute) noexcept -> void {}

auto Item::Section() const noexcept -> SectionType
{
    return SectionType::Error;
}

auto Item::Serialize(Writer&&, bool) const noexcept -> bool
{
    return false;
}

auto Item::Serialize(protobuf::ContactItem&, bool) const noexcept(false) -> bool
{
    return false;
}

auto Item::SetVersion(VersionNumber) noexcept -> void {}

auto Item::Start() const noexcept -> Time
{
    return {};
}

auto Item::Subtype() const noexcept -> ReadView
{
    return {};
}

auto Item::Type() const noexcept -> claim::Type
{
    return {};
}

auto Item::Value() const noexcept -> ReadView
{
    return {};
}

auto Item::Version() const noexcept -> VersionNumber
{
    return 0;
}

Item::~Item() = default;
}  // namespace lumvex::base::web_of_trust::claim::internal

namespace lumvex::base::web_of_trust::claim
{
Item::Item(
    util::pmr::unique_ptr<internal::Item> imp,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(util::pmr::accept_clone(std::move(imp), alloc))
{
}

Item::Item(allocator_type alloc) noexcept(false)
    : Item(internal::Item::Blank(alloc), alloc)
{
}

Item::Item(const Item& rhs, allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(rhs.imp_->clone(alloc))
{
}

Item::Item(Item&& rhs) noexcept
    : Allocated(rhs.get_allocator())
    , imp_(std::move(rhs.imp_))
{
}

Item::Item(Item&& rhs, allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(util::pmr::accept_clone(std::move(rhs.imp_), alloc))
{
}

auto Item::Add(Attribute attribute) noexcept -> void
{
    imp_->Add(attribute);
}

auto Item::AsClaim() const noexcept -> const web_of_trust::Claim&
{
    return imp_->AsClaim();
}

auto Item::CompareExact(const Item& rhs) const noexcept -> bool
{
    return imp_->CompareExact(rhs.imp_.get());
}

auto Item::End() const noexcept -> Time
{
    return imp_->End();
}

auto Item::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Item::HasAttribute(Attribute attribute) const noexcept -> bool
{
    return imp_->HasAttribute(attribute);
}

auto Item::ID() const noexcept -> const ClaimID&
{
    return imp_->ID();
}

auto Item::Internal() const noexcept -> const internal::Item&
{
    return *imp_;
}

auto Item::Internal() noexcept -> internal::Item&
{
    return *imp_;
}

auto Item::IsNull() const noexcept -> bool
{
    return imp_->IsNull();
}

auto Item::Null() noexcept -> const Item&
{
    static const auto blank = Item{util::alloc::System()};

    return blank;
}

auto Item::operator=(const Item& rhs) noexcept(false) -> Item&
{
    if (this != &rhs) { imp_ = rhs.imp_->clone(get_allocator()); }

    return *this;
}

auto Item::operator=(Item&& rhs) noexcept(false) -> Item&
{
    if (util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        std::swap(imp_, rhs.imp_);
    } else {
        imp_ = rhs.imp_->clone(get_allocator());
    }

    return *this;
}

auto Item::Remove(Attribute attribute) noexcept -> void
{
    imp_->Remove(attribute);
}

auto Item::Section() const noexcept -> SectionType
{
    return imp_->Section();
}

auto Item::SetVersion(VersionNumber version) noexcept -> void
{
    imp_->SetVersion(version);
}

auto Item::Start() const noexcept -> Time
{
    return imp_->Start();
}

auto Item::Subtype() const noexcept -> ReadView
{
    return imp_->Subtype();
}

auto Item::swap(Item& rhs) noexcept -> void
{
    if (false ==
        util::pmr::same_resource(get_allocator(), rhs.get_allocator())) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    std::swap(imp_, rhs.imp_);
}

auto Item::Type() const noexcept -> claim::Type
{
    return imp_->Type();
}

auto Item::Value() const noexcept -> ReadView
{
    return imp_->Value();
}

auto Item::Version() const noexcept -> VersionNumber
{
    return imp_->Version();
}

Item::~Item() = default;
}  // namespace lumvex::base::web_of_trust::claim
