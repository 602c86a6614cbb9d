#include "lumvex/v2/crypto/provider/Asymmetric.hpp"

#include <stdexcept>
#include <string>

#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/provider/AsymmetricPrivate.hpp"

namespace lumvex::crypto::provider
{
namespace
{
auto system() noexcept -> util::alloc::Default
{
    return util::alloc::Default{util::alloc::System()};
}

[[noreturn]] auto unsupported(SignatureFormat format) noexcept(false) -> void
{
    throw std::invalid_argument{
        std::string{"unsupported signature format: "}.append(print(format))};
}

// The operation of the format among the five given; a format outside the
// enumeration throws.
template <typename Operation>
auto by_format(
    SignatureFormat format,
    Operation legacy,
    Operation standard,
    Operation der,
    Operation pem,
    Operation recoverable) noexcept(false) -> Operation
{
    switch (format) {
    case SignatureFormat::legacy:
        return legacy;
    case SignatureFormat::standard:
        return standard;
    case SignatureFormat::der:
        return der;
    case SignatureFormat::pem:
        return pem;
    case SignatureFormat::recoverable:
        return recoverable;
    case SignatureFormat::invalid:
        break;
    }
    unsupported(format);
}

[[noreturn]] auto no_deterministic(std::string_view provider) noexcept(false)
    -> void
{
    throw std::invalid_argument{
        std::string{"no deterministic key derivation method defined by "}
            .append(provider)
            .append(" provider")};
}
}  // namespace

Asymmetric::Asymmetric(allocator_type alloc) noexcept
    : Provider(std::move(alloc))
{
}

Asymmetric::~Asymmetric() = default;

auto Asymmetric::Null() noexcept -> const Asymmetric&
{
    static const auto* null =
        util::pmr::construct<Asymmetric>(system(), system());
    return *null;
}

auto Asymmetric::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Asymmetric::Sign(
    asymmetric::Subtype subtype,
    ReadView plaintext,
    ReadView privateKey,
    ReadView publicKey,
    HashType hash,
    SignatureFormat format,
    Writer&& signature,
    Strategy& alloc) const noexcept -> bool
{
    return attempt([&] {
        const auto operation = by_format(
            format, &Asymmetric::sign_legacy, &Asymmetric::sign_standard,
            &Asymmetric::sign_der, &Asymmetric::sign_pem,
            &Asymmetric::sign_recoverable);
        (this->*operation)(
            subtype, plaintext, privateKey, publicKey, hash,
            std::move(signature), alloc);
    });
}

auto Asymmetric::Verify(
    ReadView plaintext,
    ReadView publicKey,
    ReadView signature,
    HashType hash,
    SignatureFormat format,
    Strategy& alloc) const noexcept -> bool
{
    return attempt([&] {
        const auto operation = by_format(
            format, &Asymmetric::verify_legacy, &Asymmetric::verify_standard,
            &Asymmetric::verify_der, &Asymmetric::verify_pem,
            &Asymmetric::verify_recoverable);

        return (this->*operation)(plaintext, publicKey, signature, hash, alloc);
    });
}

auto Asymmetric::DeEncapsulateKey(
    ReadView,
    HashType,
    ReadView,
    std::size_t,
    ReadView,
    Writer&&,
    Strategy&) const noexcept -> bool
{
    return false;
}

auto Asymmetric::DeterministicKey(
    asymmetric::Subtype,
    const crypto::Parameters&,
    ReadView,
    Writer&&,
    Strategy&) const noexcept(false) -> bool
{
    no_deterministic(Name());
}

auto Asymmetric::DeterministicKeypair(
    asymmetric::Subtype,
    const crypto::Parameters&,
    Writer&&,
    Writer&&,
    crypto::DeterministicRandom&,
    Strategy&) const noexcept(false) -> void
{
    no_deterministic(Name());
}

auto Asymmetric::DeterministicKeypair(
    asymmetric::Subtype,
    const crypto::Parameters&,
    ReadView,
    Writer&&,
    Writer&&,
    Strategy&) const noexcept(false) -> bool
{
    no_deterministic(Name());
}

auto Asymmetric::EncapsulateKey(
    ReadView,
    HashType,
    ReadView,
    std::size_t,
    Writer&&,
    Writer&&,
    Strategy&) const noexcept -> bool
{
    return false;
}

auto Asymmetric::FormatPubkey(
    hd::Algorithm,
    ReadView publicKey,
    Writer&& output,
    Strategy&) const noexcept(false) -> void
{
    util::copy_or_throw(publicKey, std::move(output));
}

auto Asymmetric::RandomKeypair(
    asymmetric::Subtype,
    Writer&&,
    Writer&&,
    Strategy&,
    Writer&&) const noexcept -> bool
{
    return false;
}

auto Asymmetric::RandomKeypair(
    asymmetric::Subtype,
    Writer&&,
    Writer&&,
    asymmetric::Role,
    Strategy&,
    Writer&&) const noexcept -> bool
{
    return false;
}

auto Asymmetric::RandomKeypair(
    asymmetric::Subtype,
    Writer&&,
    Writer&&,
    const crypto::Parameters&,
    Strategy&,
    Writer&&) const noexcept -> bool
{
    return false;
}

auto Asymmetric::RandomKeypair(
    asymmetric::Subtype,
    Writer&&,
    Writer&&,
    asymmetric::Role,
    const crypto::Parameters&,
    Strategy&,
    Writer&&) const noexcept -> bool
{
    return false;
}

auto Asymmetric::SecretKeyToCurve25519(
    const api::Crypto&,
    asymmetric::Subtype,
    ReadView,
    ReadView,
    Writer&&,
    Writer&&,
    Strategy&) const noexcept -> bool
{
    return false;
}

auto Asymmetric::SharedSecret(
    asymmetric::Subtype,
    ReadView,
    ReadView,
    SecretStyle,
    base::Secret&,
    Strategy&) const noexcept -> bool
{
    return false;
}

auto Asymmetric::SupportedSignatures(asymmetric::Algorithm) const noexcept
    -> List<SignatureFormat>
{
    return {};
}

auto Asymmetric::SupportedSubtypes(asymmetric::Algorithm) const noexcept
    -> List<asymmetric::Subtype>
{
    return {};
}

auto Asymmetric::Init() noexcept -> void {}

auto Asymmetric::sign_der(
    asymmetric::Subtype,
    ReadView,
    ReadView,
    ReadView,
    HashType,
    Writer&&,
    Strategy&) const noexcept(false) -> void
{
    unsupported(SignatureFormat::der);
}

auto Asymmetric::sign_legacy(
    asymmetric::Subtype,
    ReadView,
    ReadView,
    ReadView,
    HashType,
    Writer&&,
    Strategy&) const noexcept(false) -> void
{
    unsupported(SignatureFormat::legacy);
}

auto Asymmetric::sign_pem(
    asymmetric::Subtype,
    ReadView,
    ReadView,
    ReadView,
    HashType,
    Writer&&,
    Strategy&) const noexcept(false) -> void
{
    unsupported(SignatureFormat::pem);
}

auto Asymmetric::sign_recoverable(
    asymmetric::Subtype,
    ReadView,
    ReadView,
    ReadView,
    HashType,
    Writer&&,
    Strategy&) const noexcept(false) -> void
{
    unsupported(SignatureFormat::recoverable);
}

auto Asymmetric::sign_standard(
    asymmetric::Subtype,
    ReadView,
    ReadView,
    ReadView,
    HashType,
    Writer&&,
    Strategy&) const noexcept(false) -> void
{
    unsupported(SignatureFormat::standard);
}

auto Asymmetric::verify_der(ReadView, ReadView, ReadView, HashType, Strategy&)
    const noexcept(false) -> bool
{
    unsupported(SignatureFormat::der);
}

auto Asymmetric::verify_legacy(
    ReadView,
    ReadView,
    ReadView,
    HashType,
    Strategy&) const noexcept(false) -> bool
{
    unsupported(SignatureFormat::legacy);
}

auto Asymmetric::verify_pem(ReadView, ReadView, ReadView, HashType, Strategy&)
    const noexcept(false) -> bool
{
    unsupported(SignatureFormat::pem);
}

auto Asymmetric::verify_recoverable(
    ReadView,
    ReadView,
    ReadView,
    HashType,
    Strategy&) const noexcept(false) -> bool
{
    unsupported(SignatureFormat::recoverable);
}

auto Asymmetric::verify_standard(
    ReadView,
    ReadView,
    ReadView,
    HashType,
    Strategy&) const noexcept(false) -> bool
{
    unsupported(SignatureFormat::standard);
}

EllipticCurve::EllipticCurve(allocator_type alloc) noexcept
    : Provider(alloc)
    , Asymmetric(alloc)
{
}

EllipticCurve::~EllipticCurve() = default;

auto EllipticCurve::Null() noexcept -> const EllipticCurve&
{
    static const auto* null =
        util::pmr::construct<EllipticCurve>(system(), system());
    return *null;
}

auto EllipticCurve::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto EllipticCurve::PrivateToPublic(
    asymmetric::Subtype,
    ReadView,
    Writer&&,
    Strategy&) const noexcept -> bool
{
    return false;
}

auto EllipticCurve::SignRecoverable(
    asymmetric::Subtype,
    ReadView,
    ReadView,
    HashType,
    Writer&&,
    Writer&&,
    Writer&&,
    Strategy&) const noexcept -> bool
{
    return false;
}

auto EllipticCurve::VerifyRecoverable(
    ReadView,
    ReadView,
    HashType,
    Writer&&,
    Strategy&) const noexcept -> bool
{
    return false;
}

auto EllipticCurve::VerifyRecoverable(
    ReadView,
    ReadView,
    ReadView,
    ReadView,
    HashType,
    Writer&&,
    Strategy&) const noexcept -> bool
{
    return false;
}

auto EllipticCurve::PubkeyTweak(ReadView, ReadView, Writer&&, Strategy&)
    const noexcept -> bool
{
    return false;
}

auto EllipticCurve::PubkeyTweak(
    std::span<const std::byte, 32>,
    std::span<const std::byte, 64>,
    std::span<std::byte, 32>,
    Strategy&) const noexcept -> bool
{
    return false;
}

auto EllipticCurve::SeckeyTweak(
    ReadView,
    ReadView,
    Writer&&,
    asymmetric::Subtype&,
    Strategy&) const noexcept -> bool
{
    return false;
}

auto EllipticCurve::SeckeyTweak(
    std::span<const std::byte, 64>,
    std::span<const std::byte, 64>,
    std::span<std::byte, 64>,
    asymmetric::Subtype&,
    Strategy&) const noexcept -> bool
{
    return false;
}

auto EllipticCurve::Uncompress(ReadView, Writer&&) const noexcept -> bool
{
    return false;
}
}  // namespace lumvex::crypto::provider
