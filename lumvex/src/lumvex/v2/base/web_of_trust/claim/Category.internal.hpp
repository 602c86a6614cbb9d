#pragma once

// What a claim category implementation answers. This class is also the
// blank category: it holds nothing, equals nothing (not even another blank)
// and ignores every change. Neither the section nor the claim data is kept:
// both come with every call that can take or drop an item, and the category
// reports through the section (Register, Unregister, UpdateVersion).

#include <set>
#include <span>
#include <string>
#include <string_view>

#include "lumvex/base/web_of_trust/Claim.hpp"
#include "lumvex/base/web_of_trust/claim/Category.hpp"
#include "lumvex/base/web_of_trust/claim/Item.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::base::web_of_trust::claim::internal
{
class Data;
class Section;

class Category : public util::pmr::Allocated
{
public:
    // A blank on alloc.
    static auto Blank(allocator_type alloc) noexcept(false)
        -> util::pmr::unique_ptr<Category>;
    static auto is_active(const claim::Item& item) noexcept -> bool;

    [[nodiscard]] virtual auto All() const noexcept
        -> std::span<const claim::Item>;
    [[nodiscard]] virtual auto Best() const noexcept -> const claim::Item&;
    [[nodiscard]] virtual auto Claimant() const noexcept
        -> const web_of_trust::Claimant&;
    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<Category>;
    [[nodiscard]] virtual auto contains(const ClaimID& id) const noexcept
        -> bool;
    [[nodiscard]] virtual auto contains(std::string_view value) const noexcept
        -> bool;
    [[nodiscard]] virtual auto get(const ClaimID& id) const noexcept
        -> const claim::Item&;
    [[nodiscard]] virtual auto IsNull() const noexcept -> bool;
    // True when the category has no primary item.
    [[nodiscard]] virtual auto NeedPrimary() const noexcept -> bool;
    [[nodiscard]] virtual auto operator==(const Category& rhs) const noexcept
        -> bool;
    [[nodiscard]] virtual auto Primary() const noexcept -> const claim::Item&;
    // Empty when no primary item was ever set; kept after it is erased.
    [[nodiscard]] virtual auto PrimaryID() const noexcept -> const ClaimID&;
    [[nodiscard]] virtual auto Section() const noexcept -> SectionType;
    // Appends the items to out. Throws std::invalid_argument when out names
    // another section, std::runtime_error when an item cannot be written.
    virtual auto Serialize(bool withIDs, protobuf::ContactSection& out) const
        noexcept(false) -> void;
    [[nodiscard]] virtual auto Type() const noexcept -> claim::Type;
    // Files the item (primary when it arrives primary, or when it is the
    // first of the scope category) and answers its id; a blank item is
    // ignored and answers the null id. Throws std::invalid_argument for an
    // item of another section or claim type, changing nothing.
    virtual auto AddItem(
        Data& data,
        internal::Section& section,
        claim::Item item) noexcept(false) -> const ClaimID&;
    // Files the item as the primary one; every other item loses Primary.
    virtual auto AddPrimary(
        Data& data,
        internal::Section& section,
        claim::Item item) noexcept(false) -> const ClaimID&;
    [[nodiscard]] virtual auto All() noexcept -> std::span<claim::Item>;
    [[nodiscard]] virtual auto Best() noexcept -> const claim::Item&;
    // Unregisters the id in every case; the primary id stays.
    virtual auto Erase(
        Data& data,
        internal::Section& section,
        const ClaimID& id) noexcept(false) -> void;
    [[nodiscard]] virtual auto get(const ClaimID& id) noexcept
        -> const claim::Item&;
    virtual auto Merge(
        Data& data,
        internal::Section& section,
        const claim::Category& rhs) noexcept(false) -> void;
    virtual auto Merge(
        Data& data,
        internal::Section& section,
        claim::Category& rhs) noexcept(false) -> void;
    [[nodiscard]] virtual auto Primary() noexcept -> const claim::Item&;
    // Registers every id again with the section.
    virtual auto Reindex(Data& data, internal::Section& section) noexcept(false)
        -> void;

    // Builds a claim of this category from loose fields, at the lowest item
    // version a section of sectionVersion admits, and files it. Defined in
    // lumvex_base_web_of_trust_imp.
    auto AddItem(
        const api::Session& session,
        Data& data,
        internal::Section& section,
        VersionNumber sectionVersion,
        std::string_view value,
        std::span<const Attribute> attributes,
        std::string_view subtype,
        Time start,
        Time end) noexcept(false) -> const ClaimID&;
    // The distinct values, sorted; only those of active items when asked.
    [[nodiscard]] auto ReadAll(bool onlyActive) const noexcept(false)
        -> std::set<std::string>;
    // The best item's value; empty without one.
    [[nodiscard]] auto ReadBest() const noexcept(false) -> std::string;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Category(allocator_type alloc) noexcept;
    Category(const Category&) = delete;
    Category(Category&&) = delete;
    auto operator=(const Category&) -> Category& = delete;
    auto operator=(Category&&) -> Category& = delete;

    ~Category() override;

protected:
    static auto blank_claimant() noexcept -> const web_of_trust::Claimant&;
};
}  // namespace lumvex::base::web_of_trust::claim::internal
