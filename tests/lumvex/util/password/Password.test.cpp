#include <gtest/gtest.h>
#include <cstddef>
#include <memory>
#include <memory_resource>
#include <string>
#include <string_view>

#include "lumvex/base/Secret.hpp"
#include "lumvex/util/PasswordCallback.hpp"
#include "lumvex/util/PasswordCaller.hpp"
#include "lumvex/util/PasswordPrompt.hpp"
#include "lumvex/v2/util/Logger.internal.hpp"
#include "util/password/PasswordPromptPrivate.hpp"

namespace
{
// Prompts only keep a reference to their session; none is ever used here.
alignas(std::max_align_t) const std::byte session_storage_[64]{};
const auto& session_ =
    *reinterpret_cast<const lumvex::api::Session*>(session_storage_);

auto make_prompt(std::string_view text, std::pmr::memory_resource* resource)
    -> lumvex::PasswordPrompt
{
    auto alloc = lumvex::util::alloc::Default{resource};

    return lumvex::PasswordPrompt{
        lumvex::util::pmr::construct<lumvex::PasswordPromptPrivate>(
            alloc, session_, text, alloc)};
}

auto text(const lumvex::base::Secret& secret) -> std::string
{
    return std::string{secret.Bytes()};
}

TEST(PasswordPrompt, HoldsTextSessionAndPassword)
{
    auto prompt =
        make_prompt("unlock the wallet", std::pmr::get_default_resource());
    EXPECT_EQ(prompt.GetDisplayString(), "unlock the wallet");
    EXPECT_EQ(&prompt.Internal().API(), &session_);
    EXPECT_EQ(prompt.Internal().Password().size(), 0u);
    EXPECT_TRUE(prompt.Internal().SetPassword(
        lumvex::factory::Secret("hunter22", false)));
    EXPECT_EQ(text(prompt.Internal().Password()), "hunter22");
    EXPECT_TRUE(prompt.Internal().ClearPassword());
    EXPECT_TRUE(prompt.Internal().Password().empty());
}

TEST(PasswordPrompt, CopyOnAnotherAllocatorIsIndependent)
{
    auto arena = std::pmr::monotonic_buffer_resource{};
    auto original = make_prompt("sign", std::pmr::get_default_resource());
    original.Internal().SetPassword(lumvex::factory::Secret("pw", false));
    auto copy =
        lumvex::PasswordPrompt{original, lumvex::util::alloc::Default{&arena}};
    EXPECT_EQ(copy.get_allocator().resource(), &arena);
    EXPECT_EQ(copy.GetDisplayString(), "sign");
    EXPECT_NE(
        copy.GetDisplayString().data(), original.GetDisplayString().data());
    EXPECT_EQ(text(copy.Internal().Password()), "pw");
    copy.Internal().ClearPassword();
    EXPECT_EQ(text(original.Internal().Password()), "pw");
}

TEST(PasswordPromptDeathTest, MovingFromAMovedPromptEndsTheProcess)
{
    lumvex::util::log::internal::set_fatal_delay({});
    EXPECT_DEATH(
        {
            auto first = make_prompt("x", std::pmr::get_default_resource());
            auto second = lumvex::PasswordPrompt{std::move(first)};
            EXPECT_EQ(second.GetDisplayString(), "x");
            auto third = lumvex::PasswordPrompt{std::move(first)};
        },
        "assertion failure");
}

// Records what it was asked and answers with a fixed text.
class Recorder final : public lumvex::util::PasswordCallback
{
public:
    mutable std::string prompt_{};
    mutable std::string key_{};
    mutable int once_{0};
    mutable int twice_{0};

    auto RunOne(
        lumvex::base::Secret& output,
        std::string_view prompt,
        std::string_view key) const noexcept -> void final
    {
        ++once_;
        record(output, prompt, key);
    }
    auto RunTwo(
        lumvex::base::Secret& output,
        std::string_view prompt,
        std::string_view key) const noexcept -> void final
    {
        ++twice_;
        record(output, prompt, key);
    }

private:
    auto record(
        lumvex::base::Secret& output,
        std::string_view prompt,
        std::string_view key) const noexcept -> void
    {
        prompt_ = prompt;
        key_ = key;
        output.AssignText("from the user");
    }
};

TEST(PasswordCaller, RequestsReachTheRegisteredCallback)
{
    auto callback = Recorder{};
    auto caller = lumvex::util::PasswordCaller{};
    EXPECT_FALSE(caller.HaveCallback());
    caller.SetCallback(&callback);
    EXPECT_TRUE(caller.HaveCallback());
    const auto prompt =
        make_prompt("Decrypting master key", std::pmr::get_default_resource());
    auto secret = lumvex::factory::Secret(256);
    caller.AskOnce(prompt, secret, "profile-1");
    EXPECT_EQ(callback.once_, 1);
    EXPECT_EQ(callback.prompt_, "Decrypting master key");
    EXPECT_EQ(callback.key_, "profile-1");
    EXPECT_EQ(text(secret), "from the user");
    caller.AskTwice(prompt, secret, "");
    EXPECT_EQ(callback.twice_, 1);
    EXPECT_EQ(callback.key_, "");
}

TEST(PasswordCaller, NullCallbackAnswersWithTheDefaultPassword)
{
    auto callback = std::unique_ptr<lumvex::util::PasswordCallback>{
        lumvex::Factory::NullCallback()};
    auto caller = lumvex::util::PasswordCaller{};
    caller.SetCallback(callback.get());

    for (const auto* words : {"Unlock", "", "anything at all"}) {
        const auto prompt =
            make_prompt(words, std::pmr::get_default_resource());
        auto once = lumvex::factory::Secret(256);
        auto twice = lumvex::factory::Secret(256);
        caller.AskOnce(prompt, once, "key");
        caller.AskTwice(prompt, twice, "key");
        EXPECT_EQ(once.size(), 7u);
        EXPECT_EQ(text(once), "quorbel");
        EXPECT_EQ(text(twice), "quorbel");
    }
}

TEST(DefaultPassword, IsASettingWhoseEarlierTextsStayValid)
{
    const auto* shipped = lumvex::DefaultPassword();
    EXPECT_EQ(std::string_view{shipped}, "quorbel");
    lumvex::SetDefaultPassword("correct horse");
    EXPECT_EQ(std::string_view{lumvex::DefaultPassword()}, "correct horse");
    EXPECT_EQ(std::string_view{shipped}, "quorbel");

    auto callback = std::unique_ptr<lumvex::util::PasswordCallback>{
        lumvex::Factory::NullCallback()};
    auto secret = lumvex::factory::Secret(0);
    callback->RunOne(secret, "", "");
    EXPECT_EQ(text(secret), "correct horse");
    lumvex::SetDefaultPassword("quorbel");
}

TEST(PasswordCallerDeathTest, AskingWithoutACallbackEndsTheProcess)
{
    lumvex::util::log::internal::set_fatal_delay({});
    EXPECT_DEATH(
        {
            auto caller = lumvex::util::PasswordCaller{};
            auto const prompt =
                make_prompt("x", std::pmr::get_default_resource());
            auto secret = lumvex::factory::Secret(0);
            caller.AskOnce(prompt, secret, "");
        },
        "assertion failure");
}
}  // namespace
