#pragma once

// An ML-KEM (FIPS 203) key. No packaged library implements the scheme
// here: every such key is blank.
// A default-built handle is the blank key of the class.

#include "lumvex/crypto/asymmetric/Key.hpp"

namespace lumvex::crypto::asymmetric::key
{
class MLKEM : public asymmetric::Key
{
public:
    // One process-wide blank key of this class.
    static auto Blank() noexcept -> MLKEM&;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // As asymmetric::Key's.
    MLKEM(
        util::pmr::unique_ptr<asymmetric::internal::Key> imp,
        allocator_type alloc)
    noexcept;
    // A blank key.
    explicit MLKEM(allocator_type alloc = {}) noexcept;
    MLKEM(const MLKEM& rhs, allocator_type alloc = {}) noexcept;
    MLKEM(MLKEM&& rhs) noexcept;
    MLKEM(MLKEM&& rhs, allocator_type alloc) noexcept;
    auto operator=(const MLKEM& rhs) noexcept -> MLKEM&;
    auto operator=(MLKEM&& rhs) noexcept -> MLKEM&;
    ~MLKEM() override;
};
}  // namespace lumvex::crypto::asymmetric::key
