#pragma once

// What a claim item implementation answers. This class is also the blank
// item: empty or zero answers, changes ignored, serialisation false.

#include <cstdint>
#include <optional>

#include "lumvex/base/web_of_trust/Claim.hpp"
#include "lumvex/base/web_of_trust/claim/Item.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::base::web_of_trust::claim::internal
{
class Item : public util::pmr::Allocated
{
public:
    using AttributeCallback = web_of_trust::Claim::AttributeCallback;

    // A blank on alloc.
    static auto Blank(allocator_type alloc) noexcept(false)
        -> util::pmr::unique_ptr<Item>;

    [[nodiscard]] virtual auto AsClaim() const noexcept
        -> const web_of_trust::Claim&;
    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<Item>;
    // A new item whose claim is the held claim with the given fields
    // replaced; this item is unchanged.
    [[nodiscard]] virtual auto CreateModified(
        std::optional<ReadView> value,
        std::optional<ReadView> subtype,
        std::optional<Time> start,
        std::optional<Time> end,
        allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<Item>;
    [[nodiscard]] virtual auto End() const noexcept -> Time;
    virtual auto ForEachAttribute(const AttributeCallback& f) const noexcept
        -> void;
    [[nodiscard]] virtual auto HasAttribute(Attribute attribute) const noexcept
        -> bool;
    [[nodiscard]] virtual auto ID() const noexcept -> const ClaimID&;
    [[nodiscard]] virtual auto IsNull() const noexcept -> bool;
    // Empty value: 0; primary: 0x80008001; active: 0x8001; otherwise 1.
    [[nodiscard]] virtual auto Priority() const noexcept -> std::uint64_t;
    [[nodiscard]] virtual auto Section() const noexcept -> SectionType;
    // The record form written as bytes; false when the write fails.
    [[nodiscard]] virtual auto Serialize(Writer&& out, bool withID)
        const noexcept -> bool;
    // Fills out (attributes are appended to those it holds); a subtype is
    // written from record version 3 on. False only when the id cannot be
    // written.
    [[nodiscard]] virtual auto Serialize(
        protobuf::ContactItem& out,
        bool withID) const noexcept(false) -> bool;
    [[nodiscard]] virtual auto Start() const noexcept -> Time;
    [[nodiscard]] virtual auto Subtype() const noexcept -> ReadView;
    [[nodiscard]] virtual auto Type() const noexcept -> claim::Type;
    [[nodiscard]] virtual auto Value() const noexcept -> ReadView;
    [[nodiscard]] virtual auto Version() const noexcept -> VersionNumber;
    virtual auto Add(Attribute attribute) noexcept -> void;
    virtual auto Remove(Attribute attribute) noexcept -> void;
    virtual auto SetVersion(VersionNumber version) noexcept -> void;

    // Equal ids and equal attribute sets; false for a null rhs.
    [[nodiscard]] auto CompareExact(const Item* rhs) const noexcept -> bool;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Item(allocator_type alloc) noexcept;
    Item(const Item&) = delete;
    Item(Item&&) = delete;
    auto operator=(const Item&) -> Item& = delete;
    auto operator=(Item&&) -> Item& = delete;

    ~Item() override;
};
}  // namespace lumvex::base::web_of_trust::claim::internal
