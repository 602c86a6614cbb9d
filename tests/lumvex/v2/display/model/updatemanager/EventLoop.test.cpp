#include <gtest/gtest.h>
#include <zmq.h>

#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#define LUMVEX_TEST_FAKE_CLIENT
#include "FakeSession.hpp"
#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Client.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/network/zeromq/Types.hpp"
#include "lumvex/network/zeromq/message/Frame.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/util/Job.hpp"
#include "lumvex/util/WorkType.hpp"
#include "lumvex/v2/display/model/UpdateManager.hpp"
#include "lumvex/v2/display/model/updatemanager/EventLoop.hpp"
#include "lumvex/v2/util/Logger.internal.hpp"
#include "lumvex/v2/api/session/Endpoints.internal.hpp"
#include "lumvex/v2/api/session/client/eventloop/Processor.hpp"
#include "lumvex/v2/util/eventloop/Loop.hpp"
#include "lumvex/v2/util/eventloop/Processor.hpp"
#include "network/zeromq/socket/Socket.internal.hpp"
#include "test/zeromq/Fixture.hpp"
#include "util/asio/Context.hpp"

namespace lumvex::display::model::updatemanager
{
namespace
{
using namespace std::literals;
// How long a test waits for what a working loop does before it calls the
// loop broken; never reached otherwise, however loaded the machine.
constexpr auto deadline_ = 120s;
namespace zmq = network::zeromq;

// What the callbacks ran, from the event loop's thread.
class Calls
{
public:
    auto callback(std::string name) -> SimpleCallback
    {
        return [this, name] {
            auto lock = std::lock_guard{lock_};
            ran_.emplace_back(name);
        };
    }
    auto ran() const -> std::vector<std::string>
    {
        auto lock = std::lock_guard{lock_};

        return ran_;
    }

private:
    mutable std::mutex lock_{};  // guards ran_
    std::vector<std::string> ran_{};
};

// A published message: its frames as bytes.
using Frames = std::vector<std::string>;

class UpdateManagerLoop : public zmq::test::ContextFixture
{
protected:
    std::shared_ptr<test::FakeClient> session_{
        std::make_shared<test::FakeClient>()};
    std::shared_ptr<api::network::asio::Context> asio_{
        std::make_shared<api::network::asio::Context>("update manager test")};
    UpdateManager manager_{util::alloc::System()};
    Calls calls_{};
    const std::string inbound_{
        session_->Endpoints().DisplayModelUpdateManager()};
    const std::string publish_{session_->Endpoints().WidgetUpdate()};
    const std::string shutdown_endpoint_{session_->Endpoints().Shutdown()};
    zmq::Socket shutdown_publisher_{
        ctx().MakeSocket(zmq::socket::Type::Publish, {})};
    zmq::Socket report_{ctx().MakeSocket(zmq::socket::Type::Push, {})};
    zmq::Socket subscriber_{ctx().MakeSocket(zmq::socket::Type::Subscribe, {})};
    std::shared_ptr<util::eventloop::Processor> processor_{};
    std::map<std::string, base::Identifier> widgets_{};

    auto widget(const std::string& name) -> const base::Identifier&
    {
        if (auto i = widgets_.find(name); widgets_.end() != i) {
            return i->second;
        }

        return widgets_
            .emplace(name, session_->Self().Factory().IdentifierFromRandom())
            .first->second;
    }
    // The frame form of the widget's identifier.
    auto frame(const std::string& name) -> std::string
    {
        auto out = zmq::Message{};
        widget(name).Serialize(out);

        return std::string{out.get()[0].Bytes()};
    }
    auto name_of(const Frames& message) -> std::string
    {
        for (const auto& [name, id] : widgets_) {
            if ((3u == message.size()) && (message[2] == frame(name))) {
                return name;
            }
        }

        return "?";
    }
    auto report(const std::string& name) -> void
    {
        auto out = zmq::tagged_message(EventLoop::update_widget_, true);
        widget(name).Serialize(out);
        ASSERT_TRUE(report_.Internal().SendDeferred(std::move(out), false, {}));
    }
    auto receive(std::chrono::milliseconds timeout) -> std::optional<Frames>
    {
        auto* socket = subscriber_.Native();
        const auto ms = static_cast<int>(timeout.count());
        zmq_setsockopt(socket, ZMQ_RCVTIMEO, &ms, sizeof(ms));
        auto out = Frames{};
        auto more = 1;

        while (0 != more) {
            auto part = zmq_msg_t{};
            zmq_msg_init(&part);

            if (0 > zmq_msg_recv(&part, socket, 0)) {
                zmq_msg_close(&part);

                return std::nullopt;
            }

            out.emplace_back(
                static_cast<const char*>(zmq_msg_data(&part)),
                zmq_msg_size(&part));
            more = zmq_msg_more(&part);
            zmq_msg_close(&part);
        }

        return out;
    }
    // The widgets published until marker's message arrives, marker last.
    // Published probes are left out.
    auto published_until(const std::string& marker) -> std::vector<std::string>
    {
        auto out = std::vector<std::string>{};
        const auto until = std::chrono::steady_clock::now() + deadline_;

        while (std::chrono::steady_clock::now() < until) {
            const auto message = receive(100ms);

            if (false == message.has_value()) { continue; }

            const auto name = name_of(*message);

            if ("probe" == name) { continue; }

            out.emplace_back(name);

            if (marker == name) { break; }
        }

        return out;
    }
    // Runs a loop the way a client session does, on its own ZeroMQ batch.
    auto run(const api::session::client::EventLoopBuilder& builder) -> bool
    {
        auto alloc =
            util::alloc::Strategy{util::alloc::System(), util::alloc::System()};
        auto loop = builder(session_->AsClientPublic(), alloc);

        if (false == static_cast<bool>(loop)) { return false; }

        using Imp = api::session::client::eventloop::Processor;
        auto processor = std::make_shared<Imp>(
            asio_, ctx(), ctx().PreallocateBatch(), alloc, session_,
            std::move(loop));

        if (false == processor->Init(processor, alloc)) { return false; }

        processor_ = std::move(processor);

        return true;
    }
    // Starts the manager through the session and waits until its
    // publications arrive here.
    auto start() -> bool
    {
        session_->start_client_event_loop_ =
            [this](const auto& builder, auto&) { return run(builder); };
        manager_.Start(session_->AsClientPublic());

        if (false == static_cast<bool>(processor_)) { return false; }

        // A subscriber misses what is published before its subscription
        // reaches the publisher, so a probe repeats until one arrives.
        manager_.Register(widget("probe"), [] {});
        const auto until = std::chrono::steady_clock::now() + deadline_;

        do {
            report("probe");

            if (const auto m = receive(10ms); m.has_value()) {
                return "probe" == name_of(*m);
            }
        } while (std::chrono::steady_clock::now() < until);

        return false;
    }
    auto stop() -> void
    {
        if (false == static_cast<bool>(processor_)) { return; }

        auto weak = std::weak_ptr<util::eventloop::Processor>{processor_};
        processor_.reset();
        // A subscriber misses what is published before it joins: the
        // shutdown repeats until the loop let go of the processor.
        const auto until = std::chrono::steady_clock::now() + deadline_;

        while ((false == weak.expired()) &&
               (std::chrono::steady_clock::now() < until)) {
            shutdown_publisher_.Internal().SendDeferred(
                zmq::tagged_message(util::WorkType::Shutdown, true), false, {});
            std::this_thread::sleep_for(5ms);
        }

        EXPECT_TRUE(util::wait_for_detached_jobs(deadline_));
        EXPECT_TRUE(weak.expired());
    }

    void SetUp() override
    {
        ASSERT_TRUE(asio_->Init(1));
        ASSERT_TRUE(shutdown_publisher_.Bind(shutdown_endpoint_));
        ASSERT_TRUE(report_.Connect(inbound_));
        ASSERT_EQ(
            0, zmq_setsockopt(subscriber_.Native(), ZMQ_SUBSCRIBE, "", 0));
        ASSERT_TRUE(subscriber_.Connect(publish_));
    }
    void TearDown() override
    {
        stop();
        asio_->Stop();
    }
};

TEST_F(
    UpdateManagerLoop,
    ReportsRunTheCallbacksAndPublishOnlyWidgetsThatHaveThem)
{
    ASSERT_TRUE(start());

    struct Case
    {
        const char* what_;
        std::vector<std::pair<std::string, std::string>> registered_;
        std::vector<std::string> cleared_;
        std::vector<std::string> reported_;
        std::vector<std::string> ran_;
        std::vector<std::string> published_;
    };
    // Every case ends with a report of its marker, whose callback runs and
    // which is published last, so anything else the case published arrived
    // before it.
    const auto cases = std::vector<Case>{
        {"no callbacks", {}, {}, {"a"}, {}, {}},
        {"two callbacks in turn",
         {{"b", "b1"}, {"c", "c1"}, {"b", "b2"}},
         {},
         {"b"},
         {"b1", "b2"},
         {"b"}},
        {"the same widget reported twice",
         {{"d", "d1"}},
         {},
         {"d", "d"},
         {"d1", "d1"},
         {"d", "d"}},
        {"the same callback registered twice",
         {{"g", "g1"}, {"g", "g1"}},
         {},
         {"g"},
         {"g1", "g1"},
         {"g"}},
        {"cleared widget, other kept",
         {{"e", "e1"}, {"f", "f1"}},
         {"e"},
         {"e", "f"},
         {"f1"},
         {"f"}},
    };
    auto seen = std::size_t{0};

    for (auto n = std::size_t{0}; n < cases.size(); ++n) {
        const auto& test = cases[n];
        SCOPED_TRACE(test.what_);
        const auto marker = "marker" + std::to_string(n);
        manager_.Register(widget(marker), calls_.callback(marker));

        for (const auto& [name, callback] : test.registered_) {
            manager_.Register(widget(name), calls_.callback(callback));
        }

        for (const auto& name : test.cleared_) { manager_.Clear(widget(name)); }

        for (const auto& name : test.reported_) { report(name); }

        report(marker);
        auto published = test.published_;
        published.emplace_back(marker);
        EXPECT_EQ(published_until(marker), published);
        const auto all = calls_.ran();
        auto ran = test.ran_;
        ran.emplace_back(marker);
        ASSERT_LE(seen, all.size());
        EXPECT_EQ(std::vector<std::string>(all.begin() + seen, all.end()), ran);
        seen = all.size();
    }
}

TEST_F(
    UpdateManagerLoop,
    PublishedMessageCarriesTheUpdateTypeAndTheReportedFrame)
{
    ASSERT_TRUE(start());
    manager_.Register(widget("a"), calls_.callback("a"));
    report("a");

    auto message = std::optional<Frames>{};

    for (auto tries = 0; tries < 100; ++tries) {
        message = receive(100ms);

        if (message.has_value() && ("probe" != name_of(*message))) { break; }
    }

    ASSERT_TRUE(message.has_value());
    const auto type = zmq::tagged_message(util::WorkType::UIModelUpdated, true);
    ASSERT_EQ(message->size(), 3u);
    EXPECT_TRUE(message->at(0).empty());
    EXPECT_EQ(message->at(1), std::string{type.get()[1].Bytes()});
    EXPECT_EQ(message->at(1), (std::string{"\x09\x00", 2}));
    EXPECT_EQ(message->at(2), frame("a"));
}

// Asks for one internal socket but runs the update manager's start-up.
class OneSocket final : public api::session::client::EventLoop
{
public:
    updatemanager::EventLoop inner_;

    auto Description() const noexcept -> std::string_view final
    {
        return "one socket";
    }
    auto RequestedInternalSockets() const noexcept -> SocketTypes final
    {
        return {util::eventloop::socket::Type::Pull};
    }
    using api::session::client::EventLoop::Run;
    auto Run(
        const api::session::Client& session,
        util::eventloop::state::PreInit& state,
        util::eventloop::Socket& shutdown,
        Proxies internal,
        Proxies external,
        util::alloc::Strategy& alloc) noexcept(false) -> bool final
    {
        return inner_.Run(session, state, shutdown, internal, external, alloc);
    }
    auto Run(
        const api::session::Client&,
        util::eventloop::state::ProcessMessage&,
        std::size_t,
        std::optional<util::WorkType>,
        zmq::Message&&,
        util::alloc::Strategy&) noexcept(false) -> bool final
    {
        return true;
    }
    auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }

    explicit OneSocket(std::shared_ptr<const Shared> shared) noexcept
        : api::session::client::EventLoop(util::alloc::System())
        , inner_(std::move(shared), util::alloc::System())
    {
    }
};

TEST_F(UpdateManagerLoop, StartWithTheWrongNumberOfInternalSocketsFails)
{
    ::testing::internal::CaptureStderr();
    const auto started = run([&](const auto&, auto&) {
        return std::make_shared<OneSocket>(manager_.State());
    });
    const auto log = ::testing::internal::GetCapturedStderr();

    EXPECT_FALSE(started);
    EXPECT_NE(log.find("wrong number of internal sockets"), std::string::npos)
        << log;
}

TEST_F(UpdateManagerLoop, ASessionThatRunsNoLoopLeavesTheCallbacksInPlace)
{
    manager_.Register(widget("a"), calls_.callback("a"));
    manager_.Start(session_->AsClientPublic());

    EXPECT_FALSE(processor_);
    EXPECT_TRUE(manager_.State()->Activate(widget("a")));
    EXPECT_EQ(calls_.ran(), (std::vector<std::string>{"a"}));
}

using UpdateManagerLoopDeathTest = UpdateManagerLoop;

TEST_F(UpdateManagerLoopDeathTest, MalformedOrUnknownReportsEndTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    util::log::internal::set_fatal_delay({});
    struct Case
    {
        const char* what_;
        std::vector<std::string> body_;
        const char* line_;
    };
    const auto cases = std::vector<Case>{
        // The first body frame is a work type only when it is 2 bytes long.
        {"no work type", {"abc"}, "assertion failure"},
        {"no widget frame", {std::string{"\x00\x80", 2}}, "assertion failure"},
        {"another work type",
         {std::string{"\x09\x00", 2}, "x"},
         "received unhandled WorkType::UIModelUpdated message"},
    };

    for (const auto& test : cases) {
        SCOPED_TRACE(test.what_);
        EXPECT_DEATH(
            {
                if (false == start()) { std::exit(0); }

                auto out = zmq::Message{};
                out.StartBody();

                for (const auto& frame : test.body_) {
                    out.AddFrame(frame.data(), frame.size());
                }

                report_.Internal().SendDeferred(std::move(out), false, {});
                // The loop ends the process long before, however loaded
                // the machine; only a loop that does not is still here.
                std::this_thread::sleep_for(deadline_);
                std::exit(0);
            },
            test.line_);
    }
}

TEST(UpdateManagerEventLoopDeathTest, NullStateEndsTheProcess)
{
    util::log::internal::set_fatal_delay({});

    EXPECT_DEATH(
        std::make_shared<EventLoop>(nullptr, util::alloc::System()),
        "assertion failure");
}
}  // namespace
}  // namespace lumvex::display::model::updatemanager
