#pragma once

// A Curve25519 (X25519) key: encryption and authentication only.
// A default-built handle is the blank key of the class.

#include "lumvex/crypto/asymmetric/Key.hpp"

namespace lumvex::crypto::asymmetric::key
{
class Curve25519Private;
}  // namespace lumvex::crypto::asymmetric::key

namespace lumvex::crypto::asymmetric::key
{
class Curve25519 : public asymmetric::Key
{
public:
    // One process-wide blank key of this class.
    static auto Blank() noexcept -> Curve25519&;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // As asymmetric::Key's.
    Curve25519(
        util::pmr::unique_ptr<asymmetric::internal::Key> imp,
        allocator_type alloc) noexcept;
    // A blank key.
    explicit Curve25519(allocator_type alloc = {}) noexcept;
    Curve25519(const Curve25519& rhs, allocator_type alloc = {}) noexcept;
    Curve25519(Curve25519&& rhs) noexcept;
    Curve25519(Curve25519&& rhs, allocator_type alloc) noexcept;
    auto operator=(const Curve25519& rhs) noexcept -> Curve25519&;
    auto operator=(Curve25519&& rhs) noexcept -> Curve25519&;
    ~Curve25519() override;

private:
    friend Curve25519Private;

    // For the handle an implementation keeps of itself: lets go of the
    // implementation without destroying it.
    auto release() noexcept -> void { (void)imp_.release(); }
};
}  // namespace lumvex::crypto::asymmetric::key
