#include "lumvex/v2/base/web_of_trust/imp/verification/DataPrivate.hpp"

#include <algorithm>
#include <utility>

#include "lumvex/protobuf/VerificationGroup.pb.h"
#include "lumvex/protobuf/VerificationSet.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/base/web_of_trust/imp/verification/Factory.hpp"
#include "lumvex/v2/base/web_of_trust/verification/Section.internal.hpp"
#include "lumvex/v2/protobuf/syntax/Types.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"

namespace lumvex::base::web_of_trust::verification
{
DataPrivate::DataPrivate(
    const api::Session& api,
    const base::identifier::Nym& nym,
    VersionNumber version,
    util::alloc::Strategy& alloc,
    allocator_type self) noexcept(false)
    : DataPrivate(
          api,
          nym,
          version,
          protobuf::syntax::lowest_allowed_version(
              protobuf::syntax::VerificationSetAllowedVerificationGroup(),
              version,
              "VerificationSet",
              "VerificationGroup"),
          alloc,
          self)
{
}

DataPrivate::DataPrivate(
    const api::Session&,
    const base::identifier::Nym& nym,
    VersionNumber version,
    VersionNumber sectionVersion,
    util::alloc::Strategy&,
    allocator_type self) noexcept(false)
    : internal::Data(self)
    , nym_(nym, self)
    , version_(version)
    , index_(self)
    , remote_([&] {
        auto strategy = util::alloc::Strategy{self, self};

        return factory::verification_section(
            *this, sectionVersion, SectionType::RemoteClaimant, strategy);
    }())
    , local_([&] {
        auto strategy = util::alloc::Strategy{self, self};

        return factory::verification_section(
            *this, sectionVersion, SectionType::LocalClaimant, strategy);
    }())
{
    check_sections();
}

DataPrivate::DataPrivate(
    const api::Session& api,
    const base::identifier::Nym& nym,
    const protobuf::VerificationSet& record,
    util::alloc::Strategy& alloc,
    allocator_type self) noexcept(false)
    : internal::Data(self)
    , nym_(nym, self)
    , version_(record.version())
    , index_(self)
    , remote_([&] {
        auto strategy = util::alloc::Strategy{self, alloc.work};

        return factory::verification_section(
            api, *this, SectionType::RemoteClaimant, record.internal(),
            strategy);
    }())
    , local_([&] {
        auto strategy = util::alloc::Strategy{self, alloc.work};

        return factory::verification_section(
            api, *this, SectionType::LocalClaimant, record.external(),
            strategy);
    }())
{
    check_sections();
}

DataPrivate::DataPrivate(const DataPrivate& rhs, allocator_type alloc) noexcept(
    false)
    : internal::Data(alloc)
    , nym_(rhs.nym_, alloc)
    , version_(rhs.version_)
    , index_(rhs.index_, alloc)
    , remote_(rhs.remote_, alloc)
    , local_(rhs.local_, alloc)
{
}

auto DataPrivate::AddItem(
    const api::Session& api,
    const identity::Nym& signer,
    const base::identifier::Nym& claimant,
    VersionNumber version,
    const ClaimID& claim,
    verification::Type value,
    Time start,
    Time end,
    Superscedes superscedes,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    return section(claimant).Internal().AddItem(
        api, *this, signer, claimant, version, claim, value, start, end,
        superscedes, reason, alloc);
}

auto DataPrivate::AddItem(
    const api::Session& api,
    const base::identifier::Nym& claimant,
    const base::identifier::Nym& verifier,
    const Item& item,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    return section(claimant).Internal().AddItem(
        api, *this, claimant, verifier, item, alloc);
}

auto DataPrivate::check_sections() const noexcept -> void
{
    if ((SectionType::RemoteClaimant != remote_.Internal().Type()) ||
        remote_.Internal().IsNull() ||
        (SectionType::LocalClaimant != local_.Internal().Type()) ||
        local_.Internal().IsNull()) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }
}

auto DataPrivate::clear() noexcept -> void
{
    remote_.Internal().clear();
    local_.Internal().clear();
    index_.clear();
}

auto DataPrivate::clone(allocator_type alloc) const noexcept(false)
    -> util::pmr::unique_ptr<internal::Data>
{
    return util::pmr::unique_ptr<internal::Data>{
        util::pmr::construct<DataPrivate>(alloc, *this, alloc)};
}

auto DataPrivate::DeleteItem(
    const VerificationID& id,
    util::alloc::Strategy& alloc) noexcept(false) -> bool
{
    const auto i = index_.find(id);

    if (index_.end() == i) { return false; }

    auto& target =
        (SectionType::RemoteClaimant == i->second) ? remote_ : local_;

    return target.Internal().DeleteItem(*this, id, alloc);
}

auto DataPrivate::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto DataPrivate::Merge(const verification::Data& rhs) noexcept(false)
    -> internal::Data&
{
    version_ = std::max(version_, rhs.Version());
    local_.Internal().Merge(*this, rhs.LocalClaimant());
    remote_.Internal().Merge(*this, rhs.RemoteClaimant());

    return *this;
}

auto DataPrivate::Merge(verification::Data& rhs) noexcept(false)
    -> internal::Data&
{
    version_ = std::max(version_, rhs.Version());
    local_.Internal().Merge(*this, rhs.LocalClaimant());
    remote_.Internal().Merge(*this, rhs.RemoteClaimant());

    return *this;
}

auto DataPrivate::Register(const VerificationID& id, SectionType type) noexcept(
    false) -> void
{
    index_.insert_or_assign(id, type);
}

auto DataPrivate::section(const base::identifier::Nym& claimant) noexcept
    -> verification::Section&
{
    return (claimant == nym_) ? local_ : remote_;
}

auto DataPrivate::Serialize(bool withID, protobuf::VerificationSet& record)
    const noexcept(false) -> void
{
    record.set_version(version_);

    if (false == remote_.All().empty()) {
        remote_.Internal().Serialize(withID, *record.mutable_internal());
    }

    if (false == local_.All().empty()) {
        local_.Internal().Serialize(withID, *record.mutable_external());
    }
}

auto DataPrivate::Unregister(const VerificationID& id) noexcept -> void
{
    index_.erase(id);
}

auto DataPrivate::UpdateVersion(VersionNumber version) noexcept -> void
{
    version_ = std::max(version_, version);
}

DataPrivate::~DataPrivate() = default;
}  // namespace lumvex::base::web_of_trust::verification
