#pragma once

// What a seed implementation answers. This class is also the blank seed:
// every answer is the empty one.

#include <span>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::api::session
{
class Crypto;
}  // namespace lumvex::api::session

namespace lumvex::crypto::hd
{
class Node;
}  // namespace lumvex::crypto::hd

namespace lumvex::crypto::hd::internal
{
class Seed : public util::pmr::Allocated
{
public:
    // The key of role and version at children below seed's root (seed is
    // the handle over this object), on alloc's result resource; the blank
    // seed gives a key holding the blank HD key.
    [[nodiscard]] virtual auto DeriveKey(
        const api::Session& api,
        const hd::Seed& seed,
        const crypto::Parameters& options,
        Algorithm algorithm,
        std::span<const Index> children,
        asymmetric::Role role,
        VersionNumber version,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> asymmetric::Key;
    // The null identifier.
    [[nodiscard]] virtual auto ID() const noexcept
        -> const base::identifier::HDSeed&;
    [[nodiscard]] virtual auto IsValid() const noexcept -> bool;
    // The key of the child at index of parent, a node of this seed's tree;
    // throws std::runtime_error "invalid seed" for a seed that is not valid.
    [[nodiscard]] virtual auto DeriveKey(
        const api::session::Crypto& crypto,
        const hd::Node& parent,
        Index index,
        asymmetric::Role role,
        VersionNumber version,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept(false) -> asymmetric::Key;
    // A path rooted at ID() with no children; the blank path when the seed
    // is not valid.
    [[nodiscard]] auto MakePath(
        Algorithm algorithm,
        util::alloc::Strategy& alloc) const noexcept(false) -> hd::Path;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Seed(allocator_type alloc) noexcept;
    Seed(const Seed&) = delete;
    Seed(Seed&&) = delete;
    auto operator=(const Seed&) -> Seed& = delete;
    auto operator=(Seed&&) -> Seed& = delete;

    ~Seed() override;
};
}  // namespace lumvex::crypto::hd::internal
