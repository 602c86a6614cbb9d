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

    // Those of asymmetric::Key, which copies, moves and adopts.
    using asymmetric::Key::Key;
    // A blank key of this class.
    explicit RSA(allocator_type alloc = {}) noexcept;
};
}  // namespace lumvex::crypto::asymmetric::key
