#pragma once

// A contact credential: the claims a nym publishes, signed by its
// authority's master credential.

#include "lumvex/identity/Credential.hpp"

namespace lumvex::identity::credential
{
class Contact : virtual public identity::Credential
{
public:
    Contact(const Contact&) = delete;
    Contact(Contact&&) = delete;
    auto operator=(const Contact&) -> Contact& = delete;
    auto operator=(Contact&&) -> Contact& = delete;

    ~Contact() override = default;

protected:
    Contact() = default;
};
}  // namespace lumvex::identity::credential
