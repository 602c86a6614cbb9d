#pragma once

// The interface of Secp256k1 keys; a bare object of this class is the blank
// key of the class and otherwise answers as asymmetric::internal::Key.

#include "lumvex/crypto/asymmetric/key/Secp256k1.hpp"
#include "lumvex/v2/crypto/asymmetric/key/HD.internal.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::crypto::asymmetric::key::internal
{
class Secp256k1 : virtual public HD
{
public:
    // A new blank key of the class on alloc.
    static auto Blank(allocator_type alloc) noexcept
        -> util::pmr::unique_ptr<Secp256k1>;
    // One process-wide blank key of the class.
    static auto Null() noexcept -> const Secp256k1&;

    [[nodiscard]] auto AsSecp256k1() const noexcept -> const Secp256k1& override
    {
        return *this;
    }
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<asymmetric::internal::Key> override;
    // A copy of the key whose chain code is the double SHA-256 of its public
    // key; throws when the public key cannot be hashed.
    [[nodiscard]] virtual auto OBPP5Compress(
        const api::Session& api,
        const PasswordPrompt& reason,
        util::alloc::Strategy& alloc) const noexcept(false) -> key::Secp256k1;
    [[nodiscard]] virtual auto UncompressedPubkey() const noexcept -> ReadView;

    [[nodiscard]] auto AsSecp256k1() noexcept -> Secp256k1& override
    {
        return *this;
    }

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Secp256k1(allocator_type alloc) noexcept;
    Secp256k1() = delete;
    Secp256k1(const Secp256k1&) = delete;
    Secp256k1(Secp256k1&&) = delete;
    auto operator=(const Secp256k1&) -> Secp256k1& = delete;
    auto operator=(Secp256k1&&) -> Secp256k1& = delete;
    ~Secp256k1() override;
};
}  // namespace lumvex::crypto::asymmetric::key::internal
