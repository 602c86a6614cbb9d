// The session handle, and the session password callback: the context's
// caller is asked once or twice, and the answer is copied into the key
// reader's buffer.

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <limits>
#include <string>
#include <string_view>

#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/util/PasswordCallback.hpp"
#include "lumvex/util/PasswordCaller.hpp"
#include "lumvex/v2/util/Logger.internal.hpp"
#include "tests/lumvex/crypto/symmetric/Helpers.hpp"

namespace
{
using namespace lumvex;
using namespace lumvex::test;

// Answers with a fixed text and remembers how it was asked.
class Answer final : public util::PasswordCallback
{
public:
    mutable int once{0};
    mutable int twice{0};
    mutable std::string prompt{};

    auto RunOne(base::Secret& output, std::string_view text, std::string_view)
        const noexcept -> void final
    {
        ++once;
        prompt = text;
        output.AssignText(answer_);
    }
    auto RunTwo(base::Secret& output, std::string_view text, std::string_view)
        const noexcept -> void final
    {
        ++twice;
        prompt = text;
        output.AssignText(answer_);
    }

    explicit Answer(std::string_view answer)
        : answer_(answer)
    {
    }

private:
    std::string answer_;
};

struct PasswordCallback : public Keys
{
    Answer answer{"from the user"};
    util::PasswordCaller caller{};

    PasswordCallback()
    {
        session.SetCallback(FakeSession::Callback::Library);
        caller.SetCallback(&answer);
        api::session::SetPasswordCaller(&caller);
    }
    ~PasswordCallback() override { api::session::SetPasswordCaller(nullptr); }

    auto call(std::int32_t flag, std::int32_t size) -> std::string
    {
        const auto prompt = session.Prompt("Unlock the wallet");
        auto buffer = std::string(static_cast<std::size_t>(size), '\0');
        const auto count = api::session::internal_password_cb(
            buffer.data(), size, flag,
            const_cast<void*>(static_cast<const void*>(&prompt)));
        buffer.resize(static_cast<std::size_t>(std::max(count, 0)));

        return buffer;
    }
};

TEST_F(PasswordCallback, ReadAsksOnceAndNewAsksTwice)
{
    EXPECT_EQ(call(0, 64), "from the user");
    EXPECT_EQ(answer.once, 1);
    EXPECT_EQ(answer.twice, 0);
    EXPECT_EQ(answer.prompt, "Unlock the wallet");

    EXPECT_EQ(call(1, 64), "from the user");
    EXPECT_EQ(answer.once, 1);
    EXPECT_EQ(answer.twice, 1);
}

TEST_F(PasswordCallback, SmallBufferReceivesTheFirstBytes)
{
    EXPECT_EQ(call(0, 4), "from");
}

TEST_F(PasswordCallback, EmptyAnswerIsAnError)
{
    auto empty = Answer{""};
    caller.SetCallback(&empty);
    auto got = std::string{"untouched"};
    const auto log = logged([&] { got = call(0, 64); });

    EXPECT_TRUE(got.empty());
    EXPECT_NE(log.find("Callback error"), std::string::npos) << log;
}

TEST_F(PasswordCallback, KeysOfTheSessionAskTheContextsCaller)
{
    const auto key = make({});
    ASSERT_TRUE(key.IsValid());
    EXPECT_EQ(answer.once, 1);
    EXPECT_EQ(answer.prompt, "new key");
    EXPECT_EQ(open_record(record(key), "from the user"), raw(key));
}

TEST_F(PasswordCallback, NoPromptOrNoCallerIsAnImpossibleState)
{
    util::log::internal::set_fatal_delay(std::chrono::microseconds{0});
    auto buffer = std::array<char, 8>{};
    EXPECT_DEATH(
        (void)api::session::internal_password_cb(
            buffer.data(), buffer.size(), 0, nullptr),
        "assertion failure");

    api::session::SetPasswordCaller(nullptr);
    EXPECT_DEATH((void)call(0, 8), "assertion failure");
}

TEST(Session, HandleForwardsToTheSession)
{
    const FakeSession session{};
    const auto& handle = session.Self();

    EXPECT_EQ(&handle.Internal(), &session);
    EXPECT_EQ(
        static_cast<const api::session::Crypto*>(&handle.Crypto()),
        static_cast<const api::session::Crypto*>(&session.SessionCrypto()));
    EXPECT_EQ(handle.Instance(), std::numeric_limits<int>::min());
}
}  // namespace
