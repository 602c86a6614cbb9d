#pragma once

// An RSA key. This library has no RSA implementation: every such key
// is blank.
// A default-built handle is the blank key of the class.

#include "lumvex/crypto/asymmetric/Key.hpp"

namespace lumvex::crypto::asymmetric::key
{
class RSA : public asymmetric::Key
{
public:
    // One process-wide blank key of this class.
    static auto Blank() noexcept -> RSA&;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // As asymmetric::Key's.
    RSA(util::pmr::unique_ptr<asymmetric::internal::Key> imp,
        allocator_type alloc)
    noexcept;
    // A blank key.
    explicit RSA(allocator_type alloc = {}) noexcept;
    RSA(const RSA& rhs, allocator_type alloc = {}) noexcept;
    RSA(RSA&& rhs) noexcept;
    RSA(RSA&& rhs, allocator_type alloc) noexcept;
    auto operator=(const RSA& rhs) noexcept -> RSA&;
    auto operator=(RSA&& rhs) noexcept -> RSA&;
    ~RSA() override;
};
}  // namespace lumvex::crypto::asymmetric::key
