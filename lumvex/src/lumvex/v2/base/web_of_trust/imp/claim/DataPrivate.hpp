#pragma once

#include <span>

#include <boost/container/static_vector.hpp>

#include "lumvex/base/web_of_trust/Claim.hpp"
#include "lumvex/base/web_of_trust/claim/Section.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Data.internal.hpp"
#include "lumvex/v2/base/web_of_trust/imp/claim/SortedMap.hpp"

namespace lumvex::base::web_of_trust::claim
{
using RelatedSections = boost::container::static_vector<SectionType, 2>;

// The sections besides s that a claim of type c is filed into at version v:
// for a profile claim, the communication and then the identifier section
// when the allowed item types of that version admit c there.
auto related_sections(VersionNumber v, SectionType s, claim::Type c) noexcept(
    false) -> RelatedSections;

class DataPrivate final : public internal::Data
{
public:
    [[nodiscard]] auto All() const noexcept
        -> std::span<const claim::Section> final
    {
        return sections_.values();
    }
    [[nodiscard]] auto Claimant() const noexcept
        -> const web_of_trust::Claimant& final
    {
        return claimant_;
    }
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<internal::Data> final;
    [[nodiscard]] auto contains(const ClaimID& id) const noexcept -> bool final
    {
        return claim_index_.contains(id);
    }
    [[nodiscard]] auto get(const ClaimID& id) const noexcept
        -> const Item& final;
    [[nodiscard]] auto get(SectionType type) const noexcept
        -> const claim::Section& final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }
    [[nodiscard]] auto IsNull() const noexcept -> bool final { return false; }
    [[nodiscard]] auto operator==(const internal::Data& rhs) const noexcept
        -> bool final;
    auto Serialize(bool withIDs, protobuf::ContactData& out) const
        noexcept(false) -> void final;
    [[nodiscard]] auto Version() const noexcept -> VersionNumber final
    {
        return version_;
    }
    auto AddItem(const Item& item) noexcept(false) -> void final;
    auto AddSections(std::span<const claim::Section> sections) noexcept(false)
        -> void final;
    auto AddSections(std::span<claim::Section> sections) noexcept(false)
        -> void final;
    [[nodiscard]] auto All() noexcept -> std::span<claim::Section> final
    {
        return sections_.values();
    }
    auto clear() noexcept -> void final;
    auto Erase(const ClaimID& id) noexcept(false) -> void final;
    [[nodiscard]] auto get(const ClaimID& id) noexcept -> const Item& final
    {
        return std::as_const(*this).get(id);
    }
    [[nodiscard]] auto get(SectionType type) noexcept -> claim::Section& final;
    auto GetOrCreate(SectionType type) noexcept(false) -> claim::Section& final;
    auto Merge(const claim::Data& rhs) noexcept(false) -> void final;
    auto Merge(claim::Data& rhs) noexcept(false) -> void final;
    auto Register(const ClaimID& id, SectionType type) noexcept(false)
        -> void final;
    auto Unregister(const ClaimID& id) noexcept -> void final;
    auto UpdateVersion(VersionNumber version) noexcept -> void final;

    DataPrivate(
        const web_of_trust::Claimant& claimant,
        VersionNumber version,
        allocator_type alloc) noexcept(false);
    DataPrivate(const DataPrivate& rhs, allocator_type alloc) noexcept(false);
    DataPrivate(DataPrivate&&) = delete;
    auto operator=(const DataPrivate&) -> DataPrivate& = delete;
    auto operator=(DataPrivate&&) -> DataPrivate& = delete;

    ~DataPrivate() final;

private:
    const web_of_trust::Claimant claimant_;
    VersionNumber version_;
    IDIndex<SectionType> claim_index_;
    SortedMap<SectionType, claim::Section> sections_;

    auto add_to(SectionType type, const Item& item) noexcept(false)
        -> VersionNumber;
    template <typename Sections>
    auto add_sections(Sections sections) noexcept(false) -> void;
    template <typename Other>
    auto merge(Other& section) noexcept(false) -> void;
    auto reindex() noexcept(false) -> void;
};
}  // namespace lumvex::base::web_of_trust::claim
