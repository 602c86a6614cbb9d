#pragma once

// An elliptic-curve key: secp256k1 and Ed25519 keys.
// A default-built handle is the blank key of the class.

#include "lumvex/crypto/asymmetric/Key.hpp"

namespace lumvex::crypto::asymmetric::key
{
class EllipticCurve : public asymmetric::Key
{
public:
    // One process-wide blank key of this class.
    static auto Blank() noexcept -> EllipticCurve&;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // As asymmetric::Key's.
    EllipticCurve(
        util::pmr::unique_ptr<asymmetric::internal::Key> imp,
        allocator_type alloc) noexcept;
    // A blank key.
    explicit EllipticCurve(allocator_type alloc = {}) noexcept;
    EllipticCurve(const EllipticCurve& rhs, allocator_type alloc = {}) noexcept;
    EllipticCurve(EllipticCurve&& rhs) noexcept;
    EllipticCurve(EllipticCurve&& rhs, allocator_type alloc) noexcept;
    auto operator=(const EllipticCurve& rhs) noexcept -> EllipticCurve&;
    auto operator=(EllipticCurve&& rhs) noexcept -> EllipticCurve&;
    ~EllipticCurve() override;
};
}  // namespace lumvex::crypto::asymmetric::key
