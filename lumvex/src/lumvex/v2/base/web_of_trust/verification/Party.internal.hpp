#pragma once

// What a verification party implementation answers. This class is also the
// blank party: no items, the null nym, version 0, and every change refused.
//
// The party keeps no pointer to its section or set: each change receives
// both and reports through the section every item it takes (Register), every
// item it deletes (Unregister) and the VerificationGroup version a new item
// needs (UpdateVersion).

#include <span>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/web_of_trust/verification/Party.hpp"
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
class VerificationIdentity;
}  // namespace lumvex::protobuf

namespace lumvex::base::web_of_trust::verification::internal
{
class Data;
class Section;

class Party : public util::pmr::Allocated
{
public:
    using Superscedes = std::span<const VerificationID>;

    static auto Blank(allocator_type alloc) noexcept(false)
        -> util::pmr::unique_ptr<Party>;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    [[nodiscard]] virtual auto All() const noexcept
        -> std::span<const verification::Item>;
    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<Party>;
    [[nodiscard]] virtual auto ID() const noexcept
        -> const base::identifier::Nym&;
    [[nodiscard]] virtual auto IsNull() const noexcept -> bool;
    // Appends the party to a fresh record: version, nym, then each item in
    // id order written with withID.
    virtual auto Serialize(bool withID, protobuf::VerificationIdentity& record)
        const noexcept(false) -> void;
    [[nodiscard]] virtual auto Verifier() const noexcept
        -> const base::identifier::Nym&;
    [[nodiscard]] virtual auto Version() const noexcept -> VersionNumber;
    // Makes, signs and takes a new item of that item version; false when the
    // party refuses it.
    virtual auto AddItem(
        const api::Session& api,
        Data& data,
        Section& section,
        const identity::Nym& signer,
        VersionNumber version,
        const ClaimID& claim,
        Type value,
        Time start,
        Time end,
        Superscedes superscedes,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) noexcept(false) -> bool;
    // Takes a copy of item; false when the party refuses it.
    virtual auto AddItem(
        const api::Session& api,
        Data& data,
        Section& section,
        const verification::Item& item,
        util::alloc::Strategy& alloc) noexcept(false) -> bool;
    [[nodiscard]] virtual auto All() noexcept -> std::span<verification::Item>;
    // False, without calling the section, for an unknown id.
    virtual auto DeleteItem(
        Data& data,
        Section& section,
        const VerificationID& id) noexcept(false) -> bool;
    // Takes the other party's items whose ids this party lacks; the moving
    // form moves them out of rhs, which may then only be destroyed.
    virtual auto Merge(
        Data& data,
        Section& section,
        const verification::Party& rhs) noexcept(false) -> Party&;
    virtual auto Merge(
        Data& data,
        Section& section,
        verification::Party& rhs) noexcept(false) -> Party&;

    explicit Party(allocator_type alloc) noexcept;
    Party(const Party&) = delete;
    Party(Party&&) = delete;
    auto operator=(const Party&) -> Party& = delete;
    auto operator=(Party&&) -> Party& = delete;

    ~Party() override;
};
}  // namespace lumvex::base::web_of_trust::verification::internal
