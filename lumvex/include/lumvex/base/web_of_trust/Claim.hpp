#pragma once

// One statement a party makes about itself in its published profile: who
// makes it (the claimant), the profile section, the claim type, a value, an
// optional subtype, the time window in which it holds and a set of
// attributes. The identifier is the hash of the content, fixed when the
// claim is built: attributes and the version may change afterwards and take
// no part in it; a claim with other content is a new claim
// (CreateModified).
//
// A handle on one implementation. Attributes and the version are guarded by
// a reader-writer lock inside the claim, so one claim may be read and have
// its attributes changed from several threads; a handle itself must not be
// assigned or destroyed while another thread uses it.

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <variant>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/web_of_trust/claim/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex::base::web_of_trust::internal
{
class Claim;
}  // namespace lumvex::base::web_of_trust::internal

namespace lumvex::base::web_of_trust
{
// Who makes a claim: a nym, or a party known by an identifier of another
// kind.
using Claimant = std::variant<identifier::Nym, Identifier>;
using ClaimID = Identifier;
using VersionNumber = std::uint32_t;
// Microseconds since the epoch; the epoch itself means "not set".
using Time = std::chrono::
    time_point<std::chrono::system_clock, std::chrono::microseconds>;

class Claim : virtual public util::alloc::Aware
{
public:
    using AttributeCallback = std::function<void(claim::Attribute)>;

    // The process-wide blank claim: empty id, no content, never valid.
    static auto Null() noexcept -> const Claim&;

    // Adds an attribute; Primary brings Active with it.
    auto Add(claim::Attribute attribute) noexcept -> void;
    [[nodiscard]] auto Claimant() const noexcept
        -> const web_of_trust::Claimant&;
    // Equal ids and equal attribute sets.
    [[nodiscard]] auto CompareExact(const Claim& rhs) const noexcept -> bool;
    // A copy on alloc in which each given field replaces the claim's own;
    // the id is computed afresh, attributes and version are kept.
    [[nodiscard]] auto CreateModified(
        std::optional<ReadView> value,
        std::optional<ReadView> subtype,
        std::optional<Time> start,
        std::optional<Time> end,
        allocator_type alloc = {}) const noexcept(false) -> Claim;
    // Calls f with each attribute, ascending, under the claim's shared
    // lock: f must not change this claim's attributes. An exception from f
    // ends the walk and is logged, not passed on.
    auto ForEachAttribute(const AttributeCallback& f) const noexcept -> void;
    [[nodiscard]] auto get_allocator() const noexcept -> allocator_type final;
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;
    [[nodiscard]] auto HasAttribute(claim::Attribute attribute) const noexcept
        -> bool;
    [[nodiscard]] auto ID() const noexcept -> const ClaimID&;
    [[nodiscard]] auto Internal() const noexcept -> const internal::Claim&;
    [[nodiscard]] auto Internal() noexcept -> internal::Claim&;
    // Removes an attribute; Active takes Primary with it.
    auto Remove(claim::Attribute attribute) noexcept -> void;
    [[nodiscard]] auto Section() const noexcept -> claim::SectionType;
    auto SetVersion(VersionNumber version) noexcept -> void;
    [[nodiscard]] auto Start() const noexcept -> Time;
    [[nodiscard]] auto Stop() const noexcept -> Time;
    [[nodiscard]] auto Subtype() const noexcept -> ReadView;
    // Exchanges the implementations; both must sit on equal memory
    // resources, otherwise the process ends.
    auto swap(Claim& rhs) noexcept -> void;
    [[nodiscard]] auto Type() const noexcept -> claim::Type;
    // Whether the claim holds at time: a zero time always does, a zero start
    // or stop leaves that side open, both bounds are inclusive. False for
    // the blank claim.
    [[nodiscard]] auto ValidForTime(Time time) const noexcept -> bool;
    [[nodiscard]] auto Value() const noexcept -> ReadView;
    [[nodiscard]] auto Version() const noexcept -> VersionNumber;

    // Takes imp over; a null imp ends the process.
    explicit Claim(internal::Claim* imp) noexcept;
    // A blank claim on alloc.
    explicit Claim(allocator_type alloc = {}) noexcept(false);
    Claim(const Claim& rhs, allocator_type alloc = {}) noexcept(false);
    // Takes the implementation over; rhs may then only be assigned to or
    // destroyed.
    Claim(Claim&& rhs) noexcept;
    // Takes the implementation over when the resources are equal, else
    // copies it onto alloc.
    Claim(Claim&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const Claim& rhs) noexcept(false) -> Claim&;
    auto operator=(Claim&& rhs) noexcept(false) -> Claim&;

    ~Claim() override;

private:
    util::pmr::unique_ptr<internal::Claim> imp_;
};

auto swap(Claim& lhs, Claim& rhs) noexcept -> void;
// A copy of the claimant holding the same alternative, its identifier on
// alloc (or strategy's result allocator).
auto copy(const Claimant& in, util::alloc::Default alloc) noexcept(false)
    -> Claimant;
auto copy(const Claimant& in, util::alloc::Strategy& alloc) noexcept(false)
    -> Claimant;
// The identifier either alternative holds.
auto get_identifier(const Claimant& in) noexcept -> const Identifier&;
}  // namespace lumvex::base::web_of_trust
