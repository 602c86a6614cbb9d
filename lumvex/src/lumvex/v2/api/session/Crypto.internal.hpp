#pragma once

#include <memory>

#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/crypto/Blockchain.hpp"
#include "lumvex/v2/api/crypto/Crypto.internal.hpp"

namespace lumvex::api::session::crypto::internal
{
// The session's block-chain service as the session crypto holds it.
class Blockchain : public crypto::Blockchain
{
public:
    // The process-wide service of a session that has none; never destroyed.
    static auto Null() noexcept -> std::shared_ptr<Blockchain>;

    // Stops the service's work; the session is going.
    virtual auto Shutdown() noexcept -> void;

    ~Blockchain() override = default;
};
}  // namespace lumvex::api::session::crypto::internal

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
    // Blockchain() answers with service from now on.
    virtual auto Init(
        std::shared_ptr<crypto::internal::Blockchain> service) noexcept
        -> void = 0;
    // Blockchain() answers with the null service again, and the service it
    // answered with before is shut down.
    virtual auto PrepareShutdown() noexcept -> void = 0;

    ~Crypto() override = default;
};
}  // namespace lumvex::api::session::internal
