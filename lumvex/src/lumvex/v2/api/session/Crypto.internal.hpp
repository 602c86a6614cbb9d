#pragma once

#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/v2/api/crypto/Crypto.internal.hpp"

namespace lumvex::api::session::internal
{
// A session's crypto services with the context's provider lookups, which
// it answers by forwarding them.
class Crypto
    : virtual public api::session::Crypto
    , virtual public api::internal::Crypto
{
public:
    ~Crypto() override = default;
};
}  // namespace lumvex::api::session::internal
