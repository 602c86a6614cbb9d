#include "util/asio/Context.hpp"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace lumvex::api::network::asio
{
class Context::Imp
{
public:
    using Guard = boost::asio::executor_work_guard<
        boost::asio::io_context::executor_type>;

    const std::string name_;
    std::mutex lock_{};  // serialises Init and Stop; guards work_, threads_
    std::atomic<bool> running_{false};
    boost::asio::io_context context_{};
    std::optional<Guard> work_{};
    std::vector<std::thread> threads_{};

    explicit Imp(std::string_view name) noexcept
        : name_(name)
    {
    }
};

Context::Context(std::string_view name) noexcept
    : imp_(std::make_unique<Imp>(name))
{
}

Context::operator boost::asio::io_context&() const noexcept
{
    return imp_->context_;
}

auto Context::Init(std::uint32_t threads) noexcept(false) -> bool
{
    auto lock = std::unique_lock{imp_->lock_};

    if (imp_->running_.load()) { return false; }

    // Keeps the workers in run() while no handler is pending.
    imp_->work_.emplace(boost::asio::make_work_guard(imp_->context_));

    for (auto i = std::uint32_t{0}; i < threads; ++i) {
        imp_->threads_.emplace_back([this] { imp_->context_.run(); });
    }

    imp_->running_.store(true);

    return true;
}

auto Context::Stop() noexcept -> void
{
    auto lock = std::unique_lock{imp_->lock_};

    if (!imp_->running_.load()) { return; }

    imp_->work_.reset();
    imp_->context_.stop();

    for (auto& thread : imp_->threads_) { thread.join(); }

    imp_->threads_.clear();
    imp_->context_.restart();
    imp_->running_.store(false);
}

Context::~Context()
{
    Stop();
}
}  // namespace lumvex::api::network::asio
