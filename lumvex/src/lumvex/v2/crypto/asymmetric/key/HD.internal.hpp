#pragma once

// The interface of HD keys; a bare object of this class is the blank
// key of the class and otherwise answers as asymmetric::internal::Key.

#include "lumvex/crypto/asymmetric/key/HD.hpp"
#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/v2/crypto/asymmetric/key/EllipticCurve.internal.hpp"

namespace lumvex::api::session
{
class Crypto;
}  // namespace lumvex::api::session

namespace lumvex::crypto::hd
{
class Seed;
}  // namespace lumvex::crypto::hd

namespace lumvex::crypto::asymmetric::key::internal
{
class HD : virtual public EllipticCurve
{
public:
    // A new blank key of the class on alloc.
    static auto Blank(allocator_type alloc) noexcept
        -> util::pmr::unique_ptr<HD>;
    // One process-wide blank key of the class.
    static auto Null() noexcept -> const HD&;

    [[nodiscard]] auto AsHd() const noexcept -> const HD& override
    {
        return *this;
    }
    // The child at index; blank when it cannot be derived.
    [[nodiscard]] virtual auto ChildKey(
        const api::session::Crypto& crypto,
        hd::Index index,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept -> key::HD;
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<asymmetric::internal::Key> override;
    [[nodiscard]] auto IsHD() const noexcept -> bool override { return true; }
    // The seed the key was derived from; the blank seed when none.
    [[nodiscard]] virtual auto Seed() const noexcept -> const hd::Seed&;
    // The BIP-32 extended private key as Base58Check text.
    [[nodiscard]] virtual auto Xprv(const PasswordPrompt& reason, Writer&& out)
        const noexcept -> bool;
    // The BIP-32 extended public key as Base58Check text.
    [[nodiscard]] virtual auto Xpub(const PasswordPrompt& reason, Writer&& out)
        const noexcept -> bool;

    [[nodiscard]] auto AsHd() noexcept -> HD& override { return *this; }

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit HD(allocator_type alloc) noexcept;
    HD() = delete;
    HD(const HD&) = delete;
    HD(HD&&) = delete;
    auto operator=(const HD&) -> HD& = delete;
    auto operator=(HD&&) -> HD& = delete;
    ~HD() override;
};
}  // namespace lumvex::crypto::asymmetric::key::internal
