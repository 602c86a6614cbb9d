#include <gtest/gtest.h>

#include <memory>
#include <memory_resource>
#include <stdexcept>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/display/model/UpdateManager.hpp"
#include "test/CountingResource.hpp"

namespace lumvex::display::model
{
namespace
{
auto widget(std::string_view bytes) -> base::Identifier
{
    auto out = base::Identifier{};
    EXPECT_TRUE(out.Assign(bytes));
    EXPECT_FALSE(out.empty());

    return out;
}

// Each callback adds its name to what this test saw run.
class Calls
{
public:
    std::vector<std::string> ran_{};

    auto callback(std::string name) -> SimpleCallback
    {
        return [this, name] { ran_.emplace_back(name); };
    }
};

TEST(UpdateManager, ActivationRunsTheWidgetsCallbacksInRegistrationOrder)
{
    struct Case
    {
        const char* what_;
        std::vector<std::pair<std::string, std::string>> registered_;
        std::vector<std::string> cleared_;
        std::string activated_;
        std::vector<std::string> expected_;
    };
    const auto cases = std::vector<Case>{
        {"no callbacks", {{"b", "b1"}}, {}, "a", {}},
        {"two callbacks in turn",
         {{"a", "first"}, {"b", "other"}, {"a", "second"}},
         {},
         "a",
         {"first", "second"}},
        {"the same callback twice",
         {{"a", "twice"}, {"a", "twice"}},
         {},
         "a",
         {"twice", "twice"}},
        {"cleared widget", {{"a", "a1"}, {"b", "b1"}}, {"a"}, "a", {}},
        {"other widget kept after a clear",
         {{"a", "a1"}, {"b", "b1"}, {"b", "b2"}},
         {"a"},
         "b",
         {"b1", "b2"}},
    };

    for (const auto& test : cases) {
        SCOPED_TRACE(test.what_);
        const auto manager = UpdateManager{util::alloc::System()};
        const auto state = manager.State();
        auto calls = Calls{};

        for (const auto& [id, name] : test.registered_) {
            manager.Register(widget(id), calls.callback(name));
        }

        for (const auto& id : test.cleared_) { manager.Clear(widget(id)); }

        EXPECT_EQ(
            state->Activate(widget(test.activated_)),
            (false == test.expected_.empty()));
        EXPECT_EQ(calls.ran_, test.expected_);
    }
}

TEST(UpdateManager, RegistrationAfterAClearCounts)
{
    const auto manager = UpdateManager{util::alloc::System()};
    auto calls = Calls{};
    manager.Register(widget("a"), calls.callback("old"));
    manager.Clear(widget("a"));
    manager.Register(widget("a"), calls.callback("new"));

    EXPECT_TRUE(manager.State()->Activate(widget("a")));
    EXPECT_EQ(calls.ran_, (std::vector<std::string>{"new"}));
}

TEST(UpdateManager, RefusedRegistrationsAreLoggedAndStoreNothing)
{
    struct Case
    {
        const char* what_;
        bool empty_widget_;
        bool empty_callback_;
        const char* line_;
    };
    const auto cases = std::vector<Case>{
        {"empty widget", true, false, "invalid widget"},
        {"empty callback", false, true, "invalid callback"},
        // The widget is checked first.
        {"both empty", true, true, "invalid widget"},
    };

    for (const auto& test : cases) {
        SCOPED_TRACE(test.what_);
        const auto manager = UpdateManager{util::alloc::System()};
        auto calls = Calls{};
        const auto id = test.empty_widget_ ? base::Identifier{} : widget("a");
        auto callback =
            test.empty_callback_ ? SimpleCallback{} : calls.callback("c");

        ::testing::internal::CaptureStderr();
        manager.Register(id, std::move(callback));
        const auto log = ::testing::internal::GetCapturedStderr();

        EXPECT_NE(log.find(test.line_), std::string::npos) << log;
        EXPECT_FALSE(manager.State()->Activate(id));
        EXPECT_FALSE(manager.State()->Activate(widget("a")));
        EXPECT_TRUE(calls.ran_.empty());
    }
}

TEST(UpdateManager, CallbackThatRegistersOrClearsIsRefusedInsteadOfWaiting)
{
    const auto manager = UpdateManager{util::alloc::System()};
    auto calls = Calls{};
    manager.Register(widget("a"), [&] {
        calls.ran_.emplace_back("outer");
        manager.Register(widget("a"), calls.callback("added"));
        manager.Clear(widget("a"));
    });

    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(manager.State()->Activate(widget("a")));
    const auto log = ::testing::internal::GetCapturedStderr();

    EXPECT_NE(
        log.find("a widget callback may not register callbacks"),
        std::string::npos)
        << log;
    EXPECT_NE(
        log.find("a widget callback may not clear callbacks"),
        std::string::npos)
        << log;
    // Nothing was added or removed.
    calls.ran_.clear();
    EXPECT_TRUE(manager.State()->Activate(widget("a")));
    EXPECT_EQ(calls.ran_, (std::vector<std::string>{"outer"}));
}

TEST(UpdateManager, ACallbackThatThrowsDoesNotStopTheOthers)
{
    const auto manager = UpdateManager{util::alloc::System()};
    auto calls = Calls{};
    manager.Register(widget("a"), [] { throw std::runtime_error{"broken"}; });
    manager.Register(widget("a"), calls.callback("after"));

    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(manager.State()->Activate(widget("a")));
    const auto log = ::testing::internal::GetCapturedStderr();

    EXPECT_NE(log.find("callback failed: broken"), std::string::npos) << log;
    EXPECT_EQ(calls.ran_, (std::vector<std::string>{"after"}));
}

TEST(UpdateManager, StateLivesOnTheCallersResourceAndOutlivesTheManager)
{
    auto resource = test::CountingResource{};
    auto calls = Calls{};
    auto state = std::shared_ptr<updatemanager::Shared>{};

    {
        const auto alloc = util::alloc::Default{&resource};
        auto* manager = util::pmr::construct<UpdateManager>(alloc, alloc);
        auto owner = util::pmr::unique_ptr<UpdateManager>{manager};
        manager->Register(widget("a"), calls.callback("kept"));
        state = manager->State();
        EXPECT_EQ(state->get_allocator().resource(), &resource);
    }

    // The event loop may still hold the state when the manager is gone.
    EXPECT_TRUE(state->Activate(widget("a")));
    EXPECT_EQ(calls.ran_, (std::vector<std::string>{"kept"}));
    EXPECT_LT(0u, resource.live());
    state.reset();
    EXPECT_EQ(resource.live(), 0u);
    EXPECT_EQ(resource.mismatched_, 0u);
}
}  // namespace
}  // namespace lumvex::display::model
