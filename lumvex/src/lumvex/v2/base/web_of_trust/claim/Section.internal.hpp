#pragma once

// What a claim section implementation answers. This class is also the blank
// section: it holds nothing, equals nothing (not even another blank) and
// ignores every change. The claim data is not kept: it comes with every
// call that can take or drop a claim, and the section reports through it
// (Register, Unregister, UpdateVersion).

#include <span>

#include "lumvex/base/web_of_trust/Claim.hpp"
#include "lumvex/base/web_of_trust/claim/Category.hpp"
#include "lumvex/base/web_of_trust/claim/Item.hpp"
#include "lumvex/base/web_of_trust/claim/Section.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::base::web_of_trust::claim::internal
{
class Data;

class Section : public util::pmr::Allocated
{
public:
    // A blank on alloc.
    static auto Blank(allocator_type alloc) noexcept(false)
        -> util::pmr::unique_ptr<Section>;

    [[nodiscard]] virtual auto All() const noexcept
        -> std::span<const claim::Category>;
    [[nodiscard]] virtual auto Claimant() const noexcept
        -> const web_of_trust::Claimant&;
    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<Section>;
    [[nodiscard]] virtual auto contains(const ClaimID& id) const noexcept
        -> bool;
    [[nodiscard]] virtual auto get(const ClaimID& id) const noexcept
        -> const claim::Item&;
    [[nodiscard]] virtual auto get(claim::Type type) const noexcept
        -> const claim::Category&;
    [[nodiscard]] virtual auto IsNull() const noexcept -> bool;
    [[nodiscard]] virtual auto operator==(const Section& rhs) const noexcept
        -> bool;
    // Sets out's version and name, then lets every category append its
    // items.
    virtual auto Serialize(bool withIDs, protobuf::ContactSection& out) const
        noexcept(false) -> void;
    [[nodiscard]] virtual auto Type() const noexcept -> SectionType;
    [[nodiscard]] virtual auto Version() const noexcept -> VersionNumber;
    // Files the item in the category of its type, made when needed.
    virtual auto AddItem(Data& data, const claim::Item& item) noexcept(false)
        -> void;
    [[nodiscard]] virtual auto All() noexcept -> std::span<claim::Category>;
    // A category left empty goes; the section stays.
    virtual auto Erase(Data& data, const ClaimID& id) noexcept(false) -> void;
    [[nodiscard]] virtual auto get(const ClaimID& id) noexcept
        -> const claim::Item&;
    [[nodiscard]] virtual auto get(claim::Type type) noexcept
        -> claim::Category&;
    // The category of that type, made when needed: the section's version
    // rises to admit the type. Throws std::out_of_range when the section is
    // full (the scope section holds one category), std::invalid_argument
    // when no version admits the type.
    virtual auto GetOrCreate(Data& data, claim::Type type) noexcept(false)
        -> claim::Category&;
    virtual auto Merge(Data& data, const claim::Section& rhs) noexcept(false)
        -> void;
    // Takes rhs's categories over: rhs may then only be destroyed.
    virtual auto Merge(Data& data, claim::Section& rhs) noexcept(false) -> void;
    virtual auto Register(
        Data& data,
        const ClaimID& id,
        claim::Type type) noexcept(false) -> void;
    virtual auto Reindex(Data& data) noexcept(false) -> void;
    virtual auto Unregister(Data& data, const ClaimID& id) noexcept(false)
        -> void;
    virtual auto UpdateVersion(Data& data, VersionNumber version) noexcept(
        false) -> void;

    // Appends one ContactSection to out and fills it. Defined in
    // lumvex_base_web_of_trust_imp.
    auto Serialize(bool withIDs, protobuf::ContactData& out) const
        noexcept(false) -> void;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Section(allocator_type alloc) noexcept;
    Section(const Section&) = delete;
    Section(Section&&) = delete;
    auto operator=(const Section&) -> Section& = delete;
    auto operator=(Section&&) -> Section& = delete;

    ~Section() override;

protected:
    static auto blank_claimant() noexcept -> const web_of_trust::Claimant&;
};
}  // namespace lumvex::base::web_of_trust::claim::internal
