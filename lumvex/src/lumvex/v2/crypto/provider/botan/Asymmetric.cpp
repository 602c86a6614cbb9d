#include "lumvex/v2/crypto/provider/botan/Asymmetric.hpp"

#include <botan/data_src.h>
#include <botan/pk_keys.h>
#include <botan/pkcs8.h>
#include <botan/x509_key.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex::crypto::provider::botan
{
namespace
{
constexpr auto asymmetric_ = std::array{
    asymmetric::Algorithm::Secp256k1, asymmetric::Algorithm::ED25519,
    asymmetric::Algorithm::ML_DSA, asymmetric::Algorithm::ML_KEM};

[[noreturn]] auto not_supported(
    std::string_view what,
    asymmetric::Algorithm algorithm) noexcept(false) -> void
{
    throw std::invalid_argument{
        std::string{what}.append(asymmetric::print(algorithm))};
}

auto bytes(ReadView view) noexcept -> const std::uint8_t*
{
    return reinterpret_cast<const std::uint8_t*>(view.data());
}
}  // namespace

auto supported_asymmetric() noexcept -> std::span<const asymmetric::Algorithm>
{
    return asymmetric_;
}

DeterministicRandom::DeterministicRandom(
    crypto::DeterministicRandom random) noexcept
    : random_(std::move(random))
{
}

DeterministicRandom::~DeterministicRandom() = default;

auto DeterministicRandom::randomize(std::uint8_t output[], std::size_t length)
    -> void
{
    random_(std::span<std::byte>{reinterpret_cast<std::byte*>(output), length});
}

AsymmetricProvider::AsymmetricProvider(
    asymmetric::Algorithm algorithm,
    std::span<const asymmetric::Subtype> subtypes,
    std::span<const SignatureFormat> signatures,
    allocator_type alloc) noexcept
    : Provider(alloc)
    , Asymmetric(alloc)
    , AsymmetricPrivate(algorithm, subtypes, signatures, alloc)
    , rng_(1024)
{
}

AsymmetricProvider::~AsymmetricProvider() = default;

auto AsymmetricProvider::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto AsymmetricProvider::RandomKeypair(
    asymmetric::Subtype subtype,
    Writer&& privateKey,
    Writer&& publicKey,
    asymmetric::Role role,
    const crypto::Parameters& parameters,
    Strategy& alloc,
    Writer&& params) const noexcept -> bool
{
    return attempt([&] {
        check_role(algorithm_, role);
        do_random_keypair(
            subtype, parameters, rng_, std::move(privateKey),
            std::move(publicKey), std::move(params), alloc);

        return true;
    });
}

auto AsymmetricProvider::DeterministicKeypair(
    asymmetric::Subtype subtype,
    const crypto::Parameters& parameters,
    Writer&& privateKey,
    Writer&& publicKey,
    crypto::DeterministicRandom& random,
    Strategy& alloc) const noexcept(false) -> void
{
    // A copy, so the caller's generator still yields the same bytes.
    auto generator =
        DeterministicRandom{crypto::DeterministicRandom{random, {}}};
    do_random_keypair(
        subtype, parameters, generator, std::move(privateKey),
        std::move(publicKey), {}, alloc);
}

auto AsymmetricProvider::FormatPubkey(
    hd::Algorithm algorithm,
    ReadView publicKey,
    Writer&& output,
    Strategy&) const noexcept(false) -> void
{
    const auto key = instantiate_pubkey(publicKey);
    if (nullptr == key) {
        throw std::runtime_error{"failed to instantiate public key"};
    }
    if (hd::Algorithm::qbip32 != algorithm) {
        // The names of the HD algorithms live above this library.
        throw std::invalid_argument{
            std::string{"unsupported hd algorithm:"}.append(
                std::to_string(static_cast<unsigned>(algorithm)))};
    }
    const auto bits = key->public_key_bits();
    util::copy_or_throw(
        {reinterpret_cast<const char*>(bits.data()), bits.size()},
        std::move(output));
}

auto AsymmetricProvider::SharedSecret(
    asymmetric::Subtype,
    ReadView,
    ReadView,
    SecretStyle,
    base::Secret&,
    Strategy&) const noexcept -> bool
{
    util::LogError()(LVX_LOC)("SharedSecret not supported for ")(
        asymmetric::print(algorithm_))
        .Flush();

    return false;
}

auto AsymmetricProvider::sign_der(
    asymmetric::Subtype,
    ReadView,
    ReadView,
    ReadView,
    HashType,
    Writer&&,
    Strategy&) const noexcept(false) -> void
{
    not_supported("DER signature format not supported for ", algorithm_);
}

auto AsymmetricProvider::sign_legacy(
    asymmetric::Subtype,
    ReadView,
    ReadView,
    ReadView,
    HashType,
    Writer&&,
    Strategy&) const noexcept(false) -> void
{
    not_supported("legacy signature format not supported for ", algorithm_);
}

auto AsymmetricProvider::sign_standard(
    asymmetric::Subtype,
    ReadView,
    ReadView,
    ReadView,
    HashType,
    Writer&&,
    Strategy&) const noexcept(false) -> void
{
    not_supported("signing not supported for ", algorithm_);
}

auto AsymmetricProvider::verify_der(
    ReadView,
    ReadView,
    ReadView,
    HashType,
    Strategy&) const noexcept(false) -> bool
{
    not_supported("DER signature format not supported for ", algorithm_);
}

auto AsymmetricProvider::verify_legacy(
    ReadView,
    ReadView,
    ReadView,
    HashType,
    Strategy&) const noexcept(false) -> bool
{
    not_supported("legacy signature format not supported for ", algorithm_);
}

auto AsymmetricProvider::verify_standard(
    ReadView,
    ReadView,
    ReadView,
    HashType,
    Strategy&) const noexcept(false) -> bool
{
    not_supported("verification not supported for ", algorithm_);
}

auto AsymmetricProvider::get_signature_params(HashType, bool) const
    noexcept(false) -> SignatureParams
{
    not_supported("signing not supported for ", algorithm_);
}

auto AsymmetricProvider::instantiate_pubkey(ReadView key) const noexcept(false)
    -> std::unique_ptr<::Botan::Public_Key>
{
    auto source = ::Botan::DataSource_Memory{bytes(key), key.size()};

    return std::unique_ptr<::Botan::Public_Key>{
        ::Botan::X509::load_key(source)};
}

auto AsymmetricProvider::instantiate_seckey(ReadView key) const noexcept(false)
    -> std::unique_ptr<::Botan::Private_Key>
{
    auto source = ::Botan::DataSource_Memory{bytes(key), key.size()};

    return ::Botan::PKCS8::load_key(source);
}

auto AsymmetricProvider::instantiate_seckey_or_throw(ReadView key) const
    noexcept(false) -> std::unique_ptr<::Botan::Private_Key>
{
    auto out = instantiate_seckey(key);
    if (nullptr == out) {
        throw std::runtime_error{"failed to instantiate secret key"};
    }

    return out;
}

auto AsymmetricProvider::get_signer(ReadView secretKey, HashType hash) const
    noexcept(false) -> std::pair<
        std::unique_ptr<::Botan::Private_Key>,
        std::unique_ptr<::Botan::PK_Signer>>
{
    auto key = instantiate_seckey_or_throw(secretKey);
    const auto [padding, format] = get_signature_params(hash, false);
    auto signer =
        std::make_unique<::Botan::PK_Signer>(*key, rng_, padding, format, "");

    return {std::move(key), std::move(signer)};
}

auto AsymmetricProvider::get_verifier(ReadView publicKey, HashType hash) const
    noexcept(false) -> std::pair<
        std::unique_ptr<::Botan::Public_Key>,
        std::unique_ptr<::Botan::PK_Verifier>>
{
    auto key = instantiate_pubkey(publicKey);
    if (nullptr == key) {
        throw std::runtime_error{"failed to instantiate public key"};
    }
    const auto [padding, format] = get_signature_params(hash, true);
    auto verifier =
        std::make_unique<::Botan::PK_Verifier>(*key, padding, format, "");

    return {std::move(key), std::move(verifier)};
}

EllipticProvider::EllipticProvider(
    asymmetric::Algorithm algorithm,
    std::span<const asymmetric::Subtype> subtypes,
    std::span<const SignatureFormat> signatures,
    allocator_type alloc) noexcept
    : Provider(alloc)
    , Asymmetric(alloc)
    , EllipticCurve(alloc)
    , AsymmetricProvider(algorithm, subtypes, signatures, alloc)
{
}

EllipticProvider::~EllipticProvider() = default;

auto EllipticProvider::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto EllipticProvider::GetEllipticCurve(
    asymmetric::Algorithm algorithm) const noexcept -> const EllipticCurve*
{
    const auto list = SupportedEllipticCurve();

    if (std::binary_search(list.begin(), list.end(), algorithm)) {
        return this;
    }

    return nullptr;
}

auto EllipticProvider::SupportedEllipticCurve() const noexcept
    -> List<asymmetric::Algorithm>
{
    return SupportedAsymmetric();
}
}  // namespace lumvex::crypto::provider::botan
