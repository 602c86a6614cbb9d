// The crypto service: provider order and ties, the lookup tables and their
// null answers, the front ends and the start-up lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "lumvex/api/Settings.hpp"
#include "lumvex/api/crypto/Config.hpp"
#include "lumvex/api/crypto/Encode.hpp"
#include "lumvex/api/crypto/HD.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/crypto/CryptoPrivate.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/api/paths/Paths.internal.hpp"
#include "lumvex/v2/api/settings/Factory.hpp"
#include "lumvex/v2/api/crypto/Encode.internal.hpp"
#include "lumvex/v2/crypto/provider/Asymmetric.hpp"
#include "lumvex/v2/crypto/provider/Helpers.hpp"
#include "lumvex/v2/crypto/provider/StreamCipher.hpp"
#include "lumvex/v2/crypto/provider/Symmetric.hpp"
#include "lumvex/v2/util/Logger.internal.hpp"
#include "test/TemporaryFolder.hpp"

namespace
{
using namespace lumvex;
namespace asymmetric = crypto::asymmetric;
using asymmetric::Algorithm;
using asymmetric::Subtype;
using crypto::SignatureFormat;
using Symmetric = crypto::symmetric::Algorithm;

// A provider of elliptic-curve keys with the algorithms, subtypes and
// signature formats it is given (every listed algorithm is served as both
// asymmetric and elliptic curve unless told otherwise).
class TestProvider final : public crypto::provider::EllipticCurve
{
public:
    struct Offer
    {
        std::string_view name;
        std::int32_t priority{0};
        std::vector<asymmetric::Algorithm> asymmetric{};
        std::vector<asymmetric::Algorithm> elliptic{};
        std::vector<Subtype> subtypes{Subtype::none};
        std::vector<SignatureFormat> formats{SignatureFormat::legacy};
        // Listed without an object to serve them: only for a broken provider.
        std::vector<Symmetric> stream{};
        std::vector<Symmetric> symmetric{};
        // Lists its algorithms but hands out no object for them.
        bool broken{false};
    };

    std::atomic<int> inits{0};

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }
    [[nodiscard]] auto GetAsymmetric(asymmetric::Algorithm algorithm)
        const noexcept -> const crypto::provider::Asymmetric* final
    {
        return (!offer_.broken && listed(offer_.asymmetric, algorithm))
                   ? this
                   : nullptr;
    }
    [[nodiscard]] auto GetEllipticCurve(asymmetric::Algorithm algorithm)
        const noexcept -> const crypto::provider::EllipticCurve* final
    {
        return (!offer_.broken && listed(offer_.elliptic, algorithm)) ? this
                                                                      : nullptr;
    }
    [[nodiscard]] auto Name() const noexcept -> std::string_view final
    {
        return offer_.name;
    }
    [[nodiscard]] auto Priority() const noexcept -> std::int32_t final
    {
        return offer_.priority;
    }
    [[nodiscard]] auto SupportedAsymmetric() const noexcept
        -> List<asymmetric::Algorithm> final
    {
        return offer_.asymmetric;
    }
    [[nodiscard]] auto SupportedEllipticCurve() const noexcept
        -> List<asymmetric::Algorithm> final
    {
        return offer_.elliptic;
    }
    [[nodiscard]] auto SupportedStreamCipher() const noexcept
        -> List<Symmetric> final
    {
        return offer_.stream;
    }
    [[nodiscard]] auto SupportedSymmetric() const noexcept
        -> List<Symmetric> final
    {
        return offer_.symmetric;
    }
    [[nodiscard]] auto SupportedSignatures(asymmetric::Algorithm) const noexcept
        -> List<SignatureFormat> final
    {
        return offer_.formats;
    }
    [[nodiscard]] auto SupportedSubtypes(asymmetric::Algorithm) const noexcept
        -> List<Subtype> final
    {
        return offer_.subtypes;
    }
    [[nodiscard]] auto SupportedAsymmetricProviders() noexcept
        -> List<const crypto::provider::Asymmetric*> final
    {
        return self_;
    }
    auto Init() noexcept -> void final { ++inits; }

    TestProvider(Offer offer, allocator_type alloc) noexcept
        : Provider(alloc)
        , Asymmetric(alloc)
        , EllipticCurve(alloc)
        , offer_(std::move(offer))
    {
        std::ranges::sort(offer_.asymmetric);
        std::ranges::sort(offer_.elliptic);
        std::ranges::sort(offer_.subtypes);
        std::ranges::sort(offer_.formats);
    }

private:
    Offer offer_;
    std::array<const crypto::provider::Asymmetric*, 1> self_{this};

    static auto listed(
        const std::vector<asymmetric::Algorithm>& list,
        asymmetric::Algorithm value) noexcept -> bool
    {
        return std::ranges::binary_search(list, value);
    }
};

using lumvex::test::TemporaryFolder;

// A data folder of its own with its main settings file, which is written
// when the settings object goes, before the folder does.
struct Folder
{
    TemporaryFolder home{};
    api::internal::Paths paths{factory::Paths(home.path())};
    api::Settings settings{
        factory::Settings(paths, paths.LumvexConfigFilePath())};
};

// Builds a registry over the given providers and keeps what it logged.
struct Registry
{
    Folder folder{};
    util::alloc::Strategy alloc{};
    std::vector<TestProvider*> made{};
    const crypto::Provider* sodium{nullptr};
    std::string log{};
    std::unique_ptr<api::CryptoPrivate> crypto{};

    // The library's Botan and Sodium providers first (for random bytes and
    // the symmetric algorithms) unless left out, then the test providers in
    // this order.
    // Unless told otherwise the lines logged are kept in log.
    explicit Registry(
        std::vector<TestProvider::Offer> offers,
        bool library = true,
        bool capture = true)
    {
        const auto build = [&](const api::Crypto& owner,
                               util::alloc::Strategy& a,
                               const api::CryptoPrivate::Add& add) {
            if (library) {
                add(factory::BotanProvider(a));
                auto libsodium = factory::SodiumProvider(owner, a);
                sodium = libsodium.get();
                add(std::move(libsodium));
            }
            for (auto& offer : offers) {
                auto* provider = util::pmr::construct<TestProvider>(
                    a.result, offer, a.result);
                made.push_back(provider);
                add(factory::CryptoProvider{provider});
            }
        };
        if (!capture) {
            crypto = std::make_unique<api::CryptoPrivate>(
                folder.settings, alloc, build);
            return;
        }
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        crypto =
            std::make_unique<api::CryptoPrivate>(folder.settings, alloc, build);
        log = ::testing::internal::GetCapturedStderr() +
              ::testing::internal::GetCapturedStdout();
    }

    auto position(std::string_view line) const -> std::size_t
    {
        return log.find(line);
    }
};

auto names(std::span<const crypto::provider::EllipticCurve* const> list)
    -> std::vector<std::string_view>
{
    auto out = std::vector<std::string_view>{};
    for (const auto* p : list) { out.emplace_back(p->Name()); }
    return out;
}

auto names(std::span<const crypto::provider::Asymmetric* const> list)
    -> std::vector<std::string_view>
{
    auto out = std::vector<std::string_view>{};
    for (const auto* p : list) { out.emplace_back(p->Name()); }
    return out;
}

using V = std::vector<std::string_view>;

TEST(CryptoRegistry, HighestPriorityFirstAndTiesKeepCreationOrder)
{
    const Registry registry{{
        {.name = "first",
         .elliptic = {Algorithm::Secp256k1, Algorithm::ED25519},
         .subtypes = {Subtype::none, Subtype::expanded}},
        {.name = "second",
         .elliptic = {Algorithm::Secp256k1, Algorithm::ED25519}},
        {.name = "preferred",
         .priority = 127,
         .elliptic = {Algorithm::Secp256k1}},
    }};
    const auto& crypto = *registry.crypto;

    EXPECT_EQ(
        crypto.EllipticProvider(Algorithm::Secp256k1, Subtype::none).Name(),
        "preferred");
    EXPECT_EQ(
        names(crypto.EllipticProviders(Algorithm::Secp256k1, Subtype::none)),
        (V{"preferred", "botan", "first", "second"}));
    // Botan and libsodium, created before the test providers, serve ED25519
    // keys of subtype none too.
    EXPECT_EQ(
        crypto.EllipticProvider(Algorithm::ED25519, Subtype::none).Name(),
        "botan");
    EXPECT_EQ(
        names(crypto.EllipticProviders(Algorithm::ED25519, Subtype::none)),
        (V{"botan", "libsodium", "first", "second"}));
    // Only the provider that lists a subtype is filed under it.
    EXPECT_EQ(
        names(crypto.EllipticProviders(Algorithm::ED25519, Subtype::expanded)),
        (V{"first"}));
    EXPECT_EQ(
        names(
            crypto.EllipticProviders(Algorithm::Secp256k1, Subtype::expanded)),
        (V{"first"}));
    EXPECT_TRUE(
        crypto.EllipticProviders(Algorithm::Curve25519, Subtype::none).empty());
    EXPECT_EQ(
        &crypto.EllipticProvider(Algorithm::Curve25519, Subtype::none),
        &crypto::provider::EllipticCurve::Null());
    // Elliptic curves are not asymmetric entries unless listed as such.
    EXPECT_TRUE(crypto.AsymmetricProviders(Algorithm::Secp256k1, Subtype::none)
                    .empty());

    // Creation is logged in creation order, before the sort.
    const auto botan =
        registry.position(" * initializing crypto provider botan\n");
    const auto sodium =
        registry.position(" * initializing crypto provider libsodium\n");
    const auto first =
        registry.position(" * initializing crypto provider first\n");
    const auto second =
        registry.position(" * initializing crypto provider second\n");
    const auto preferred =
        registry.position(" * initializing crypto provider preferred\n");
    ASSERT_NE(preferred, std::string::npos) << registry.log;
    EXPECT_LT(botan, sodium);
    EXPECT_LT(sodium, first);
    EXPECT_LT(first, second);
    EXPECT_LT(second, preferred);
    EXPECT_NE(
        registry.position(" * using provider preferred for Secp256k1(none "
                          "subtype) elliptic curve\n"),
        std::string::npos)
        << registry.log;
    EXPECT_NE(
        registry.position(" * using provider first for ED25519(expanded "
                          "subtype) elliptic curve\n"),
        std::string::npos);
    EXPECT_NE(
        registry.position(" * using provider botan for ED25519(none "
                          "subtype) elliptic curve\n"),
        std::string::npos);
}

TEST(CryptoRegistry, AsymmetricLookupWalksToTheFirstProviderWithTheFormat)
{
    const Registry registry{{
        {.name = "legacy only",
         .asymmetric = {Algorithm::Secp256k1},
         .formats = {SignatureFormat::legacy}},
        {.name = "several",
         .asymmetric = {Algorithm::Secp256k1},
         .formats =
             {SignatureFormat::der, SignatureFormat::legacy,
              SignatureFormat::recoverable, SignatureFormat::standard}},
    }};
    const auto& crypto = *registry.crypto;
    const auto& null = crypto::provider::Asymmetric::Null();

    struct Case
    {
        SignatureFormat format;
        std::string_view expected;
    };
    for (const auto& [format, expected] : std::array<Case, 5>{{
             {SignatureFormat::legacy, "legacy only"},
             {SignatureFormat::standard, "several"},
             {SignatureFormat::der, "several"},
             {SignatureFormat::recoverable, "several"},
             {SignatureFormat::pem, ""},
         }}) {
        const auto& found = crypto.AsymmetricProvider(
            Algorithm::Secp256k1, Subtype::none, format);
        if (expected.empty()) {
            EXPECT_EQ(&found, &null) << crypto::print(format);
        } else {
            EXPECT_EQ(found.Name(), expected) << crypto::print(format);
        }
    }
    // Without a format: the one a secp256k1 key of the newest version signs
    // with (standard).
    EXPECT_EQ(
        crypto.AsymmetricProvider(Algorithm::Secp256k1, Subtype::none).Name(),
        "several");
    EXPECT_EQ(
        names(crypto.AsymmetricProviders(Algorithm::Secp256k1, Subtype::none)),
        (V{"legacy only", "several"}));
    EXPECT_NE(
        registry.position(" * using provider legacy only for Secp256k1(none "
                          "subtype) asymmetric\n"),
        std::string::npos)
        << registry.log;
}

TEST(CryptoRegistry, UnservedAlgorithmsGiveTheNullProviders)
{
    const Registry registry{{}};
    const auto& crypto = *registry.crypto;

    // No library provider serves these.
    for (const auto algorithm :
         {Algorithm::invalid_asymmetric_algorithm, Algorithm::Null,
          Algorithm::Legacy, Algorithm::ML_DSA, Algorithm::ML_KEM}) {
        for (const auto subtype : {Subtype::none, Subtype::expanded}) {
            EXPECT_EQ(
                &crypto.AsymmetricProvider(algorithm, subtype),
                &crypto::provider::Asymmetric::Null());
            EXPECT_TRUE(crypto.AsymmetricProviders(algorithm, subtype).empty());
            EXPECT_EQ(
                &crypto.EllipticProvider(algorithm, subtype),
                &crypto::provider::EllipticCurve::Null());
            EXPECT_TRUE(crypto.EllipticProviders(algorithm, subtype).empty());
        }
    }
    // Botan serves secp256k1 keys as an elliptic curve only, and without
    // the expanded subtype.
    EXPECT_EQ(
        &crypto.AsymmetricProvider(Algorithm::Secp256k1, Subtype::none),
        &crypto::provider::Asymmetric::Null());
    EXPECT_EQ(
        &crypto.EllipticProvider(Algorithm::Secp256k1, Subtype::expanded),
        &crypto::provider::EllipticCurve::Null());
    EXPECT_EQ(
        &crypto.SymmetricProvider(Symmetric::invalid_symmetric_algorithm),
        &crypto::provider::Symmetric::Null());
    EXPECT_EQ(
        &crypto.SymmetricProvider(Symmetric::XChaCha20),
        &crypto::provider::Symmetric::Null());
    EXPECT_EQ(
        &crypto.StreamCipherProvider(Symmetric::invalid_symmetric_algorithm),
        &crypto::provider::StreamCipher::Null());
    EXPECT_EQ(
        &crypto.StreamCipherProvider(Symmetric::ChaCha20Poly1305),
        &crypto::provider::StreamCipher::Null());
    EXPECT_TRUE(
        crypto.StreamCipherProviders(Symmetric::ChaCha20Poly1305).empty());
}

TEST(CryptoRegistry, SodiumServesTheSymmetricAlgorithms)
{
    const Registry registry{{}};
    const auto& crypto = *registry.crypto;

    ASSERT_NE(registry.sodium, nullptr);
    const auto& aead = crypto.SymmetricProvider(Symmetric::ChaCha20Poly1305);
    EXPECT_EQ(&aead, registry.sodium->GetSymmetric());
    EXPECT_EQ(aead.KeySize(Symmetric::ChaCha20Poly1305), 32U);
    const auto& stream = crypto.StreamCipherProvider(Symmetric::XChaCha20);
    EXPECT_EQ(&stream, registry.sodium->GetStreamCipher(Symmetric::XChaCha20));
    EXPECT_EQ(stream.KeySize(), 32U);
    ASSERT_EQ(crypto.StreamCipherProviders(Symmetric::XChaCha20).size(), 1U);
    EXPECT_NE(
        registry.position(
            " * using provider libsodium for ChaCha20Poly1305 symmetric\n"),
        std::string::npos)
        << registry.log;
    // Stream ciphers are not reported.
    EXPECT_EQ(registry.position("XChaCha20"), std::string::npos);
}

TEST(CryptoRegistry, FrontEnds)
{
    const Registry registry{{}};
    const auto& crypto = *registry.crypto;

    // The configuration was read from the main settings file.
    EXPECT_EQ(crypto.Config().SymmetricKeySize(), 32);
    EXPECT_EQ(crypto.Config().IterationCount(), 65535);
    // The encoder reaches the hash front end through the registry.
    const auto bytes = std::string{"\x00\x01\x02", 3};
    auto text = std::string{};
    auto back = std::string{};
    ASSERT_TRUE(crypto.Encode().Base58CheckEncode(bytes, util::writer(text)));
    ASSERT_TRUE(crypto.Encode().Base58CheckDecode(text, util::writer(back)));
    EXPECT_EQ(back, bytes);
    auto random = std::array<unsigned char, 32>{};
    EXPECT_TRUE(crypto.Util().RandomizeMemory(random.data(), random.size()));
    EXPECT_NE(random, (std::array<unsigned char, 32>{}));
    EXPECT_EQ(&crypto.Internal(), &crypto);
    // The hash front end was built over the registry's providers.
    auto scratch = util::alloc::Strategy{};
    auto sha256 = crypto.Hash().HasherBasic(crypto::HashType::Sha256, scratch);
    EXPECT_EQ(
        test::Digest(sha256, "abc"),
        "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(CryptoRegistry, InitFinishesEveryAsymmetricProviderOnce)
{
    const Registry registry{{
        {.name = "one", .asymmetric = {Algorithm::Secp256k1}},
        {.name = "two", .priority = 5, .elliptic = {Algorithm::ED25519}},
    }};
    auto& crypto = *registry.crypto;
    const auto factory = std::shared_ptr<const api::internal::Factory>{
        factory::FactoryAPI(crypto)};
    ASSERT_TRUE(factory);
    crypto.Init(factory);
    for (const auto* provider : registry.made) {
        EXPECT_EQ(provider->inits.load(), 1) << provider->Name();
    }
    // The encoding front end got the factory: its random file names need it
    // and end the process without it.
    EXPECT_FALSE(crypto.Encode().InternalEncode().RandomFilename().empty());
}

TEST(CryptoRegistry, LibraryProvidersInCreationOrder)
{
    const TemporaryFolder home{};
    const auto paths = factory::Paths(home.path());
    const api::Settings settings{
        factory::Settings(paths, paths.LumvexConfigFilePath())};
    auto alloc = util::alloc::Strategy{};
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    auto crypto = factory::CryptoAPI(settings, alloc);
    const auto log = ::testing::internal::GetCapturedStderr() +
                     ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(crypto);

    auto at = std::size_t{0};
    for (const auto* line :
         {" * initializing crypto provider botan\n",
          " * initializing crypto provider libsodium\n",
          " * initializing crypto provider dash\n",
          " * initializing crypto provider fallback\n",
          " * initializing crypto provider tweetnacl\n",
          " * initializing crypto provider libsecp256k1\n"}) {
        const auto found = log.find(line, at);
        ASSERT_NE(found, std::string::npos)
            << line << " missing or out of order in\n"
            << log;
        at = found;
    }
    // OpenSSL yields nothing and is skipped.
    auto created = 0;
    for (auto i = log.find("initializing crypto provider");
         std::string::npos != i;
         i = log.find("initializing crypto provider", i + 1)) {
        ++created;
    }
    EXPECT_EQ(created, 6) << log;
    EXPECT_EQ(&crypto->Internal(), crypto.get());

    // The tables, each list in registry order: libsecp256k1 first, then
    // Botan, libsodium and TweetNaCl as created. Elliptic-curve
    // sub-providers of Botan and libsodium are elliptic curves only.
    using Table = std::vector<std::tuple<Algorithm, Subtype, V>>;
    const auto asymmetric = Table{
        {Algorithm::Secp256k1, Subtype::none, {"libsecp256k1"}},
        {Algorithm::ED25519, Subtype::none, {"tweetnacl"}},
        {Algorithm::ED25519, Subtype::expanded, {"tweetnacl"}},
        {Algorithm::Curve25519, Subtype::none, {"libsodium"}},
    };
    const auto elliptic = Table{
        {Algorithm::Secp256k1, Subtype::none, {"libsecp256k1", "botan"}},
        {Algorithm::ED25519,
         Subtype::none,
         {"botan", "libsodium", "tweetnacl"}},
        {Algorithm::ED25519, Subtype::expanded, {"tweetnacl"}},
    };
    auto lines = std::vector<std::string>{};
    for (const auto& [table, kind] :
         {std::pair{&asymmetric, "asymmetric"},
          std::pair{&elliptic, "elliptic curve"}}) {
        for (const auto& [algorithm, subtype, expected] : *table) {
            SCOPED_TRACE(
                std::string{kind} + " " +
                std::string{asymmetric::print(algorithm)} + " " +
                std::string{asymmetric::print(subtype)});
            const auto found =
                (table == &asymmetric)
                    ? names(crypto->AsymmetricProviders(algorithm, subtype))
                    : names(crypto->EllipticProviders(algorithm, subtype));
            EXPECT_EQ(found, expected);
            lines.emplace_back(std::string{" * using provider "}
                                   .append(expected.front())
                                   .append(" for ")
                                   .append(asymmetric::print(algorithm))
                                   .append("(")
                                   .append(asymmetric::print(subtype))
                                   .append(" subtype) ")
                                   .append(kind)
                                   .append("\n"));
        }
    }
    // Every other algorithm and subtype is served by nobody.
    for (const auto algorithm :
         {Algorithm::invalid_asymmetric_algorithm, Algorithm::Null,
          Algorithm::Legacy, Algorithm::Secp256k1, Algorithm::ED25519,
          Algorithm::ML_DSA, Algorithm::ML_KEM, Algorithm::Curve25519}) {
        for (const auto subtype : {Subtype::none, Subtype::expanded}) {
            const auto listed = [&](const Table& table) {
                return std::any_of(
                    table.begin(), table.end(), [&](const auto& row) {
                        return std::get<0>(row) == algorithm &&
                               std::get<1>(row) == subtype;
                    });
            };
            if (!listed(asymmetric)) {
                EXPECT_TRUE(
                    crypto->AsymmetricProviders(algorithm, subtype).empty());
            }
            if (!listed(elliptic)) {
                EXPECT_TRUE(
                    crypto->EllipticProviders(algorithm, subtype).empty());
            }
        }
    }
    const auto streams = crypto->StreamCipherProviders(Symmetric::XChaCha20);
    ASSERT_EQ(streams.size(), 1u);
    EXPECT_EQ(
        streams.front(), &crypto->StreamCipherProvider(Symmetric::XChaCha20));
    EXPECT_EQ(
        crypto->SymmetricProvider(Symmetric::ChaCha20Poly1305).Name(),
        "libsodium");
    lines.emplace_back(
        " * using provider libsodium for ChaCha20Poly1305 symmetric\n");

    // One start-up line per table entry, and no other.
    for (const auto& line : lines) {
        EXPECT_NE(log.find(line), std::string::npos) << line << log;
    }
    // Lines of the registry's report (the hash front end reports too).
    const auto is_report = [](std::string_view line) {
        return line.ends_with(" asymmetric") ||
               line.ends_with(" elliptic curve") ||
               line.ends_with(" symmetric");
    };
    auto reported = std::size_t{0};
    auto text = std::istringstream{log};
    for (auto line = std::string{}; std::getline(text, line);) {
        if (!is_report(line)) { continue; }
        EXPECT_EQ(line.find(" * no provider found for "), std::string::npos)
            << line;
        ++reported;
    }
    EXPECT_EQ(reported, lines.size()) << log;

    // The secp256k1 provider serves every format it lists.
    for (const auto format :
         {SignatureFormat::legacy, SignatureFormat::standard,
          SignatureFormat::der, SignatureFormat::recoverable}) {
        EXPECT_EQ(
            crypto
                ->AsymmetricProvider(
                    Algorithm::Secp256k1, Subtype::none, format)
                .Name(),
            "libsecp256k1");
    }
    EXPECT_EQ(
        &crypto->AsymmetricProvider(
            Algorithm::Secp256k1, Subtype::none, SignatureFormat::pem),
        &crypto::provider::Asymmetric::Null());
}

using CryptoRegistryDeath = ::testing::Test;

auto broken_provider(const TestProvider::Offer& offer) -> void
{
    util::log::internal::set_fatal_delay({});
    const Registry registry{{offer}, true, false};
}

auto no_random_bytes() -> void
{
    util::log::internal::set_fatal_delay({});
    const Registry registry{
        {{.name = "alone", .elliptic = {Algorithm::ED25519}}},
        false,
        false};
}

// The HD front end, the first to be finished, refuses an empty factory.
auto init_without_factory() -> void
{
    util::log::internal::set_fatal_delay({});
    Registry registry{{}, true, false};
    registry.crypto->Init({});
}

TEST_F(CryptoRegistryDeath, AListedAlgorithmWithoutObject)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // One kind of object missing at a time.
    for (const auto& offer : std::array<TestProvider::Offer, 4>{{
             {.name = "asymmetric",
         .asymmetric = {Algorithm::ED25519},
         .broken = true},
             {.name = "elliptic",
             .elliptic = {Algorithm::Secp256k1},
             .broken = true},
             {.name = "stream", .stream = {Symmetric::XChaCha20}},
             {.name = "symmetric", .symmetric = {Symmetric::ChaCha20Poly1305}},
         }}) {
        EXPECT_DEATH(broken_provider(offer), "assertion failure") << offer.name;
    }
}

TEST_F(CryptoRegistryDeath, NoProviderOffersRandomBytes)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(no_random_bytes(), "assertion failure");
}

TEST_F(CryptoRegistryDeath, InitWithoutFactory)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(init_without_factory(), "assertion failure");
}
}  // namespace
