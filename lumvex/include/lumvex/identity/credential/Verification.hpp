#pragma once

// A verification credential: the nym's verifications of claims, signed by
// its authority's master credential.

#include "lumvex/identity/Credential.hpp"

namespace lumvex::identity::credential
{
class Verification : virtual public identity::Credential
{
public:
    Verification(const Verification&) = delete;
    Verification(Verification&&) = delete;
    auto operator=(const Verification&) -> Verification& = delete;
    auto operator=(Verification&&) -> Verification& = delete;

    ~Verification() override = default;

protected:
    Verification() = default;
};
}  // namespace lumvex::identity::credential
