#include "lumvex/v2/api/crypto/CryptoPrivate.hpp"

#include <algorithm>
#include <utility>

#include "lumvex/crypto/Provider.hpp"
#include "lumvex/api/crypto/Config.hpp"
#include "lumvex/api/crypto/Encode.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/crypto/Config.hpp"
#include "lumvex/v2/api/crypto/Encode.internal.hpp"
#include "lumvex/v2/api/crypto/HD.internal.hpp"
#include "lumvex/v2/api/crypto/Hash.internal.hpp"
#include "lumvex/v2/crypto/provider/Asymmetric.hpp"
#include "lumvex/v2/crypto/provider/StreamCipher.hpp"
#include "lumvex/v2/crypto/provider/Symmetric.hpp"

namespace lumvex::api::internal
{
auto Crypto::AsymmetricProvider(Algorithm algorithm, Subtype subtype)
    const noexcept -> const lumvex::crypto::provider::Asymmetric&
{
    using lumvex::crypto::asymmetric::default_format;
    using lumvex::crypto::asymmetric::Key;

    return AsymmetricProvider(
        algorithm, subtype, default_format(algorithm, Key::MaxVersion()));
}
}  // namespace lumvex::api::internal

namespace lumvex::api
{
namespace
{
namespace provider = lumvex::crypto::provider;
namespace asymmetric = lumvex::crypto::asymmetric;
namespace symmetric = lumvex::crypto::symmetric;

template <typename Table, typename Key>
auto find(const Table& table, const Key& key) noexcept -> const
    typename Table::mapped_type*
{
    const auto i = table.find(key);
    return (table.end() == i) ? nullptr : &i->second;
}

// The list stored for algorithm and subtype, or an empty one.
template <typename T, typename Table>
auto list_of(
    const Table& table,
    asymmetric::Algorithm algorithm,
    asymmetric::Subtype subtype) noexcept -> internal::Crypto::Providers<T>
{
    if (const auto* subtypes = find(table, algorithm); nullptr != subtypes) {
        if (const auto* list = find(*subtypes, subtype); nullptr != list) {
            return *list;
        }
    }
    return {};
}

template <typename T, typename Table>
auto list_of(const Table& table, symmetric::Algorithm algorithm) noexcept
    -> internal::Crypto::Providers<T>
{
    if (const auto* list = find(table, algorithm); nullptr != list) {
        return *list;
    }
    return {};
}
}  // namespace

auto CryptoPrivate::DefaultProviders(
    const api::Crypto& crypto,
    util::alloc::Strategy& alloc,
    const Add& add) noexcept -> void
{
    const crypto::Util* utility{nullptr};
    // Botan, OpenSSL and Sodium, in this order, may offer the random bytes
    // that the secp256k1 provider is built over.
    const auto add_with_utility = [&](factory::CryptoProvider provider) {
        if (provider && (nullptr == utility)) { utility = provider->GetUtil(); }
        add(std::move(provider));
    };
    add_with_utility(factory::BotanProvider(alloc));
    add_with_utility(factory::OpenSSLProvider(alloc));
    add_with_utility(factory::SodiumProvider(crypto, alloc));
    add(factory::DashProvider(alloc));
    add(factory::FallbackProvider(alloc));
    add(factory::TweetNaClProvider(crypto, alloc));

    util::Expects(nullptr != utility);

    add(factory::Secp256k1Provider(crypto, *utility, alloc));
}

CryptoPrivate::CryptoPrivate(
    const api::Settings& settings,
    util::alloc::Strategy& alloc,
    const Builder& providers) noexcept
    : providers_()
    , provider_list_()
    , utility_list_()
    , asymmetric_()
    , elliptic_()
    , stream_cipher_()
    , symmetric_()
    , config_()
    , encode_()
    , hd_()
    , hash_()
{
    providers(*this, alloc, [this](factory::CryptoProvider provider) {
        if (!provider) { return; }
        util::LogConsole()(" * initializing crypto provider ")(provider->Name())
            .Flush();
        providers_.emplace_back(std::move(provider));
    });

    // Highest priority first; equal priorities keep their creation order.
    std::stable_sort(
        providers_.begin(), providers_.end(),
        [](const auto& lhs, const auto& rhs) {
            return lhs->Priority() > rhs->Priority();
        });
    index();

    config_ = factory::CryptoConfig(settings);
    encode_ = factory::Encode(*this);
    hd_.emplace(factory::HDApi(*this, alloc), alloc.result);
    hash_.emplace(factory::HashAPI(provider_list_, alloc), alloc.result);

    util::Expects(
        (nullptr != config_) && (nullptr != encode_) &&
        (false == utility_list_.empty()));

    report();
}

auto CryptoPrivate::index() noexcept -> void
{
    provider_list_.reserve(providers_.size());

    for (const auto& owned : providers_) {
        const auto& provider = *owned;
        provider_list_.emplace_back(&provider);

        if (const auto* utility = provider.GetUtil(); nullptr != utility) {
            utility_list_.emplace_back(utility);
        }

        for (const auto algorithm : provider.SupportedAsymmetric()) {
            const auto* object = provider.GetAsymmetric(algorithm);
            util::Expects(nullptr != object);
            auto& subtypes = asymmetric_[algorithm];
            for (const auto subtype : object->SupportedSubtypes(algorithm)) {
                subtypes[subtype].emplace_back(object);
            }
        }

        for (const auto algorithm : provider.SupportedEllipticCurve()) {
            const auto* object = provider.GetEllipticCurve(algorithm);
            util::Expects(nullptr != object);
            auto& subtypes = elliptic_[algorithm];
            for (const auto subtype : object->SupportedSubtypes(algorithm)) {
                subtypes[subtype].emplace_back(object);
            }
        }

        for (const auto algorithm : provider.SupportedStreamCipher()) {
            const auto* object = provider.GetStreamCipher(algorithm);
            util::Expects(nullptr != object);
            stream_cipher_[algorithm].emplace_back(object);
        }

        for (const auto algorithm : provider.SupportedSymmetric()) {
            const auto* object = provider.GetSymmetric();
            util::Expects(nullptr != object);
            symmetric_[algorithm].emplace_back(object);
        }
    }
}

auto CryptoPrivate::report() const noexcept -> void
{
    const auto by_subtype = [](const auto& table, std::string_view kind) {
        for (const auto& [algorithm, subtypes] : table) {
            for (const auto& [subtype, list] : subtypes) {
                if (list.empty()) {
                    util::LogConsole()(" * no provider found for ")(
                        asymmetric::print(algorithm))(" ")(kind)
                        .Flush();
                } else {
                    util::LogConsole()(" * using provider ")(
                        list.front()->Name())(" for ")(
                        asymmetric::print(algorithm))("(")(
                        asymmetric::print(subtype))(" subtype) ")(kind)
                        .Flush();
                }
            }
        }
    };
    by_subtype(asymmetric_, "asymmetric");
    by_subtype(elliptic_, "elliptic curve");

    for (const auto& [algorithm, list] : symmetric_) {
        if (list.empty()) {
            util::LogConsole()(" * no provider found for ")(
                symmetric::print(algorithm))(" symmetric")
                .Flush();
        } else {
            util::LogConsole()(" * using provider ")(list.front()->Name())(
                " for ")(symmetric::print(algorithm))(" symmetric")
                .Flush();
        }
    }
}

CryptoPrivate::~CryptoPrivate() = default;

auto CryptoPrivate::Config() const noexcept -> const crypto::Config&
{
    util::Expects(nullptr != config_);
    return *config_;
}

auto CryptoPrivate::Encode() const noexcept -> const crypto::Encode&
{
    util::Expects(nullptr != encode_);
    return *encode_;
}

auto CryptoPrivate::Hash() const noexcept -> const crypto::Hash&
{
    util::Expects(hash_.has_value());
    return *hash_;
}

auto CryptoPrivate::HD() const noexcept -> const crypto::HD&
{
    util::Expects(hd_.has_value());
    return *hd_;
}

auto CryptoPrivate::Util() const noexcept -> const crypto::Util&
{
    util::Expects(false == utility_list_.empty());
    return *utility_list_.front();
}

auto CryptoPrivate::AsymmetricProvider(
    Algorithm algorithm,
    Subtype subtype,
    lumvex::crypto::SignatureFormat format) const noexcept
    -> const provider::Asymmetric&
{
    for (const auto* candidate : AsymmetricProviders(algorithm, subtype)) {
        const auto formats = candidate->SupportedSignatures(algorithm);
        if (std::binary_search(formats.begin(), formats.end(), format)) {
            return *candidate;
        }
    }
    return provider::Asymmetric::Null();
}

auto CryptoPrivate::AsymmetricProviders(Algorithm algorithm, Subtype subtype)
    const noexcept -> Providers<provider::Asymmetric>
{
    return list_of<provider::Asymmetric>(asymmetric_, algorithm, subtype);
}

auto CryptoPrivate::EllipticProvider(Algorithm algorithm, Subtype subtype)
    const noexcept -> const provider::EllipticCurve&
{
    const auto list = EllipticProviders(algorithm, subtype);
    return list.empty() ? provider::EllipticCurve::Null() : *list.front();
}

auto CryptoPrivate::EllipticProviders(Algorithm algorithm, Subtype subtype)
    const noexcept -> Providers<provider::EllipticCurve>
{
    return list_of<provider::EllipticCurve>(elliptic_, algorithm, subtype);
}

auto CryptoPrivate::StreamCipherProvider(SymmetricAlgorithm algorithm)
    const noexcept -> const provider::StreamCipher&
{
    const auto list = StreamCipherProviders(algorithm);
    return list.empty() ? provider::StreamCipher::Null() : *list.front();
}

auto CryptoPrivate::StreamCipherProviders(SymmetricAlgorithm algorithm)
    const noexcept -> Providers<provider::StreamCipher>
{
    return list_of<provider::StreamCipher>(stream_cipher_, algorithm);
}

auto CryptoPrivate::SymmetricProvider(
    SymmetricAlgorithm algorithm) const noexcept -> const provider::Symmetric&
{
    const auto list = list_of<provider::Symmetric>(symmetric_, algorithm);
    return list.empty() ? provider::Symmetric::Null() : *list.front();
}

auto CryptoPrivate::Init(
    const std::shared_ptr<const api::internal::Factory>& factory) noexcept
    -> void
{
    hd_->Internal().Init(factory);
    encode_->InternalEncode().Init(factory);

    for (auto& owned : providers_) {
        for (const auto* asymmetric : owned->SupportedAsymmetricProviders()) {
            // The registry owns the provider; the list hands out read-only
            // pointers to what is ours to finish.
            const_cast<provider::Asymmetric*>(asymmetric)->Init();
        }
    }
}
}  // namespace lumvex::api

namespace lumvex::factory
{
auto CryptoAPI(
    const api::Settings& settings,
    util::alloc::Strategy& alloc) noexcept
    -> std::unique_ptr<api::internal::Crypto>
{
    return std::make_unique<api::CryptoPrivate>(settings, alloc);
}
}  // namespace lumvex::factory
