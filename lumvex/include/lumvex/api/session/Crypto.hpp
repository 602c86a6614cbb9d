#pragma once

// A session's crypto services: the process-wide ones (configuration,
// encoding, hashing, HD derivation, random bytes), answered by the
// context's crypto service, and the session's own key, seed and block-chain
// services.

#include "lumvex/api/Crypto.hpp"

namespace lumvex::api::session::crypto
{
class Asymmetric;
class Blockchain;
class Seed;
class Symmetric;
}  // namespace lumvex::api::session::crypto

namespace lumvex::api::session::internal
{
class Crypto;
}  // namespace lumvex::api::session::internal

namespace lumvex::api::session
{
class Crypto : virtual public api::Crypto
{
public:
    [[nodiscard]] virtual auto Asymmetric() const noexcept
        -> const crypto::Asymmetric& = 0;
    [[nodiscard]] virtual auto Blockchain() const noexcept
        -> const crypto::Blockchain& = 0;
    [[nodiscard]] virtual auto InternalSession() const noexcept
        -> const internal::Crypto& = 0;
    [[nodiscard]] virtual auto Seed() const noexcept -> const crypto::Seed& = 0;
    [[nodiscard]] virtual auto Symmetric() const noexcept
        -> const crypto::Symmetric& = 0;
    [[nodiscard]] virtual auto InternalSession() noexcept
        -> internal::Crypto& = 0;

    Crypto(const Crypto&) = delete;
    Crypto(Crypto&&) = delete;
    auto operator=(const Crypto&) -> Crypto& = delete;
    auto operator=(Crypto&&) -> Crypto& = delete;

    ~Crypto() override = default;

protected:
    Crypto() = default;
};
}  // namespace lumvex::api::session
