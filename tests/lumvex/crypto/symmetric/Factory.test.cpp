// The makers of symmetric keys: defaults, records and their failures, each
// of which gives a blank key and an error line.

#include <gtest/gtest.h>

#include <string>

#include "crypto/symmetric/implementation/Key.hpp"
#include "lumvex/protobuf/Enums.pb.h"
#include "tests/lumvex/crypto/symmetric/Helpers.hpp"

namespace
{
using namespace lumvex;
using namespace lumvex::test;

constexpr auto password = std::string_view{"open sesame"};

TEST_F(Keys, ModeZeroMakesAKeyOfTheProvidersDefaultMode)
{
    const auto reason = session.Prompt("new key", password);
    const auto key = SymmetricKey{lumvex::factory::SymmetricKey(
        session.Self(), provider, Algorithm::invalid_symmetric_algorithm,
        reason, {})};
    ASSERT_TRUE(key.IsValid());
    const auto stored = record(key);

    EXPECT_EQ(provider.DefaultMode(), Algorithm::ChaCha20Poly1305);
    EXPECT_EQ(stored.size(), provider.KeySize(Algorithm::ChaCha20Poly1305));
    EXPECT_EQ(stored.key().mode(), protobuf::SMODE_CHACHA20POLY1305);
    EXPECT_EQ(open_record(stored, password), raw(key));
}

TEST_F(Keys, ZeroCostsTakeTheDefaultsOfTheFormWithSalt)
{
    const auto seed = secret("a seed of some length");
    const auto salt = std::string(16, '\x07');
    const auto derive = [&](std::uint64_t operations, std::uint64_t difficulty,
                            std::uint64_t parallel) {
        return SymmetricKey{lumvex::factory::SymmetricKey(
            session.Self(), provider, seed, salt, operations, difficulty,
            parallel, 32, Algorithm::ChaCha20Poly1305, Source::Argon2i, {})};
    };

    const auto defaults = raw(derive(0, 0, 0));
    ASSERT_TRUE(defaults.has_value());
    EXPECT_EQ(defaults, raw(derive(3, 8388608, 1)));
    EXPECT_EQ(defaults, raw(derive(0, 0, 1)));
    EXPECT_NE(defaults, raw(derive(4, 8388608, 1)));
    // The same derivation in libsodium: Argon2i, 3 passes, 8 MiB, one lane.
    const auto expected = wrapping_key(text(seed), salt);
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(
        *defaults,
        std::string(reinterpret_cast<const char*>(expected->data()), 32));
}

TEST_F(Keys, SeedFormDerivesOverAZeroSaltWithOneLane)
{
    const auto seed = secret("another seed");
    const auto key = SymmetricKey{lumvex::factory::SymmetricKey(
        session.Self(), provider, seed, 3, 8388608, 32, Source::Argon2i, {})};
    ASSERT_TRUE(key.IsValid());

    const auto expected = wrapping_key(text(seed), std::string(16, '\0'));
    ASSERT_TRUE(expected.has_value());
    EXPECT_EQ(
        raw(key),
        std::string(reinterpret_cast<const char*>(expected->data()), 32));
}

TEST_F(Keys, SeedFormWithZeroCostsGivesABlankKey)
{
    struct Case
    {
        std::uint64_t operations;
        std::uint64_t difficulty;
        std::string_view error;
    };
    for (const auto& [operations, difficulty, error] : {
             Case{0, 8388608, "invalid operations"},
             Case{3, 0, "invalid difficulty"},
         }) {
        auto key = SymmetricKey{};
        const auto log = logged([&] {
            key = SymmetricKey{lumvex::factory::SymmetricKey(
                session.Self(), provider, secret("seed"), operations,
                difficulty, 32, Source::Argon2i, {})};
        });
        EXPECT_FALSE(key.IsValid()) << error;
        EXPECT_NE(log.find(error), std::string::npos) << error << '\n' << log;
    }
}

TEST_F(Keys, RecordWithoutVersionGivesABlankKeyAndTwoLines)
{
    auto stored = record(make(password));
    stored.clear_version();
    auto key = SymmetricKey{};

    const auto log = logged([&] { key = load(stored); });
    EXPECT_FALSE(key.IsValid());
    const auto missing = log.find("missing version");
    const auto invalid = log.find("invalid serialized key");
    ASSERT_NE(missing, std::string::npos) << log;
    ASSERT_NE(invalid, std::string::npos) << log;
    EXPECT_LT(missing, invalid);
    EXPECT_NE(log.find("input object:\n"), std::string::npos) << log;
}

TEST_F(Keys, RecordKeepsItsVersionAndVersionZeroReadsAsOne)
{
    using Imp = crypto::symmetric::implementation::Key;
    struct Case
    {
        std::uint32_t stored;
        std::uint32_t read;
    };
    const auto base = record(make(password));
    for (const auto& [stored, read] : {Case{0, 1}, Case{1, 1}, Case{2, 2}}) {
        auto changed = base;
        changed.set_version(stored);
        const auto key = Imp{session.Self(), provider, changed, {}};
        EXPECT_EQ(key.Version(), read) << stored;
        EXPECT_TRUE(key.Unlock(session.Prompt("unlock", password))) << stored;
    }
}

TEST_F(Keys, RawKeyIsWrappedUnderThePassword)
{
    const auto material = std::string(32, '\x42');
    const auto key = SymmetricKey{lumvex::factory::SymmetricKey(
        session.Self(), provider, secret(material),
        session.Prompt("raw key", password), {})};
    ASSERT_TRUE(key.IsValid());
    const auto stored = record(key);

    EXPECT_EQ(stored.type(), protobuf::SKEYTYPE_RAW);
    EXPECT_EQ(stored.size(), 32u);
    EXPECT_EQ(open_record(stored, password), material);
}

TEST_F(Keys, RawKeyThatCannotBeWrappedGivesABlankKey)
{
    struct Case
    {
        std::string_view material;
        std::string_view password;
    };
    for (const auto& [material, given] : {
             // The session refuses to give a password.
             Case{"some key material", {}},
             Case{{}, password},
         }) {
        auto key = SymmetricKey{};
        const auto log = logged([&] {
            key = SymmetricKey{lumvex::factory::SymmetricKey(
                session.Self(), provider, secret(material),
                session.Prompt("raw key", given), {})};
        });
        EXPECT_FALSE(key.IsValid()) << material;
        EXPECT_NE(log.find("failed to encrypt key"), std::string::npos)
            << material << '\n'
            << log;
    }
}
}  // namespace
