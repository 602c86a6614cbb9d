#pragma once

#include <span>
#include <string_view>

#include "lumvex/base/web_of_trust/Claim.hpp"
#include "lumvex/base/web_of_trust/claim/Item.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Category.internal.hpp"
#include "lumvex/v2/base/web_of_trust/imp/claim/SortedMap.hpp"

namespace lumvex::base::web_of_trust::claim
{
class CategoryPrivate final : public internal::Category
{
public:
    [[nodiscard]] auto All() const noexcept -> std::span<const Item> final
    {
        return items_.values();
    }
    [[nodiscard]] auto Best() const noexcept -> const Item& final;
    [[nodiscard]] auto Claimant() const noexcept
        -> const web_of_trust::Claimant& final
    {
        return claimant_;
    }
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<internal::Category> final;
    [[nodiscard]] auto contains(const ClaimID& id) const noexcept -> bool final
    {
        return items_.find(id).has_value();
    }
    [[nodiscard]] auto contains(std::string_view value) const noexcept
        -> bool final;
    [[nodiscard]] auto get(const ClaimID& id) const noexcept
        -> const Item& final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }
    [[nodiscard]] auto IsNull() const noexcept -> bool final { return false; }
    [[nodiscard]] auto operator==(const internal::Category& rhs) const noexcept
        -> bool final;
    [[nodiscard]] auto Primary() const noexcept -> const Item& final;
    [[nodiscard]] auto PrimaryID() const noexcept -> const ClaimID& final
    {
        return primary_;
    }
    [[nodiscard]] auto Section() const noexcept -> SectionType final
    {
        return section_type_;
    }
    auto Serialize(bool withIDs, protobuf::ContactSection& out) const
        noexcept(false) -> void final;
    [[nodiscard]] auto Type() const noexcept -> claim::Type final
    {
        return claim_type_;
    }
    auto AddItem(
        internal::Data& data,
        internal::Section& section,
        Item item) noexcept(false) -> const ClaimID& final;
    auto AddPrimary(
        internal::Data& data,
        internal::Section& section,
        Item item) noexcept(false) -> const ClaimID& final;
    [[nodiscard]] auto All() noexcept -> std::span<Item> final
    {
        return items_.values();
    }
    [[nodiscard]] auto Best() noexcept -> const Item& final
    {
        return std::as_const(*this).Best();
    }
    auto Erase(
        internal::Data& data,
        internal::Section& section,
        const ClaimID& id) noexcept(false) -> void final;
    [[nodiscard]] auto get(const ClaimID& id) noexcept -> const Item& final
    {
        return std::as_const(*this).get(id);
    }
    auto Merge(
        internal::Data& data,
        internal::Section& section,
        const claim::Category& rhs) noexcept(false) -> void final;
    auto Merge(
        internal::Data& data,
        internal::Section& section,
        claim::Category& rhs) noexcept(false) -> void final;
    [[nodiscard]] auto Primary() noexcept -> const Item& final
    {
        return std::as_const(*this).Primary();
    }
    auto Reindex(internal::Data& data, internal::Section& section) noexcept(
        false) -> void final;

    CategoryPrivate(
        const web_of_trust::Claimant& claimant,
        SectionType section,
        claim::Type type,
        allocator_type alloc) noexcept(false);
    CategoryPrivate(const CategoryPrivate& rhs, allocator_type alloc) noexcept(
        false);
    CategoryPrivate(CategoryPrivate&&) = delete;
    auto operator=(const CategoryPrivate&) -> CategoryPrivate& = delete;
    auto operator=(CategoryPrivate&&) -> CategoryPrivate& = delete;

    ~CategoryPrivate() final;

private:
    const web_of_trust::Claimant claimant_;
    const SectionType section_type_;
    const claim::Type claim_type_;
    ClaimID primary_;
    SortedMap<ClaimID, Item> items_;

    auto add_item(
        internal::Data& data,
        internal::Section& section,
        Item&& item) noexcept(false) -> const ClaimID&;
    template <typename Items>
    auto merge(
        internal::Data& data,
        internal::Section& section,
        const ClaimID& primary,
        Items& rhs) noexcept(false) -> void;
    auto strip_primary() noexcept -> void;
    auto validate_and_normalize(bool primary, Item& item) const noexcept(false)
        -> void;
};
}  // namespace lumvex::base::web_of_trust::claim
