#include "lumvex/v2/crypto/parameters/Imp.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/crypto/hd/Path.internal.hpp"
#include "lumvex/v2/crypto/hd/SeedTypes.hpp"
#include "lumvex/v2/crypto/parameters/Keypair.hpp"
#include "lumvex/v2/crypto/parameters/SeedService.hpp"

namespace lumvex::crypto::internal
{
std::atomic<const KeypairOperations*> keypair_operations_{nullptr};
std::atomic<const SeedService*> seed_service_{nullptr};

namespace
{
// A program that reaches a key pair links the key library, which installs
// these as it starts.
auto keypair_operations() noexcept -> const KeypairOperations&
{
    const auto* out = keypair_operations_.load();
    util::Expects(nullptr != out, "key pairs need the asymmetric key library");

    return *out;
}
}  // namespace

auto KeypairDelete::operator()(asymmetric::Keypair* pair) const noexcept -> void
{
    keypair_operations().destroy_(pair);
}

auto PathLess::operator()(const hd::Path& lhs, const hd::Path& rhs)
    const noexcept -> bool
{
    const auto lseed = lhs.DerivedFrom().Bytes();
    const auto rseed = rhs.DerivedFrom().Bytes();

    if (lseed != rseed) { return lseed < rseed; }
    if (lhs.Type() != rhs.Type()) { return lhs.Type() < rhs.Type(); }

    const auto lversion = lhs.Internal().Version();
    const auto rversion = rhs.Internal().Version();

    if (lversion != rversion) { return lversion < rversion; }

    const auto lchildren = lhs.Children();
    const auto rchildren = rhs.Children();

    return std::lexicographical_compare(
        lchildren.begin(), lchildren.end(), rchildren.begin(), rchildren.end());
}
}  // namespace lumvex::crypto::internal

namespace lumvex::crypto
{
namespace
{
using Algorithm = asymmetric::Algorithm;
using Role = asymmetric::Role;
using Keys = std::array<Parameters::KeyAssignment, 3>;

// Each row lists Auth, Encrypt and Sign.
constexpr auto rsaTypes = Keys{{
    {Role::Auth, Algorithm::Legacy},
    {Role::Encrypt, Algorithm::Legacy},
    {Role::Sign, Algorithm::Legacy},
}};
constexpr auto secp256k1Types = Keys{{
    {Role::Auth, Algorithm::Secp256k1},
    {Role::Encrypt, Algorithm::Secp256k1},
    {Role::Sign, Algorithm::Secp256k1},
}};
constexpr auto ed25519Types = Keys{{
    {Role::Auth, Algorithm::ED25519},
    {Role::Encrypt, Algorithm::ED25519},
    {Role::Sign, Algorithm::ED25519},
}};
constexpr auto pqcTypes = Keys{{
    {Role::Auth, Algorithm::ML_KEM},
    {Role::Encrypt, Algorithm::ML_KEM},
    {Role::Sign, Algorithm::ML_DSA},
}};
constexpr auto djbTypes = Keys{{
    {Role::Auth, Algorithm::Curve25519},
    {Role::Encrypt, Algorithm::Curve25519},
    {Role::Sign, Algorithm::ED25519},
}};
}  // namespace

auto Parameters::Imp::DefaultKeys(ParameterType type) noexcept(false)
    -> KeyAssignments
{
    switch (type) {
    case ParameterType::rsa:
        return rsaTypes;
    case ParameterType::secp256k1:
        return secp256k1Types;
    case ParameterType::ed25519:
        return ed25519Types;
    case ParameterType::pqc_lattice:
        return pqcTypes;
    case ParameterType::djb_ecc:
        return djbTypes;
    case ParameterType::invalid:
        break;
    }

    throw std::invalid_argument{
        "key assignments not defined for " + std::string{print(type)}};
}

auto Parameters::Imp::copy(PaymentCodeVersions input) noexcept(false)
    -> VersionMap
{
    if (input.empty()) { input = DefaultPaymentCodesV3(); }

    auto out = VersionMap{};

    for (const auto& [version, chains] : input) {
        auto i = std::lower_bound(
            out.begin(), out.end(), version,
            [](const auto& entry, auto v) { return entry.first < v; });

        if ((out.end() == i) || (i->first != version)) {
            i = out.emplace(i, version, ChainList{});
        }

        auto& list = i->second;
        list.reserve(list.size() + chains.size());
        list.insert(list.end(), chains.begin(), chains.end());
    }

    return out;
}

auto Parameters::Imp::index(const VersionMap& versions) noexcept(false)
    -> VersionIndex
{
    auto out = VersionIndex{};
    out.reserve(versions.size());

    for (const auto& [version, chains] : versions) {
        out.emplace_back(version, Chains{chains});
    }

    return out;
}

Parameters::Imp::Imp(
    ParameterType type,
    identity::CredentialType credential,
    identity::SourceType source,
    PaymentCodeVersions paymentCodes,
    HDAlgorithms hd,
    KeyAssignments keys,
    ParameterTypes keyCredentials) noexcept(false)
    : type_(type)
    , credential_(
          (ParameterType::rsa == type) ? identity::CredentialType::Legacy
                                       : credential)
    , source_(
          (ParameterType::rsa == type) ? identity::SourceType::PubKey : source)
    , proof_(
          (identity::SourceType::Bip47 == source_)
              ? identity::SourceProofType::Signature
              : identity::SourceProofType::SelfSignature)
    , hd_()
    , keys_()
    , key_credentials_()
    , seed_style_(hd::seed::Style::BIP39)
    , seed_language_(hd::seed::Language::en)
    , seed_strength_(hd::seed::Strength::TwentyFour)
    , nym_version_(default_nym_version_)
    , nym_(0)
    , authority_(0)
    , credential_index_(0)
    , use_auto_index_(true)
    , strengths_()
    , dh_params_()
    , claims_()
    , verifications_()
    , payment_codes_()
    , versions_(copy(paymentCodes))
    , assignments_()
    , seed_(hd::Seed::Null())
{
    // emplace keeps the first pair for a key.
    for (const auto& [key, value] : hd) { hd_.emplace(key, value); }
    for (const auto& [role, algorithm] : keys) {
        keys_.emplace(role, algorithm);
    }

    key_credentials_.assign(keyCredentials.begin(), keyCredentials.end());
    key_credentials_.emplace_back(type_);
    std::sort(key_credentials_.begin(), key_credentials_.end());
    key_credentials_.erase(
        std::unique(key_credentials_.begin(), key_credentials_.end()),
        key_credentials_.end());

    for (const auto& [algorithm, strength] : DefaultKeyStrengths()) {
        strengths_.emplace(algorithm, strength);
    }

    if (identity::CredentialType::Legacy == credential_) { versions_.clear(); }

    assignments_ = index(versions_);
}

Parameters::Imp::Imp(const Imp& rhs) noexcept(false)
    : internal::Parameters()
    , type_(rhs.type_)
    , credential_(rhs.credential_)
    , source_(rhs.source_)
    , proof_(rhs.proof_)
    , hd_(rhs.hd_)
    , keys_(rhs.keys_)
    , key_credentials_(rhs.key_credentials_)
    , seed_style_(rhs.seed_style_)
    , seed_language_(rhs.seed_language_)
    , seed_strength_(rhs.seed_strength_)
    , nym_version_(rhs.nym_version_)
    , nym_(rhs.nym_)
    , authority_(rhs.authority_)
    , credential_index_(rhs.credential_index_)
    , use_auto_index_(rhs.use_auto_index_)
    , strengths_(rhs.strengths_)
    , dh_params_(rhs.dh_params_)
    , keypair_(
          rhs.keypair_ ? internal::keypair_operations().copy_(*rhs.keypair_)
                       : nullptr)
    , claims_(rhs.claims_)
    , verifications_(rhs.verifications_)
    , payment_codes_(rhs.payment_codes_)
    , versions_(rhs.versions_)
    , assignments_(index(versions_))
    , seed_(rhs.seed_)
{
}

auto Parameters::Imp::Keypair() const noexcept -> const asymmetric::Keypair&
{
    if (keypair_) { return *keypair_; }

    return internal::keypair_operations().null_();
}

auto Parameters::Imp::Keypair() noexcept(false) -> asymmetric::Keypair&
{
    if (false == static_cast<bool>(keypair_)) {
        const auto& operations = internal::keypair_operations();
        keypair_.reset(operations.copy_(operations.null_()));
    }

    return *keypair_;
}

auto Parameters::Imp::clone() const noexcept(false) -> std::unique_ptr<Imp>
{
    return std::make_unique<Imp>(*this);
}

auto Parameters::Imp::GetClaims() const noexcept -> const Claims&
{
    if (claims_.has_value()) { return *claims_; }

    return Claims::Null();
}

auto Parameters::Imp::GetClaims() noexcept -> Claims&
{
    util::Expects(claims_.has_value());

    return *claims_;
}

auto Parameters::Imp::GetVerifications() const noexcept -> const Verifications&
{
    if (verifications_.has_value()) { return *verifications_; }

    return Verifications::Null();
}

auto Parameters::Imp::GetVerifications() noexcept -> Verifications&
{
    util::Expects(verifications_.has_value());

    return *verifications_;
}

auto Parameters::Imp::InitClaims(
    const Claims& data,
    util::alloc::Strategy& alloc) noexcept(false) -> void
{
    claims_.emplace(data, alloc.result);
}

auto Parameters::Imp::InitVerifications(
    const Verifications& data,
    util::alloc::Strategy& alloc) noexcept(false) -> void
{
    verifications_.emplace(data, alloc.result);
}

auto Parameters::Imp::NymPath(
    asymmetric::Algorithm algorithm,
    util::alloc::Strategy& alloc) const noexcept(false) -> hd::Path
{
    const auto i = hd_.find(algorithm);
    const auto type =
        (hd_.end() == i) ? hd::default_algorithm(algorithm) : i->second;
    auto out = seed_.MakePath(type, alloc);

    if (out.IsValid()) {
        using hd::internal::Path;
        out.Internal()
            .AddChild(Path::nym_purpose_)
            .AddChild(nym_ | Path::hardened_);
    }

    return out;
}

auto Parameters::Imp::PaymentCodes() const noexcept -> const PaymentCodeMap&
{
    return payment_codes_;
}

auto Parameters::Imp::PaymentCodes() noexcept -> PaymentCodeMap&
{
    return payment_codes_;
}

auto Parameters::Imp::SetSeed(hd::Seed seed) noexcept -> void
{
    if (seed_.IsValid()) {
        util::LogConsole()(LVX_LOC)("replacing existing HD seed ")
            .AsHex(seed_.ID())(" with ")
            .AsHex(seed.ID())
            .Flush();
    } else {
        util::LogConsole()(LVX_LOC)("using HD seed ").AsHex(seed.ID()).Flush();
    }

    seed_ = std::move(seed);
}

auto Parameters::Imp::Seed(
    const api::Session& api,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false) -> const hd::Seed&
{
    if (seed_.IsValid()) {
        util::LogConsole()(LVX_LOC)("using existing HD seed ")
            .AsHex(seed_.ID())
            .Flush();

        return seed_;
    }

    const auto* service = internal::seed_service_.load();

    if (nullptr == service) {
        util::LogError()(LVX_LOC)("no seed service is installed").Flush();
        seed_ = hd::Seed::Null();

        return seed_;
    }

    seed_ = service->default_seed_(
        api, seed_style_, seed_language_, seed_strength_, reason, alloc);
    util::LogConsole()(LVX_LOC)("created new ")(hd::seed::print(seed_style_))(
        " HD seed ")
        .AsHex(seed_.ID())(" from ")(hd::seed::print(seed_language_))(
            " word list")
        .Flush();

    return seed_;
}

Parameters::Imp::~Imp() = default;
}  // namespace lumvex::crypto
