#pragma once

// What a verification section implementation answers. This class is also
// the blank section: no parties, type and version 0, every change refused
// or ignored.
//
// The section keeps no pointer to its set (parent): each change receives it
// and reports through it every item id taken (Register) or dropped
// (Unregister) and every version the set must reach (UpdateVersion).

#include <span>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/web_of_trust/verification/Section.hpp"
#include "lumvex/base/web_of_trust/verification/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::identity
{
class Nym;
}  // namespace lumvex::identity

namespace lumvex::protobuf
{
class VerificationGroup;
}  // namespace lumvex::protobuf

namespace lumvex::base::web_of_trust::verification
{
class Item;
}  // namespace lumvex::base::web_of_trust::verification

namespace lumvex::base::web_of_trust::verification::internal
{
class Data;

class Section : public util::pmr::Allocated
{
public:
    using Superscedes = std::span<const VerificationID>;

    static auto Blank(allocator_type alloc) noexcept(false)
        -> util::pmr::unique_ptr<Section>;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    [[nodiscard]] virtual auto All() const noexcept
        -> std::span<const verification::Party>;
    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<Section>;
    // The party of nym, or Party::Null().
    [[nodiscard]] virtual auto get(const base::identifier::Nym& nym)
        const noexcept -> const verification::Party&;
    [[nodiscard]] virtual auto IsNull() const noexcept -> bool;
    // Sets the group's version and appends one identity per party.
    virtual auto Serialize(bool withID, protobuf::VerificationGroup& group)
        const noexcept(false) -> void;
    [[nodiscard]] virtual auto Type() const noexcept -> SectionType;
    [[nodiscard]] virtual auto Version() const noexcept -> VersionNumber;
    // Signs a new item; throws std::invalid_argument, before changing
    // anything, when the claimant or the signer does not belong here.
    virtual auto AddItem(
        const api::Session& api,
        Data& parent,
        const identity::Nym& signer,
        const base::identifier::Nym& claimant,
        VersionNumber version,
        const ClaimID& claim,
        verification::Type value,
        Time start,
        Time end,
        Superscedes superscedes,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) noexcept(false) -> bool;
    virtual auto AddItem(
        const api::Session& api,
        Data& parent,
        const base::identifier::Nym& claimant,
        const base::identifier::Nym& verifier,
        const verification::Item& item,
        util::alloc::Strategy& alloc) noexcept(false) -> bool;
    // Removes every party and empties the own index; the parent's index is
    // not touched.
    virtual auto clear() noexcept -> void;
    virtual auto DeleteItem(
        Data& parent,
        const VerificationID& id,
        util::alloc::Strategy& alloc) noexcept(false) -> bool;
    [[nodiscard]] virtual auto All() noexcept -> std::span<verification::Party>;
    [[nodiscard]] virtual auto get(const base::identifier::Nym& nym) noexcept
        -> verification::Party&;
    // The party of nym, created empty when there is none.
    virtual auto GetOrCreate(
        Data& parent,
        const base::identifier::Nym& nym) noexcept(false)
        -> verification::Party&;
    virtual auto Merge(Data& parent, const verification::Section& rhs) noexcept(
        false) -> Section&;
    virtual auto Merge(Data& parent, verification::Section& rhs) noexcept(false)
        -> Section&;
    virtual auto Register(
        Data& parent,
        const VerificationID& id,
        const base::identifier::Nym& nym) noexcept(false) -> void;
    virtual auto Unregister(Data& parent, const VerificationID& id) noexcept(
        false) -> void;
    virtual auto UpdateVersion(Data& parent, VersionNumber version) noexcept(
        false) -> void;

    explicit Section(allocator_type alloc) noexcept;
    Section(const Section&) = delete;
    Section(Section&&) = delete;
    auto operator=(const Section&) -> Section& = delete;
    auto operator=(Section&&) -> Section& = delete;

    ~Section() override;
};
}  // namespace lumvex::base::web_of_trust::verification::internal
