#pragma once

#include <memory>

#include "lumvex/api/session/crypto/Blockchain.hpp"
#include "lumvex/v2/api/session/Crypto.internal.hpp"

namespace lumvex::api::internal
{
class Session;
}  // namespace lumvex::api::internal

namespace lumvex::api::session::internal
{
class Endpoints;
class Factory;
class Storage;
}  // namespace lumvex::api::session::internal

namespace lumvex::api::session::crypto::internal
{
class Asymmetric;
class Seed;
}  // namespace lumvex::api::session::crypto::internal

namespace lumvex::network::zeromq
{
class Context;
}  // namespace lumvex::network::zeromq

namespace lumvex::api::session
{
// Passes every process-wide question to the context's crypto service and
// answers Symmetric() with the session factory's symmetric-key service.
// The asymmetric-key and seed services are the installed ones when the
// session gave what they need (endpoints, storage, ZeroMQ); otherwise, and
// for the block-chain service until Init, objects that offer nothing answer.
class CryptoPrivate final : public internal::Crypto
{
public:
    [[nodiscard]] auto Config() const noexcept
        -> const api::crypto::Config& final;
    [[nodiscard]] auto Encode() const noexcept
        -> const api::crypto::Encode& final;
    [[nodiscard]] auto Hash() const noexcept -> const api::crypto::Hash& final;
    [[nodiscard]] auto HD() const noexcept -> const api::crypto::HD& final;
    [[nodiscard]] auto Internal() const noexcept
        -> const api::internal::Crypto& final
    {
        return *this;
    }
    [[nodiscard]] auto Util() const noexcept -> const api::crypto::Util& final;
    [[nodiscard]] auto Internal() noexcept -> api::internal::Crypto& final
    {
        return *this;
    }
    [[nodiscard]] auto Asymmetric() const noexcept
        -> const crypto::Asymmetric& final;
    [[nodiscard]] auto Blockchain() const noexcept
        -> const crypto::Blockchain& final;
    [[nodiscard]] auto InternalSession() const noexcept
        -> const internal::Crypto& final
    {
        return *this;
    }
    [[nodiscard]] auto Seed() const noexcept -> const crypto::Seed& final;
    [[nodiscard]] auto Symmetric() const noexcept
        -> const crypto::Symmetric& final;
    [[nodiscard]] auto InternalSession() noexcept -> internal::Crypto& final
    {
        return *this;
    }
    using api::internal::Crypto::AsymmetricProvider;
    [[nodiscard]] auto AsymmetricProvider(
        Algorithm algorithm,
        Subtype subtype,
        lumvex::crypto::SignatureFormat format) const noexcept
        -> const lumvex::crypto::provider::Asymmetric& final;
    [[nodiscard]] auto AsymmetricProviders(Algorithm algorithm, Subtype subtype)
        const noexcept -> Providers<lumvex::crypto::provider::Asymmetric> final;
    [[nodiscard]] auto EllipticProvider(Algorithm algorithm, Subtype subtype)
        const noexcept -> const lumvex::crypto::provider::EllipticCurve& final;
    [[nodiscard]] auto EllipticProviders(Algorithm algorithm, Subtype subtype)
        const noexcept
        -> Providers<lumvex::crypto::provider::EllipticCurve> final;
    [[nodiscard]] auto StreamCipherProvider(SymmetricAlgorithm algorithm)
        const noexcept -> const lumvex::crypto::provider::StreamCipher& final;
    [[nodiscard]] auto StreamCipherProviders(
        SymmetricAlgorithm algorithm) const noexcept
        -> Providers<lumvex::crypto::provider::StreamCipher> final;
    [[nodiscard]] auto SymmetricProvider(SymmetricAlgorithm algorithm)
        const noexcept -> const lumvex::crypto::provider::Symmetric& final;
    auto Init(
        const std::shared_ptr<const api::internal::Factory>& factory) noexcept
        -> void final;
    auto Cleanup() noexcept -> void final;
    auto Init(const crypto::Blockchain& blockchain) noexcept -> void final;
    auto PrepareShutdown() noexcept -> void final;

    // All three must outlive the object.
    CryptoPrivate(
        api::Crypto& parent,
        const api::internal::Session& session,
        const api::session::internal::Factory& factory) noexcept;
    // Also with the session's seed and asymmetric-key services; everything
    // must outlive the object.
    CryptoPrivate(
        api::Crypto& parent,
        const api::internal::Session& session,
        const api::session::internal::Endpoints& endpoints,
        const api::session::internal::Factory& factory,
        const api::session::internal::Storage& storage,
        const lumvex::network::zeromq::Context& zmq) noexcept;
    CryptoPrivate(const CryptoPrivate&) = delete;
    CryptoPrivate(CryptoPrivate&&) = delete;
    auto operator=(const CryptoPrivate&) -> CryptoPrivate& = delete;
    auto operator=(CryptoPrivate&&) -> CryptoPrivate& = delete;

    ~CryptoPrivate() final;

private:
    crypto::Blockchain blockchain_;
    api::internal::Crypto& parent_;
    const api::internal::Session& session_;
    std::unique_ptr<crypto::internal::Asymmetric> asymmetric_;
    const crypto::Symmetric& symmetric_;
    std::unique_ptr<crypto::internal::Seed> seed_;
};
}  // namespace lumvex::api::session

namespace lumvex::factory
{
// A session's crypto services over the context's (parent) and the
// session's factory; all three must outlive the result.
auto SessionCryptoAPI(
    api::Crypto& parent,
    const api::internal::Session& session,
    const api::session::internal::Factory& factory) noexcept
    -> std::unique_ptr<api::session::internal::Crypto>;
// The same with the session's seed and asymmetric-key services: the seed
// service keeps its seeds in storage and announces changes on the
// endpoints' SeedUpdated() through zmq.
auto SessionCryptoAPI(
    api::Crypto& parent,
    const api::internal::Session& session,
    const api::session::internal::Endpoints& endpoints,
    const api::session::internal::Factory& factory,
    const api::session::internal::Storage& storage,
    const lumvex::network::zeromq::Context& zmq) noexcept
    -> std::unique_ptr<api::session::internal::Crypto>;
}  // namespace lumvex::factory
