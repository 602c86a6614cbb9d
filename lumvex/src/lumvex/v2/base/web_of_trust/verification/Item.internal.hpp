#pragma once

// What a verification item implementation answers. This class is also the
// blank item: empty ids, the epoch, Error, version 0.

#include <span>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/web_of_trust/verification/Item.hpp"
#include "lumvex/base/web_of_trust/verification/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::crypto::asymmetric
{
class Key;
}  // namespace lumvex::crypto::asymmetric

namespace lumvex::protobuf
{
class Signature;
class VerificationItem;
}  // namespace lumvex::protobuf

namespace lumvex::base::web_of_trust::verification::internal
{
class Item : public util::pmr::Allocated
{
public:
    static auto Blank(allocator_type alloc) noexcept(false)
        -> util::pmr::unique_ptr<Item>;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    [[nodiscard]] virtual auto Begin() const noexcept -> Time;
    [[nodiscard]] virtual auto Claim() const noexcept -> const ClaimID&;
    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<Item>;
    [[nodiscard]] virtual auto End() const noexcept -> Time;
    [[nodiscard]] virtual auto ID() const noexcept -> const VerificationID&;
    [[nodiscard]] virtual auto IsNull() const noexcept -> bool;
    // Replaces record: with withID the signing form (the id, no signature),
    // else the item form (no id); then the item's signature in both cases.
    // The blank leaves record untouched.
    virtual auto Serialize(bool withID, protobuf::VerificationItem& record)
        const noexcept(false) -> void;
    [[nodiscard]] virtual auto Signature() const noexcept
        -> const protobuf::Signature&;
    // The credential the signature names, on alloc.result.
    [[nodiscard]] virtual auto SigningCredential(
        const api::Session& api,
        util::alloc::Strategy alloc) const noexcept(false) -> base::Identifier;
    [[nodiscard]] virtual auto Superscedes() const noexcept
        -> std::span<const VerificationID>;
    [[nodiscard]] virtual auto Value() const noexcept -> Type;
    // Returns when key verifies the signature made for verifier; throws
    // std::runtime_error otherwise ("invalid verification item" for the
    // blank).
    virtual auto Verify(
        const base::identifier::Nym& verifier,
        const crypto::asymmetric::Key& key,
        util::alloc::Strategy alloc) const noexcept(false) -> void;
    [[nodiscard]] virtual auto Version() const noexcept -> VersionNumber;

    explicit Item(allocator_type alloc) noexcept;
    Item(const Item&) = delete;
    Item(Item&&) = delete;
    auto operator=(const Item&) -> Item& = delete;
    auto operator=(Item&&) -> Item& = delete;

    ~Item() override;
};
}  // namespace lumvex::base::web_of_trust::verification::internal
