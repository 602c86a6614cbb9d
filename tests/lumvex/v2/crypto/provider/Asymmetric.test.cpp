// The asymmetric provider interfaces: format dispatch of Sign and Verify,
// the capability answers of a one-algorithm provider, the allowed-value
// tables and the base answers.

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <sodium.h>

#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/crypto/DeterministicRandom.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/crypto/Hash.internal.hpp"
#include "lumvex/v2/api/crypto/Library.hpp"
#include "lumvex/v2/crypto/provider/Asymmetric.hpp"
#include "lumvex/v2/crypto/provider/AsymmetricPrivate.hpp"
#include "lumvex/v2/crypto/provider/DefaultParameters.hpp"

namespace
{
using namespace lumvex;
namespace asymmetric = crypto::asymmetric;
using asymmetric::Algorithm;
using asymmetric::Role;
using asymmetric::Subtype;
using crypto::HashType;
using crypto::SignatureFormat;
using crypto::provider::Asymmetric;
using crypto::provider::AsymmetricPrivate;
using crypto::provider::EllipticCurve;

// Signs only in the legacy and standard formats: legacy writes the
// plaintext back, standard throws. Verifies in the legacy format only.
class Provider final : public AsymmetricPrivate
{
public:
    static constexpr auto subtypes_ = std::array{Subtype::none};
    static constexpr auto formats_ = std::array{
        SignatureFormat::legacy, SignatureFormat::der,
        SignatureFormat::standard, SignatureFormat::recoverable};

    auto sign_legacy(
        Subtype,
        ReadView plaintext,
        ReadView,
        ReadView,
        HashType,
        Writer&& signature,
        Strategy&) const noexcept(false) -> void final
    {
        auto out = signature.ReserveOrThrow(plaintext.size());
        std::copy(plaintext.begin(), plaintext.end(), out.as<char>());
    }
    auto sign_standard(
        Subtype,
        ReadView,
        ReadView,
        ReadView,
        HashType,
        Writer&&,
        Strategy&) const noexcept(false) -> void final
    {
        throw std::runtime_error{"standard signing refused"};
    }
    auto verify_legacy(
        ReadView plaintext,
        ReadView,
        ReadView signature,
        HashType,
        Strategy&) const noexcept(false) -> bool final
    {
        return plaintext == signature;
    }
    [[nodiscard]] auto Name() const noexcept -> std::string_view final
    {
        return "test provider";
    }
    using AsymmetricPrivate::RandomKeypair;
    // Writes the role into the private key and hands on the last writer.
    auto RandomKeypair(
        Subtype,
        Writer&& privateKey,
        Writer&&,
        Role role,
        const crypto::Parameters& parameters,
        Strategy&,
        Writer&& params) const noexcept -> bool final
    {
        last_parameters_ = &parameters;
        *privateKey.Reserve(1).as<Role>() = role;
        params.Reserve(1).as<char>()[0] = 'p';
        return true;
    }

    mutable const crypto::Parameters* last_parameters_{nullptr};

    explicit Provider(allocator_type alloc = {}) noexcept
        : Provider(Algorithm::Secp256k1, alloc)
    {
    }
    Provider(Algorithm algorithm, allocator_type alloc) noexcept
        : crypto::Provider(alloc)
        , Asymmetric(alloc)
        , AsymmetricPrivate(algorithm, subtypes_, formats_, alloc)
    {
    }
};

// What a call logged at error level, and its answer.
template <typename F>
auto logged(F&& call) -> std::pair<bool, std::string>
{
    ::testing::internal::CaptureStderr();
    const auto result = call();
    return {result, ::testing::internal::GetCapturedStderr()};
}

TEST(AsymmetricProvider, SignAndVerifyDispatchByFormat)
{
    const auto provider = Provider{};
    const Asymmetric& api = provider;
    auto alloc = util::alloc::Strategy{};
    const auto sign = [&](SignatureFormat format, std::string& out) {
        return api.Sign(
            Subtype::none, "message", "secret", "public", HashType::Sha256,
            format, util::writer(out), alloc);
    };

    auto signature = std::string{};
    ASSERT_TRUE(sign(SignatureFormat::legacy, signature));
    EXPECT_EQ(signature, "message");
    EXPECT_TRUE(api.Verify(
        "message", "public", signature, HashType::Sha256,
        SignatureFormat::legacy, alloc));
    EXPECT_FALSE(api.Verify(
        "other", "public", signature, HashType::Sha256, SignatureFormat::legacy,
        alloc));

    struct Case
    {
        SignatureFormat format;
        std::string_view text;
    };
    // An exception of the provider, a format it lacks and formats outside
    // the enumeration: one error line with the text, and false.
    for (const auto& [format, text] : {
             Case{SignatureFormat::standard, "standard signing refused"},
             Case{SignatureFormat::pem, "unsupported signature format: pem"},
             Case{SignatureFormat::der, "unsupported signature format: der"},
             Case{
                 SignatureFormat::invalid,
                 "unsupported signature format: invalid"},
             Case{
                 static_cast<SignatureFormat>(6),
                 "unsupported signature format: unknown "
                 "crypto::SignatureFormat"},
         }) {
        SCOPED_TRACE(text);
        auto out = std::string{};
        const auto [signed_, log] = logged([&] { return sign(format, out); });
        EXPECT_FALSE(signed_);
        EXPECT_NE(log.find(text), std::string::npos) << log;
    }

    // Verify never throws, for every format the provider lacks.
    for (const auto format :
         {SignatureFormat::invalid, SignatureFormat::standard,
          SignatureFormat::der, SignatureFormat::pem,
          SignatureFormat::recoverable, static_cast<SignatureFormat>(6)}) {
        const auto [verified, log] = logged([&] {
            return api.Verify(
                "message", "public", "message", HashType::Sha256, format,
                alloc);
        });
        EXPECT_FALSE(verified);
        EXPECT_NE(log.find("unsupported signature format: "), std::string::npos)
            << log;
    }
}

TEST(AsymmetricProvider, OneAlgorithmProviderAnswersFromItsLists)
{
    auto provider = Provider{};
    const auto& api = static_cast<const crypto::Provider&>(provider);

    const auto formats = provider.SupportedSignatures(Algorithm::Secp256k1);
    EXPECT_EQ(
        std::vector(formats.begin(), formats.end()),
        (std::vector{
            SignatureFormat::legacy, SignatureFormat::standard,
            SignatureFormat::der, SignatureFormat::recoverable}));
    const auto subtypes = provider.SupportedSubtypes(Algorithm::Secp256k1);
    EXPECT_EQ(
        std::vector(subtypes.begin(), subtypes.end()),
        std::vector{Subtype::none});
    EXPECT_TRUE(provider.SupportedSignatures(Algorithm::ED25519).empty());
    EXPECT_TRUE(provider.SupportedSubtypes(Algorithm::ED25519).empty());

    const auto algorithms = api.SupportedAsymmetric();
    EXPECT_EQ(
        std::vector(algorithms.begin(), algorithms.end()),
        std::vector{Algorithm::Secp256k1});
    EXPECT_EQ(api.GetAsymmetric(Algorithm::Secp256k1), &provider);
    EXPECT_EQ(api.GetAsymmetric(Algorithm::ED25519), nullptr);
    EXPECT_EQ(api.GetEllipticCurve(Algorithm::Secp256k1), nullptr);
    const auto self = provider.SupportedAsymmetricProviders();
    ASSERT_EQ(self.size(), 1u);
    EXPECT_EQ(self.front(), &provider);
}

TEST(AsymmetricProvider, AllowedValueTables)
{
    struct Case
    {
        Algorithm algorithm;
        HashType hash;
        bool allowed;
    };
    for (const auto& [algorithm, hash, allowed] : {
             Case{Algorithm::Secp256k1, HashType::Sha256, true},
             Case{Algorithm::Secp256k1, HashType::Sha256D, true},
             Case{Algorithm::Secp256k1, HashType::Sha3_256, true},
             Case{Algorithm::Secp256k1, HashType::Blake2b160, true},
             Case{Algorithm::Secp256k1, HashType::Sha1, false},
             Case{Algorithm::Secp256k1, HashType::Keccak256, false},
             Case{Algorithm::Legacy, HashType::Ripemd160, true},
             Case{Algorithm::Legacy, HashType::Blake2b256, false},
             Case{Algorithm::ED25519, HashType::Sha512, true},
             Case{Algorithm::ED25519, HashType::Sha256, false},
             Case{Algorithm::ML_DSA, HashType::none, true},
             Case{Algorithm::ML_DSA, HashType::Sha256, false},
             Case{Algorithm::ML_KEM, HashType::none, false},
             Case{Algorithm::Curve25519, HashType::Sha256, false},
             Case{Algorithm::Curve25519, HashType::none, false},
             Case{Algorithm::Null, HashType::Sha256, false},
             Case{
                 Algorithm::invalid_asymmetric_algorithm, HashType::Sha256,
                 false},
         }) {
        SCOPED_TRACE(
            std::string{asymmetric::print(algorithm)} + " " +
            std::string{crypto::print(hash)});
        if (allowed) {
            EXPECT_NO_THROW(
                AsymmetricPrivate::check_allowed_hash(algorithm, hash));
        } else {
            EXPECT_THROW(
                AsymmetricPrivate::check_allowed_hash(algorithm, hash),
                std::invalid_argument);
        }
    }

    struct RoleCase
    {
        Algorithm algorithm;
        Role role;
        bool allowed;
    };
    for (const auto& [algorithm, role, allowed] : {
             RoleCase{Algorithm::Secp256k1, Role::Sign, true},
             RoleCase{Algorithm::Secp256k1, Role::Unspecified, false},
             RoleCase{Algorithm::ED25519, Role::Auth, true},
             RoleCase{Algorithm::Legacy, Role::Encrypt, true},
             RoleCase{Algorithm::ML_DSA, Role::Sign, true},
             RoleCase{Algorithm::ML_DSA, Role::Encrypt, false},
             RoleCase{Algorithm::ML_KEM, Role::Sign, false},
             RoleCase{Algorithm::ML_KEM, Role::Encrypt, true},
             RoleCase{Algorithm::Curve25519, Role::Encrypt, true},
             RoleCase{Algorithm::Curve25519, Role::Auth, true},
             RoleCase{Algorithm::Curve25519, Role::Sign, false},
             RoleCase{Algorithm::Null, Role::Auth, false},
         }) {
        SCOPED_TRACE(
            std::string{asymmetric::print(algorithm)} + " " +
            std::string{asymmetric::print(role)});
        EXPECT_EQ(AsymmetricPrivate::CheckRole(algorithm, role), allowed);
    }

    EXPECT_NO_THROW(AsymmetricPrivate::check_subtype(
        Algorithm::ED25519, Subtype::expanded));
    EXPECT_NO_THROW(
        AsymmetricPrivate::check_subtype(Algorithm::Secp256k1, Subtype::none));
    EXPECT_THROW(
        AsymmetricPrivate::check_subtype(Algorithm::Null, Subtype::none),
        std::invalid_argument);

    // The texts name the value and the algorithm.
    struct TextCase
    {
        std::function<void()> check;
        std::string_view text;
    };
    for (const auto& [check, text] : {
             TextCase{
                 [] {
                     AsymmetricPrivate::check_allowed_hash(
                         Algorithm::Secp256k1, HashType::Sha1);
                 },
                 "hash type Sha1 is not valid for key type Secp256k1"},
             TextCase{
                 [] {
                     AsymmetricPrivate::check_allowed_hash(
                         Algorithm::ED25519, HashType::Sha256);
                 },
                 "hash type Sha256 is not valid for key type ED25519"},
             TextCase{
                 [] {
                     AsymmetricPrivate::check_subtype(
                         Algorithm::Secp256k1, Subtype::expanded);
                 },
                 "key subtype expanded is not valid for key type Secp256k1"},
             TextCase{
                 [] {
                     AsymmetricPrivate::check_role(
                         Algorithm::ML_KEM, Role::Sign);
                 },
                 "key role Sign is not valid for key type ML-KEM"},
         }) {
        try {
            check();
            ADD_FAILURE() << "no exception for " << text;
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string_view{e.what()}, text);
        }
    }
}

TEST(AsymmetricProvider, BaseAnswersAndNullObjects)
{
    const auto& null = Asymmetric::Null();
    const auto& curve = EllipticCurve::Null();
    EXPECT_EQ(&null, &Asymmetric::Null());
    EXPECT_EQ(&curve, &EllipticCurve::Null());
    EXPECT_EQ(null.Name(), "undefined provider");
    EXPECT_TRUE(null.SupportedSignatures(Algorithm::Secp256k1).empty());
    EXPECT_TRUE(null.SupportedSubtypes(Algorithm::Secp256k1).empty());
    auto alloc = util::alloc::Strategy{};

    auto a = std::string{};
    auto b = std::string{};
    EXPECT_FALSE(null.RandomKeypair(
        Subtype::none, util::writer(a), util::writer(b), alloc, {}));
    EXPECT_FALSE(
        curve.PrivateToPublic(Subtype::none, "key", util::writer(a), alloc));
    EXPECT_FALSE(curve.Uncompress("key", util::writer(a)));
    EXPECT_FALSE(curve.VerifyRecoverable(
        "message", "signature", HashType::Sha256, util::writer(a), alloc));
    EXPECT_FALSE(null.EncapsulateKey(
        "", HashType::Sha256, "", 32, util::writer(a), util::writer(b), alloc));
    EXPECT_TRUE(a.empty());
    EXPECT_TRUE(b.empty());

    // The base copies a public key unchanged.
    null.FormatPubkey(
        static_cast<crypto::hd::Algorithm>(1), "public", util::writer(a),
        alloc);
    EXPECT_EQ(a, "public");
}
TEST(AsymmetricProvider, ShortRandomKeypairFormsReachTheFullForm)
{
    const auto provider = Provider{};
    const Asymmetric& api = provider;
    auto alloc = util::alloc::Strategy{};
    const auto parameters = crypto::Parameters{};
    const auto& defaults = crypto::provider::default_parameters_.load()();
    ASSERT_NE(&defaults, &parameters);

    struct Case
    {
        std::string_view name;
        std::function<bool(Writer&&, Writer&&)> call;
        Role role;
        const crypto::Parameters* parameters;
    };
    for (const auto& [name, call, role, expected] : std::vector<Case>{
             {"neither",
              [&](Writer&&key, Writer&&params) {
                  return api.RandomKeypair(
                      Subtype::none, std::move(key), {}, alloc,
                      std::move(params));
              },
              Role::Sign, &defaults},
             {"role",
              [&](Writer&&key, Writer&&params) {
                  return api.RandomKeypair(
                      Subtype::none, std::move(key), {}, Role::Encrypt, alloc,
                      std::move(params));
              },
              Role::Encrypt, &defaults},
             {"parameters",
              [&](Writer&&key, Writer&&params) {
                  return api.RandomKeypair(
                      Subtype::none, std::move(key), {}, parameters, alloc,
                      std::move(params));
              },
              Role::Sign, &parameters},
         }) {
        SCOPED_TRACE(name);
        provider.last_parameters_ = nullptr;
        auto key = std::string{};
        auto params = std::string{};
        EXPECT_TRUE(call(util::writer(key), util::writer(params)));
        ASSERT_EQ(key.size(), 1u);
        EXPECT_EQ(static_cast<Role>(key[0]), role);
        EXPECT_EQ(provider.last_parameters_, expected);
        EXPECT_EQ(params, "p");
    }

    // Without the parameters library the forms that need the defaults fail
    // cleanly.
    const auto installed =
        crypto::provider::default_parameters_.exchange(nullptr);
    for (const auto with_role : {false, true}) {
        auto key = std::string{};
        ::testing::internal::CaptureStderr();
        const auto made =
            with_role ? api.RandomKeypair(
                            Subtype::none, util::writer(key), {}, Role::Auth,
                            alloc, {})
                      : api.RandomKeypair(
                            Subtype::none, util::writer(key), {}, alloc, {});
        const auto log = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(made);
        EXPECT_TRUE(key.empty());
        EXPECT_NE(
            log.find("default key parameters are not available"),
            std::string::npos)
            << log;
    }
    crypto::provider::default_parameters_.store(installed);
}

TEST(AsymmetricProvider, DeterministicDerivationNamesTheProviderThatLacksIt)
{
    const auto provider = Provider{};
    const Asymmetric& api = provider;
    auto alloc = util::alloc::Strategy{};
    const auto parameters = crypto::Parameters{};
    auto random = crypto::DeterministicRandom{};
    const auto text =
        std::string_view{"no deterministic key derivation method defined by "
                         "test provider provider"};
    for (const auto& call : std::vector<std::function<void()>>{
             [&] {
                 (void)api.DeterministicKey(
                     Subtype::none, parameters, "seed", {}, alloc);
             },
             [&] {
                 api.DeterministicKeypair(
                     Subtype::none, parameters, {}, {}, random, alloc);
             },
             [&] {
                 (void)api.DeterministicKeypair(
                     Subtype::none, parameters, "seed", {}, {}, alloc);
             },
         }) {
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string_view{e.what()}, text);
        }
    }
}
TEST(AsymmetricProvider, SecretKeyToCurve25519)
{
    test::Library library{};
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const api::crypto::Hash hash{
        factory::HashAPI(library.providers, library.alloc),
        {}};
    (void)::testing::internal::GetCapturedStderr();
    (void)::testing::internal::GetCapturedStdout();
    const test::FrontEnds crypto{hash};
    const auto provider = Provider{};
    auto alloc = util::alloc::Strategy{};

    // The X25519 pair of the Ed25519 pair whose seed is the private key.
    auto seed = std::array<unsigned char, 32>{};
    for (auto i = 0u; i < seed.size(); ++i) {
        seed[i] = static_cast<unsigned char>(i * 7u);
    }
    auto ed_pk = std::array<unsigned char, 32>{};
    auto ed_sk = std::array<unsigned char, 64>{};
    ASSERT_EQ(
        crypto_sign_seed_keypair(ed_pk.data(), ed_sk.data(), seed.data()), 0);
    auto x_sk = std::array<unsigned char, 32>{};
    auto x_pk = std::array<unsigned char, 32>{};
    ASSERT_EQ(
        crypto_sign_ed25519_sk_to_curve25519(x_sk.data(), ed_sk.data()), 0);
    ASSERT_EQ(
        crypto_sign_ed25519_pk_to_curve25519(x_pk.data(), ed_pk.data()), 0);
    const auto text = [](const auto& bytes) {
        return std::string(
            reinterpret_cast<const char*>(bytes.data()), bytes.size());
    };

    auto secret = std::string{};
    auto pub = std::string{};
    ASSERT_TRUE(provider.SecretKeyToCurve25519(
        crypto, Subtype::none, text(seed), text(ed_pk), util::writer(secret),
        util::writer(pub), alloc));
    EXPECT_EQ(secret, text(x_sk));
    EXPECT_EQ(pub, text(x_pk));

    for (const auto& [subtype, key] :
         {std::pair{Subtype::none, std::string{}},
          std::pair{Subtype::expanded, text(seed)}}) {
        auto a = std::string{};
        auto b = std::string{};
        ::testing::internal::CaptureStderr();
        const auto converted = provider.SecretKeyToCurve25519(
            crypto, subtype, key, text(ed_pk), util::writer(a), util::writer(b),
            alloc);
        const auto log = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(converted);
        EXPECT_NE(
            log.find("failed to derive ed25519 keypair from secret key"),
            std::string::npos)
            << log;
    }
}
}  // namespace
