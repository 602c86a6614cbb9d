#pragma once

// What a claim implementation answers. This class is also the blank claim:
// empty id, no content, never valid; every change is ignored.

#include <optional>

#include "lumvex/base/web_of_trust/Claim.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::base::web_of_trust::internal
{
class Claim : public util::pmr::Allocated
{
public:
    using AttributeCallback = web_of_trust::Claim::AttributeCallback;

    // A blank on alloc.
    static auto Blank(allocator_type alloc) noexcept(false) -> Claim*;

    [[nodiscard]] virtual auto Claimant() const noexcept
        -> const web_of_trust::Claimant&;
    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept(false)
        -> Claim*;
    [[nodiscard]] virtual auto CreateModified(
        std::optional<ReadView> value,
        std::optional<ReadView> subtype,
        std::optional<Time> start,
        std::optional<Time> end,
        allocator_type alloc) const noexcept(false) -> Claim*;
    virtual auto ForEachAttribute(const AttributeCallback& f) const noexcept
        -> void;
    [[nodiscard]] virtual auto HasAttribute(
        claim::Attribute attribute) const noexcept -> bool;
    [[nodiscard]] virtual auto ID() const noexcept -> const ClaimID&;
    // True for a claim built from parts or records.
    [[nodiscard]] virtual auto IsValid() const noexcept -> bool;
    [[nodiscard]] virtual auto Section() const noexcept -> claim::SectionType;
    // Copies the record form (without attributes) into out; the blank
    // leaves out as it is and answers false.
    virtual auto Serialize(protobuf::Claim& out) const noexcept(false) -> bool;
    // The record form with the attributes appended, as bytes; false when the
    // write fails and for the blank.
    virtual auto Serialize(Writer&& out) const noexcept -> bool;
    [[nodiscard]] virtual auto Start() const noexcept -> Time;
    [[nodiscard]] virtual auto Stop() const noexcept -> Time;
    [[nodiscard]] virtual auto Subtype() const noexcept -> ReadView;
    [[nodiscard]] virtual auto Type() const noexcept -> claim::Type;
    [[nodiscard]] virtual auto ValidForTime(Time time) const noexcept -> bool;
    [[nodiscard]] virtual auto Value() const noexcept -> ReadView;
    [[nodiscard]] virtual auto Version() const noexcept -> VersionNumber;
    virtual auto Add(claim::Attribute attribute) noexcept -> void;
    virtual auto Remove(claim::Attribute attribute) noexcept -> void;
    virtual auto SetVersion(VersionNumber version) noexcept -> void;

    // Equal ids and equal attribute sets; false for a null rhs.
    [[nodiscard]] auto CompareExact(const Claim* rhs) const noexcept -> bool;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Claim(allocator_type alloc) noexcept;
    Claim(const Claim&) = delete;
    Claim(Claim&&) = delete;
    auto operator=(const Claim&) -> Claim& = delete;
    auto operator=(Claim&&) -> Claim& = delete;

    ~Claim() override;

protected:
    // The claimant blank objects answer: the null nym id.
    static auto blank_claimant() noexcept -> const web_of_trust::Claimant&;
};
}  // namespace lumvex::base::web_of_trust::internal
