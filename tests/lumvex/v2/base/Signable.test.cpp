// The signed-record base: identifiers and names set once (calculated or
// loaded), the check of a loaded identifier, signatures set once, the alias,
// the signer check, and copies taken before and after the identifier is set.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "FakeSession.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/identity/Nym.hpp"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/base/Signable.internal.hpp"

namespace lumvex::base
{
namespace
{
// A record whose content is one text: its identifier is the hash of the
// text, and no identifier can be calculated for an empty text.
class Record final : public internal::Signable<Identifier>
{
public:
    using Base = internal::Signable<Identifier>;
    using Base::add_signatures;
    using Base::check_id;
    using Base::first_time_init;
    using Base::init_serialized;
    using Base::signatures;
    using Base::update_signature;
    using Base::verify_signature;

    std::string content_;

    [[nodiscard]] auto Serialize(Writer&& destination) const noexcept
        -> bool final
    {
        auto record = protobuf::Signature{};
        record.set_signature(content_);

        return serialize(record, std::move(destination));
    }

    // Forms 1 and 2: the identifier is calculated later.
    Record(
        const test::FakeSession& session,
        std::string_view content,
        Signatures&& signatures = {})
        : Base(
              session.Self(),
              identity::Nym{},
              3,
              "terms",
              "alias",
              std::move(signatures))
        , session_(session)
        , content_(content)
    {
    }
    // Form 3: loaded with identifier and name.
    Record(
        const test::FakeSession& session,
        std::string_view content,
        std::string_view name,
        Identifier id)
        : Base(
              session.Self(),
              identity::Nym{},
              3,
              "terms",
              "alias",
              name,
              std::move(id),
              {})
        , session_(session)
        , content_(content)
    {
    }
    // Form 4: loaded with identifier, named by its text form.
    Record(
        const test::FakeSession& session,
        std::string_view content,
        Identifier id,
        identity::Nym signer = {})
        : Base(
              session.Self(),
              std::move(signer),
              3,
              "terms",
              "alias",
              std::move(id),
              {})
        , session_(session)
        , content_(content)
    {
    }
    Record(const Record& rhs)
        : base::Signable<Identifier>()
        , Base(rhs)
        , session_(rhs.session_)
        , content_(rhs.content_)
    {
    }

private:
    const test::FakeSession& session_;

    [[nodiscard]] auto calculate_id() const -> Identifier final
    {
        if (content_.empty()) { return Identifier{}; }

        return session_.ContextFactory().IdentifierFromPreimage(content_);
    }
    [[nodiscard]] auto validate() const noexcept -> bool final
    {
        return check_id();
    }
};

auto signature(std::string_view bytes) -> contract::Signature
{
    auto out = std::make_shared<protobuf::Signature>();
    out->set_signature(std::string{bytes});

    return out;
}

class SignedRecord : public ::testing::Test
{
protected:
    test::FakeSession session_{};

    [[nodiscard]] auto id(std::string_view content) const -> Identifier
    {
        return session_.ContextFactory().IdentifierFromPreimage(content);
    }
    [[nodiscard]] auto text(const Identifier& id) const -> std::string
    {
        return id.AsBase58(session_.Self().Crypto());
    }
};

TEST_F(SignedRecord, NamesComeFromTheNameChosenWhenTheIdentifierIsSet)
{
    auto unnamed = Record{session_, "content"};
    unnamed.first_time_init();
    EXPECT_EQ(unnamed.ID(), id("content"));
    EXPECT_EQ(unnamed.Name(), "");

    auto named = Record{session_, "content"};
    named.first_time_init(Record::SetNameFromID);
    EXPECT_EQ(named.ID(), id("content"));
    EXPECT_EQ(named.Name(), text(id("content")));

    auto chosen = Record{session_, "content"};
    chosen.first_time_init(Record::GetName{
        [](const Identifier&) -> std::pmr::string { return "chosen"; }});
    EXPECT_EQ(chosen.Name(), "chosen");

    const auto loaded = Record{session_, "content", "stored name", id("x")};
    EXPECT_EQ(loaded.ID(), id("x"));
    EXPECT_EQ(loaded.Name(), "stored name");

    const auto byText = Record{session_, "content", id("x")};
    EXPECT_EQ(byText.Name(), text(id("x")));
    EXPECT_EQ(byText.Terms(), "terms");
    EXPECT_EQ(byText.Version(), 3u);
    EXPECT_FALSE(byText.Signer().IsValid());
}

TEST_F(SignedRecord, AnIdentifierThatCannotBeSetIsAnErrorToTheCaller)
{
    struct Case
    {
        std::string_view what_;
        std::string_view content_;
        Record::GetName name_;
        std::string_view error_;
    };
    const auto named = Record::GetName{
        [](const Identifier&) -> std::pmr::string { return "name"; }};
    const auto cases = std::vector<Case>{
        {"no identifier", "", named, "Failed to calculate id"},
        {"no name callback", "content", Record::GetName{},
         "invalid name callback"},
        {"a name callback that throws", "content",
         [](const Identifier&) -> std::pmr::string {
             throw std::runtime_error{"no name"};
         },
         "no name"},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what_);
        auto record = Record{session_, c.content_};

        try {
            record.first_time_init(c.name_);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string_view{e.what()}, c.error_);
        }

        // The identifier stays unset: a later calculation may still set it.
        record.content_ = "content";
        record.first_time_init();
        EXPECT_EQ(record.ID(), id("content"));
    }
}

TEST_F(SignedRecord, ALoadedIdentifierMustMatchTheContent)
{
    auto matching = Record{session_, "content", id("content")};
    EXPECT_NO_THROW(matching.init_serialized());
    EXPECT_TRUE(matching.Validate());

    auto altered = Record{session_, "altered", id("content")};
    EXPECT_FALSE(altered.Validate());

    try {
        altered.init_serialized();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        const auto expected = "Calculated id (" + text(id("altered")) +
                              ") does not match serialized id (" +
                              text(id("content")) + ")";
        EXPECT_EQ(std::string{e.what()}, expected);
    }
}

TEST_F(SignedRecord, SignaturesAreSetOnce)
{
    auto late = Record{session_, "content"};
    late.add_signatures(Record::Signatures{signature("one")});
    ASSERT_EQ(late.signatures().size(), 1u);
    EXPECT_EQ(late.signatures().front()->signature(), "one");

    const auto early = Record{
        session_, "content",
        Record::Signatures{signature("one"), signature("two")}};
    ASSERT_EQ(early.signatures().size(), 2u);
    EXPECT_EQ(early.signatures().back()->signature(), "two");
}

TEST_F(SignedRecord, TheSignerMustBeAValidNym)
{
    const auto withoutSigner = Record{session_, "content", id("content")};
    const auto reason = session_.Prompt("test", "signing");

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(withoutSigner.verify_signature(protobuf::Signature{}));
    EXPECT_FALSE(const_cast<Record&>(withoutSigner).update_signature(reason));
    const auto log = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Missing nym."), std::string::npos) << log;

    auto signer = test::FakeNym{session_, "signer", {}};
    auto withSigner = Record{session_, "content", id("content"), signer};
    EXPECT_TRUE(withSigner.verify_signature(protobuf::Signature{}));
    EXPECT_TRUE(withSigner.update_signature(reason));
    EXPECT_EQ(withSigner.Signer().ID(), signer.ID());
}

TEST_F(SignedRecord, TheAliasChangesAndIsSeenOnEveryThread)
{
    auto record = Record{session_, "content", id("content")};
    EXPECT_EQ(record.Alias(), "alias");
    EXPECT_TRUE(record.SetAlias("a"));

    auto seen = std::string{};
    std::thread{[&] { seen = record.Alias(); }}.join();
    EXPECT_EQ(seen, "a");

    using namespace std::literals;
    const auto withZero = "before\0after"sv;
    EXPECT_TRUE(record.SetAlias(withZero));
    EXPECT_EQ(record.Alias(), "before");
    EXPECT_EQ(record.Alias(util::alloc::Strategy{}), withZero);
}

TEST_F(SignedRecord, ACopyHasWhatItsOriginalHadWhenItWasTaken)
{
    auto original = Record{session_, "content"};
    EXPECT_TRUE(original.SetAlias("copied"));
    const auto before = Record{original};
    original.first_time_init(Record::SetNameFromID);
    original.add_signatures(Record::Signatures{signature("one")});
    const auto after = Record{original};

    EXPECT_EQ(before.Alias(), "copied");
    EXPECT_EQ(after.ID(), original.ID());
    EXPECT_EQ(after.Name(), original.Name());
    ASSERT_EQ(after.signatures().size(), 1u);

    // The early copy sets its own identifier, never the original's.
    auto early = Record{before};
    early.content_ = "other";
    early.first_time_init();
    EXPECT_EQ(early.ID(), id("other"));
    EXPECT_EQ(original.ID(), id("content"));
}

using SignedRecordDeathTest = SignedRecord;

TEST_F(SignedRecordDeathTest, ReadingWhatIsNotSetOrSettingItTwiceEndsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto resign = [&] {
        auto record = Record{session_, "content", {signature("one")}};
        record.add_signatures({signature("two")});
    };
    const auto recalculate = [&] {
        auto record = Record{session_, "content"};
        record.first_time_init();
        record.first_time_init();
    };
    const auto readEarlyCopy = [&] {
        auto original = Record{session_, "content"};
        const auto copy = Record{original};
        original.first_time_init();
        static_cast<void>(copy.ID());
    };

    EXPECT_DEATH(
        { static_cast<void>(Record{session_, "content"}.ID()); },
        "assertion failure");
    EXPECT_DEATH(
        { static_cast<void>(Record{session_, "content"}.Name()); },
        "assertion failure");
    EXPECT_DEATH(
        { static_cast<void>(Record{session_, "content"}.signatures()); },
        "assertion failure");
    EXPECT_DEATH(resign(), "assertion failure");
    EXPECT_DEATH(recalculate(), "value already set");
    EXPECT_DEATH(readEarlyCopy(), "assertion failure");
}
}  // namespace
}  // namespace lumvex::base
