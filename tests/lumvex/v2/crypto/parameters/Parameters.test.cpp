// Crypto parameters: the defaults, the key rows of each parameter type,
// HDKey and key strengths, refused types, payment-code versions, indices,
// seeds and the nym path, copies.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lumvex/api/Factory.hpp"
#include "lumvex/base/web_of_trust/claim/Data.hpp"
#include "lumvex/base/web_of_trust/verification/Data.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/util/log/Buffer.hpp"
#include "lumvex/v2/api/crypto/Service.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/crypto/hd/Path.internal.hpp"
#include "lumvex/v2/crypto/hd/Seed.internal.hpp"
#include "lumvex/v2/crypto/parameters/Imp.hpp"
#include "lumvex/v2/crypto/parameters/Keypair.hpp"
#include "lumvex/v2/crypto/provider/DefaultParameters.hpp"
#include "lumvex/v2/util/Logger.internal.hpp"

namespace
{
using namespace lumvex;
using crypto::Parameters;
using crypto::ParameterType;
using ::testing::StrEq;
using ::testing::ThrowsMessage;
using Algorithm = crypto::asymmetric::Algorithm;
using Role = crypto::asymmetric::Role;
using HD = crypto::hd::Algorithm;
using Chain = blockchain::Type;
using identity::CredentialType;
using identity::SourceProofType;
using identity::SourceType;

auto imp(const Parameters& p) -> const Parameters::Imp&
{
    return dynamic_cast<const Parameters::Imp&>(p.Internal());
}

auto types(const Parameters& p) -> std::vector<ParameterType>
{
    const auto list = p.KeyCredentialTypes();

    return {list.begin(), list.end()};
}

auto codes(const Parameters& p)
    -> std::vector<std::pair<std::uint32_t, std::vector<Chain>>>
{
    auto out = std::vector<std::pair<std::uint32_t, std::vector<Chain>>>{};

    for (const auto& [version, chains] : p.PaymentCodes()) {
        out.emplace_back(
            version, std::vector<Chain>{chains.begin(), chains.end()});
    }

    return out;
}

auto roles(const Parameters& p) -> std::array<Algorithm, 3>
{
    return {
        p.KeyAlgorithm(Role::Auth), p.KeyAlgorithm(Role::Encrypt),
        p.KeyAlgorithm(Role::Sign)};
}

// What rsa means whatever was asked: legacy keys in every role and a
// self-signed public-key source.
auto expect_legacy_rsa(const Parameters& p) -> void
{
    EXPECT_EQ(p.CredentialType(), CredentialType::Legacy);
    EXPECT_EQ(p.SourceType(), SourceType::PubKey);
    EXPECT_EQ(p.SourceProofType(), SourceProofType::SelfSignature);
    EXPECT_EQ(
        roles(p),
        (std::array{Algorithm::Legacy, Algorithm::Legacy, Algorithm::Legacy}));
}

// Returns what call logs at console level.
template <typename F>
auto logged(F&& call) -> std::string
{
    util::log::Buffer::SetVerbosity(0);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    call();
    auto err = ::testing::internal::GetCapturedStderr();

    return ::testing::internal::GetCapturedStdout() + err;
}

const auto default_payment_codes =
    std::vector<std::pair<std::uint32_t, std::vector<Chain>>>{
        {3U, {Chain::Bitcoin}}};

// A seed that knows only its identifier.
class KnownSeed final : public crypto::hd::internal::Seed
{
public:
    auto ID() const noexcept -> const base::identifier::HDSeed& final
    {
        return id_;
    }
    auto IsValid() const noexcept -> bool final { return true; }

    explicit KnownSeed(base::identifier::HDSeed id)
        : crypto::hd::internal::Seed({})
        , id_(std::move(id))
    {
    }

private:
    base::identifier::HDSeed id_;
};

struct CryptoParameters : public ::testing::Test
{
    test::Service crypto{};
    std::shared_ptr<api::internal::Factory> factory{
        factory::FactoryAPI(crypto)};

    auto seed(std::string_view entropy) const -> crypto::hd::Seed
    {
        return crypto::hd::Seed{std::make_shared<KnownSeed>(
            factory->Self().SeedIDFromPreimage(entropy))};
    }
};

TEST(CryptoParametersDefaults, AllDefaultsHoldTheLibraryTables)
{
    const auto p = Parameters{};
    const auto& i = imp(p);

    EXPECT_EQ(i.type_, ParameterType::secp256k1);
    EXPECT_EQ(p.CredentialType(), CredentialType::HD);
    EXPECT_EQ(p.SourceType(), SourceType::Bip47);
    EXPECT_EQ(p.SourceProofType(), SourceProofType::Signature);
    EXPECT_EQ(
        roles(p),
        (std::array{
            Algorithm::Secp256k1, Algorithm::Secp256k1, Algorithm::Secp256k1}));
    EXPECT_EQ(
        p.KeyAlgorithm(Role::Unspecified),
        Algorithm::invalid_asymmetric_algorithm);

    // Each algorithm with its default HD algorithm, in this order.
    const auto hd = Parameters::DefaultHD();
    const auto expected_hd = std::vector<Parameters::HDAlgorithm>{
        {Algorithm::Legacy, HD::invalid_algorithm},
        {Algorithm::Secp256k1, HD::bip32},
        {Algorithm::ED25519, HD::kestrio},
        {Algorithm::ML_DSA, HD::kestrio},
        {Algorithm::ML_KEM, HD::kestrio},
        {Algorithm::Curve25519, HD::qbip32},
    };
    EXPECT_EQ(std::vector(hd.begin(), hd.end()), expected_hd);
    EXPECT_EQ(i.hd_.size(), 6U);
    for (const auto& [algorithm, type] : expected_hd) {
        EXPECT_EQ(i.hd_.at(algorithm), type);
    }

    // This build supports secp256k1 and ed25519 of the default list.
    const auto defaults = Parameters::DefaultKeyCredentials();
    EXPECT_EQ(
        std::vector(defaults.begin(), defaults.end()),
        (std::vector{ParameterType::secp256k1, ParameterType::ed25519}));
    EXPECT_EQ(
        types(p),
        (std::vector{ParameterType::secp256k1, ParameterType::ed25519}));

    for (const auto& [algorithm, strength] :
         std::vector<std::pair<Algorithm, int>>{
             {Algorithm::Legacy, 1024},
             {Algorithm::Secp256k1, 0},
             {Algorithm::ED25519, 0},
             {Algorithm::ML_DSA, 65},
             {Algorithm::ML_KEM, 1024},
             {Algorithm::Curve25519, 0}}) {
        EXPECT_EQ(p.KeyStrength(algorithm), strength)
            << crypto::asymmetric::print(algorithm);
    }
    EXPECT_EQ(Parameters::DefaultKeyStrengths().size(), 6U);

    EXPECT_EQ(codes(p), default_payment_codes);
    EXPECT_FALSE(p.Seed().IsValid());
    EXPECT_EQ(p.NymVersion(), 6U);
    EXPECT_EQ(p.Nym(), 0U);
    EXPECT_EQ(p.Authority(), 0U);
    EXPECT_EQ(p.Credential(), 0U);
    EXPECT_TRUE(p.UseAutoIndex());
    EXPECT_EQ(i.seed_style_, crypto::hd::seed::Style::BIP39);
    EXPECT_EQ(i.seed_language_, crypto::hd::seed::Language::en);
    EXPECT_EQ(i.seed_strength_, crypto::hd::seed::Strength::TwentyFour);
    EXPECT_EQ(static_cast<std::uint64_t>(i.seed_strength_), 256U);
    EXPECT_TRUE(i.dh_params_.empty());
    EXPECT_TRUE(p.Internal().PaymentCodes().empty());

    EXPECT_EQ(Parameters::DefaultType(), ParameterType::secp256k1);
    EXPECT_EQ(Parameters::DefaultCredential(), CredentialType::HD);
    EXPECT_EQ(Parameters::DefaultSource(), SourceType::Bip47);
}

// The providers' short RandomKeypair forms read the defaults through a hook.
TEST(CryptoParametersDefaults, ProvidersFindTheDefaultsThroughTheirHook)
{
    const auto get = crypto::provider::default_parameters_.load();
    ASSERT_NE(get, nullptr);
    const auto& p = get();
    EXPECT_EQ(&p, &get());
    EXPECT_EQ(imp(p).type_, ParameterType::secp256k1);
    EXPECT_EQ(p.DefaultKey(), Algorithm::Secp256k1);
    EXPECT_EQ(p.CredentialType(), CredentialType::HD);
    EXPECT_EQ(codes(p), default_payment_codes);
}

// This program does not link the key library: parameters are made and
// copied without a key pair, and reaching the pair ends the process.
TEST(CryptoParametersDeathTest, KeyPairsNeedTheKeyLibrary)
{
    ASSERT_EQ(crypto::internal::keypair_operations_.load(), nullptr);
    const auto parameters = Parameters{};
    const auto copy = Parameters{parameters};
    EXPECT_EQ(copy.DefaultKey(), parameters.DefaultKey());

    util::log::internal::set_fatal_delay({});
    EXPECT_DEATH(
        (void)&parameters.Internal().Keypair(),
        "key pairs need the asymmetric key library");
    EXPECT_DEATH(
        (void)&Parameters{}.Internal().Keypair(),
        "key pairs need the asymmetric key library");
}

// The five key rows, through the constructor and through ChangeType.
TEST(CryptoParametersDefaults, EachTypeAssignsItsOwnKeyRow)
{
    struct Case
    {
        ParameterType type;
        std::array<Algorithm, 3> keys;
    };
    for (const auto& [type, keys] : std::array<Case, 5>{{
             {ParameterType::rsa,
              {Algorithm::Legacy, Algorithm::Legacy, Algorithm::Legacy}},
             {ParameterType::secp256k1,
              {Algorithm::Secp256k1, Algorithm::Secp256k1,
               Algorithm::Secp256k1}},
             {ParameterType::ed25519,
              {Algorithm::ED25519, Algorithm::ED25519, Algorithm::ED25519}},
             {ParameterType::pqc_lattice,
              {Algorithm::ML_KEM, Algorithm::ML_KEM, Algorithm::ML_DSA}},
             {ParameterType::djb_ecc,
              {Algorithm::Curve25519, Algorithm::Curve25519,
               Algorithm::ED25519}},
         }}) {
        SCOPED_TRACE(std::string{crypto::print(type)});
        const auto built = Parameters{type};
        EXPECT_EQ(roles(built), keys);
        EXPECT_EQ(imp(built).type_, type);
        const auto changed = Parameters{}.ChangeType(type);
        EXPECT_EQ(roles(changed), keys);
        EXPECT_EQ(imp(changed).type_, type);
        EXPECT_EQ(built.DefaultKey(), keys[2]);
    }
}

TEST(CryptoParametersDefaults, TypesWithoutKeyRowsAreRefused)
{
    for (const auto& [value, name] :
         std::vector<std::pair<std::uint8_t, std::string>>{
             {0, "invalid"},
             {6, "unknown crypto::ParameterType"}}) {
        const auto type = static_cast<ParameterType>(value);
        const auto text = "key assignments not defined for " + name;
        EXPECT_THAT(
            [&] { (void)Parameters{type}; },
            ThrowsMessage<std::invalid_argument>(StrEq(text)));
        const auto with_seed = [&] {
            (void)Parameters(
                crypto::hd::Seed::Null(), 5, Parameters::DefaultPaymentCodes(),
                Parameters::DefaultHD(), type);
        };
        EXPECT_THAT(
            with_seed, ThrowsMessage<std::invalid_argument>(StrEq(text)));
        const auto p = Parameters{};
        EXPECT_THAT(
            [&] { (void)p.ChangeType(type); },
            ThrowsMessage<std::invalid_argument>(StrEq(text)));
        // The source is untouched.
        EXPECT_EQ(imp(p).type_, ParameterType::secp256k1);
    }
}

// rsa means legacy keys with a public-key source, whatever was asked.
TEST(CryptoParametersDefaults, RsaMakesLegacyCredentialsWithoutPaymentCodes)
{
    const auto p =
        Parameters{ParameterType::rsa, CredentialType::HD, SourceType::Bip47};

    expect_legacy_rsa(p);
    // Its own type is added although this build does not support it.
    EXPECT_EQ(
        types(p), (std::vector{
                      ParameterType::rsa, ParameterType::secp256k1,
                      ParameterType::ed25519}));
    EXPECT_TRUE(p.PaymentCodes().empty());
    EXPECT_TRUE(imp(p).versions_.empty());

    // Legacy credentials of another type drop payment codes too; a public
    // key source proves itself.
    const auto legacy = Parameters{
        ParameterType::ed25519, CredentialType::Legacy, SourceType::PubKey};
    EXPECT_TRUE(legacy.PaymentCodes().empty());
    EXPECT_EQ(legacy.SourceProofType(), SourceProofType::SelfSignature);
}

TEST(CryptoParametersDefaults, ChangeTypeRewritesOnlyTypeRolesAndRsaCredentials)
{
    const auto p = Parameters{}.ChangeType(ParameterType::rsa);
    EXPECT_EQ(imp(p).type_, ParameterType::rsa);
    expect_legacy_rsa(p);
    EXPECT_EQ(codes(p), default_payment_codes);
    EXPECT_EQ(
        types(p),
        (std::vector{ParameterType::secp256k1, ParameterType::ed25519}));

    // Roles outside the row keep their algorithm.
    const auto key = Parameters::HDKey(Algorithm::ED25519, 0)
                         .ChangeType(ParameterType::djb_ecc);
    EXPECT_EQ(key.KeyAlgorithm(Role::Unspecified), Algorithm::ED25519);
    EXPECT_EQ(key.KeyAlgorithm(Role::Auth), Algorithm::Curve25519);
    EXPECT_EQ(key.DefaultKey(), Algorithm::ED25519);
}

TEST(CryptoParametersDefaults, HDKeyAndKeyStrengths)
{
    const auto ed = Parameters::HDKey(Algorithm::ED25519, 0);
    EXPECT_EQ(ed.DefaultKey(), Algorithm::ED25519);
    EXPECT_EQ(ed.KeyAlgorithm(Role::Unspecified), Algorithm::ED25519);
    EXPECT_EQ(
        ed.KeyAlgorithm(Role::Sign), Algorithm::invalid_asymmetric_algorithm);
    EXPECT_EQ(imp(ed).type_, ParameterType::secp256k1);
    EXPECT_EQ(ed.CredentialType(), CredentialType::HD);
    EXPECT_EQ(ed.SourceType(), SourceType::Bip47);
    EXPECT_EQ(codes(ed), default_payment_codes);

    EXPECT_EQ(
        Parameters::HDKey(Algorithm::ML_DSA, 87).KeyStrength(Algorithm::ML_DSA),
        87);
    EXPECT_EQ(
        Parameters::HDKey(Algorithm::ML_DSA, 0).KeyStrength(Algorithm::ML_DSA),
        65);
    EXPECT_EQ(
        Parameters::HDKey(Algorithm::Secp256k1, 0)
            .KeyStrength(Algorithm::Secp256k1),
        0);
    // A strength for an algorithm without a default is stored as given.
    EXPECT_EQ(
        Parameters::HDKey(Algorithm::Null, 3).KeyStrength(Algorithm::Null), 3);

    const auto p = Parameters{};
    for (const auto algorithm :
         {Algorithm::Null, Algorithm::invalid_asymmetric_algorithm}) {
        EXPECT_THAT(
            [&] { (void)p.KeyStrength(algorithm); },
            ThrowsMessage<std::out_of_range>(
                StrEq("key was not found in unordered_flat_map")));
    }

    EXPECT_EQ(Parameters{}.DefaultKey(), Algorithm::Secp256k1);
    EXPECT_EQ(
        Parameters::Key({}).DefaultKey(),
        Algorithm::invalid_asymmetric_algorithm);

    auto set = Parameters{};
    set.SetKeyStrength(Algorithm::ML_KEM, 512)
        .SetKeyStrength(Algorithm::ML_KEM, 768);
    EXPECT_EQ(set.KeyStrength(Algorithm::ML_KEM), 768);
}

TEST(CryptoParametersDefaults, FirstPairWinsAndVersionsAreMerged)
{
    const auto hd = std::array<Parameters::HDAlgorithm, 2>{{
        {Algorithm::Secp256k1, HD::qbip32},
        {Algorithm::Secp256k1, HD::bip32},
    }};
    const auto p = Parameters{ParameterType::secp256k1,
                              CredentialType::HD,
                              SourceType::Bip47,
                              {},
                              hd,
                              {}};
    EXPECT_EQ(imp(p).hd_.size(), 1U);
    EXPECT_EQ(imp(p).hd_.at(Algorithm::Secp256k1), HD::qbip32);
    // An empty payment-code list means the default one; the own type is the
    // only key credential type.
    EXPECT_EQ(codes(p), default_payment_codes);
    EXPECT_EQ(types(p), (std::vector{ParameterType::secp256k1}));

    const auto bitcoin = std::array{Chain::Bitcoin};
    const auto test = std::array{Chain::UnitTest, Chain::Bitcoin_testnet3};
    const auto versions = std::array<Parameters::PaymentCodeVersion, 3>{{
        {5U, test},
        {3U, bitcoin},
        {3U, bitcoin},
    }};
    const auto merged = Parameters{
        ParameterType::secp256k1, CredentialType::HD, SourceType::Bip47,
        versions};
    EXPECT_EQ(
        codes(merged),
        (std::vector<std::pair<std::uint32_t, std::vector<Chain>>>{
            {3U, {Chain::Bitcoin, Chain::Bitcoin}},
            {5U, {Chain::UnitTest, Chain::Bitcoin_testnet3}}}));
}

// A copy views its own chain lists, so it outlives its source.
TEST(CryptoParametersDefaults, CopiesOwnTheirPaymentCodeViews)
{
    const auto test = std::array{Chain::UnitTest};
    const auto versions =
        std::array<Parameters::PaymentCodeVersion, 1>{{{1U, test}}};
    auto source = std::make_unique<Parameters>(
        ParameterType::ed25519, CredentialType::HD, SourceType::Bip47,
        versions);
    source->SetNym(4U);
    source->SetDHParams("dh");
    const auto copy = Parameters{*source};
    auto assigned = Parameters{};
    assigned = *source;
    const auto* storage = source->PaymentCodes()[0].second.data();
    source.reset();

    for (const auto* p : {&copy, static_cast<const Parameters*>(&assigned)}) {
        EXPECT_EQ(
            codes(*p),
            (std::vector<std::pair<std::uint32_t, std::vector<Chain>>>{
                {1U, {Chain::UnitTest}}}));
        EXPECT_NE(p->PaymentCodes()[0].second.data(), storage);
        EXPECT_EQ(
            p->PaymentCodes()[0].second.data(),
            imp(*p).versions_[0].second.data());
        EXPECT_EQ(p->Nym(), 4U);
        EXPECT_FALSE(p->UseAutoIndex());
        EXPECT_EQ(imp(*p).dh_params_.Bytes(), "dh");
        EXPECT_EQ(roles(*p)[0], Algorithm::ED25519);
    }
}

TEST(CryptoParametersDefaults, IndicesLoseTheirTopBit)
{
    auto p = Parameters{};
    p.SetNym(0x80000001U);
    p.SetAuthority(0x80000002U);
    p.SetCredential(0xFFFFFFFFU);
    p.SetNymVersion(0x80000009U);
    EXPECT_EQ(p.Nym(), 1U);
    EXPECT_FALSE(p.UseAutoIndex());
    EXPECT_EQ(p.Authority(), 2U);
    EXPECT_EQ(p.Credential(), 0x7FFFFFFFU);
    EXPECT_EQ(p.NymVersion(), 0x80000009U);

    // Authority and credential leave the automatic index alone.
    auto q = Parameters{};
    q.SetAuthority(1U);
    q.SetCredential(1U);
    EXPECT_TRUE(q.UseAutoIndex());
}

TEST_F(CryptoParameters, SeedConstructorTakesTheIndexAndAValidSeed)
{
    struct Case
    {
        std::int64_t index;
        std::uint32_t nym;
        bool automatic;
    };
    for (const auto& [index, nym, automatic] : std::array<Case, 4>{{
             {-1, 0U, true},
             {0, 0U, false},
             {5, 5U, false},
             {0x80000005, 5U, false},
         }}) {
        auto log = std::string{};
        const auto p = [&] {
            auto out = std::unique_ptr<Parameters>{};
            log = logged([&] {
                out = std::make_unique<Parameters>(
                    crypto::hd::Seed::Null(), index);
            });
            return out;
        }();
        EXPECT_EQ(p->Nym(), nym) << index;
        EXPECT_EQ(p->UseAutoIndex(), automatic) << index;
        EXPECT_EQ(p->CredentialType(), CredentialType::HD);
        EXPECT_EQ(p->SourceType(), SourceType::Bip47);
        EXPECT_EQ(p->SourceProofType(), SourceProofType::Signature);
        EXPECT_FALSE(p->Seed().IsValid());
        EXPECT_TRUE(log.empty()) << log;
    }

    const auto first = seed("first");
    auto p = std::unique_ptr<Parameters>{};
    const auto used = logged([&] {
        p = std::make_unique<Parameters>(
            first, -1, Parameters::DefaultPaymentCodes(),
            Parameters::DefaultHD(), ParameterType::ed25519);
    });
    EXPECT_EQ(&p->Seed().Internal(), &first.Internal());
    EXPECT_EQ(roles(*p)[2], Algorithm::ED25519);
    EXPECT_NE(
        used.find("using HD seed " + first.ID().AsHex()), std::string::npos)
        << used;

    const auto second = seed("second");
    const auto replaced = logged([&] { p->SetSeed(second); });
    EXPECT_NE(
        replaced.find(
            "replacing existing HD seed " + first.ID().AsHex() + " with " +
            second.ID().AsHex()),
        std::string::npos)
        << replaced;
    EXPECT_EQ(p->Seed().ID(), second.ID());
}

TEST_F(CryptoParameters, NymPathEndsInTheNymPurposeAndHardenedIndex)
{
    auto alloc = util::alloc::Strategy{};
    const auto blank =
        Parameters{}.Internal().NymPath(Algorithm::Secp256k1, alloc);
    EXPECT_FALSE(blank.IsValid());
    EXPECT_TRUE(blank.Children().empty());

    const auto hd = std::array<Parameters::HDAlgorithm, 1>{
        {{Algorithm::Secp256k1, HD::qbip32}}};
    auto p = Parameters{seed("nym"), 7, Parameters::DefaultPaymentCodes(), hd};

    struct Case
    {
        Algorithm algorithm;
        HD expected;
    };
    // From the HD table, else the key algorithm's default.
    for (const auto& [algorithm, expected] : std::array<Case, 2>{{
             {Algorithm::Secp256k1, HD::qbip32},
             {Algorithm::ED25519, HD::kestrio},
         }}) {
        const auto path = p.Internal().NymPath(algorithm, alloc);
        EXPECT_TRUE(path.IsValid());
        EXPECT_EQ(path.Type(), expected);
        EXPECT_EQ(path.DerivedFrom(), p.Seed().ID());
        const auto children = path.Children();
        EXPECT_EQ(
            std::vector(children.begin(), children.end()),
            (std::vector<crypto::hd::Index>{0xCC564E4DU, 0x80000007U}));
        // The path comes apart into the same nym index.
        const auto [index, root] =
            path.Internal().clone_as_nym(expected, alloc.result);
        EXPECT_EQ(index, 0x80000007U);
        EXPECT_TRUE(root->Children().empty());
    }
}

TEST(CryptoParametersDefaults, WorkingStateStartsEmptyAndIsCopied)
{
    auto p = Parameters{};
    const auto& view = std::as_const(p).Internal();
    EXPECT_EQ(&view.GetClaims(), &base::web_of_trust::claim::Data::Null());
    EXPECT_EQ(
        &view.GetVerifications(),
        &base::web_of_trust::verification::Data::Null());

    auto alloc = util::alloc::Strategy{};
    p.Internal().InitClaims(base::web_of_trust::claim::Data::Null(), alloc);
    p.Internal().InitVerifications(
        base::web_of_trust::verification::Data::Null(), alloc);
    EXPECT_NE(&view.GetClaims(), &base::web_of_trust::claim::Data::Null());
    EXPECT_EQ(&p.Internal().GetClaims(), &view.GetClaims());
    EXPECT_EQ(&p.Internal().GetVerifications(), &view.GetVerifications());

    const auto copy = Parameters{p};
    EXPECT_NE(
        &copy.Internal().GetClaims(), &base::web_of_trust::claim::Data::Null());
    EXPECT_NE(&copy.Internal().GetClaims(), &view.GetClaims());
    EXPECT_TRUE(Parameters{}.Internal().PaymentCodes().empty());
}

TEST(CryptoParametersDeathTest, EditingAbsentClaimsEndsTheProcess)
{
    util::log::internal::set_fatal_delay({});
    EXPECT_DEATH(
        {
            auto p = Parameters{};
            (void)p.Internal().GetClaims();
        },
        "assertion failure");
    EXPECT_DEATH(
        {
            auto p = Parameters{};
            (void)p.Internal().GetVerifications();
        },
        "assertion failure");
}
}  // namespace
