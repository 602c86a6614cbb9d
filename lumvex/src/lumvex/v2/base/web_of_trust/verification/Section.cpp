// The blank verification section and the section handle.

#include "lumvex/base/web_of_trust/verification/Section.hpp"

#include <utility>

#include "lumvex/base/web_of_trust/verification/Party.hpp"
#include "lumvex/v2/base/web_of_trust/verification/Section.internal.hpp"
#include "lumvex/v2/util/alloc/Adopt.internal.hpp"

namespace lumvex::base::web_of_trust::verification::internal
{
Section::Section(allocator_type alloc) noexcept
    : Allocated(std::move(alloc))
{
}

auto Section::AddItem(
    const api::Session&,
    Data&,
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

auto Section::AddItem(
    const api::Session&,
    Data&,
    const base::identifier::Nym&,
    const base::identifier::Nym&,
    const verification::Item&,
    util::alloc::Strategy&) noexcept(false) -> bool
{
    return false;
}

auto Section::All() const noexcept -> std::span<const verification::Party>
{
    return {};
}

auto Section::All() noexcept -> std::span<verification::Party>
{
    return {};
}

auto Section::Blank(allocator_type alloc) noexcept(false)
    -> util::pmr::unique_ptr<Section>
{
    return util::pmr::unique_ptr<Section>{
        util::pmr::construct<Section>(alloc, alloc)};
}

auto Section::clear() noexcept -> void {}

auto Section::clone(allocator_type alloc) const noexcept(false)
    -> util::pmr::unique_ptr<Section>
{
    return Blank(alloc);
}

auto Section::DeleteItem(
    Data&,
    const VerificationID&,
    util::alloc::Strategy&) noexcept(false) -> bool
{
    return false;
}

auto Section::get(const base::identifier::Nym&) const noexcept
    -> const verification::Party&
{
    return verification::Party::Null();
}

auto Section::get(const base::identifier::Nym&) noexcept -> verification::Party&
{
    // The blank party is not a const object; it ignores every change.
    return const_cast<verification::Party&>(verification::Party::Null());
}

auto Section::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Section::GetOrCreate(Data&, const base::identifier::Nym& nym) noexcept(
    false) -> verification::Party&
{
    return get(nym);
}

auto Section::IsNull() const noexcept -> bool
{
    return true;
}

auto Section::Merge(Data&, const verification::Section&) noexcept(false)
    -> Section&
{
    return *this;
}

auto Section::Merge(Data&, verification::Section&) noexcept(false) -> Section&
{
    return *this;
}

auto Section::Register(
    Data&,
    const VerificationID&,
    const base::identifier::Nym&) noexcept(false) -> void
{
}

auto Section::Serialize(bool, protobuf::VerificationGroup&) const
    noexcept(false) -> void
{
}

auto Section::Type() const noexcept -> SectionType
{
    return SectionType::RemoteClaimant;
}

auto Section::Unregister(Data&, const VerificationID&) noexcept(false) -> void
{
}

auto Section::UpdateVersion(Data&, VersionNumber) noexcept(false) -> void {}

auto Section::Version() const noexcept -> VersionNumber
{
    return 0;
}

Section::~Section() = default;
}  // namespace lumvex::base::web_of_trust::verification::internal

namespace lumvex::base::web_of_trust::verification
{
Section::Section(
    util::pmr::unique_ptr<internal::Section> imp,
    allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(util::pmr::accept_clone(std::move(imp), alloc))
{
}

Section::Section(const Section& rhs, allocator_type alloc) noexcept(false)
    : Allocated(alloc)
    , imp_(rhs.imp_->clone(alloc))
{
}

auto Section::All() const noexcept -> std::span<const Party>
{
    return std::as_const(*imp_).All();
}

auto Section::All() noexcept -> std::span<Party>
{
    return imp_->All();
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

auto Section::Null() noexcept -> const Section&
{
    // Not const: the blank set hands it out as a mutable section, which
    // ignores every change.
    static auto blank = Section{
        internal::Section::Blank(util::alloc::System()), util::alloc::System()};

    return blank;
}

auto Section::Version() const noexcept -> VersionNumber
{
    return imp_->Version();
}

Section::~Section() = default;
}  // namespace lumvex::base::web_of_trust::verification
