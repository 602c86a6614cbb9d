#pragma once

// The interface of Ed25519 keys; a bare object of this class is the blank
// key of the class and otherwise answers as asymmetric::internal::Key.

#include <cstddef>
#include <span>

#include "lumvex/crypto/asymmetric/key/Ed25519.hpp"
#include "lumvex/v2/crypto/asymmetric/key/HD.internal.hpp"

namespace lumvex::crypto::asymmetric::key::internal
{
class Ed25519 : virtual public HD
{
public:
    // The 64-byte tweak of a BIP32-Ed25519 child step.
    using Tweak = std::span<const std::byte, 64>;

    // A new blank key of the class on alloc.
    static auto Blank(allocator_type alloc) noexcept
        -> util::pmr::unique_ptr<Ed25519>;
    // One process-wide blank key of the class.
    static auto Null() noexcept -> const Ed25519&;

    [[nodiscard]] auto AsEd25519() const noexcept -> const Ed25519& override
    {
        return *this;
    }
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<asymmetric::internal::Key> override;
    // The key with its secret key in the expanded form of RFC 8032; throws
    // when the secret key cannot be had or has the wrong size.
    [[nodiscard]] virtual auto Expand(
        const PasswordPrompt& reason,
        allocator_type alloc) const noexcept(false) -> key::Ed25519;
    // The private half of a BIP32-Ed25519 child step; throws for a blank
    // key, a missing private key or an invalid child.
    [[nodiscard]] virtual auto TweakPrivate(
        Tweak tweak,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept(false)
        -> key::EllipticCurve;
    // The public half: a public-only key.
    [[nodiscard]] virtual auto TweakPublic(
        Tweak tweak,
        util::alloc::Strategy& alloc) const noexcept(false)
        -> key::EllipticCurve;

    [[nodiscard]] auto AsEd25519() noexcept -> Ed25519& override
    {
        return *this;
    }

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Ed25519(allocator_type alloc) noexcept;
    Ed25519() = delete;
    Ed25519(const Ed25519&) = delete;
    Ed25519(Ed25519&&) = delete;
    auto operator=(const Ed25519&) -> Ed25519& = delete;
    auto operator=(Ed25519&&) -> Ed25519& = delete;
    ~Ed25519() override;
};
}  // namespace lumvex::crypto::asymmetric::key::internal
