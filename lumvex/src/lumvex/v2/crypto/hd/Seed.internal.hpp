#pragma once

// What a seed implementation answers. This class is also the blank seed:
// every answer is the empty one.

#include <span>
#include <string>
#include <string_view>

#include "lumvex/Instance.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/asymmetric/key/HD.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/crypto/hd/seed/Types.hpp"
#include "lumvex/crypto/symmetric/Key.hpp"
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
    // The one process-wide empty secret the readers answer on failure.
    static auto null() noexcept -> const base::Secret&;
    // Appends a seed's description line to out: name (or "Unnamed seed"),
    // ": ", the style's name, and " (default)" for the default seed.
    // Defined with the software seed (lumvex_crypto_hd_seed), beside the
    // style names.
    static auto describe(
        seed::Style style,
        std::string_view name,
        bool isDefault,
        std::string& out) noexcept(false) -> void;

    // When the seed was made; the zero time for the blank seed.
    [[nodiscard]] virtual auto CreatedTime() const noexcept -> util::Time;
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
    // The HD key of a payment code of version at path (hd::Seed's
    // DerivePaymentCode); the blank seed logs "key derivation failed" and
    // gives the blank HD key.
    [[nodiscard]] virtual auto DerivePaymentCode(
        const api::Session& api,
        const hd::Seed& seed,
        const hd::Path& path,
        VersionNumber version,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> asymmetric::key::HD;
    // The storage key of algorithm (hd::Seed's DeriveStorageKey); the blank
    // seed logs "Failed to derive storage key." and gives an empty key.
    [[nodiscard]] virtual auto DeriveStorageKey(
        const api::Session& api,
        const hd::Seed& seed,
        Algorithm algorithm,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> symmetric::Key;
    // The description line (see describe); empty for the blank seed.
    [[nodiscard]] virtual auto Description() const noexcept(false)
        -> std::string;
    [[nodiscard]] virtual auto Description(util::alloc::Default alloc) const
        noexcept(false) -> std::pmr::string;
    // The seed's entropy, decrypted on first use with the password reason
    // yields; null() when it cannot be decrypted (logged).
    [[nodiscard]] virtual auto Entropy(
        const api::Session& api,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> const base::Secret&;
    // The null identifier.
    [[nodiscard]] virtual auto ID() const noexcept
        -> const base::identifier::HDSeed&;
    [[nodiscard]] virtual auto IsValid() const noexcept -> bool;
    // The index the next nym made from this seed receives.
    [[nodiscard]] virtual auto NextNym() const noexcept -> Index;
    // The passphrase as Entropy; null() also for a seed without one.
    [[nodiscard]] virtual auto Password(
        const api::Session& api,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> const base::Secret&;
    // The root node of algorithm for this seed (seed is the handle over
    // this object); throws std::runtime_error "can not generate root node
    // from invalid seed" for the blank seed and every failure otherwise.
    [[nodiscard]] virtual auto Root(
        const api::Session& api,
        const hd::Seed& seed,
        const crypto::Parameters& options,
        Algorithm algorithm,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept(false) -> hd::Node;
    // Style::Error for the blank seed.
    [[nodiscard]] virtual auto Type() const noexcept -> seed::Style;
    // The words as Entropy; null() also for a seed without words.
    [[nodiscard]] virtual auto Words(
        const api::Session& api,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> const base::Secret&;
    // A path rooted at ID() with no children; the blank path when the seed
    // is not valid.
    [[nodiscard]] auto MakePath(
        Algorithm algorithm,
        util::alloc::Strategy& alloc) const noexcept(false) -> hd::Path;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;
    // Hands out the next nym index and saves the seed; throws
    // std::runtime_error when no index is left or the save fails. 0 for
    // the blank seed.
    [[nodiscard]] virtual auto GetNextNymIndex(
        const api::Session& api) noexcept(false) -> Index;
    // Whether this is the session's default seed; not saved.
    virtual auto SetDefault(bool value) noexcept -> void;
    // Renames the seed and saves it; false (and the old name kept) when the
    // save fails, and for the blank seed.
    [[nodiscard]] virtual auto SetDescription(
        const api::Session& api,
        std::string_view text) noexcept -> bool;

    explicit Seed(allocator_type alloc) noexcept;
    Seed(const Seed&) = delete;
    Seed(Seed&&) = delete;
    auto operator=(const Seed&) -> Seed& = delete;
    auto operator=(Seed&&) -> Seed& = delete;

    ~Seed() override;
};
}  // namespace lumvex::crypto::hd::internal
