#pragma once

#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/crypto/Blockchain.hpp"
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
    // Destroys the seed service; Seed() must not be used afterwards.
    virtual auto Cleanup() noexcept -> void = 0;
    // Blockchain() answers with the service blockchain holds from now on.
    virtual auto Init(const crypto::Blockchain& blockchain) noexcept
        -> void = 0;
    // Blockchain() answers with the blank service again, and the service it
    // answered with before is shut down.
    virtual auto PrepareShutdown() noexcept -> void = 0;

    ~Crypto() override = default;
};
}  // namespace lumvex::api::session::internal
