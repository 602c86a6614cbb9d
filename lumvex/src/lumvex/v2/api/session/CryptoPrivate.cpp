#include "lumvex/v2/api/session/CryptoPrivate.hpp"

#include <exception>
#include <utility>

#include "lumvex/api/session/crypto/Asymmetric.hpp"
#include "lumvex/api/session/crypto/Blockchain.hpp"
#include "lumvex/api/session/crypto/Seed.hpp"
#include "lumvex/api/session/crypto/Symmetric.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/crypto/Asymmetric.internal.hpp"
#include "lumvex/v2/api/session/crypto/Blockchain.internal.hpp"
#include "lumvex/v2/api/session/crypto/Seed.internal.hpp"
#include "lumvex/v2/api/session/crypto/Services.hpp"
#include "lumvex/v2/api/session/Endpoints.internal.hpp"

namespace lumvex::api::session
{
namespace
{
// The services a session has not got: objects that offer nothing, one per
// process, never destroyed (a session may still hand one out at exit).
class NullAsymmetric final : public crypto::internal::Asymmetric
{
};

class NullSeed final : public crypto::internal::Seed
{
};

template <typename T>
auto null_service() noexcept -> const T&
{
    static const auto* service = new T{};

    return *service;
}
}  // namespace

CryptoPrivate::CryptoPrivate(
    api::Crypto& parent,
    const api::internal::Session& session,
    const api::session::internal::Factory& factory) noexcept
    : blockchain_(crypto::internal::Blockchain::Null())
    , parent_(parent.Internal())
    , session_(session)
    , asymmetric_()
    , symmetric_(factory.Symmetric())
    , seed_()
{
}

CryptoPrivate::CryptoPrivate(
    api::Crypto& parent,
    const api::internal::Session& session,
    const api::session::internal::Endpoints& endpoints,
    const api::session::internal::Factory& factory,
    const api::session::internal::Storage& storage,
    const lumvex::network::zeromq::Context& zmq) noexcept
    : blockchain_(crypto::internal::Blockchain::Null())
    , parent_(parent.Internal())
    , session_(session)
    , asymmetric_(crypto::internal::MakeAsymmetric(session_))
    , symmetric_(factory.Symmetric())
    , seed_(crypto::internal::MakeSeed(
          session_,
          endpoints.SeedUpdated(),
          storage,
          zmq))
{
}

auto CryptoPrivate::Asymmetric() const noexcept -> const crypto::Asymmetric&
{
    if (asymmetric_) { return *asymmetric_; }

    return null_service<NullAsymmetric>();
}

auto CryptoPrivate::AsymmetricProvider(
    Algorithm algorithm,
    Subtype subtype,
    lumvex::crypto::SignatureFormat format) const noexcept
    -> const lumvex::crypto::provider::Asymmetric&
{
    return parent_.AsymmetricProvider(algorithm, subtype, format);
}

auto CryptoPrivate::AsymmetricProviders(Algorithm algorithm, Subtype subtype)
    const noexcept -> Providers<lumvex::crypto::provider::Asymmetric>
{
    return parent_.AsymmetricProviders(algorithm, subtype);
}

auto CryptoPrivate::Blockchain() const noexcept -> const crypto::Blockchain&
{
    return blockchain_;
}

auto CryptoPrivate::Config() const noexcept -> const api::crypto::Config&
{
    return parent_.Config();
}

auto CryptoPrivate::EllipticProvider(Algorithm algorithm, Subtype subtype)
    const noexcept -> const lumvex::crypto::provider::EllipticCurve&
{
    return parent_.EllipticProvider(algorithm, subtype);
}

auto CryptoPrivate::EllipticProviders(Algorithm algorithm, Subtype subtype)
    const noexcept -> Providers<lumvex::crypto::provider::EllipticCurve>
{
    return parent_.EllipticProviders(algorithm, subtype);
}

auto CryptoPrivate::Encode() const noexcept -> const api::crypto::Encode&
{
    return parent_.Encode();
}

auto CryptoPrivate::Hash() const noexcept -> const api::crypto::Hash&
{
    return parent_.Hash();
}

auto CryptoPrivate::HD() const noexcept -> const api::crypto::HD&
{
    return parent_.HD();
}

auto CryptoPrivate::Init(
    const std::shared_ptr<const api::internal::Factory>& factory) noexcept
    -> void
{
    parent_.Init(factory);
}

auto CryptoPrivate::Seed() const noexcept -> const crypto::Seed&
{
    if (seed_) { return *seed_; }

    return null_service<NullSeed>();
}

auto CryptoPrivate::StreamCipherProvider(SymmetricAlgorithm algorithm)
    const noexcept -> const lumvex::crypto::provider::StreamCipher&
{
    return parent_.StreamCipherProvider(algorithm);
}

auto CryptoPrivate::StreamCipherProviders(SymmetricAlgorithm algorithm)
    const noexcept -> Providers<lumvex::crypto::provider::StreamCipher>
{
    return parent_.StreamCipherProviders(algorithm);
}

auto CryptoPrivate::Symmetric() const noexcept -> const crypto::Symmetric&
{
    return symmetric_;
}

auto CryptoPrivate::SymmetricProvider(SymmetricAlgorithm algorithm)
    const noexcept -> const lumvex::crypto::provider::Symmetric&
{
    return parent_.SymmetricProvider(algorithm);
}

auto CryptoPrivate::Util() const noexcept -> const api::crypto::Util&
{
    return parent_.Util();
}

auto CryptoPrivate::Cleanup() noexcept -> void
{
    seed_.reset();
}

auto CryptoPrivate::Init(const crypto::Blockchain& blockchain) noexcept -> void
{
    crypto::internal::Blockchain::Init(blockchain_, blockchain);
}

auto CryptoPrivate::PrepareShutdown() noexcept -> void
{
    crypto::internal::Blockchain::Shutdown(blockchain_);
}

CryptoPrivate::~CryptoPrivate()
{
    seed_.reset();
}
}  // namespace lumvex::api::session

namespace lumvex::factory
{
namespace
{
template <typename... Args>
auto session_crypto(Args&&... args) noexcept
    -> std::unique_ptr<api::session::internal::Crypto>
{
    try {
        return std::make_unique<api::session::CryptoPrivate>(
            std::forward<Args>(args)...);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {};
    }
}
}  // namespace

auto SessionCryptoAPI(
    api::Crypto& parent,
    const api::internal::Session& session,
    const api::session::internal::Factory& factory) noexcept
    -> std::unique_ptr<api::session::internal::Crypto>
{
    return session_crypto(parent, session, factory);
}

auto SessionCryptoAPI(
    api::Crypto& parent,
    const api::internal::Session& session,
    const api::session::internal::Endpoints& endpoints,
    const api::session::internal::Factory& factory,
    const api::session::internal::Storage& storage,
    const lumvex::network::zeromq::Context& zmq) noexcept
    -> std::unique_ptr<api::session::internal::Crypto>
{
    return session_crypto(parent, session, endpoints, factory, storage, zmq);
}
}  // namespace lumvex::factory
