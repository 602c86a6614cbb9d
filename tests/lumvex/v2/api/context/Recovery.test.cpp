// Client sessions started with recovery words: the words become a seed of
// the session's seed service, and the caller learns its identifier, or the
// empty identifier when the words give no usable seed.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lumvex/Instance.hpp"
#include "lumvex/api/Context.hpp"
#include "lumvex/api/Factory.hpp"
#include "lumvex/api/Options.hpp"
#include "lumvex/api/session/Client.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/api/session/crypto/Seed.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/crypto/hd/seed/Types.hpp"
#include "lumvex/util/PasswordPrompt.hpp"
#include "lumvex/v2/api/context/Context.internal.hpp"
#include "test/Home.hpp"
#include "test/Vectors.hpp"

namespace lumvex
{
namespace
{
using namespace std::literals;
using SeedID = base::identifier::HDSeed;
using lumvex::crypto::hd::seed::Language;
using lumvex::crypto::hd::seed::Style;

auto internal(const api::Context& context) -> const api::internal::Context&
{
    return dynamic_cast<const api::internal::Context&>(context);
}

auto count(std::string_view text, std::string_view what) -> std::size_t
{
    auto out = std::size_t{0};

    for (auto at = text.find(what); std::string_view::npos != at;
         at = text.find(what, at + what.size())) {
        ++out;
    }

    return out;
}

constexpr auto unusable_ = "the recovery words give no usable seed"sv;

// A running library on a fresh data folder, its output captured until the
// library has stopped.
class ContextRecovery : public ::testing::Test
{
protected:
    const test::Home home_{};
    const api::Context* context_{nullptr};
    std::string log_{};

    auto context() const -> const api::internal::Context&
    {
        return internal(*context_);
    }
    auto stop() -> void
    {
        if (nullptr == context_) { return; }

        context_ = nullptr;
        shutdown();
        log_ = ::testing::internal::GetCapturedStdout() +
               ::testing::internal::GetCapturedStderr();
    }
    auto secret(const api::Session& session, std::string_view text) const
        -> base::Secret
    {
        return session.Factory().SecretFromText(text);
    }

    ContextRecovery()
    {
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        context_ = &start(home_.Options());
    }
    ~ContextRecovery() override { stop(); }
};

// Each sentence of the BIP-39 list, recovered into client session 0, gives
// the identifier session 1's seed service gives when it imports the same
// words itself; the seed kept by session 0 says the same words back, and
// the first one recovered is its default seed.
TEST_F(ContextRecovery, KnownSentencesGiveTheSeedServicesIdentifiers)
{
    const auto vectors = test::LoadVectors("bip39/vectors.json");
    const auto rows = test::Rows(vectors, "english");
    ASSERT_GE(rows.size(), 3u);
    constexpr auto passphrase = "TREZOR"sv;
    auto seen = std::vector<SeedID>{};

    for (auto i = 0u; i < 3u; ++i) {
        const auto words = rows[i].at(1).get<std::string>();
        SCOPED_TRACE(words);
        auto recovered = SeedID{};
        const auto& session =
            context().StartClientSession({}, 0, words, passphrase, recovered);

        ASSERT_EQ(session.Instance(), 0);
        ASSERT_FALSE(recovered.empty());

        const auto& other = context().StartClientSession({}, 1);
        const auto reason = other.Factory().PasswordPrompt("test");
        const auto reference = other.Crypto().Seed().ImportWords(
            secret(other, words), secret(other, passphrase), Style::BIP39,
            Language::en, reason, "reference", {});

        ASSERT_TRUE(reference.IsValid());
        EXPECT_EQ(recovered, reference.ID());

        const auto kept = session.Crypto().Seed().Load(recovered);
        ASSERT_TRUE(kept.IsValid());
        EXPECT_EQ(kept.Words(session, reason).Bytes(), words);

        for (const auto& earlier : seen) { EXPECT_NE(recovered, earlier); }

        seen.emplace_back(recovered);
    }

    const auto& session = context().ClientSession(0);
    EXPECT_EQ(
        session.Crypto().Seed().DefaultSeed(),
        std::make_pair(seen.front(), seen.size()));
    EXPECT_EQ(context().ClientSessionCount(), 2u);
    stop();
    EXPECT_EQ(count(log_, unusable_), 0u) << log_;
}

// Words that give no seed leave the identifier empty, with an error line
// each; the session is started (or handed back) all the same, and nothing
// is stored. No words import nothing and log nothing.
TEST_F(ContextRecovery, UnusableWordsGiveTheEmptyIdentifier)
{
    struct Case
    {
        const char* name_;
        std::string_view words_;
        bool logged_;
    };
    const auto cases = {
        Case{
            "bad checksum",
            "abandon abandon abandon abandon abandon abandon abandon abandon "
            "abandon abandon abandon abandon"sv,
            true},
        Case{
            "unknown word",
            "abandon abandon abandon abandon abandon abandon abandon abandon "
            "abandon abandon abandon tarnholdzz"sv,
            true},
        Case{"too few words", "abandon about"sv, true},
        Case{"no words", ""sv, false},
    };
    auto expected = std::size_t{0};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name_);
        // Whatever the caller held is replaced.
        auto recovered = context_->Factory().SeedIDFromPreimage("held"sv);
        ASSERT_FALSE(recovered.empty());
        const auto& session = context().StartClientSession(
            {}, 0, c.words_, "a passphrase"sv, recovered);

        EXPECT_TRUE(recovered.empty());
        EXPECT_EQ(&session, &context().ClientSession(0));
        EXPECT_EQ(context().ClientSessionCount(), 1u);
        EXPECT_EQ(
            session.Crypto().Seed().DefaultSeed(),
            std::make_pair(SeedID{}, std::size_t{0}));

        if (c.logged_) { ++expected; }
    }

    // The form without an identifier imports as well.
    const auto& session = context().StartClientSession(
        {}, 0,
        "abandon abandon abandon abandon abandon abandon abandon abandon "
        "abandon abandon abandon about"sv,
        ""sv);
    EXPECT_EQ(session.Crypto().Seed().DefaultSeed().second, 1u);

    stop();
    EXPECT_EQ(count(log_, unusable_), expected) << log_;
    EXPECT_EQ(count(log_, "tarnholdzz"), 0u) << "words must not be logged";
}
}  // namespace
}  // namespace lumvex
