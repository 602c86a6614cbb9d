// The blank verification set and the set handle.

#include "lumvex/base/web_of_trust/verification/Data.hpp"

#include <utility>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/web_of_trust/verification/Section.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/base/web_of_trust/verification/Data.internal.hpp"
#include "lumvex/v2/util/alloc/Adopt.internal.hpp"

namespace lumvex::base::web_of_trust::verification::internal
{
namespace
{
auto null_section() noexcept -> verification::Section&
{
    // The blank section is not a const object; it ignores every change.
    return const_cast<verification::Section&>(verification::Section::Null());
}
}  // namespace

Data::Data(allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

auto Data::AddItem(
    const api::Session&,
    const identity::Nym&,
    const base::identifier::Nym&,
    VersionNumber,
    const ClaimID&,
    verification::Type,
    Time,
    Time,
    Superscedes,
    const PasswordPrompt&,
    util::alloc::Strategy&) noexcept(false) -> bool
{
    return false;
}

auto Data::AddItem(
    const api::Session&,
    const base::identifier::Nym&,
    const base::identifier::Nym&,
    const verification::Item&,
    util::alloc::Strategy&) noexcept(false) -> bool
{
    return false;
}

auto Data::Blank(allocator_type alloc) noexcept(false)
    -> util::pmr::unique_ptr<Data>
{
    return util::pmr::unique_ptr<Data>{
        util::pmr::construct<Data>(alloc, alloc)};
}

auto Data::clear() noexcept -> void {}

auto Data::clone(allocator_type alloc) const noexcept(false)
    -> util::pmr::unique_ptr<Data>
{
    return Blank(alloc);
}

auto Data::DeleteItem(const VerificationID&, util::alloc::Strategy&) noexcept(
    false) -> bool
{
    return false;
}

auto Data::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Data::IsEmpty() const noexcept -> bool
{
    return true;
}

auto Data::IsNull() const noexcept -> bool
{
    return true;
}

auto Data::LocalClaimant() const noexcept -> const verification::Section&
{
    return verification::Section::Null();
}

auto Data::LocalClaimant() noexcept -> verification::Section&
{
    return null_section();
}

auto Data::Merge(const verification::Data&) noexcept(false) -> Data&
{
    return *this;
}

auto Data::Merge(verification::Data&) noexcept(false) -> Data&
{
    return *this;
}

auto Data::NymID() const noexcept -> const base::identifier::Nym&
{
    return base::identifier::Nym::Null();
}

auto Data::Register(const VerificationID&, SectionType) noexcept(false) -> void
{
}

auto Data::RemoteClaimant() const noexcept -> const verification::Section&
{
    return verification::Section::Null();
}

auto Data::RemoteClaimant() noexcept -> verification::Section&
{
    return null_section();
}

auto Data::Serialize(bool, protobuf::VerificationSet&) const noexcept(false)
    -> void
{
}

auto Data::Unregister(const VerificationID&) noexcept -> void {}

auto Data::UpdateVersion(VersionNumber) noexcept -> void {}

auto Data::Version() const noexcept -> VersionNumber
{
    return 0;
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
    : Data(alloc)
{
    operator=(std::move(rhs));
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

auto Data::LocalClaimant() const noexcept -> const Section&
{
    return std::as_const(*imp_).LocalClaimant();
}

auto Data::LocalClaimant() noexcept -> Section&
{
    return imp_->LocalClaimant();
}

auto Data::Null() noexcept -> const Data&
{
    // Not const: the blank hands out its sections as mutable ones, and
    // ignores every change.
    static auto blank = Data{util::alloc::System()};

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
        swap(rhs);
    } else {
        imp_ = rhs.imp_->clone(get_allocator());
    }

    return *this;
}

auto Data::RemoteClaimant() const noexcept -> const Section&
{
    return std::as_const(*imp_).RemoteClaimant();
}

auto Data::RemoteClaimant() noexcept -> Section&
{
    return imp_->RemoteClaimant();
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
}  // namespace lumvex::base::web_of_trust::verification
