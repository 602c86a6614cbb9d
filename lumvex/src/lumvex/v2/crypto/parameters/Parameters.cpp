#include "lumvex/crypto/Parameters.hpp"

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/v2/crypto/hd/Parameters.hpp"
#include "lumvex/v2/crypto/parameters/Imp.hpp"
#include "lumvex/v2/crypto/provider/DefaultParameters.hpp"

namespace lumvex::crypto
{
namespace
{
using Algorithm = asymmetric::Algorithm;

constexpr auto default_strengths_ = std::array<Parameters::Strength, 6>{{
    {Algorithm::Legacy, 1024},
    {Algorithm::Secp256k1, 0},
    {Algorithm::ED25519, 0},
    {Algorithm::ML_DSA, 65},
    {Algorithm::ML_KEM, 1024},
    {Algorithm::Curve25519, 0},
}};
constexpr auto default_versions_ =
    std::array<Parameters::PaymentCodeVersion, 1>{{
        {3U, Parameters::Chains{Parameters::Imp::default_chains_v3_}},
    }};
// The key credential types a nym gets, when this build supports them.
constexpr auto default_key_credentials_ = std::array{
    ParameterType::secp256k1,
    ParameterType::ed25519,
    ParameterType::pqc_lattice,
};

auto clear_top_bit(std::uint32_t index) noexcept -> std::uint32_t
{
    return index & 0x7FFFFFFFU;
}

auto default_parameters() noexcept -> const Parameters&
{
    static const auto defaults = Parameters{};

    return defaults;
}

// What an HD node keeps of its parameters: a shared copy and its key
// algorithm with that algorithm's strength.
auto node_parameters(const Parameters* parameters) noexcept(false)
    -> hd::internal::NodeParameters
{
    const auto& from =
        (nullptr == parameters) ? default_parameters() : *parameters;
    auto out = hd::internal::NodeParameters{
        std::make_shared<const Parameters>(from), from.DefaultKey(), 0};

    try {
        out.strength = from.KeyStrength(out.key);
    } catch (const std::out_of_range&) {
        // Parameters without a strength for their key algorithm.
    }

    return out;
}

// The providers and the HD nodes sit below this library and take their
// parameters through these hooks. They are set while the program starts: a
// program that uses crypto parameters at all links this file.
[[maybe_unused]] const auto installed_ = [] {
    provider::default_parameters_.store(&default_parameters);
    hd::internal::read_parameters_.store(&node_parameters);

    return true;
}();
}  // namespace

Parameters::Parameters(std::unique_ptr<Imp> imp) noexcept
    : imp_(std::move(imp))
{
    util::Expects(nullptr != imp_);
}

Parameters::Parameters(
    ParameterType type,
    identity::CredentialType credential,
    identity::SourceType source,
    PaymentCodeVersions paymentCodes,
    HDAlgorithms hd,
    ParameterTypes keyCredentials) noexcept(false)
    : Parameters(std::make_unique<Imp>(
          type,
          credential,
          source,
          paymentCodes,
          hd,
          Imp::DefaultKeys(type),
          keyCredentials))
{
}

Parameters::Parameters(
    hd::Seed seed,
    std::int64_t index,
    PaymentCodeVersions paymentCodes,
    HDAlgorithms hd,
    ParameterType type,
    ParameterTypes keyCredentials) noexcept(false)
    : Parameters(std::make_unique<Imp>(
          type,
          identity::CredentialType::HD,
          identity::SourceType::Bip47,
          paymentCodes,
          hd,
          Imp::DefaultKeys(type),
          keyCredentials))
{
    if (seed.IsValid()) { imp_->SetSeed(std::move(seed)); }

    if (index >= 0) { SetNym(static_cast<std::uint32_t>(index)); }
}

Parameters::Parameters(const Parameters& rhs) noexcept(false)
    : Parameters(rhs.imp_->clone())
{
}

auto Parameters::Authority() const noexcept -> std::uint32_t
{
    return imp_->authority_;
}

auto Parameters::ChangeType(ParameterType type) const noexcept(false)
    -> Parameters
{
    auto out = imp_->clone();
    out->type_ = type;

    if (ParameterType::rsa == type) {
        out->credential_ = identity::CredentialType::Legacy;
        out->source_ = identity::SourceType::PubKey;
        out->proof_ = identity::SourceProofType::SelfSignature;
    }

    for (const auto& [role, algorithm] : Imp::DefaultKeys(type)) {
        out->keys_.insert_or_assign(role, algorithm);
    }

    return Parameters{std::move(out)};
}

auto Parameters::Credential() const noexcept -> std::uint32_t
{
    return imp_->credential_index_;
}

auto Parameters::CredentialType() const noexcept -> identity::CredentialType
{
    return imp_->credential_;
}

auto Parameters::DefaultCredential() noexcept -> identity::CredentialType
{
    return identity::CredentialType::HD;
}

auto Parameters::DefaultHD() noexcept -> HDAlgorithms
{
    static const auto table = [] {
        auto out = std::array<HDAlgorithm, 6>{};
        auto i = out.begin();

        for (const auto algorithm :
             {Algorithm::Legacy, Algorithm::Secp256k1, Algorithm::ED25519,
              Algorithm::ML_DSA, Algorithm::ML_KEM, Algorithm::Curve25519}) {
            *i++ = {algorithm, hd::default_algorithm(algorithm)};
        }

        return out;
    }();

    return table;
}

auto Parameters::DefaultKey() const noexcept -> asymmetric::Algorithm
{
    const auto& keys = imp_->keys_;

    for (const auto role :
         {asymmetric::Role::Unspecified, asymmetric::Role::Sign}) {
        if (const auto i = keys.find(role); keys.end() != i) {
            return i->second;
        }
    }

    return Algorithm::invalid_asymmetric_algorithm;
}

auto Parameters::DefaultKeyCredentials() noexcept -> ParameterTypes
{
    static const auto types = [] {
        auto out = std::vector<ParameterType>{};

        for (const auto type : default_key_credentials_) {
            if (api::crypto::HaveSupport(type)) { out.emplace_back(type); }
        }

        out.shrink_to_fit();

        return out;
    }();

    return types;
}

auto Parameters::DefaultKeyStrengths() noexcept -> Strengths
{
    return default_strengths_;
}

auto Parameters::DefaultPaymentCodes() noexcept -> PaymentCodeVersions
{
    return DefaultPaymentCodesV3();
}

auto Parameters::DefaultPaymentCodesV3() noexcept -> PaymentCodeVersions
{
    return default_versions_;
}

auto Parameters::DefaultSource() noexcept -> identity::SourceType
{
    return identity::SourceType::Bip47;
}

auto Parameters::DefaultType() noexcept -> ParameterType
{
    return ParameterType::secp256k1;
}

auto Parameters::HDKey(asymmetric::Algorithm algorithm, int strength) noexcept(
    false) -> Parameters
{
    const auto roles = std::array<KeyAssignment, 1>{
        {{asymmetric::Role::Unspecified, algorithm}}};
    auto out = Key(roles);

    if (0 != strength) { out.SetKeyStrength(algorithm, strength); }

    return out;
}

auto Parameters::Internal() const noexcept -> const internal::Parameters&
{
    return *imp_;
}

auto Parameters::Internal() noexcept -> internal::Parameters&
{
    return *imp_;
}

auto Parameters::Key(KeyAssignments roles) noexcept(false) -> Parameters
{
    return Parameters{std::make_unique<Imp>(
        ParameterType::secp256k1, identity::CredentialType::HD,
        identity::SourceType::Bip47, DefaultPaymentCodes(), DefaultHD(), roles,
        DefaultKeyCredentials())};
}

auto Parameters::KeyAlgorithm(asymmetric::Role role) const noexcept
    -> asymmetric::Algorithm
{
    const auto& keys = imp_->keys_;

    if (const auto i = keys.find(role); keys.end() != i) { return i->second; }

    return Algorithm::invalid_asymmetric_algorithm;
}

auto Parameters::KeyCredentialTypes() const noexcept -> ParameterTypes
{
    return imp_->key_credentials_;
}

auto Parameters::KeyStrength(asymmetric::Algorithm algorithm) const
    noexcept(false) -> int
{
    return imp_->strengths_.at(algorithm);
}

auto Parameters::Nym() const noexcept -> std::uint32_t
{
    return imp_->nym_;
}

auto Parameters::NymVersion() const noexcept -> std::uint32_t
{
    return imp_->nym_version_;
}

auto Parameters::operator=(const Parameters& rhs) noexcept(false) -> Parameters&
{
    if (this != &rhs) { imp_ = rhs.imp_->clone(); }

    return *this;
}

auto Parameters::operator=(Parameters&& rhs) noexcept -> Parameters&
{
    std::swap(imp_, rhs.imp_);

    return *this;
}

auto Parameters::PaymentCodes() const noexcept -> PaymentCodeVersions
{
    return imp_->assignments_;
}

auto Parameters::Seed() const noexcept -> const hd::Seed&
{
    return imp_->seed_;
}

auto Parameters::SetAuthority(std::uint32_t index) noexcept -> void
{
    imp_->authority_ = clear_top_bit(index);
}

auto Parameters::SetCredential(std::uint32_t index) noexcept -> void
{
    imp_->credential_index_ = clear_top_bit(index);
}

auto Parameters::SetDHParams(std::string_view text) noexcept(false)
    -> Parameters&
{
    imp_->dh_params_ = base::ByteArray{text};

    return *this;
}

auto Parameters::SetKeyStrength(
    asymmetric::Algorithm algorithm,
    int strength) noexcept(false) -> Parameters&
{
    imp_->strengths_.insert_or_assign(algorithm, strength);

    return *this;
}

auto Parameters::SetNym(std::uint32_t index) noexcept -> void
{
    imp_->nym_ = clear_top_bit(index);
    imp_->use_auto_index_ = false;
}

auto Parameters::SetNymVersion(std::uint32_t version) noexcept -> void
{
    imp_->nym_version_ = version;
}

auto Parameters::Seed(
    const api::Session& api,
    const PasswordPrompt& reason,
    util::alloc::Strategy& alloc) noexcept(false) -> const hd::Seed&
{
    return imp_->Seed(api, reason, alloc);
}

auto Parameters::SetSeed(hd::Seed seed) noexcept -> Parameters&
{
    imp_->SetSeed(std::move(seed));

    return *this;
}

auto Parameters::SourceProofType() const noexcept -> identity::SourceProofType
{
    return imp_->proof_;
}

auto Parameters::SourceType() const noexcept -> identity::SourceType
{
    return imp_->source_;
}

auto Parameters::UseAutoIndex() const noexcept -> bool
{
    return imp_->use_auto_index_;
}

Parameters::~Parameters() = default;
}  // namespace lumvex::crypto
