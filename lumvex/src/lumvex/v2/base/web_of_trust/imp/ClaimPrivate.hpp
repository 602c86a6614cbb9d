#pragma once

#include <memory_resource>
#include <optional>
#include <set>
#include <shared_mutex>
#include <span>
#include <string>

#include "lumvex/base/web_of_trust/Claim.hpp"
#include "lumvex/protobuf/Claim.pb.h"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/base/web_of_trust/Claim.internal.hpp"

namespace lumvex::api
{
class Factory;
}  // namespace lumvex::api

namespace lumvex::base::web_of_trust
{
class ClaimPrivate final : public internal::Claim
{
public:
    [[nodiscard]] auto Claimant() const noexcept
        -> const web_of_trust::Claimant& final
    {
        return claimant_;
    }
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> internal::Claim* final;
    [[nodiscard]] auto CreateModified(
        std::optional<ReadView> value,
        std::optional<ReadView> subtype,
        std::optional<Time> start,
        std::optional<Time> end,
        allocator_type alloc) const noexcept(false) -> internal::Claim* final;
    auto ForEachAttribute(const AttributeCallback& f) const noexcept
        -> void final;
    // The factory that built the claim.
    [[nodiscard]] auto Factory() const noexcept -> const api::Factory&
    {
        return factory_;
    }
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }
    [[nodiscard]] auto HasAttribute(claim::Attribute attribute) const noexcept
        -> bool final;
    [[nodiscard]] auto ID() const noexcept -> const ClaimID& final
    {
        return id_;
    }
    [[nodiscard]] auto IsValid() const noexcept -> bool final { return true; }
    [[nodiscard]] auto Section() const noexcept -> claim::SectionType final
    {
        return section_;
    }
    auto Serialize(protobuf::Claim& out) const noexcept(false) -> bool final;
    auto Serialize(Writer&& out) const noexcept -> bool final;
    [[nodiscard]] auto Start() const noexcept -> Time final { return start_; }
    [[nodiscard]] auto Stop() const noexcept -> Time final { return stop_; }
    [[nodiscard]] auto Subtype() const noexcept -> ReadView final;
    [[nodiscard]] auto Type() const noexcept -> claim::Type final
    {
        return type_;
    }
    [[nodiscard]] auto ValidForTime(Time time) const noexcept -> bool final;
    [[nodiscard]] auto Value() const noexcept -> ReadView final;
    [[nodiscard]] auto Version() const noexcept -> VersionNumber final;
    auto Add(claim::Attribute attribute) noexcept -> void final;
    auto Remove(claim::Attribute attribute) noexcept -> void final;
    auto SetVersion(VersionNumber version) noexcept -> void final;

    // record, when given, is the record form as received; otherwise the
    // record form is built from the parts. The id is computed from it.
    ClaimPrivate(
        const api::Factory& factory,
        const web_of_trust::Claimant& claimant,
        VersionNumber version,
        claim::SectionType section,
        claim::Type type,
        ReadView value,
        ReadView subtype,
        Time start,
        Time stop,
        std::span<const claim::Attribute> attributes,
        const protobuf::Claim* record,
        allocator_type alloc) noexcept(false);
    ClaimPrivate(const ClaimPrivate& rhs, allocator_type alloc) noexcept(false);
    ClaimPrivate(ClaimPrivate&&) = delete;
    auto operator=(const ClaimPrivate&) -> ClaimPrivate& = delete;
    auto operator=(ClaimPrivate&&) -> ClaimPrivate& = delete;

    ~ClaimPrivate() final;

private:
    using Attributes = std::pmr::set<claim::Attribute>;

    const api::Factory& factory_;
    const web_of_trust::Claimant claimant_;
    const claim::SectionType section_;
    const claim::Type type_;
    const Time start_;
    const Time stop_;
    // The record form the id is computed from; it also holds the value and
    // subtype, which are not kept a second time.
    const protobuf::Claim record_;
    const ClaimID id_;
    mutable std::shared_mutex lock_;  // guards attributes_ and version_
    Attributes attributes_;
    VersionNumber version_;

    static auto make_record(
        const web_of_trust::Claimant& claimant,
        VersionNumber version,
        claim::SectionType section,
        claim::Type type,
        ReadView value,
        ReadView subtype,
        Time start,
        Time stop) noexcept(false) -> protobuf::Claim;
};
}  // namespace lumvex::base::web_of_trust
