#pragma once

// The master credential of an authority: the nym's id source vouches for it
// and it signs the authority's other credentials. Its identifier is what
// envelope tags and session passwords are bound to.

#include "lumvex/identity/credential/Key.hpp"

namespace lumvex::identity::credential
{
class Primary : virtual public Key
{
public:
    // One process-wide blank master credential.
    static auto Blank() noexcept -> const Primary&;

    Primary(const Primary&) = delete;
    Primary(Primary&&) = delete;
    auto operator=(const Primary&) -> Primary& = delete;
    auto operator=(Primary&&) -> Primary& = delete;

    ~Primary() override = default;

protected:
    Primary() = default;
};
}  // namespace lumvex::identity::credential
