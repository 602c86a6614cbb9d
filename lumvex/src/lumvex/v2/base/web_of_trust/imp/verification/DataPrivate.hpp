#pragma once

// A real verification set: the nym, the record version, the two sections
// and an index from every item id to the kind of section holding it, so an
// item can be deleted by its id alone. The sections fill the index through
// Register and Unregister.

#include <boost/unordered/unordered_flat_map.hpp>
#include <functional>
#include <memory_resource>
#include <utility>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/web_of_trust/verification/Section.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/base/web_of_trust/verification/Data.internal.hpp"

namespace lumvex::base::web_of_trust::verification
{
class DataPrivate final : public internal::Data
{
public:
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<internal::Data> final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    [[nodiscard]] auto IsEmpty() const noexcept -> bool final
    {
        return index_.empty();
    }
    [[nodiscard]] auto IsNull() const noexcept -> bool final { return false; }
    [[nodiscard]] auto LocalClaimant() const noexcept
        -> const verification::Section& final
    {
        return local_;
    }
    [[nodiscard]] auto NymID() const noexcept
        -> const base::identifier::Nym& final
    {
        return nym_;
    }
    [[nodiscard]] auto RemoteClaimant() const noexcept
        -> const verification::Section& final
    {
        return remote_;
    }
    auto Serialize(bool withID, protobuf::VerificationSet& record) const
        noexcept(false) -> void final;
    [[nodiscard]] auto Version() const noexcept -> VersionNumber final
    {
        return version_;
    }
    auto AddItem(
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
        util::alloc::Strategy& alloc) noexcept(false) -> bool final;
    auto AddItem(
        const api::Session& api,
        const base::identifier::Nym& claimant,
        const base::identifier::Nym& verifier,
        const Item& item,
        util::alloc::Strategy& alloc) noexcept(false) -> bool final;
    auto clear() noexcept -> void final;
    auto DeleteItem(
        const VerificationID& id,
        util::alloc::Strategy& alloc) noexcept(false) -> bool final;
    [[nodiscard]] auto LocalClaimant() noexcept -> verification::Section& final
    {
        return local_;
    }
    auto Merge(const verification::Data& rhs) noexcept(false)
        -> internal::Data& final;
    auto Merge(verification::Data& rhs) noexcept(false)
        -> internal::Data& final;
    auto Register(const VerificationID& id, SectionType type) noexcept(false)
        -> void final;
    [[nodiscard]] auto RemoteClaimant() noexcept -> verification::Section& final
    {
        return remote_;
    }
    auto Unregister(const VerificationID& id) noexcept -> void final;
    auto UpdateVersion(VersionNumber version) noexcept -> void final;

    // An empty set; a record version the tables do not define throws
    // std::invalid_argument.
    DataPrivate(
        const api::Session& api,
        const base::identifier::Nym& nym,
        VersionNumber version,
        util::alloc::Strategy& alloc,
        allocator_type self) noexcept(false);
    DataPrivate(
        const api::Session& api,
        const base::identifier::Nym& nym,
        VersionNumber version,
        VersionNumber sectionVersion,
        util::alloc::Strategy& alloc,
        allocator_type self) noexcept(false);
    // Read from a record, every item's id checked.
    DataPrivate(
        const api::Session& api,
        const base::identifier::Nym& nym,
        const protobuf::VerificationSet& record,
        util::alloc::Strategy& alloc,
        allocator_type self) noexcept(false);
    DataPrivate(const DataPrivate& rhs, allocator_type alloc) noexcept(false);
    DataPrivate(const DataPrivate&) = delete;
    DataPrivate(DataPrivate&&) = delete;
    auto operator=(const DataPrivate&) -> DataPrivate& = delete;
    auto operator=(DataPrivate&&) -> DataPrivate& = delete;

    ~DataPrivate() final;

private:
    using Index = boost::unordered_flat_map<
        VerificationID,
        SectionType,
        std::hash<base::Identifier>,
        std::equal_to<>,
        std::pmr::polymorphic_allocator<
            std::pair<const VerificationID, SectionType>>>;

    const base::identifier::Nym nym_;
    VersionNumber version_;
    Index index_;
    verification::Section remote_;
    verification::Section local_;

    auto check_sections() const noexcept -> void;
    auto section(const base::identifier::Nym& claimant) noexcept
        -> verification::Section&;
};
}  // namespace lumvex::base::web_of_trust::verification
