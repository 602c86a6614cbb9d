#pragma once

// An ML-DSA (FIPS 204) key. No packaged library implements the scheme
// here: every such key is blank.
// A default-built handle is the blank key of the class.

#include "lumvex/crypto/asymmetric/Key.hpp"

namespace lumvex::crypto::asymmetric::key
{
class MLDSA : public asymmetric::Key
{
public:
    // One process-wide blank key of this class.
    static auto Blank() noexcept -> MLDSA&;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // As asymmetric::Key's.
    MLDSA(
        util::pmr::unique_ptr<asymmetric::internal::Key> imp,
        allocator_type alloc)
    noexcept;
    // A blank key.
    explicit MLDSA(allocator_type alloc = {}) noexcept;
    MLDSA(const MLDSA& rhs, allocator_type alloc = {}) noexcept;
    MLDSA(MLDSA&& rhs) noexcept;
    MLDSA(MLDSA&& rhs, allocator_type alloc) noexcept;
    auto operator=(const MLDSA& rhs) noexcept -> MLDSA&;
    auto operator=(MLDSA&& rhs) noexcept -> MLDSA&;
    ~MLDSA() override;
};
}  // namespace lumvex::crypto::asymmetric::key
