#include "util/asio/Context.hpp"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/thread/thread.hpp>
#include <pthread.h>
#include <unistd.h>
#include <atomic>
#include <csignal>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace lumvex::api::network::asio
{
namespace
{
// Every worker gets 8 MiB of stack: a job's scratch arena lives there.
auto stack_size() noexcept -> std::size_t
{
    static const auto size = [] {
        const auto page = static_cast<std::size_t>(::getpagesize());
        constexpr auto wanted = std::size_t{0x800000};

        return ((wanted + page - 1u) / page) * page;
    }();

    return size;
}

auto block_signals() noexcept -> void
{
    auto all = ::sigset_t{};
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_BLOCK, &all, nullptr);
}
}  // namespace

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
    std::vector<boost::thread> threads_{};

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

    auto attributes = boost::thread::attributes{};
    attributes.set_stack_size(stack_size());

    for (auto i = std::uint32_t{0}; i < threads; ++i) {
        imp_->threads_.emplace_back(attributes, [this] {
            block_signals();
            imp_->context_.run();
        });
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
