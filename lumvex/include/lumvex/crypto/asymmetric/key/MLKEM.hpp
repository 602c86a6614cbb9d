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

    // Those of asymmetric::Key, which copies, moves and adopts.
    using asymmetric::Key::Key;
    // A blank key of this class.
    explicit MLKEM(allocator_type alloc = {}) noexcept;
};
}  // namespace lumvex::crypto::asymmetric::key
