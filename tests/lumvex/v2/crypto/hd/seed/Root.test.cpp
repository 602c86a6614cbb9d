// A seed's HD root: the published BIP-39 roots in every language, seeds
// made, stored and reloaded, and keys derived through the root.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "FakeSession.hpp"
#include "Reload.hpp"
#include "lumvex/api/crypto/HD.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Parameters.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"
#include "lumvex/v2/crypto/hd/Node.hpp"
#include "lumvex/v2/crypto/hd/Node.internal.hpp"
#include "lumvex/v2/crypto/hd/Root.hpp"
#include "lumvex/v2/crypto/hd/Seed.internal.hpp"
#include "lumvex/v2/crypto/hd/seed/Factory.hpp"
#include "lumvex/v2/crypto/hd/SeedTypes.hpp"
#include "lumvex/v2/crypto/hd/seed/Words.hpp"
#include "test/Hex.hpp"
#include "test/Vectors.hpp"

namespace
{
using namespace lumvex;
using crypto::hd::Algorithm;
using crypto::hd::Index;
using crypto::hd::seed::Language;
using crypto::hd::seed::Strength;
using crypto::hd::seed::Style;
using test::FakeSession;

constexpr auto xprv_ = std::uint32_t{0x0488ADE4U};
constexpr auto hardened_ = Index{0x80000000U};
constexpr auto password_ = std::string_view{"the session's password"};

auto secret(std::string_view text, bool bytes = false) -> base::Secret
{
    return factory::Secret(text, bytes);
}

auto replace_all(std::string text, std::string_view from, std::string_view to)
    -> std::string
{
    for (auto i = text.find(from); std::string::npos != i;
         i = text.find(from, i + to.size())) {
        text.replace(i, from.size(), to);
    }

    return text;
}

class SeedRoot : public ::testing::Test
{
protected:
    static auto secp256k1() -> const crypto::Parameters&
    {
        static const auto parameters = crypto::Parameters::HDKey(
            crypto::asymmetric::Algorithm::Secp256k1, 0);

        return parameters;
    }

    FakeSession session_{};
    util::alloc::Strategy alloc_{};

    // The extended private key text of a node.
    auto xprv(const crypto::hd::Node& node) const -> std::string
    {
        const auto& imp = node.Internal();
        auto out = std::string{};
        EXPECT_TRUE(session_.SessionCrypto().HD().SerializePrivate(
            xprv_, 0, imp.Parent(), 0, imp.Chaincode(), imp.SecretKey(),
            util::writer(out)));

        return out;
    }
    auto root(const crypto::hd::Seed& seed, std::string_view password) const
        -> std::string
    {
        auto alloc = util::alloc::Strategy{};

        return xprv(seed.Internal().Root(
            session_.Self(), seed, secp256k1(), Algorithm::bip32,
            session_.Prompt("root", password), alloc));
    }
    auto reload(const crypto::hd::Seed& seed) const -> crypto::hd::Seed
    {
        return test::reload(session_, seed);
    }
};

TEST_F(SeedRoot, PublishedBip39RootsInEveryLanguage)
{
    struct Case
    {
        std::string_view name;
        Language language;
    };
    const auto languages = std::vector<Case>{
        {"english", Language::en},
        {"japanese", Language::ja},
        {"korean", Language::ko},
        {"spanish", Language::es},
        {"chinese_simplified", Language::zh_hans},
        {"chinese_traditional", Language::zh_hant},
        {"french", Language::fr},
        {"italian", Language::it},
        {"czech", Language::cz},
        {"portuguese", Language::pt},
        {"russian", Language::ru},
        {"turkish", Language::tr},
    };
    const auto vectors = test::LoadVectors("bip39/vectors.json");
    const auto passphrase = secret("TREZOR");
    const auto& empty = crypto::hd::internal::Seed::null();
    auto checked = 0;

    for (const auto& [name, language] : languages) {
        for (const auto& row : test::Rows(vectors, name)) {
            SCOPED_TRACE(
                std::string{name} + " " + row.at(0).get<std::string>());
            auto root = crypto::hd::seed::Root{};
            crypto::hd::seed::expand_entropy(
                session_.Self(), empty, secret(row.at(1).get<std::string>()),
                passphrase, Style::BIP39, root);

            ASSERT_TRUE(
                std::holds_alternative<crypto::hd::seed::Entropy>(root));
            EXPECT_EQ(
                std::get<crypto::hd::seed::Entropy>(root).bytes.AsHex(),
                row.at(2).get<std::string>());
            EXPECT_EQ(
                xprv(factory::HDNode(
                    session_.SessionCrypto(), crypto::hd::Seed::Null(),
                    secp256k1(), Algorithm::bip32, root, alloc_)),
                row.at(3).get<std::string>());
            ++checked;
        }
    }

    EXPECT_EQ(checked, 12 * 24);
}

TEST_F(SeedRoot, OnlyBip39RootsDependOnThePassphrase)
{
    const auto entropy =
        secret(test::UnhexString("00112233445566778899aabbccddeeff"), true);
    const auto words = secret(
        "abandon abandon abandon abandon abandon abandon abandon abandon "
        "abandon abandon abandon about");
    const auto one = secret("one");
    const auto two = secret("two");
    const auto bytes = [&](Style style, const base::Secret& passphrase) {
        auto root = crypto::hd::seed::Root{};
        crypto::hd::seed::expand_entropy(
            session_.Self(), entropy, words, passphrase, style, root);

        return std::get<crypto::hd::seed::Entropy>(root).bytes.AsHex();
    };

    EXPECT_NE(bytes(Style::BIP39, one), bytes(Style::BIP39, two));
    for (const auto style :
         {Style::BIP32, Style::BASTREL_LEGACY, Style::BASTREL_QUANTUM}) {
        EXPECT_EQ(bytes(style, one), entropy.AsHex());
        EXPECT_EQ(bytes(style, two), entropy.AsHex());
    }

    auto root = crypto::hd::seed::Root{};
    try {
        crypto::hd::seed::expand_entropy(
            session_.Self(), entropy, words, one, Style::Error, root);
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "unsupported seed style: invalid");
    }
}

TEST_F(SeedRoot, GeneratedSeedReloadsToTheSameRootOnlyWithTheRightPassword)
{
    struct Case
    {
        Style style;
        Strength strength;
        std::string_view passphrase;
        std::size_t words;
    };
    for (const auto& [style, strength, passphrase, count] : std::vector<Case>{
             {Style::BIP39, Strength::Twelve, "", 12},
             {Style::BIP39, Strength::TwentyFour, "extra words", 24},
             {Style::BASTREL_LEGACY, Strength::Fifteen, "", 15},
             {Style::BASTREL_QUANTUM, Strength::TwentyOne, "", 21},
         }) {
        SCOPED_TRACE(
            std::string{crypto::hd::seed::print(style)} + " " +
            std::string{passphrase});
        const auto made = crypto::hd::Seed{factory::SoftwareSeed(
            session_.Self(), style, Language::en, strength, "made", false,
            secret(passphrase), session_.Prompt("make"), alloc_)};
        ASSERT_TRUE(made.IsValid());
        EXPECT_EQ(made.Type(), style);
        const auto expected = root(made, password_);
        const auto words = std::string{
            made.Words(session_.Self(), session_.Prompt("w")).Bytes()};
        EXPECT_EQ(std::count(words.begin(), words.end(), ' ') + 1, count);

        const auto loaded = reload(made);
        ASSERT_TRUE(loaded.IsValid());
        EXPECT_EQ(loaded.ID(), made.ID());
        EXPECT_EQ(loaded.Type(), style);

        ::testing::internal::CaptureStderr();
        EXPECT_THROW((void)root(loaded, "wrong password"), std::runtime_error);
        (void)::testing::internal::GetCapturedStderr();

        EXPECT_EQ(root(loaded, password_), expected);
        EXPECT_EQ(
            std::string{
                loaded.Words(session_.Self(), session_.Prompt("w")).Bytes()},
            words);
        EXPECT_EQ(
            std::string{
                loaded.Password(session_.Self(), session_.Prompt("p")).Bytes()},
            passphrase);
    }
}

TEST_F(SeedRoot, ImportedWordsGiveThePublishedRootAndAreStoredInTheListsForm)
{
    const auto vectors = test::LoadVectors("bip39/vectors.json");
    const auto& row = test::Rows(vectors, "japanese").at(0);
    const auto published = row.at(1).get<std::string>();
    ASSERT_NE(published.find("\xe3\x80\x80"), std::string::npos);

    const auto seed = crypto::hd::Seed{factory::SoftwareSeed(
        session_.Self(), Style::BIP39, Language::ja, secret(published),
        secret("TREZOR"), util::Time{}, "imported", false,
        session_.Prompt("import"), alloc_)};

    EXPECT_EQ(root(seed, password_), row.at(3).get<std::string>());
    EXPECT_EQ(
        std::string{seed.Words(session_.Self(), session_.Prompt("w")).Bytes()},
        replace_all(published, "\xe3\x80\x80", " "));
    EXPECT_EQ(root(reload(seed), password_), row.at(3).get<std::string>());

    // The same entropy as raw entropy is another seed.
    const auto raw = crypto::hd::Seed{factory::SoftwareSeed(
        session_.Self(),
        secret(test::UnhexString(row.at(0).get<std::string>()), true),
        util::Time{}, "raw", false, session_.Prompt("import"), alloc_)};
    EXPECT_NE(raw.ID(), seed.ID());

    // A typo is refused, never another wallet.
    auto typo = published;
    typo.replace(0, 3, "xyz");
    EXPECT_ANY_THROW((void)factory::SoftwareSeed(
        session_.Self(), Style::BIP39, Language::ja, secret(typo),
        secret("TREZOR"), util::Time{}, "typo", false,
        session_.Prompt("import"), alloc_));
}

TEST_F(SeedRoot, KeysDerivedThroughTheRootAreThoseOfTheNodeAtThePath)
{
    const auto seed = crypto::hd::Seed{factory::SoftwareSeed(
        session_.Self(), Style::BIP39, Language::en, Strength::Twelve, "",
        false, secret(""), session_.Prompt("make"), alloc_)};
    const auto path = std::vector<Index>{
        84U | hardened_, 0U | hardened_, 0U | hardened_, 0U, 7U};
    const auto reason = session_.Prompt("derive", password_);

    const auto key = seed.DeriveKey(
        session_.Self(), secp256k1(), Algorithm::bip32, path, reason);
    ASSERT_TRUE(key.IsValid());
    EXPECT_EQ(key.Type(), crypto::asymmetric::Algorithm::Secp256k1);

    auto alloc = util::alloc::Strategy{};
    auto node = std::optional<crypto::hd::Node>{};
    node.emplace(seed.Internal().Root(
        session_.Self(), seed, secp256k1(), Algorithm::bip32, reason, alloc));
    for (const auto index : path) {
        auto child = node->Internal().DerivePrivate(
            session_.SessionCrypto(), index, alloc);
        node.reset();
        node.emplace(std::move(child));
    }
    EXPECT_EQ(
        test::Hex(key.PublicKey()),
        test::Hex(node->Internal().PublicKey(session_.SessionCrypto())));

    // Keys of one seed share one session key for their private material;
    // each still signs with its own.
    auto second = path;
    second.back() = 8U;
    const auto other = seed.DeriveKey(
        session_.Self(), secp256k1(), Algorithm::bip32, second, reason);
    ASSERT_TRUE(other.IsValid());
    EXPECT_NE(test::Hex(other.PublicKey()), test::Hex(key.PublicKey()));
    for (const auto* signer : {&key, &other}) {
        auto signature = std::string{};
        ASSERT_TRUE(signer->Sign(
            "message", util::writer(signature), crypto::HashType::Sha256,
            crypto::SignatureFormat::legacy, reason));
        EXPECT_TRUE(signer->Internal().Verify(
            "message", crypto::HashType::Sha256,
            crypto::SignatureFormat::legacy, signature));
        EXPECT_FALSE((signer == &key ? other : key)
                         .Internal()
                         .Verify(
                             "message", crypto::HashType::Sha256,
                             crypto::SignatureFormat::legacy, signature));
    }

    // A child of a node of the tree, privately from a node with its
    // secret, publicly from one without.
    const auto parent = std::vector<Index>(path.begin(), path.end() - 1);
    const auto account = seed.Internal().Root(
        session_.Self(), seed, secp256k1(), Algorithm::bip32, reason, alloc);
    auto below = std::optional<crypto::hd::Node>{};
    below.emplace(crypto::hd::Node{account, alloc.result});
    for (const auto index : parent) {
        auto child = below->Internal().DerivePrivate(
            session_.SessionCrypto(), index, alloc);
        below.reset();
        below.emplace(std::move(child));
    }
    const auto child = seed.Internal().DeriveKey(
        session_.SessionCrypto(), *below, path.back(),
        crypto::asymmetric::Role::Sign, 2, reason, alloc);
    ASSERT_TRUE(child.IsValid());
    EXPECT_EQ(test::Hex(child.PublicKey()), test::Hex(key.PublicKey()));
    EXPECT_THROW(
        (void)crypto::hd::Seed::Null().Internal().DeriveKey(
            session_.SessionCrypto(), *below, path.back(),
            crypto::asymmetric::Role::Sign, 2, reason, alloc),
        std::runtime_error);

    // A seed whose secrets do not open gives the blank key.
    const auto loaded = reload(seed);
    ::testing::internal::CaptureStderr();
    const auto refused = loaded.DeriveKey(
        session_.Self(), secp256k1(), Algorithm::bip32, path,
        session_.Prompt("derive", "wrong password"));
    (void)::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(refused.IsValid());
}

TEST(BlankSeedRoot, IsAnError)
{
    FakeSession session{};
    auto alloc = util::alloc::Strategy{};
    const auto& seed = crypto::hd::Seed::Null();

    try {
        (void)seed.Internal().Root(
            session.Self(), seed,
            crypto::Parameters::HDKey(
                crypto::asymmetric::Algorithm::Secp256k1, 0),
            Algorithm::bip32, session.Prompt("root"), alloc);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "can not generate root node from invalid seed");
    }
}
}  // namespace
