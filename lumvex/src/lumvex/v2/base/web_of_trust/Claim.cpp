#include "lumvex/base/web_of_trust/Claim.hpp"

#include <exception>
#include <set>
#include <utility>

#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/base/web_of_trust/Claim.internal.hpp"

namespace lumvex::base::web_of_trust::internal
{
Claim::Claim(allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

auto Claim::Add(claim::Attribute) noexcept -> void {}

auto Claim::Blank(allocator_type alloc) noexcept(false) -> Claim*
{
    return util::pmr::construct<Claim>(alloc, alloc);
}

auto Claim::blank_claimant() noexcept -> const web_of_trust::Claimant&
{
    static const auto blank =
        web_of_trust::Claimant{std::in_place_index<0>, identifier::Nym::Null()};

    return blank;
}

auto Claim::Claimant() const noexcept -> const web_of_trust::Claimant&
{
    return blank_claimant();
}

auto Claim::clone(allocator_type alloc) const noexcept(false) -> Claim*
{
    return Blank(alloc);
}

auto Claim::CompareExact(const Claim* rhs) const noexcept -> bool
{
    if (nullptr == rhs) { return false; }

    if (ID() != rhs->ID()) { return false; }

    auto mine = std::set<claim::Attribute>{};
    auto theirs = std::set<claim::Attribute>{};
    ForEachAttribute([&](auto a) { mine.emplace(a); });
    rhs->ForEachAttribute([&](auto a) { theirs.emplace(a); });

    return mine == theirs;
}

auto Claim::CreateModified(
    std::optional<ReadView>,
    std::optional<ReadView>,
    std::optional<Time>,
    std::optional<Time>,
    allocator_type alloc) const noexcept(false) -> Claim*
{
    return Blank(alloc);
}

auto Claim::ForEachAttribute(const AttributeCallback&) const noexcept -> void {}

auto Claim::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Claim::HasAttribute(claim::Attribute) const noexcept -> bool
{
    return false;
}

auto Claim::ID() const noexcept -> const ClaimID&
{
    return Identifier::Null();
}

auto Claim::IsValid() const noexcept -> bool
{
    return false;
}

auto Claim::Remove(claim::Attribute) noexcept -> void {}

auto Claim::Section() const noexcept -> claim::SectionType
{
    return claim::SectionType::Error;
}

auto Claim::Serialize(protobuf::Claim&) const noexcept(false) -> bool
{
    return false;
}

auto Claim::Serialize(Writer&&) const noexcept -> bool
{
    return false;
}

auto Claim::SetVersion(VersionNumber) noexcept -> void {}

auto Claim::Start() const noexcept -> Time
{
    return {};
}

auto Claim::Stop() const noexcept -> Time
{
    return {};
}

auto Claim::Subtype() const noexcept -> ReadView
{
    return {};
}

auto Claim::Type() const noexcept -> claim::Type
{
    return {};
}

auto Claim::ValidForTime(Time) const noexcept -> bool
{
    return false;
}

auto Claim::Value() const noexcept -> ReadView
{
    return {};
}

auto Claim::Version() const noexcept -> VersionNumber
{
    return 0;
}

Claim::~Claim() = default;
}  // namespace lumvex::base::web_of_trust::internal

namespace lumvex::base::web_of_trust
{
Claim::Claim(internal::Claim* imp) noexcept
    : imp_(imp)
{
    if (!imp_) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }
}

Claim::Claim(allocator_type alloc) noexcept(false)
    : Claim(internal::Claim::Blank(alloc))
{
}

Claim::Claim(const Claim& rhs, allocator_type alloc) noexcept(false)
    : Claim(rhs.Internal().clone(alloc))
{
}

Claim::Claim(Claim&& rhs) noexcept
    : imp_(std::move(rhs.imp_))
{
    if (!imp_) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }
}

Claim::Claim(Claim&& rhs, allocator_type alloc) noexcept(false)
    : imp_()
{
    if (!rhs.imp_) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }

    if (util::pmr::same_resource(rhs.imp_->get_allocator(), alloc)) {
        imp_ = std::move(rhs.imp_);
    } else {
        imp_.reset(rhs.imp_->clone(alloc));
    }
}

auto Claim::Add(claim::Attribute attribute) noexcept -> void
{
    imp_->Add(attribute);
}

auto Claim::Claimant() const noexcept -> const web_of_trust::Claimant&
{
    return imp_->Claimant();
}

auto Claim::CompareExact(const Claim& rhs) const noexcept -> bool
{
    return imp_->CompareExact(rhs.imp_.get());
}

auto Claim::CreateModified(
    std::optional<ReadView> value,
    std::optional<ReadView> subtype,
    std::optional<Time> start,
    std::optional<Time> end,
    allocator_type alloc) const noexcept(false) -> Claim
{
    return Claim{imp_->CreateModified(value, subtype, start, end, alloc)};
}

auto Claim::ForEachAttribute(const AttributeCallback& f) const noexcept -> void
{
    imp_->ForEachAttribute(f);
}

auto Claim::get_allocator() const noexcept -> allocator_type
{
    return imp_->get_allocator();
}

auto Claim::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Claim::HasAttribute(claim::Attribute attribute) const noexcept -> bool
{
    return imp_->HasAttribute(attribute);
}

auto Claim::ID() const noexcept -> const ClaimID&
{
    return imp_->ID();
}

auto Claim::Internal() const noexcept -> const internal::Claim&
{
    return *imp_;
}

auto Claim::Internal() noexcept -> internal::Claim&
{
    return *imp_;
}

auto Claim::Null() noexcept -> const Claim&
{
    static const auto blank = Claim{util::alloc::System()};

    return blank;
}

auto Claim::operator=(const Claim& rhs) noexcept(false) -> Claim&
{
    if (this != &rhs) {
        const auto alloc =
            imp_ ? imp_->get_allocator() : rhs.imp_->get_allocator();
        imp_.reset(rhs.imp_->clone(alloc));
    }

    return *this;
}

auto Claim::operator=(Claim&& rhs) noexcept(false) -> Claim&
{
    if (this == &rhs) { return *this; }

    if (!rhs.imp_) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }

    if (!imp_) {
        imp_ = std::move(rhs.imp_);
    } else if (util::pmr::same_resource(
                   imp_->get_allocator(), rhs.imp_->get_allocator())) {
        std::swap(imp_, rhs.imp_);
    } else {
        imp_.reset(rhs.imp_->clone(imp_->get_allocator()));
    }

    return *this;
}

auto Claim::Remove(claim::Attribute attribute) noexcept -> void
{
    imp_->Remove(attribute);
}

auto Claim::Section() const noexcept -> claim::SectionType
{
    return imp_->Section();
}

auto Claim::SetVersion(VersionNumber version) noexcept -> void
{
    imp_->SetVersion(version);
}

auto Claim::Start() const noexcept -> Time
{
    return imp_->Start();
}

auto Claim::Stop() const noexcept -> Time
{
    return imp_->Stop();
}

auto Claim::Subtype() const noexcept -> ReadView
{
    return imp_->Subtype();
}

auto Claim::swap(Claim& rhs) noexcept -> void
{
    if ((!imp_) || (!rhs.imp_) ||
        (false == util::pmr::same_resource(
                      imp_->get_allocator(), rhs.imp_->get_allocator()))) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    std::swap(imp_, rhs.imp_);
}

auto Claim::Type() const noexcept -> claim::Type
{
    return imp_->Type();
}

auto Claim::ValidForTime(Time time) const noexcept -> bool
{
    return imp_->ValidForTime(time);
}

auto Claim::Value() const noexcept -> ReadView
{
    return imp_->Value();
}

auto Claim::Version() const noexcept -> VersionNumber
{
    return imp_->Version();
}

Claim::~Claim() = default;

auto swap(Claim& lhs, Claim& rhs) noexcept -> void
{
    lhs.swap(rhs);
}

auto copy(const Claimant& in, util::alloc::Default alloc) noexcept(false)
    -> Claimant
{
    if (0 == in.index()) {
        return Claimant{std::in_place_index<0>, std::get<0>(in), alloc};
    } else {
        return Claimant{std::in_place_index<1>, std::get<1>(in), alloc};
    }
}

auto copy(const Claimant& in, util::alloc::Strategy& alloc) noexcept(false)
    -> Claimant
{
    return copy(in, alloc.result);
}

auto get_identifier(const Claimant& in) noexcept -> const Identifier&
{
    if (0 == in.index()) {
        return std::get<0>(in);
    } else {
        return std::get<1>(in);
    }
}
}  // namespace lumvex::base::web_of_trust
