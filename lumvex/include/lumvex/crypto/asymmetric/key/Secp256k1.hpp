#pragma once

// A secp256k1 key.
// A default-built handle is the blank key of the class.

#include "lumvex/crypto/asymmetric/key/HD.hpp"

namespace lumvex::crypto::asymmetric::key
{
class Secp256k1Private;
}  // namespace lumvex::crypto::asymmetric::key

namespace lumvex::crypto::asymmetric::key
{
class Secp256k1 : public HD
{
public:
    // One process-wide blank key of this class.
    static auto Blank() noexcept -> Secp256k1&;

    // The 65-byte uncompressed public key, computed once; empty for a blank
    // key or one the provider cannot uncompress.
    [[nodiscard]] auto UncompressedPubkey() const noexcept -> ReadView;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // As asymmetric::Key's.
    Secp256k1(
        util::pmr::unique_ptr<asymmetric::internal::Key> imp,
        allocator_type alloc) noexcept;
    // A blank key.
    explicit Secp256k1(allocator_type alloc = {}) noexcept;
    Secp256k1(const Secp256k1& rhs, allocator_type alloc = {}) noexcept;
    Secp256k1(Secp256k1&& rhs) noexcept;
    Secp256k1(Secp256k1&& rhs, allocator_type alloc) noexcept;
    auto operator=(const Secp256k1& rhs) noexcept -> Secp256k1&;
    auto operator=(Secp256k1&& rhs) noexcept -> Secp256k1&;
    ~Secp256k1() override;

private:
    friend Secp256k1Private;

    // For the handle an implementation keeps of itself: lets go of the
    // implementation without destroying it.
    auto release() noexcept -> void { (void)imp_.release(); }
};
}  // namespace lumvex::crypto::asymmetric::key
