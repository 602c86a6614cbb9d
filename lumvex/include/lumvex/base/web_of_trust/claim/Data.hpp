#pragma once

// A nym's published claims: the root of the claim tree, one section per
// section type (Section.hpp), with the contact-data record version its
// content needs and an index from every claim id to its section. A handle
// on one implementation; the blank data holds no claims, equals nothing,
// not even another blank, and takes no additions.
//
// The changing operations here never throw: a failure is logged at error
// level with its reason and answers false; what was added before it stays.
// Claim data takes no lock: one thread at a time.
//
// The life cycle (construction, copies, Null, Internal, All, Version, ==)
// is defined with the blank data in lumvex_base, where crypto parameters
// hold it; every other operation needs lumvex_base_web_of_trust_imp.

#include <set>
#include <span>
#include <string>
#include <string_view>

#include "lumvex/base/web_of_trust/Claim.hpp"
#include "lumvex/base/web_of_trust/claim/Category.hpp"
#include "lumvex/base/web_of_trust/claim/Section.hpp"
#include "lumvex/base/web_of_trust/claim/Types.hpp"
#include "lumvex/contract/UnitType.hpp"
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
class Data;
}  // namespace lumvex::base::web_of_trust::claim::internal

namespace lumvex::base::web_of_trust::claim
{
class Data : public util::pmr::Allocated
{
public:
    // One process-wide blank object.
    static auto Null() noexcept -> const Data&;
    // The claim types a social-media profile may have: those the profile
    // section admits at the newest version.
    static auto AllowedSocialMediaProfileTypes() noexcept(false)
        -> std::set<claim::Type>;

    // The sections, ascending section type.
    [[nodiscard]] auto All() const noexcept -> std::span<const Section>;
    [[nodiscard]] auto All() noexcept -> std::span<Section>;
    [[nodiscard]] auto BestEmail() const noexcept -> std::string;
    // The best payment code claimed for unit; the blank code without one.
    [[nodiscard]] auto BestPaymentCode(
        const api::Session& session,
        contract::unittype::UnitType unit,
        util::alloc::Strategy alloc) const noexcept -> base::PaymentCode;
    [[nodiscard]] auto BestPhoneNumber() const noexcept -> std::string;
    [[nodiscard]] auto BestSocialMediaProfile(claim::Type type) const noexcept
        -> std::string;
    // Whether the category of section and type holds exactly value.
    [[nodiscard]] auto contains(
        SectionType section,
        claim::Type type,
        std::string_view value) const noexcept -> bool;
    // The unit definitions claimed as contracts for unit, in id order; a
    // value that does not decode contributes the invalid id.
    [[nodiscard]] auto Contracts(
        const api::Session& session,
        contract::unittype::UnitType unit,
        bool onlyActive) const noexcept -> std::set<identifier::UnitDefinition>;
    [[nodiscard]] auto EmailAddresses(bool onlyActive) const noexcept
        -> std::set<std::string>;
    // The section or category, or the blank one: reading never creates.
    [[nodiscard]] auto get(SectionType section) const noexcept
        -> const Section&;
    [[nodiscard]] auto get(SectionType section) noexcept -> Section&;
    [[nodiscard]] auto get(SectionType section, claim::Type type) const noexcept
        -> const Category&;
    [[nodiscard]] auto get(SectionType section, claim::Type type) noexcept
        -> Category&;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;
    [[nodiscard]] auto Internal() const noexcept -> const internal::Data&;
    [[nodiscard]] auto Internal() noexcept -> internal::Data&;
    // The best name of the scope; empty without one.
    [[nodiscard]] auto Name() const noexcept -> std::string;
    [[nodiscard]] auto PhoneNumbers(bool onlyActive) const noexcept
        -> std::set<std::string>;
    [[nodiscard]] auto PreferredNotary(
        const api::Session& session) const noexcept -> identifier::Notary;
    // The claims as the JSON text of their record, without claim ids;
    // empty text when that fails.
    [[nodiscard]] auto Print() const noexcept -> std::string;
    // The scope type (individual, organisation, ...); 180 (unknown) when the
    // scope is not set.
    [[nodiscard]] auto Scope() const noexcept -> claim::Type;
    [[nodiscard]] auto SocialMediaProfiles(claim::Type type, bool onlyActive)
        const noexcept -> std::set<std::string>;
    [[nodiscard]] auto Version() const noexcept -> VersionNumber;

    [[nodiscard]] auto operator==(const Data& rhs) const noexcept -> bool;

    // The first claim of a category is always filed primary and active;
    // a primary claim is always active.
    auto AddContract(
        const api::Session& session,
        const identifier::UnitDefinition& id,
        contract::unittype::UnitType unit,
        bool primary,
        bool active) noexcept -> bool;
    auto AddEmail(
        const api::Session& session,
        std::string_view value,
        bool primary,
        bool active) noexcept -> bool;
    // Files the item in its section and, for a profile claim, in the related
    // sections that admit its type.
    auto AddItem(const Item& item) noexcept -> bool;
    auto AddItem(const web_of_trust::Claim& claim) noexcept -> bool;
    auto AddPaymentCode(
        const api::Session& session,
        const base::PaymentCode& code,
        contract::unittype::UnitType unit,
        bool primary,
        bool active) noexcept -> bool;
    auto AddPhoneNumber(
        const api::Session& session,
        std::string_view value,
        bool primary,
        bool active) noexcept -> bool;
    auto AddPreferredNotary(
        const api::Session& session,
        const identifier::Notary& id,
        bool primary,
        bool active) noexcept -> bool;
    auto AddSocialMediaProfile(
        const api::Session& session,
        std::string_view value,
        claim::Type type,
        bool primary,
        bool active) noexcept -> bool;
    // Removes the claim; a section left without claims goes with it.
    auto Erase(const ClaimID& id) noexcept -> bool;
    // Adds the other tree's sections, categories and items; the higher
    // version wins, the claimant stays.
    auto Merge(const Data& rhs) noexcept -> bool;
    // Adds a name to the scope; false ("scope not set") without a scope.
    auto SetName(
        const api::Session& session,
        std::string_view name,
        bool primary) noexcept -> bool;
    // Sets the scope type with a name, primary and active; false when a
    // scope of another type is set.
    auto SetScope(
        const api::Session& session,
        claim::Type type,
        std::string_view name) noexcept -> bool;
    // Both must sit on equal memory resources, otherwise the process ends.
    auto swap(Data& rhs) noexcept -> void;

    // A null imp ends the process; one built on another memory resource is
    // copied onto alloc.
    Data(
        util::pmr::unique_ptr<internal::Data> imp,
        allocator_type alloc) noexcept(false);
    // A blank object.
    explicit Data(allocator_type alloc = {}) noexcept(false);
    Data(const Data& rhs, allocator_type alloc = {}) noexcept(false);
    // Takes the implementation over; rhs may then only be destroyed.
    Data(Data&& rhs) noexcept;
    // Takes the implementation over when the resources match, else copies.
    Data(Data&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const Data& rhs) noexcept(false) -> Data&;
    auto operator=(Data&& rhs) noexcept(false) -> Data&;

    ~Data() override;

private:
    util::pmr::unique_ptr<internal::Data> imp_;
};
}  // namespace lumvex::base::web_of_trust::claim
