// The software seed: its secrets encrypted under the session's password,
// stored through the session's storage and reloaded from the record.

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

#include "FakeSession.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/protobuf/Seed.pb.h"
#include "lumvex/v2/crypto/hd/Seed.internal.hpp"
#include "lumvex/v2/crypto/hd/seed/Factory.hpp"
#include "lumvex/v2/protobuf/syntax/check/Seed.hpp"

#include "tests/lumvex/v2/crypto/hd/seed/Logged.hpp"

namespace
{
using lumvex::test::logged;
using namespace lumvex;
using test::FakeSession;
using Reporting = util::storage::ErrorReporting;
using crypto::hd::seed::Language;
using crypto::hd::seed::Style;

constexpr auto entropy_hex_ = "000102030405060708090a0b0c0d0e0f";

class SoftSeed : public ::testing::Test
{
protected:
    FakeSession session_{};
    util::alloc::Strategy alloc_{};
    // 2026-12-17 00:00:00 UTC and a few microseconds, which the record drops.
    const util::Time created_{
        std::chrono::seconds{1797465600} + std::chrono::microseconds{7}};

    auto entropy() const -> base::Secret
    {
        auto out = base::Secret::Blank(base::Secret::Mode::Bytes);
        EXPECT_TRUE(out.DecodeHex(entropy_hex_));

        return out;
    }
    auto raw(std::string_view name = "savings", bool isDefault = false)
        -> crypto::hd::Seed
    {
        return crypto::hd::Seed{factory::SoftwareSeed(
            session_.Self(), entropy(), created_, name, isDefault,
            session_.Prompt("make a seed"), alloc_)};
    }
    auto stored(const crypto::hd::Seed& seed) const
        -> std::pair<protobuf::Seed, std::string>
    {
        auto out = std::pair<protobuf::Seed, std::string>{};
        EXPECT_TRUE(session_.Storage().Load(
            seed.ID(), out.first, out.second, Reporting::verbose));

        return out;
    }
    auto reload(const crypto::hd::Seed& seed) const -> crypto::hd::Seed
    {
        auto alloc = util::alloc::Strategy{};
        const auto [record, alias] = stored(seed);

        return crypto::hd::Seed{factory::SoftwareSeed(
            session_.Self(), record, alias, false, alloc)};
    }
};

TEST_F(SoftSeed, RawSeedIsStoredAndItsEntropyReloadsOnlyWithTheRightPassword)
{
    const auto seed = raw();

    ASSERT_TRUE(seed.IsValid());
    EXPECT_EQ(seed.Type(), Style::BIP32);
    EXPECT_EQ(session_.Store().Stored(), 1);

    const auto [record, alias] = stored(seed);
    EXPECT_TRUE(protobuf::check<protobuf::Seed>(util::LogError(), record));
    EXPECT_EQ(alias, "savings");
    EXPECT_EQ(record.version(), 1u);
    EXPECT_EQ(record.type(), protobuf::SEEDTYPE_RAW);
    EXPECT_EQ(record.lang(), protobuf::SEEDLANG_NONE);
    EXPECT_EQ(record.created_time(), 1797465600u);
    EXPECT_EQ(record.index(), 0u);
    EXPECT_FALSE(record.has_words());
    EXPECT_FALSE(record.has_passphrase());
    EXPECT_TRUE(record.raw().has_key());
    EXPECT_EQ(record.rounds_size(), 0);
    // The entropy is never stored in the clear.
    EXPECT_EQ(
        record.SerializeAsString().find(std::string{entropy().Bytes()}),
        std::string::npos);

    const auto loaded = reload(seed);
    ASSERT_TRUE(loaded.IsValid());
    EXPECT_EQ(loaded.ID(), seed.ID());
    EXPECT_EQ(loaded.Type(), Style::BIP32);
    EXPECT_EQ(
        loaded.CreatedTime(), util::Time{std::chrono::seconds{1797465600}});
    EXPECT_EQ(session_.Store().Stored(), 1);  // loading saves nothing

    auto alloc = util::alloc::Strategy{};
    const auto& imp = loaded.Internal();
    const auto wrong = session_.Prompt("open the seed", "not the password");
    auto empty = true;
    const auto log = logged(
        [&] { empty = imp.Entropy(session_.Self(), wrong, alloc).empty(); });
    EXPECT_TRUE(empty);
    EXPECT_NE(log.find("Failed to decrypt words"), std::string::npos);
    EXPECT_TRUE(loaded.Words(session_.Self(), wrong).empty());
    EXPECT_TRUE(loaded.Password(session_.Self(), wrong).empty());

    // A failed attempt leaves nothing cached: the right password still works.
    const auto right =
        session_.Prompt("open the seed", "the session's password");
    EXPECT_EQ(imp.Entropy(session_.Self(), right, alloc).AsHex(), entropy_hex_);
    // Once decrypted, the secrets stay in memory.
    EXPECT_EQ(imp.Entropy(session_.Self(), wrong, alloc).AsHex(), entropy_hex_);
}

TEST_F(SoftSeed, SameEntropyGivesTheSameIdentifier)
{
    const auto one = raw("one");
    const auto two = raw("two");

    EXPECT_FALSE(one.ID().empty());
    EXPECT_EQ(one.ID(), two.ID());
}

TEST_F(SoftSeed, DescriptionNamesTheSeedItsStyleAndWhetherItIsTheDefault)
{
    EXPECT_EQ(raw("savings").Description(), "savings: BIP-32");
    EXPECT_EQ(raw("", true).Description(), "Unnamed seed: BIP-32 (default)");
    EXPECT_EQ(raw("x").Description(util::alloc::System()), "x: BIP-32");
    EXPECT_EQ(crypto::hd::Seed::Null().Description(), "");

    auto seed = raw("old");
    seed.Internal().SetDefault(true);
    EXPECT_EQ(seed.Description(), "old: BIP-32 (default)");
    EXPECT_EQ(session_.Store().Stored(), 4);  // the default flag is not saved

    EXPECT_TRUE(seed.Internal().SetDescription(session_.Self(), "new"));
    EXPECT_EQ(stored(seed).second, "new");

    // A refused save keeps the old name.
    session_.Store().Refuse(true);
    auto renamed = true;
    const auto log = logged([&] {
        renamed = seed.Internal().SetDescription(session_.Self(), "newer");
    });
    EXPECT_FALSE(renamed);
    EXPECT_NE(log.find("failed to store seed"), std::string::npos);
    EXPECT_EQ(seed.Description(), "new: BIP-32 (default)");
}

TEST_F(SoftSeed, NymIndicesCountUpAndAreStored)
{
    auto seed = raw();
    auto& imp = seed.Internal();

    for (auto i = 0u; i < 3u; ++i) {
        EXPECT_EQ(imp.NextNym(), i);
        EXPECT_EQ(imp.GetNextNymIndex(session_.Self()), i);
        EXPECT_EQ(stored(seed).first.index(), i + 1u);
    }

    auto loaded = reload(seed);
    EXPECT_EQ(loaded.Internal().NextNym(), 3u);
    EXPECT_EQ(loaded.Internal().GetNextNymIndex(session_.Self()), 3u);
}

TEST_F(SoftSeed, LoadedSeedSavesTheSameFieldsBack)
{
    const auto seed = raw();
    auto loaded = reload(seed);
    const auto before = stored(seed).first;

    EXPECT_TRUE(loaded.Internal().SetDescription(session_.Self(), "savings"));
    EXPECT_EQ(
        stored(seed).first.SerializeAsString(), before.SerializeAsString());
}

TEST_F(SoftSeed, BadRecordsAndRefusedStoresAreErrors)
{
    const auto seed = raw();
    auto alloc = util::alloc::Strategy{};
    auto record = stored(seed).first;
    record.clear_raw();

    ::testing::internal::CaptureStderr();
    EXPECT_THROW(
        (void)factory::SoftwareSeed(session_.Self(), record, "", false, alloc),
        std::invalid_argument);
    (void)::testing::internal::GetCapturedStderr();

    session_.Store().Refuse(true);
    EXPECT_THROW((void)raw(), std::runtime_error);
}

TEST(BlankSeed, AnswersNothing)
{
    FakeSession session{};
    auto alloc = util::alloc::Strategy{};
    const auto& seed = crypto::hd::Seed::Null();
    auto& imp = const_cast<crypto::hd::internal::Seed&>(seed.Internal());
    const auto reason = session.Prompt("blank");

    EXPECT_FALSE(seed.IsValid());
    EXPECT_EQ(seed.Type(), Style::Error);
    EXPECT_EQ(seed.CreatedTime(), util::Time{});
    EXPECT_TRUE(seed.Words(session.Self(), reason).empty());
    EXPECT_TRUE(seed.Password(session.Self(), reason).empty());
    EXPECT_TRUE(imp.Entropy(session.Self(), reason, alloc).empty());
    EXPECT_EQ(imp.NextNym(), 0u);
    EXPECT_EQ(imp.GetNextNymIndex(session.Self()), 0u);
    EXPECT_FALSE(imp.SetDescription(session.Self(), "name"));
    EXPECT_EQ(session.Store().Stored(), 0);
}
}  // namespace
