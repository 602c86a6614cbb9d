#pragma once

// What a verification set implementation answers. This class is also the
// blank set: empty, version 0, the null nym and the null sections, and every
// change refused or ignored.
//
// The sections and parties keep no pointer to the set: every change of
// theirs receives it and reports back through Register, Unregister and
// UpdateVersion, so a set can be copied or moved without fix-ups.

#include <span>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/web_of_trust/verification/Data.hpp"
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
class VerificationSet;
}  // namespace lumvex::protobuf

namespace lumvex::base::web_of_trust::verification
{
class Item;
class Section;
}  // namespace lumvex::base::web_of_trust::verification

namespace lumvex::base::web_of_trust::verification::internal
{
class Data : public util::pmr::Allocated
{
public:
    using Superscedes = std::span<const VerificationID>;

    static auto Blank(allocator_type alloc) noexcept(false)
        -> util::pmr::unique_ptr<Data>;

    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<Data>;
    // True when no item id is registered.
    [[nodiscard]] virtual auto IsEmpty() const noexcept -> bool;
    [[nodiscard]] virtual auto IsNull() const noexcept -> bool;
    [[nodiscard]] virtual auto LocalClaimant() const noexcept
        -> const verification::Section&;
    [[nodiscard]] virtual auto NymID() const noexcept
        -> const base::identifier::Nym&;
    [[nodiscard]] virtual auto RemoteClaimant() const noexcept
        -> const verification::Section&;
    // Sets the record's version and writes each section that has a party
    // (internal: remote claimants, external: local claimants) into a fresh
    // record; repudiated ids are never written.
    virtual auto Serialize(bool withID, protobuf::VerificationSet& record) const
        noexcept(false) -> void;
    [[nodiscard]] virtual auto Version() const noexcept -> VersionNumber;
    // Signs a new item: the local-claimant section when claimant is the
    // set's nym, else the remote-claimant section, whose verifier must be
    // the set's nym (std::invalid_argument otherwise). True when taken.
    virtual auto AddItem(
        const api::Session& api,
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
        const base::identifier::Nym& claimant,
        const base::identifier::Nym& verifier,
        const verification::Item& item,
        util::alloc::Strategy& alloc) noexcept(false) -> bool;
    // Empties both sections and the index; the nym and version stay.
    virtual auto clear() noexcept -> void;
    // False for an id no section holds.
    virtual auto DeleteItem(
        const VerificationID& id,
        util::alloc::Strategy& alloc) noexcept(false) -> bool;
    [[nodiscard]] virtual auto LocalClaimant() noexcept
        -> verification::Section&;
    virtual auto Merge(const verification::Data& rhs) noexcept(false) -> Data&;
    virtual auto Merge(verification::Data& rhs) noexcept(false) -> Data&;
    // The sections' reports: which section holds an item (the last report
    // wins), that it holds it no more, the version the set must reach.
    virtual auto Register(const VerificationID& id, SectionType type) noexcept(
        false) -> void;
    [[nodiscard]] virtual auto RemoteClaimant() noexcept
        -> verification::Section&;
    virtual auto Unregister(const VerificationID& id) noexcept -> void;
    virtual auto UpdateVersion(VersionNumber version) noexcept -> void;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Data(allocator_type alloc) noexcept;
    Data(const Data&) = delete;
    Data(Data&&) = delete;
    auto operator=(const Data&) -> Data& = delete;
    auto operator=(Data&&) -> Data& = delete;

    ~Data() override;
};
}  // namespace lumvex::base::web_of_trust::verification::internal
