#pragma once

#include <cstdint>
#include <optional>

#include "lumvex/base/web_of_trust/Claim.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/base/web_of_trust/claim/Item.internal.hpp"

namespace lumvex::base::web_of_trust::claim
{
class ItemPrivate final : public internal::Item
{
public:
    [[nodiscard]] auto AsClaim() const noexcept
        -> const web_of_trust::Claim& final
    {
        return claim_;
    }
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<internal::Item> final;
    [[nodiscard]] auto CreateModified(
        std::optional<ReadView> value,
        std::optional<ReadView> subtype,
        std::optional<Time> start,
        std::optional<Time> end,
        allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<internal::Item> final;
    [[nodiscard]] auto End() const noexcept -> Time final
    {
        return claim_.Stop();
    }
    auto ForEachAttribute(const AttributeCallback& f) const noexcept
        -> void final
    {
        claim_.ForEachAttribute(f);
    }
    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }
    [[nodiscard]] auto HasAttribute(Attribute attribute) const noexcept
        -> bool final
    {
        return claim_.HasAttribute(attribute);
    }
    [[nodiscard]] auto ID() const noexcept -> const ClaimID& final
    {
        return claim_.ID();
    }
    [[nodiscard]] auto IsNull() const noexcept -> bool final { return false; }
    [[nodiscard]] auto Priority() const noexcept -> std::uint64_t final;
    [[nodiscard]] auto Section() const noexcept -> SectionType final
    {
        return claim_.Section();
    }
    [[nodiscard]] auto Serialize(Writer&& out, bool withID) const noexcept
        -> bool final;
    [[nodiscard]] auto Serialize(protobuf::ContactItem& out, bool withID) const
        noexcept(false) -> bool final;
    [[nodiscard]] auto Start() const noexcept -> Time final
    {
        return claim_.Start();
    }
    [[nodiscard]] auto Subtype() const noexcept -> ReadView final
    {
        return claim_.Subtype();
    }
    [[nodiscard]] auto Type() const noexcept -> claim::Type final
    {
        return claim_.Type();
    }
    [[nodiscard]] auto Value() const noexcept -> ReadView final
    {
        return claim_.Value();
    }
    [[nodiscard]] auto Version() const noexcept -> VersionNumber final
    {
        return claim_.Version();
    }
    auto Add(Attribute attribute) noexcept -> void final
    {
        claim_.Add(attribute);
    }
    auto Remove(Attribute attribute) noexcept -> void final
    {
        claim_.Remove(attribute);
    }
    auto SetVersion(VersionNumber version) noexcept -> void final
    {
        claim_.SetVersion(version);
    }

    // The claim is moved onto alloc (copied when it lives elsewhere).
    ItemPrivate(web_of_trust::Claim claim, allocator_type alloc) noexcept(
        false);
    ItemPrivate(const ItemPrivate&) = delete;
    ItemPrivate(ItemPrivate&&) = delete;
    auto operator=(const ItemPrivate&) -> ItemPrivate& = delete;
    auto operator=(ItemPrivate&&) -> ItemPrivate& = delete;

    ~ItemPrivate() final;

private:
    web_of_trust::Claim claim_;
};
}  // namespace lumvex::base::web_of_trust::claim
