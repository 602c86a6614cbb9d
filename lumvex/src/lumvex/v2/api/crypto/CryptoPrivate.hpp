#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "lumvex/api/crypto/HD.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/v2/api/crypto/Crypto.internal.hpp"
#include "lumvex/v2/crypto/provider/Factory.hpp"

namespace lumvex::api::crypto::internal
{
class Encode;
}  // namespace lumvex::api::crypto::internal

namespace lumvex::api
{
class CryptoPrivate final : public internal::Crypto
{
public:
    // Hands one created provider to the registry, which logs and keeps it;
    // an empty one is skipped.
    using Add = std::function<void(factory::CryptoProvider)>;
    // Creates the providers in creation order and adds each as it is made.
    // The default is every provider the library is built with.
    using Builder = std::function<
        void(const api::Crypto&, util::alloc::Strategy&, const Add&)>;

    static auto DefaultProviders(
        const api::Crypto& crypto,
        util::alloc::Strategy& alloc,
        const Add& add) noexcept -> void;

    [[nodiscard]] auto Config() const noexcept -> const crypto::Config& final;
    [[nodiscard]] auto Encode() const noexcept -> const crypto::Encode& final;
    [[nodiscard]] auto Hash() const noexcept -> const crypto::Hash& final;
    [[nodiscard]] auto HD() const noexcept -> const crypto::HD& final;
    [[nodiscard]] auto Internal() const noexcept
        -> const internal::Crypto& final
    {
        return *this;
    }
    [[nodiscard]] auto Util() const noexcept -> const crypto::Util& final;
    [[nodiscard]] auto Internal() noexcept -> internal::Crypto& final
    {
        return *this;
    }
    using internal::Crypto::AsymmetricProvider;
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

    CryptoPrivate(
        const api::Settings& settings,
        util::alloc::Strategy& alloc,
        const Builder& providers = &DefaultProviders) noexcept;
    CryptoPrivate(const CryptoPrivate&) = delete;
    CryptoPrivate(CryptoPrivate&&) = delete;
    auto operator=(const CryptoPrivate&) -> CryptoPrivate& = delete;
    auto operator=(CryptoPrivate&&) -> CryptoPrivate& = delete;
    ~CryptoPrivate() final;

private:
    template <typename T>
    using List = std::vector<const T*>;
    template <typename T>
    using BySubtype = std::unordered_map<Subtype, List<T>>;
    template <typename T>
    using ByAlgorithm = std::unordered_map<Algorithm, BySubtype<T>>;
    template <typename T>
    using BySymmetric = std::unordered_map<SymmetricAlgorithm, List<T>>;

    // Members are destroyed bottom up: the front ends first, the providers
    // that the tables and lists point into last.
    std::vector<factory::CryptoProvider> providers_;
    List<lumvex::crypto::Provider> provider_list_;
    List<crypto::Util> utility_list_;
    ByAlgorithm<lumvex::crypto::provider::Asymmetric> asymmetric_;
    ByAlgorithm<lumvex::crypto::provider::EllipticCurve> elliptic_;
    BySymmetric<lumvex::crypto::provider::StreamCipher> stream_cipher_;
    BySymmetric<lumvex::crypto::provider::Symmetric> symmetric_;
    std::unique_ptr<crypto::Config> config_;
    std::unique_ptr<crypto::internal::Encode> encode_;
    std::optional<crypto::HD> hd_;
    std::optional<crypto::Hash> hash_;

    auto index() noexcept -> void;
    auto report() const noexcept -> void;
};
}  // namespace lumvex::api
