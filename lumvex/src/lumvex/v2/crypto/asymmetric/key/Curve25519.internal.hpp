#pragma once

// The interface of Curve25519 keys; a bare object of this class is the blank
// key of the class and otherwise answers as asymmetric::internal::Key.

#include "lumvex/crypto/asymmetric/key/Curve25519.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"

namespace lumvex::crypto::asymmetric::key::internal
{
class Curve25519 : virtual public asymmetric::internal::Key
{
public:
    // A new blank key of the class on alloc.
    static auto Blank(allocator_type alloc) noexcept
        -> util::pmr::unique_ptr<Curve25519>;
    // One process-wide blank key of the class.
    static auto Null() noexcept -> const Curve25519&;

    [[nodiscard]] auto AsCurve25519() const noexcept
        -> const Curve25519& override
    {
        return *this;
    }
    [[nodiscard]] auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<asymmetric::internal::Key> override;

    [[nodiscard]] auto AsCurve25519() noexcept -> Curve25519& override
    {
        return *this;
    }

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit Curve25519(allocator_type alloc) noexcept;
    Curve25519() = delete;
    Curve25519(const Curve25519&) = delete;
    Curve25519(Curve25519&&) = delete;
    auto operator=(const Curve25519&) -> Curve25519& = delete;
    auto operator=(Curve25519&&) -> Curve25519& = delete;
    ~Curve25519() override;
};
}  // namespace lumvex::crypto::asymmetric::key::internal
