#include <gtest/gtest.h>
#include <boost/asio/error.hpp>
#include <boost/system/error_code.hpp>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "util/DeadlineTimer.hpp"
#include "util/Timer.hpp"
#include "util/asio/Context.hpp"
#include "util/asio/Error.hpp"

namespace
{
using namespace std::chrono_literals;

class DeadlineTimerTest : public ::testing::Test
{
protected:
    std::shared_ptr<lumvex::api::network::asio::Context> asio_{
        std::make_shared<lumvex::api::network::asio::Context>("asio_bg")};

    void SetUp() override { ASSERT_TRUE(asio_->Init(1)); }
    void TearDown() override { asio_->Stop(); }
};

TEST(NullTimer, WaitCallsTheHandlerAtOnceWithSuccess)
{
    auto timer = lumvex::Timer{};
    auto called_on = std::thread::id{};
    auto code = boost::asio::error::make_error_code(boost::asio::error::eof);
    timer.Wait([&](const auto& ec) {
        called_on = std::this_thread::get_id();
        code = ec;
    });
    EXPECT_EQ(called_on, std::this_thread::get_id());
    EXPECT_FALSE(code);
    EXPECT_EQ(timer.SetRelative(1s), 0u);
    EXPECT_EQ(timer.Cancel(), 0u);
}

TEST_F(DeadlineTimerTest, FiresOnAnIoThread)
{
    auto timer = lumvex::factory::Timer(asio_);
    auto result = std::promise<std::pair<boost::system::error_code, bool>>{};
    const auto caller = std::this_thread::get_id();
    timer.SetRelative(1ms);
    timer.Wait([&](const auto& ec) {
        result.set_value({ec, std::this_thread::get_id() != caller});
    });
    const auto [code, elsewhere] = result.get_future().get();
    EXPECT_FALSE(code);
    EXPECT_TRUE(elsewhere);
}

TEST_F(DeadlineTimerTest, ResetCancelsThePendingWaitAfterClearingActive)
{
    auto timer = lumvex::implementation::DeadlineTimer{asio_, {}};
    auto result = std::promise<std::pair<boost::system::error_code, bool>>{};
    EXPECT_EQ(timer.Cancel(), 0u);
    timer.SetRelative(1h);
    timer.Wait([&](const auto& ec) {
        result.set_value({ec, timer.IsActive()});
    });
    EXPECT_TRUE(timer.IsActive());
    EXPECT_EQ(timer.SetRelative(1h), 1u);
    const auto [code, active] = result.get_future().get();
    EXPECT_EQ(code, boost::asio::error::operation_aborted);
    EXPECT_FALSE(active);
    EXPECT_EQ(timer.Cancel(), 0u);
}

TEST_F(DeadlineTimerTest, SynchronousWaitReturnsAtTheExpiry)
{
    auto timer = lumvex::implementation::DeadlineTimer{asio_, {}};
    const auto start = std::chrono::steady_clock::now();
    timer.SetAbsolute(
        std::chrono::time_point_cast<std::chrono::microseconds>(
            std::chrono::system_clock::now()) +
        2ms);
    timer.Wait();
    EXPECT_GE(std::chrono::steady_clock::now() - start, 1ms);
    EXPECT_FALSE(timer.IsActive());
}

TEST_F(DeadlineTimerTest, ExtremeDurationsSaturate)
{
    for (auto d :
         {std::chrono::microseconds::max(), std::chrono::microseconds::min()}) {
        auto timer = lumvex::factory::Timer(asio_);
        auto result = std::promise<boost::system::error_code>{};
        EXPECT_EQ(timer.SetRelative(d), 0u);
        timer.Wait([&](const auto& ec) { result.set_value(ec); });
        auto future = result.get_future();

        if (d < std::chrono::microseconds::zero()) {
            EXPECT_FALSE(future.get());  // long expired
        } else {
            EXPECT_EQ(timer.Cancel(), 1u);
            EXPECT_EQ(future.get(), boost::asio::error::operation_aborted);
        }
    }
}

TEST_F(DeadlineTimerTest, DestroyingTheTimerAbortsItsWait)
{
    auto result = std::promise<boost::system::error_code>{};
    {
        auto timer = lumvex::factory::Timer(asio_);
        timer.SetRelative(1h);
        timer.Wait([&](const auto& ec) { result.set_value(ec); });
    }
    const auto ec = result.get_future().get();
    EXPECT_EQ(ec, boost::asio::error::operation_aborted);
    EXPECT_FALSE(lumvex::util::asio::unexpected_error(ec));
}

TEST(AsioError, CancellationIsExpected)
{
    using boost::system::error_code;
    using lumvex::util::asio::unexpected_error;
    const auto& system = boost::system::system_category();

    EXPECT_FALSE(unexpected_error(error_code{}));
    EXPECT_FALSE(unexpected_error(boost::asio::error::operation_aborted));
    // 89 is macOS's ECANCELED but another error on other systems: a
    // cancelled wait is recognised by operation_aborted, never by number.
    EXPECT_TRUE(unexpected_error(error_code{89, system}));
    EXPECT_FALSE(unexpected_error(error_code{995, system}));
    EXPECT_TRUE(unexpected_error(boost::asio::error::timed_out));
    EXPECT_TRUE(unexpected_error(error_code{1, system}));
}

}  // namespace
