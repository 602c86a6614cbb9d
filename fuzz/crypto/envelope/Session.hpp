#pragma once

// What the envelope, armored-text and ciphertext targets share: one test
// session, built on first use and kept for the life of the process, so no
// input pays for a context, a nym or a key derivation.

#include "FakeSession.hpp"

namespace lumvex::fuzz
{
inline auto session() -> test::FakeSession&
{
    static auto out = test::FakeSession{};

    return out;
}
}  // namespace lumvex::fuzz
