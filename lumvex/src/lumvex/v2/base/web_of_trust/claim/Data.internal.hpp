#pragma once

// What a claim data implementation answers. This class is also the blank
// claim data: it holds nothing, equals nothing (not even another blank) and
// ignores every change, including the Register, Unregister and
// UpdateVersion reports of sections built or merged against it.

#include <memory_resource>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/base/web_of_trust/Claim.hpp"
#include "lumvex/base/web_of_trust/claim/Category.hpp"
#include "lumvex/base/web_of_trust/claim/Data.hpp"
#include "lumvex/base/web_of_trust/claim/Item.hpp"
#include "lumvex/base/web_of_trust/claim/Section.hpp"
#include "lumvex/contract/UnitType.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::base
{
class PaymentCode;
}  // namespace lumvex::base

namespace lumvex::base::web_of_trust::claim::internal
{
class Data : public util::pmr::Allocated
{
public:
    using IDs = std::pmr::vector<ClaimID>;

    // A blank on alloc.
    static auto Blank(allocator_type alloc) noexcept(false)
        -> util::pmr::unique_ptr<Data>;

    [[nodiscard]] virtual auto All() const noexcept
        -> std::span<const claim::Section>;
    [[nodiscard]] virtual auto Claimant() const noexcept
        -> const web_of_trust::Claimant&;
    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<Data>;
    [[nodiscard]] virtual auto contains(const ClaimID& id) const noexcept
        -> bool;
    [[nodiscard]] virtual auto get(const ClaimID& id) const noexcept
        -> const claim::Item&;
    [[nodiscard]] virtual auto get(SectionType type) const noexcept
        -> const claim::Section&;
    [[nodiscard]] virtual auto IsNull() const noexcept -> bool;
    [[nodiscard]] virtual auto operator==(const Data& rhs) const noexcept
        -> bool;
    // Sets out's version, then appends one ContactSection per section.
    virtual auto Serialize(bool withIDs, protobuf::ContactData& out) const
        noexcept(false) -> void;
    [[nodiscard]] virtual auto Version() const noexcept -> VersionNumber;
    virtual auto AddItem(const claim::Item& item) noexcept(false) -> void;
    virtual auto AddSections(std::span<const claim::Section> sections) noexcept(
        false) -> void;
    // Takes the sections over: they may then only be destroyed.
    virtual auto AddSections(std::span<claim::Section> sections) noexcept(false)
        -> void;
    [[nodiscard]] virtual auto All() noexcept -> std::span<claim::Section>;
    virtual auto clear() noexcept -> void;
    virtual auto Erase(const ClaimID& id) noexcept(false) -> void;
    [[nodiscard]] virtual auto get(const ClaimID& id) noexcept
        -> const claim::Item&;
    [[nodiscard]] virtual auto get(SectionType type) noexcept
        -> claim::Section&;
    // The section of that type, made when needed (the data's version rises
    // to admit it). Throws std::invalid_argument when no version does.
    virtual auto GetOrCreate(SectionType type) noexcept(false)
        -> claim::Section&;
    virtual auto Merge(const claim::Data& rhs) noexcept(false) -> void;
    // Takes rhs's sections over: rhs may then only be destroyed.
    virtual auto Merge(claim::Data& rhs) noexcept(false) -> void;
    virtual auto Register(const ClaimID& id, SectionType type) noexcept(false)
        -> void;
    virtual auto Unregister(const ClaimID& id) noexcept -> void;
    virtual auto UpdateVersion(VersionNumber version) noexcept -> void;

    // The non-virtual operations below work through the virtual ones and
    // are defined in lumvex_base_web_of_trust_imp.

    // Builds a claim in section s (and its related sections) and files it;
    // primary and active as asked, and always when the category has no
    // primary claim yet. The ids made are appended to ids.
    auto AddItem(
        const api::Session& session,
        SectionType s,
        claim::Type type,
        std::string_view value,
        bool primary,
        bool active,
        std::string_view subtype,
        Time start,
        Time end) noexcept(false) -> void;
    auto AddItem(
        const api::Session& session,
        SectionType s,
        claim::Type type,
        std::string_view value,
        bool primary,
        bool active,
        std::string_view subtype,
        Time start,
        Time end,
        IDs& ids) noexcept(false) -> void;
    auto AddPaymentCode(
        const api::Session& session,
        const base::PaymentCode& code,
        contract::unittype::UnitType unit,
        bool primary,
        bool active,
        IDs& ids) noexcept(false) -> void;
    // The JSON text of the record without claim ids; empty on failure.
    [[nodiscard]] auto Print() const noexcept -> std::string;
    // The first category of the scope section, or the blank category.
    [[nodiscard]] auto Scope() const noexcept -> const claim::Category&;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Data(allocator_type alloc) noexcept;
    Data(const Data&) = delete;
    Data(Data&&) = delete;
    auto operator=(const Data&) -> Data& = delete;
    auto operator=(Data&&) -> Data& = delete;

    ~Data() override;

protected:
    static auto blank_claimant() noexcept -> const web_of_trust::Claimant&;

private:
    // The per-section step of the loose-field AddItem: answers the
    // section's version after the addition.
    auto add_item(
        const api::Session& session,
        SectionType s,
        claim::Type type,
        std::string_view value,
        bool& primary,
        bool active,
        std::string_view subtype,
        Time start,
        Time end,
        IDs& ids) noexcept(false) -> VersionNumber;
};
}  // namespace lumvex::base::web_of_trust::claim::internal
