#pragma once

// An Ed25519 key.
// A default-built handle is the blank key of the class.

#include "lumvex/crypto/asymmetric/key/HD.hpp"

namespace lumvex::crypto::asymmetric::key
{
class Ed25519Private;
}  // namespace lumvex::crypto::asymmetric::key

namespace lumvex::crypto::asymmetric::key
{
class Ed25519 : public HD
{
public:
    // One process-wide blank key of this class.
    static auto Blank() noexcept -> Ed25519&;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // As asymmetric::Key's.
    Ed25519(
        util::pmr::unique_ptr<asymmetric::internal::Key> imp,
        allocator_type alloc) noexcept;
    // A blank key.
    explicit Ed25519(allocator_type alloc = {}) noexcept;
    Ed25519(const Ed25519& rhs, allocator_type alloc = {}) noexcept;
    Ed25519(Ed25519&& rhs) noexcept;
    Ed25519(Ed25519&& rhs, allocator_type alloc) noexcept;
    auto operator=(const Ed25519& rhs) noexcept -> Ed25519&;
    auto operator=(Ed25519&& rhs) noexcept -> Ed25519&;
    ~Ed25519() override;

private:
    friend Ed25519Private;

    // For the handle an implementation keeps of itself: lets go of the
    // implementation without destroying it.
    auto release() noexcept -> void { (void)imp_.release(); }
};
}  // namespace lumvex::crypto::asymmetric::key
