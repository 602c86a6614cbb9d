// A session's seed service over a session's storage, with its news of seed
// changes heard by a subscriber to its seed-update endpoint.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "FakeSession.hpp"
#include "tests/lumvex/v2/api/session/crypto/service/Helpers.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/crypto/symmetric/Key.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/network/zeromq/Types.hpp"
#include "lumvex/network/zeromq/socket/Legacy.hpp"
#include "lumvex/util/WorkType.hpp"
#include "lumvex/v2/api/session/crypto/Asymmetric.internal.hpp"
#include "lumvex/v2/api/session/crypto/Seed.internal.hpp"
#include "lumvex/v2/api/session/crypto/Services.hpp"
#include "lumvex/v2/api/session/crypto/service/Factory.hpp"
#include "lumvex/v2/crypto/hd/Seed.internal.hpp"
#include "lumvex/v2/crypto/parameters/SeedService.hpp"
#include "test/zeromq/Fixture.hpp"
#include "test/zeromq/Inbox.hpp"

namespace lumvex::api::session::crypto
{
namespace
{
// The messaging library, not the session's network services.
namespace network = lumvex::network;
using lumvex::test::keys::logged;
using lumvex::test::keys::secret;
using namespace std::literals;
using lumvex::crypto::hd::seed::Language;
using lumvex::crypto::hd::seed::Strength;
using lumvex::crypto::hd::seed::Style;
using HDSeed = lumvex::crypto::hd::Seed;
using SeedID = base::identifier::HDSeed;

// The twelve-word BIP-39 sentence of sixteen zero bytes.
constexpr auto zero_words_ =
    "abandon abandon abandon abandon abandon abandon abandon abandon abandon "
    "abandon abandon about"sv;

class SessionSeedService : public network::zeromq::test::ContextFixture
{
protected:
    test::FakeSession session_{};
    network::zeromq::Context zmq_{context_, util::alloc::System()};
    const std::string endpoint_{network::zeromq::MakeArbitraryInproc()};
    std::unique_ptr<internal::Seed> service_{lumvex::factory::SeedAPI(
        session_,
        endpoint_,
        session_.Storage(),
        zmq_)};
    const PasswordPrompt reason_{session_.Prompt("seed service")};
    network::zeromq::test::Inbox inbox_{};
    util::Pimpl<network::zeromq::socket::Subscribe> subscriber_{
        ctx().SubscribeSocket(*inbox_.callback_, "")};

    auto seeds() const -> const internal::Seed& { return *service_; }
    auto text(const SeedID& id) const -> std::string
    {
        return id.AsBase58(session_.Self().Crypto());
    }
    auto create(std::string_view comment = "a seed") const -> HDSeed
    {
        return seeds().Create(
            Style::BIP39, Language::en, Strength::Twelve, reason_, comment);
    }
    auto is_default(const HDSeed& seed) const -> bool
    {
        return seed.Description().ends_with(" (default)");
    }
    // Connects the subscriber and waits until it hears the service, then
    // forgets what it heard.
    auto listen() -> void
    {
        ASSERT_TRUE(subscriber_->Start(endpoint_));
        const auto probe = session_.ContextFactory().SeedIDFromPreimage(
            "not stored"sv, util::alloc::Default{});

        for (auto i = 0; i < 100; ++i) {
            seeds().SeedUpdated(probe);

            if (inbox_.wait(1, 50ms)) { break; }
        }

        ASSERT_TRUE(inbox_.wait(1, 0ms));
        std::this_thread::sleep_for(100ms);
        (void)inbox_.take();
    }
    // The seed identifiers announced so far, checking each message's form.
    auto heard(std::size_t count) -> std::vector<std::string>
    {
        EXPECT_TRUE(inbox_.wait(count));
        std::this_thread::sleep_for(100ms);
        auto out = std::vector<std::string>{};

        for (auto& message : inbox_.take()) {
            const auto frames = message.get();
            EXPECT_EQ(frames.size(), 3u);

            if (3u != frames.size()) { continue; }

            EXPECT_EQ(frames[0].size(), 0u);
            auto type = std::uint16_t{};
            EXPECT_EQ(frames[1].size(), sizeof(type));
            std::memcpy(&type, frames[1].Bytes().data(), sizeof(type));
            EXPECT_EQ(type, util::value(util::WorkType::SeedUpdated));
            out.emplace_back(frames[2].Bytes());
        }

        return out;
    }
    static auto bytes(const SeedID& id) -> std::string
    {
        return std::string{static_cast<const char*>(id.data()), id.size()};
    }
};

TEST_F(SessionSeedService, RefusesWordSchemesItCannotMake)
{
    const auto words = secret(zero_words_);
    const auto empty = secret("");

    for (const auto style : {Style::BIP32, Style::Error}) {
        SCOPED_TRACE(static_cast<int>(style));
        auto made = HDSeed{};
        auto imported = HDSeed{};
        const auto log = logged([&] {
            made = seeds().Create(
                style, Language::en, Strength::Twelve, reason_, "refused");
            imported = seeds().ImportWords(
                words, empty, style, Language::en, reason_, "refused", {});
        });

        EXPECT_FALSE(made.IsValid());
        EXPECT_FALSE(imported.IsValid());
        EXPECT_THAT(log, ::testing::HasSubstr("unsupported seed type"));
    }

    EXPECT_EQ(session_.Store().Stored(), 0);
    EXPECT_EQ(seeds().DefaultSeed(), std::make_pair(SeedID{}, std::size_t{0}));
}

TEST_F(SessionSeedService, TheFirstSeedOfAnEmptyStoreIsTheDefault)
{
    EXPECT_EQ(seeds().DefaultSeed(), std::make_pair(SeedID{}, std::size_t{0}));

    const auto first = create("first");
    const auto second = seeds().Create(
        Style::BIP39, Language::en, Strength::Twelve, secret("a passphrase"),
        reason_, "second");

    ASSERT_TRUE(first.IsValid());
    ASSERT_TRUE(second.IsValid());
    EXPECT_NE(first.ID(), second.ID());
    EXPECT_TRUE(is_default(first));
    EXPECT_FALSE(is_default(second));
    EXPECT_EQ(session_.Store().DefaultSeed(), first.ID());
    EXPECT_EQ(
        seeds().DefaultSeed(), std::make_pair(first.ID(), std::size_t{2}));
    EXPECT_THAT(second.Description(), ::testing::StartsWith("second: "));
}

TEST_F(SessionSeedService, EverySeedIsOneObjectShared)
{
    const auto created = create();
    ASSERT_TRUE(created.IsValid());
    const auto words = secret(created.Words(session_.Self(), reason_).Bytes());
    const auto again = seeds().ImportWords(
        words, secret(""), Style::BIP39, Language::en, reason_, "again", {});
    const auto loaded = seeds().Load(created.ID());

    EXPECT_EQ(again.ID(), created.ID());
    EXPECT_EQ(&again.Internal(), &created.Internal());
    EXPECT_EQ(&loaded.Internal(), &created.Internal());

    // A second service over the same store builds the stored seed once.
    const auto other = lumvex::factory::SeedAPI(
        session_, network::zeromq::MakeArbitraryInproc(), session_.Storage(),
        zmq_);
    auto one = other->Load(created.ID());
    const auto two = other->Load(created.ID());

    ASSERT_TRUE(one.IsValid());
    EXPECT_EQ(one.ID(), created.ID());
    EXPECT_EQ(&one.Internal(), &two.Internal());
    EXPECT_NE(&one.Internal(), &created.Internal());
    EXPECT_TRUE(is_default(one));

    // What one handle changes, every handle sees.
    one.Internal().SetDefault(false);
    EXPECT_FALSE(is_default(two));
}

TEST_F(SessionSeedService, ImportsWordsAndRawEntropy)
{
    const auto created = util::Time{std::chrono::seconds{1797465600}};
    const auto words = seeds().ImportWords(
        secret(zero_words_), secret(""), Style::BIP39, Language::en, reason_,
        "restored", created);
    auto entropy = base::Secret::Blank(base::Secret::Mode::Bytes);
    ASSERT_TRUE(entropy.DecodeHex("000102030405060708090a0b0c0d0e0f"));
    const auto raw = seeds().ImportRaw(entropy, reason_, "raw", created);

    ASSERT_TRUE(words.IsValid());
    ASSERT_TRUE(raw.IsValid());
    EXPECT_EQ(words.Type(), Style::BIP39);
    EXPECT_EQ(raw.Type(), Style::BIP32);
    EXPECT_EQ(words.CreatedTime(), created);
    EXPECT_TRUE(is_default(words));
    EXPECT_FALSE(is_default(raw));
    EXPECT_EQ(words.Words(session_.Self(), reason_).Bytes(), zero_words_);
    EXPECT_EQ(
        seeds().DefaultSeed(), std::make_pair(words.ID(), std::size_t{2}));
}

TEST_F(SessionSeedService, LoadFailuresGiveTheNullSeedWithTheReason)
{
    const auto missing = session_.ContextFactory().SeedIDFromPreimage(
        "not stored"sv, util::alloc::Default{});
    const struct
    {
        SeedID id_;
        std::string line_;
    } cases[] = {
        {SeedID{}, "empty seed id for " + text(SeedID{})},
        {missing,
         "Failed to load seed " + text(missing) + " for " + text(missing)},
    };

    for (const auto& c : cases) {
        auto out = HDSeed{};
        const auto log = logged([&] { out = seeds().Load(c.id_); });

        EXPECT_FALSE(out.IsValid());
        EXPECT_THAT(log, ::testing::HasSubstr(c.line_));
    }
}

TEST_F(SessionSeedService, SetDefaultMovesTheMarkAndAnnouncesBothSeeds)
{
    listen();
    const auto first = create("first");
    const auto second = create("second");
    ASSERT_TRUE(second.IsValid());
    ASSERT_TRUE(is_default(first));

    EXPECT_TRUE(seeds().SetDefault(second.ID()));
    EXPECT_EQ(
        heard(2),
        (std::vector<std::string>{bytes(second.ID()), bytes(first.ID())}));
    EXPECT_TRUE(is_default(second));
    EXPECT_FALSE(is_default(first));
    EXPECT_EQ(session_.Store().DefaultSeed(), second.ID());
    EXPECT_EQ(seeds().DefaultSeed().first, second.ID());

    // The default again: still the default, one announcement.
    EXPECT_TRUE(seeds().SetDefault(second.ID()));
    EXPECT_EQ(heard(1), std::vector<std::string>{bytes(second.ID())});
    EXPECT_TRUE(is_default(second));
}

TEST_F(SessionSeedService, SetDefaultRefusals)
{
    listen();
    const auto first = create("first");
    const auto second = create("second");
    const auto missing = session_.ContextFactory().SeedIDFromPreimage(
        "not stored"sv, util::alloc::Default{});
    ASSERT_TRUE(second.IsValid());

    const struct
    {
        SeedID id_;
        bool refuse_;
        std::string line_;
    } cases[] = {
        {SeedID{}, false, "Invalid id"},
        {missing, false, "SeedPrivate " + text(missing) + " does not exist"},
        {second.ID(), true, "failed to save new default seed"},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.line_);
        session_.Store().Refuse(c.refuse_);
        auto result = true;
        const auto log = logged([&] { result = seeds().SetDefault(c.id_); });

        EXPECT_FALSE(result);
        EXPECT_THAT(log, ::testing::HasSubstr(c.line_));
        EXPECT_EQ(session_.Store().DefaultSeed(), first.ID());
        EXPECT_TRUE(is_default(first));
        EXPECT_FALSE(is_default(second));
        EXPECT_FALSE(inbox_.wait(1, 200ms));
    }
}

TEST_F(SessionSeedService, GetOrCreateDefaultSeedMakesOneOnlyWhenThereIsNone)
{
    auto alloc = util::alloc::Strategy{};
    auto id = session_.ContextFactory().SeedIDFromPreimage(
        "not stored"sv, util::alloc::Default{});
    const auto made = seeds().GetOrCreateDefaultSeed(
        Style::BIP39, Language::en, Strength::Twelve, id, reason_, alloc);

    ASSERT_TRUE(made.IsValid());
    EXPECT_EQ(id, made.ID());
    EXPECT_TRUE(is_default(made));
    EXPECT_EQ(session_.Store().DefaultSeed(), made.ID());
    EXPECT_TRUE(made.Password(session_.Self(), reason_).empty());
    EXPECT_THAT(made.Description(), ::testing::StartsWith("Unnamed seed: "));

    auto again = SeedID{};
    const auto found = seeds().GetOrCreateDefaultSeed(
        Style::BIP39, Language::en, Strength::Twelve, again, reason_, alloc);

    EXPECT_EQ(again, made.ID());
    EXPECT_EQ(&found.Internal(), &made.Internal());
    EXPECT_EQ(seeds().DefaultSeed().second, 1u);
}

TEST_F(SessionSeedService, TheDefaultSeedGivesOneStorageKey)
{
    auto alloc = util::alloc::Strategy{};
    auto id = SeedID{};
    const auto seed = seeds().GetOrCreateDefaultSeed(
        Style::BIP39, Language::en, Strength::Twelve, id, reason_, alloc);
    ASSERT_TRUE(seed.IsValid());
    const auto first = seed.DeriveStorageKey(
        session_.Self(), lumvex::crypto::hd::Algorithm::bip32, reason_, alloc);
    const auto second = seed.DeriveStorageKey(
        session_.Self(), lumvex::crypto::hd::Algorithm::bip32, reason_, alloc);

    // A service started later, with the seed only in storage, derives the
    // same key.
    const auto later = lumvex::factory::SeedAPI(
        session_, network::zeromq::MakeArbitraryInproc(), session_.Storage(),
        zmq_);
    auto again = SeedID{};
    const auto stored = later->GetOrCreateDefaultSeed(
        Style::BIP39, Language::en, Strength::Twelve, again, reason_, alloc);
    const auto third = stored.DeriveStorageKey(
        session_.Self(), lumvex::crypto::hd::Algorithm::bip32, reason_, alloc);

    ASSERT_TRUE(first.IsValid());
    ASSERT_TRUE(third.IsValid());
    EXPECT_FALSE(first.ID(reason_).empty());
    EXPECT_EQ(first.ID(reason_), second.ID(reason_));
    EXPECT_EQ(first.ID(reason_), third.ID(reason_));
    EXPECT_EQ(again, id);
}

TEST_F(SessionSeedService, InstalledForSessionsAndCryptoParameters)
{
    const auto* makers = internal::service_makers_.load();
    ASSERT_NE(makers, nullptr);
    const auto* hooks = lumvex::crypto::internal::seed_service_.load();
    ASSERT_NE(hooks, nullptr);

    const auto seed = internal::MakeSeed(
        session_, network::zeromq::MakeArbitraryInproc(), session_.Storage(),
        zmq_);
    const auto asymmetric = internal::MakeAsymmetric(session_);

    ASSERT_NE(seed, nullptr);
    ASSERT_NE(asymmetric, nullptr);
    EXPECT_EQ(&asymmetric->API(), &session_.Self());
    const auto made = seed->Create(
        Style::BIP39, Language::en, Strength::Twelve, reason_,
        "through the hook");
    EXPECT_TRUE(made.IsValid());
    EXPECT_EQ(seed->DefaultSeed().first, made.ID());
}

TEST(SessionSeedServiceNull, ASessionWithoutOneOffersNothing)
{
    test::FakeSession session{};
    const auto& seeds = session.Self().Crypto().Seed();
    const auto reason = session.Prompt("none");
    auto alloc = util::alloc::Strategy{};
    auto id = session.ContextFactory().SeedIDFromPreimage(
        "not stored"sv, util::alloc::Default{});
    const auto kept = id;

    EXPECT_FALSE(
        seeds
            .Create(
                Style::BIP39, Language::en, Strength::Twelve, reason, "none")
            .IsValid());
    EXPECT_FALSE(seeds
                     .ImportWords(
                         secret(zero_words_), secret(""), Style::BIP39,
                         Language::en, reason, "none", {})
                     .IsValid());
    EXPECT_FALSE(seeds.Load(kept).IsValid());
    EXPECT_FALSE(seeds.SetDefault(kept));
    EXPECT_FALSE(
        seeds.Internal()
            .GetOrCreateDefaultSeed(
                Style::BIP39, Language::en, Strength::Twelve, id, reason, alloc)
            .IsValid());
    EXPECT_EQ(id, kept);
    EXPECT_EQ(session.Store().Stored(), 0);
}
}  // namespace
}  // namespace lumvex::api::session::crypto
