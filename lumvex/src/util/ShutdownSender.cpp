#include "lumvex/util/ShutdownSender.hpp"

#include <boost/system/error_code.hpp>
#include <zmq.h>
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>

#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/WorkType.hpp"
#include "util/ShutdownSenderPrivate.hpp"

namespace lumvex::util
{
namespace
{
constexpr auto linger_ms_ = 1000;
constexpr auto send_timeout_ms_ = 10000;
constexpr auto repeat_ = std::chrono::microseconds{1000000};

// Set while Activate() arms the timer on this thread. A timer whose wait
// completes at once, inside Wait() (the null timer), cannot pace the
// repetition: calling Activate() again from there would recurse without end
// and take the sender's mutex twice.
thread_local bool arming_{false};

[[noreturn]] auto fail(void* socket) noexcept -> void
{
    if (nullptr != socket) { ::zmq_close(socket); }

    LogAbort()(LVX_LOC)("assertion failure").Abort();
}
}  // namespace

auto ShutdownSenderPrivate::Factory(
    void* zmq_context,
    Timer&& timer,
    std::string_view endpoint,
    std::string_view name) noexcept -> std::shared_ptr<ShutdownSenderPrivate>
{
    auto* socket = ::zmq_socket(zmq_context, ZMQ_PUB);

    if (nullptr == socket) { fail(socket); }

    const auto text = std::string{endpoint};

    if ((0 != ::zmq_setsockopt(
                  socket, ZMQ_LINGER, &linger_ms_, sizeof(linger_ms_))) ||
        (0 != ::zmq_setsockopt(
                  socket, ZMQ_SNDTIMEO, &send_timeout_ms_,
                  sizeof(send_timeout_ms_))) ||
        (0 != ::zmq_bind(socket, text.c_str()))) {
        fail(socket);
    }

    return std::shared_ptr<ShutdownSenderPrivate>{
        new ShutdownSenderPrivate{socket, std::move(timer), endpoint, name}};
}

ShutdownSenderPrivate::ShutdownSenderPrivate(
    void* socket,
    Timer&& timer,
    std::string_view endpoint,
    std::string_view name) noexcept
    : name_(name)
    , endpoint_(endpoint)
    , socket_(socket)
    , timer_(std::move(timer))
{
}

auto ShutdownSenderPrivate::send(const std::unique_lock<std::mutex>&) noexcept
    -> void
{
    // Delimiter, the 2-byte work type, then the word itself.
    const auto type = static_cast<std::uint16_t>(WorkType::Shutdown);
    const auto word = std::string_view{"shutdown"};
    const auto ok =
        (0 <= ::zmq_send(socket_, nullptr, 0, ZMQ_SNDMORE)) &&
        (0 <= ::zmq_send(socket_, &type, sizeof(type), ZMQ_SNDMORE)) &&
        (0 <= ::zmq_send(socket_, word.data(), word.size(), 0));

    if (!ok) {
        LogError()(LVX_LOC)(name_)(": failed to send shutdown message: ")(
            ::zmq_strerror(::zmq_errno()))
            .Flush();
    }
}

auto ShutdownSenderPrivate::Activate() noexcept -> void
{
    LogInsane()(name_).Flush();
    activated_.store(true);
    auto lock = std::unique_lock{lock_};

    if (nullptr == socket_) { return; }

    send(lock);
    timer_.SetRelative(repeat_);
    arming_ = true;
    // The completion reaches the sender only through a weak reference, so a
    // closed and destroyed sender is never touched.
    timer_.Wait([weak = weak_from_this()](const auto& ec) {
        if (ec) {
            LogInsane()(ec.message()).Flush();

            return;
        }

        if (arming_) { return; }

        if (auto self = weak.lock(); self) { self->Activate(); }
    });
    arming_ = false;
}

auto ShutdownSenderPrivate::Close() noexcept -> void
{
    if (!activated_.load()) { Activate(); }

    auto lock = std::unique_lock{lock_};
    timer_.Cancel();
    close(lock);
}

auto ShutdownSenderPrivate::close(const std::unique_lock<std::mutex>&) noexcept
    -> void
{
    if (nullptr == socket_) { return; }

    // A new sender on the same endpoint (a restarted session or context)
    // binds at once.
    ::zmq_unbind(socket_, endpoint_.c_str());
    ::zmq_close(socket_);
    socket_ = nullptr;
}

ShutdownSenderPrivate::~ShutdownSenderPrivate()
{
    auto lock = std::unique_lock{lock_};
    close(lock);
}

ShutdownSender::ShutdownSender(
    std::string_view endpoint,
    std::shared_ptr<ShutdownSenderPrivate> imp) noexcept
    : endpoint_(endpoint)
    , imp_(std::move(imp))
{
    Expects(nullptr != imp_);
}

auto ShutdownSender::Activate() const noexcept -> void
{
    imp_->Activate();
}

auto ShutdownSender::Activated() const noexcept -> bool
{
    return imp_->Activated();
}

ShutdownSender::~ShutdownSender()
{
    imp_->Close();
    imp_.reset();
}
}  // namespace lumvex::util
