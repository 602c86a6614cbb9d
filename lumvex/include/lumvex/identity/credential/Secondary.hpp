#pragma once

// A child key credential: key pairs the authority's master credential signs.

#include "lumvex/identity/credential/Key.hpp"

namespace lumvex::identity::credential
{
class Secondary : virtual public Key
{
public:
    Secondary(const Secondary&) = delete;
    Secondary(Secondary&&) = delete;
    auto operator=(const Secondary&) -> Secondary& = delete;
    auto operator=(Secondary&&) -> Secondary& = delete;

    ~Secondary() override = default;

protected:
    Secondary() = default;
};
}  // namespace lumvex::identity::credential
