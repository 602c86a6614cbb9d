#pragma once

// The interface of Ed25519 keys; a bare object of this class is the blank
// key of the class and otherwise answers as asymmetric::internal::Key.

#include "lumvex/crypto/asymmetric/key/Ed25519.hpp"
#include "lumvex/v2/crypto/asymmetric/key/HD.internal.hpp"

namespace lumvex::crypto::asymmetric::key::internal
{
class Ed25519 : virtual public HD
{
public:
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
