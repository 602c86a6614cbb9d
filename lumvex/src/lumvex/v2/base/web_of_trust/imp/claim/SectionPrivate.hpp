#pragma once

#include <cstddef>
#include <span>

#include "lumvex/base/web_of_trust/Claim.hpp"
#include "lumvex/base/web_of_trust/claim/Category.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Section.internal.hpp"
#include "lumvex/v2/base/web_of_trust/imp/claim/SortedMap.hpp"

namespace lumvex::base::web_of_trust::claim
{
class SectionPrivate final : public internal::Section
{
public:
    [[nodiscard]] auto All() const noexcept
        -> std::span<const claim::Category> final
    {
        return categories_.values();
    }
    [[nodiscard]] auto Claimant() const noexcept
        -> const web_of_trust::Claimant& final
    {
        return claimant_;
    }
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<internal::Section> final;
    [[nodiscard]] auto contains(const ClaimID& id) const noexcept -> bool final
    {
        return claim_index_.contains(id);
    }
    [[nodiscard]] auto get(const ClaimID& id) const noexcept
        -> const Item& final;
    [[nodiscard]] auto get(claim::Type type) const noexcept
        -> const claim::Category& final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }
    [[nodiscard]] auto IsNull() const noexcept -> bool final { return false; }
    [[nodiscard]] auto operator==(const internal::Section& rhs) const noexcept
        -> bool final;
    auto Serialize(bool withIDs, protobuf::ContactSection& out) const
        noexcept(false) -> void final;
    [[nodiscard]] auto Type() const noexcept -> SectionType final
    {
        return section_type_;
    }
    [[nodiscard]] auto Version() const noexcept -> VersionNumber final
    {
        return version_;
    }
    auto AddItem(internal::Data& data, const Item& item) noexcept(false)
        -> void final;
    [[nodiscard]] auto All() noexcept -> std::span<claim::Category> final
    {
        return categories_.values();
    }
    auto Erase(internal::Data& data, const ClaimID& id) noexcept(false)
        -> void final;
    [[nodiscard]] auto get(const ClaimID& id) noexcept -> const Item& final
    {
        return std::as_const(*this).get(id);
    }
    [[nodiscard]] auto get(claim::Type type) noexcept -> claim::Category& final;
    auto GetOrCreate(internal::Data& data, claim::Type type) noexcept(false)
        -> claim::Category& final;
    auto Merge(internal::Data& data, const claim::Section& rhs) noexcept(false)
        -> void final;
    auto Merge(internal::Data& data, claim::Section& rhs) noexcept(false)
        -> void final;
    auto Register(
        internal::Data& data,
        const ClaimID& id,
        claim::Type type) noexcept(false) -> void final;
    auto Reindex(internal::Data& data) noexcept(false) -> void final;
    auto Unregister(internal::Data& data, const ClaimID& id) noexcept(false)
        -> void final;
    auto UpdateVersion(internal::Data& data, VersionNumber version) noexcept(
        false) -> void final;

    SectionPrivate(
        const web_of_trust::Claimant& claimant,
        SectionType section,
        VersionNumber version,
        allocator_type alloc) noexcept(false);
    SectionPrivate(const SectionPrivate& rhs, allocator_type alloc) noexcept(
        false);
    SectionPrivate(SectionPrivate&&) = delete;
    auto operator=(const SectionPrivate&) -> SectionPrivate& = delete;
    auto operator=(SectionPrivate&&) -> SectionPrivate& = delete;

    ~SectionPrivate() final;

private:
    const web_of_trust::Claimant claimant_;
    const SectionType section_type_;
    const std::size_t max_categories_;
    VersionNumber version_;
    IDIndex<claim::Type> claim_index_;
    SortedMap<claim::Type, claim::Category> categories_;

    template <typename Other>
    auto merge(internal::Data& data, Other& rhs) noexcept(false) -> void;
    auto raise_version(internal::Data& data, VersionNumber version) noexcept(
        false) -> void;
};
}  // namespace lumvex::base::web_of_trust::claim
