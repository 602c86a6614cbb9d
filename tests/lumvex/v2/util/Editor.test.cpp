#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumvex/v2/util/Editor.internal.hpp"

namespace lumvex::util
{
namespace
{
struct Item
{
    int value{0};
};

auto locked_elsewhere(std::mutex& mutex) -> bool
{
    return std::async(std::launch::async, [&] {
               const auto got = mutex.try_lock();

               if (got) { mutex.unlock(); }

               return false == got;
           })
        .get();
}

TEST(Editor, HoldsTheLockUntilTheSaveHasSeenTheEditThenFinishes)
{
    auto mutex = std::mutex{};
    auto item = Item{};
    auto events = std::vector<std::string>{};
    {
        auto editor = Editor<Item>{
            mutex,
            &item,
            [&](Item* saved, std::unique_lock<std::mutex>& lock) {
                EXPECT_EQ(saved, &item);
                EXPECT_TRUE(lock.owns_lock());
                EXPECT_EQ(lock.mutex(), &mutex);
                events.emplace_back("save " + std::to_string(saved->value));
            },
            [&](const Item* finished) {
                EXPECT_FALSE(locked_elsewhere(mutex));
                events.emplace_back(
                    "finish " + std::to_string(finished->value));
            }};

        EXPECT_TRUE(locked_elsewhere(mutex));
        editor->value = 7;
        EXPECT_EQ(item.value, 7);
        EXPECT_TRUE(events.empty());
    }

    EXPECT_EQ(events, (std::vector<std::string>{"save 7", "finish 7"}));
    EXPECT_FALSE(locked_elsewhere(mutex));
}

TEST(Editor, FormWithoutALockSavesThenFinishes)
{
    auto item = Item{};
    auto events = std::vector<std::string>{};
    {
        auto editor = Editor<Item>{
            &item,
            [&](Item* saved) {
                events.emplace_back("save " + std::to_string(saved->value));
            },
            [&](const Item*) { events.emplace_back("finish"); }};
        editor.get().value = 3;
    }

    EXPECT_EQ(events, (std::vector<std::string>{"save 3", "finish"}));
}

TEST(Editor, AMovedEditorSavesOnceAndKeepsTheLock)
{
    auto mutex = std::mutex{};
    auto item = Item{};
    auto saves = 0;
    {
        auto first = Editor<Item>{
            mutex, &item, [&](Item*, std::unique_lock<std::mutex>& lock) {
                EXPECT_TRUE(lock.owns_lock());
                ++saves;
            }};
        {
            auto second = std::move(first);
            EXPECT_TRUE(locked_elsewhere(mutex));
        }

        EXPECT_EQ(saves, 1);
        EXPECT_FALSE(locked_elsewhere(mutex));
    }

    EXPECT_EQ(saves, 1);
}

TEST(EditorDeathTest, MissingObjectOrFailingCallbackEndsTheProcess)
{
    using Lock = std::unique_lock<std::mutex>;
    static auto mutex = std::mutex{};
    static auto item = Item{};
    const auto noObject = [] {
        auto editor = Editor<Item>{mutex, nullptr, [](Item*, Lock&) {}};
    };
    const auto throwingSave = [] {
        auto editor = Editor<Item>{mutex, &item, [](Item*, Lock&) {
                                       throw std::runtime_error{"save refused"};
                                   }};
    };
    const auto emptySave = [] { auto editor = Editor<Item>{&item, {}}; };
    const auto throwingFinish = [] {
        auto editor = Editor<Item>{
            &item, [](Item*) {}, [](const Item*) { throw 1; }};
    };

    EXPECT_DEATH(noObject(), "assertion failure");
    EXPECT_DEATH(throwingSave(), "save refused");
    EXPECT_DEATH(emptySave(), "bad_function_call");
    EXPECT_DEATH(throwingFinish(), "unknown exception");
}
}  // namespace
}  // namespace lumvex::util
