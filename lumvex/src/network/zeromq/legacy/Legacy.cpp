#include "lumvex/network/zeromq/socket/Legacy.hpp"

#include <pthread.h>
#include <sodium.h>
#include <zmq.h>

#include <array>
#include <atomic>
#include <cstring>
#include <deque>
#include <iostream>
#include <map>
#include <mutex>
#include <new>
#include <set>
#include <thread>

#include "lumvex/base/Data.hpp"
#include "lumvex/contract/lvx/Notary.hpp"
#include "lumvex/network/zeromq/ListenCallback.hpp"
#include "lumvex/network/zeromq/ZeroMQ.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Flag.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Signals.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/contract/lvx/Notary.internal.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "network/zeromq/message/Transfer.hpp"

namespace lumvex::network::zeromq::socket::implementation
{
using Lock = std::unique_lock<std::mutex>;
using SocketCallback = std::function<bool(const Lock&)>;
using namespace std::literals;

auto zmq_error() noexcept -> const char*
{
    return ::zmq_strerror(::zmq_errno());
}

// The common part of every legacy socket. Receiving kinds run a receiver
// thread: then only that thread uses the native socket, and other threads
// hand it tasks. A bidirectional socket (the dealer) also forwards sends
// made on any thread through an internal push/pull channel.
class Base : virtual public socket::SocketObsolete
{
public:
    operator void*() const noexcept final { return native_.load(); }

    auto ApplySocket(SocketCallback&& task) const noexcept -> bool
    {
        if (false == threaded_) {
            auto lock = Lock{lock_};

            return task(lock);
        }

        // From the socket's own callback: the receiver thread holds the
        // socket lock and would never get to a queued task.
        if (on_receiver_thread()) { return task(*held_); }

        const auto id = [&] {
            auto lock = std::lock_guard{task_lock_};
            const auto out = ++counter_;

            util::Expects(tasks_.emplace(out, std::move(task)).second);

            return out;
        }();

        // A closed socket's thread runs nothing more: give up then.
        while (static_cast<bool>(*running_)) {
            {
                auto lock = std::lock_guard{task_lock_};

                if (auto i = results_.find(id); results_.end() != i) {
                    const auto out = i->second;
                    results_.erase(i);

                    return out;
                }
            }

            std::this_thread::sleep_for(task_wait_);
        }

        auto lock = std::lock_guard{task_lock_};
        tasks_.erase(id);

        return false;
    }
    auto Close() const noexcept -> bool final { return stop(); }
    auto Context() const noexcept -> const internal::Context& final
    {
        return context_;
    }
    auto ID() const noexcept -> socket::ID final { return id_; }
    auto SetIdentity(std::string_view identity) const noexcept -> bool final
    {
        require_native();

        return ApplySocket([&](const Lock& lock) {
            check(lock);

            if (0 == ::zmq_setsockopt(
                         native_, ZMQ_ROUTING_ID, identity.data(),
                         identity.size())) {
                return true;
            }

            std::cerr << zmq_error() << std::endl;

            return false;
        });
    }
    auto SetTimeouts(
        std::chrono::milliseconds linger,
        std::chrono::milliseconds send,
        std::chrono::milliseconds receive) const noexcept -> bool final
    {
        require_native();
        linger_.store(clamp(linger));
        send_.store(clamp(send));
        receive_.store(clamp(receive));

        return ApplySocket(
            [&](const Lock& lock) { return apply_timeouts(lock); });
    }
    auto SetZAPDomain(std::string_view domain) const noexcept -> bool final
    {
        require_native();

        return ApplySocket([&](const Lock& lock) {
            check(lock);

            if (0 ==
                ::zmq_setsockopt(
                    native_, ZMQ_ZAP_DOMAIN, domain.data(), domain.size())) {
                return true;
            }

            std::cerr << "Failed to set ZMQ_ZAP_DOMAIN\n"
                      << zmq_error() << std::endl;

            return false;
        });
    }
    auto Start(std::string_view endpoint) const noexcept -> bool final
    {
        const auto text = std::string{endpoint};

        return ApplySocket([&](const Lock& lock) { return start(lock, text); });
    }
    auto StartAsync(std::string_view endpoint) const noexcept -> void final
    {
        auto lock = std::lock_guard{start_lock_};
        start_queue_.emplace_back(endpoint);
    }
    auto Type() const noexcept -> socket::Type final { return type_; }

    auto receive_timeout() const noexcept -> std::chrono::milliseconds
    {
        return std::chrono::milliseconds{receive_.load()};
    }
    auto running() const noexcept -> bool
    {
        return static_cast<bool>(*running_);
    }
    auto send_message(const Lock& lock, Message&& message) const noexcept
        -> bool
    {
        check(lock);

        return send_from_message(
            std::cerr, std::move(message), native_, 0, LVX_LOC);
    }
    auto receive_message(const Lock& lock, Message& message) const noexcept
        -> bool
    {
        check(lock);

        return receive_to_message(
            std::cerr, native_, message, ZMQ_DONTWAIT, LVX_LOC);
    }
    auto lock() const noexcept -> Lock { return Lock{lock_}; }
    auto require_native() const noexcept -> void
    {
        util::Expects(nullptr != native_.load());
    }
    auto set_socks_proxy(std::string_view proxy) const noexcept -> bool
    {
        require_native();

        return ApplySocket([&](const Lock& lock) {
            check(lock);

            return 0 ==
                   ::zmq_setsockopt(
                       native_, ZMQ_SOCKS_PROXY, proxy.data(), proxy.size());
        });
    }
    auto set_option(int option, const void* value, std::size_t size)
        const noexcept -> bool
    {
        return ApplySocket([&](const Lock& lock) {
            check(lock);

            return 0 == ::zmq_setsockopt(native_, option, value, size);
        });
    }

    Base(const Base&) = delete;
    Base(Base&&) = delete;
    auto operator=(const Base&) -> Base& = delete;
    auto operator=(Base&&) -> Base& = delete;

    ~Base() override { static_cast<void>(stop()); }

protected:
    Base(
        const internal::Context& context,
        socket::Type type,
        socket::Direction direction,
        const ListenCallback* callback,
        bool threaded,
        bool bidirectional,
        std::string threadName) noexcept
        : context_(context)
        , direction_(direction)
        , native_(::zmq_socket(
              static_cast<void*>(context),
              socket::to_native(type)))
        , type_(type)
        , callback_(callback)
        , threaded_(threaded)
        , bidirectional_(bidirectional)
        , name_(std::move(threadName))
    {
        if (nullptr == native_) {
            std::cerr << "lumvex::network::zeromq::socket::implementation::"
                         "Base::Base: "
                      << zmq_error() << std::endl;
        }

        util::Expects(nullptr != native_);

        // The defaults hold from the start, not only from the first bind or
        // connect: a send on a socket with no peer fails at once.
        auto lock = Lock{lock_};
        static_cast<void>(apply_timeouts(lock));
    }

    auto callback() const noexcept -> const ListenCallback*
    {
        return callback_;
    }
    auto connects() const noexcept -> bool
    {
        return socket::Direction::Connect == direction_;
    }
    // Run by each kind's constructor once everything exists.
    auto init() noexcept -> void
    {
        if (bidirectional_ && (false == open_channel())) { return; }

        if (threaded_) {
            thread_ = std::thread{[this] { run(); }};
        }
    }

private:
    static constexpr auto task_wait_ = 10ms;
    static constexpr auto poll_ms_ = 100;
    static constexpr auto channel_send_timeout_ms_ = 10000;

    const internal::Context& context_;
    const socket::Direction direction_;
    const socket::ID id_{GetSocketID()};
    // guards every use of native_ (the socket lock); native_ itself is
    // atomic because the handle and the invariant checks read it without
    // the lock while Close may clear it
    mutable std::mutex lock_{};
    mutable std::atomic<void*> native_;
    mutable std::atomic<int> linger_{0};
    mutable std::atomic<int> send_{0};
    mutable std::atomic<int> receive_{30000};
    mutable std::mutex endpoint_lock_{};  // guards endpoints_
    mutable std::set<std::string> endpoints_{};
    const std::unique_ptr<Flag> running_{Flag::Factory(true)};
    mutable std::mutex start_lock_{};  // guards start_queue_
    mutable std::deque<std::string> start_queue_{};
    const socket::Type type_;
    const ListenCallback* const callback_;
    const bool threaded_;
    const bool bidirectional_;
    const std::string name_;
    mutable std::mutex task_lock_{};  // guards counter_, tasks_, results_
    mutable int counter_{0};
    mutable std::map<int, SocketCallback> tasks_{};
    mutable std::map<int, bool> results_{};
    // the internal channel of a bidirectional socket
    const std::string channel_{MakeArbitraryInproc()};
    mutable std::mutex send_lock_{};  // guards channel_push_
    mutable void* channel_push_{nullptr};
    // guards thread_ and channel_pull_ while a socket stops: Close may run
    // on several threads at once, and again from the destructor
    mutable std::mutex stop_lock_{};
    void* channel_pull_{nullptr};
    std::thread thread_{};
    // the receiver thread's identity, published before it delivers anything
    std::atomic<std::thread::id> receiver_{};
    // the socket lock while the receiver thread delivers; only that thread
    // touches it
    mutable const Lock* held_{nullptr};

    auto on_receiver_thread() const noexcept -> bool
    {
        // The identity first: no other thread may read held_.
        return (std::this_thread::get_id() == receiver_.load()) &&
               (nullptr != held_);
    }
    static auto clamp(std::chrono::milliseconds value) noexcept -> int
    {
        const auto count = value.count();

        if (count < -1) { return -1; }
        if (count > std::numeric_limits<int>::max()) {
            return std::numeric_limits<int>::max();
        }

        return static_cast<int>(count);
    }
    auto check(const Lock& lock) const noexcept -> void
    {
        util::Expects(lock.mutex() == &lock_, "lock is on another mutex");
        util::Expects(lock.owns_lock(), "lock is not held");
    }
    auto apply_timeouts(const Lock& lock) const noexcept -> bool
    {
        require_native();
        check(lock);
        const auto set = [&](int option, int value, const char* name) {
            if (0 == ::zmq_setsockopt(native_, option, &value, sizeof(value))) {
                return true;
            }

            std::cerr << name << '\n' << zmq_error() << std::endl;

            return false;
        };

        return set(ZMQ_LINGER, linger_.load(), "Failed to set ZMQ_LINGER") &&
               set(ZMQ_SNDTIMEO, send_.load(), "Failed to set ZMQ_SNDTIMEO") &&
               set(ZMQ_RCVTIMEO, receive_.load(), "Failed to set ZMQ_RCVTIMEO");
    }
    auto start(const Lock& lock, const std::string& endpoint) const noexcept
        -> bool
    {
        if (false == apply_timeouts(lock)) { return false; }

        const auto connect = (socket::Direction::Connect == direction_);
        const auto rc = connect ? ::zmq_connect(native_, endpoint.c_str())
                                : ::zmq_bind(native_, endpoint.c_str());

        if (0 != rc) {
            std::cerr << (connect ? "zmq_connect " : "zmq_bind ") << endpoint
                      << ": " << zmq_error() << std::endl;

            return false;
        }

        auto guard = std::lock_guard{endpoint_lock_};
        endpoints_.emplace(endpoint);

        return true;
    }
    auto run_tasks(const Lock& lock) const noexcept -> void
    {
        auto guard = std::lock_guard{task_lock_};

        for (auto& [id, task] : tasks_) {
            results_.try_emplace(id, task(lock));
        }

        tasks_.clear();
    }
    auto start_queued(const Lock& lock) const noexcept -> void
    {
        auto queue = std::deque<std::string>{};
        {
            auto guard = std::lock_guard{start_lock_};
            queue.swap(start_queue_);
        }

        for (const auto& endpoint : queue) { start(lock, endpoint); }
    }
    auto open_channel() noexcept -> bool
    {
        auto* ctx = static_cast<void*>(context_);
        channel_push_ = ::zmq_socket(ctx, ZMQ_PUSH);
        channel_pull_ = ::zmq_socket(ctx, ZMQ_PULL);

        util::Expects((nullptr != channel_push_) && (nullptr != channel_pull_));

        const auto zero = 0;
        const auto forever = -1;
        // A sender waits for room in the channel, but not for ever: a
        // receiver thread that has stopped must not hang its callers.
        const auto bounded = channel_send_timeout_ms_;

        for (auto* s : {channel_pull_, channel_push_}) {
            ::zmq_setsockopt(s, ZMQ_LINGER, &zero, sizeof(zero));
            ::zmq_setsockopt(s, ZMQ_RCVTIMEO, &forever, sizeof(forever));
        }

        ::zmq_setsockopt(
            channel_push_, ZMQ_SNDTIMEO, &bounded, sizeof(bounded));

        if ((0 != ::zmq_bind(channel_pull_, channel_.c_str())) ||
            (0 != ::zmq_connect(channel_push_, channel_.c_str()))) {
            std::cerr << "lumvex::network::zeromq::socket::implementation::"
                         "Base::init: "
                      << zmq_error() << std::endl;
            close_channel();

            return false;
        }

        return true;
    }
    auto close_channel() noexcept -> void
    {
        {
            auto guard = std::lock_guard{send_lock_};

            if (nullptr != channel_push_) {
                ::zmq_close(std::exchange(channel_push_, nullptr));
            }
        }

        if (nullptr != channel_pull_) {
            ::zmq_close(std::exchange(channel_pull_, nullptr));
        }
    }

protected:
    // Dealer sends from any thread go through the internal channel.
    auto send_through_channel(Message&& message) const noexcept -> bool
    {
        auto guard = std::lock_guard{send_lock_};

        if ((false == static_cast<bool>(*running_)) ||
            (nullptr == channel_push_)) {
            return false;
        }

        return send_from_message(
            std::cerr, std::move(message), channel_push_, 0, LVX_LOC);
    }

private:
    auto run() noexcept -> void
    {
        util::Signals::Block();
        receiver_.store(std::this_thread::get_id());

        if (bidirectional_) {
            util::LogTrace()(LVX_LOC)("Starting listener").Flush();
        }

        if (false == name_.empty()) {
            ::pthread_setname_np(::pthread_self(), name_.substr(0, 15).c_str());
        }

        if (bidirectional_) {
            util::LogTrace()(LVX_LOC)("Callback ready").Flush();
        }

        auto items = std::array<::zmq_pollitem_t, 2>{
            ::zmq_pollitem_t{native_, 0, ZMQ_POLLIN, 0},
            ::zmq_pollitem_t{channel_pull_, 0, ZMQ_POLLIN, 0}};
        const auto count = (nullptr != channel_pull_) ? 2 : 1;

        while (static_cast<bool>(*running_)) {
            auto lock = Lock{lock_, std::try_to_lock};

            if (false == lock.owns_lock()) {
                std::this_thread::yield();

                continue;
            }

            start_queued(lock);
            run_tasks(lock);
            // The poll waits with the lock released would let a task in
            // sooner, but the socket may only be used under it; 100 ms
            // bounds how long a task waits.
            const auto rc = ::zmq_poll(items.data(), count, poll_ms_);

            if (0 > rc) {
                if (bidirectional_) {
                    util::LogError()(LVX_LOC)("Poll error: ")(zmq_error())(".")
                        .Flush();
                } else {
                    std::cerr << "lumvex::network::zeromq::socket::"
                                 "implementation::Base::run: poll error: "
                              << zmq_error() << std::endl;
                }

                lock.unlock();
                // No tight loop on a socket that keeps failing.
                std::this_thread::sleep_for(
                    std::chrono::milliseconds{poll_ms_});

                continue;
            }

            if (0 == rc) {
                if (bidirectional_) {
                    util::LogInsane()(LVX_LOC)("No messages.").Flush();
                }

                continue;
            }

            if (false == static_cast<bool>(*running_)) { break; }

            if (0 != (items[0].revents & ZMQ_POLLIN)) {
                auto message = Message{};

                if (receive_message(lock, message)) {
                    held_ = &lock;
                    process(std::move(message));
                    held_ = nullptr;
                } else {
                    std::cerr
                        << "lumvex::network::zeromq::socket::implementation::"
                           "Base::run: failed to receive incoming message."
                        << std::endl;
                }
            }

            if ((2 == count) && (0 != (items[1].revents & ZMQ_POLLIN))) {
                auto message = Message{};

                if (receive_to_message(
                        channel_pull_, message, ZMQ_DONTWAIT, false, LVX_LOC,
                        std::cerr)) {
                    send_from_message(std::move(message), native_, 0);
                }
            }

            lock.unlock();
            std::this_thread::yield();
        }

        if (bidirectional_) {
            util::LogTrace()(LVX_LOC)("Shutting down").Flush();
        }
    }
    auto process(Message&& message) const noexcept -> void
    {
        if (nullptr == callback_) { return; }

        // A throwing callback must not end the receiver thread, nor the
        // process.
        try {
            callback_->Process(std::move(message));
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(
                "exception while processing message callback: ")(e.what())
                .Flush();
        } catch (...) {
            util::LogError()(LVX_LOC)(
                "unknown exception while processing message callback")
                .Flush();
        }
    }
    // True when this call found the native socket (and closed it, unless it
    // runs on the receiver thread).
    auto stop() const noexcept -> bool
    {
        running_->Off();

        // Closed from its own callback: the thread cannot join itself and
        // holds the socket lock; it ends after the callback and the native
        // socket closes with the object.
        if (on_receiver_thread()) { return nullptr != native_.load(); }

        auto* self = const_cast<Base*>(this);
        {
            auto guard = std::lock_guard{stop_lock_};

            if (self->thread_.joinable()) { self->thread_.join(); }

            self->close_channel();
        }
        auto lock = Lock{lock_};

        if (nullptr == native_.load()) { return false; }

        {
            auto guard = std::lock_guard{endpoint_lock_};

            for (const auto& endpoint : endpoints_) {
                if (socket::Direction::Connect == direction_) {
                    ::zmq_disconnect(native_, endpoint.c_str());
                } else {
                    ::zmq_unbind(native_, endpoint.c_str());
                }
            }

            endpoints_.clear();
        }

        ::zmq_close(native_.exchange(nullptr));

        return true;
    }
};

// CurveZMQ settings applied through the socket's tasks.
namespace curve_client
{
constexpr auto key_size_ = std::size_t{32};
constexpr auto key_text_ = std::size_t{40};

auto set_remote(const Base& parent, const void* key, std::size_t size) noexcept
    -> bool
{
    parent.require_native();

    if (parent.set_option(ZMQ_CURVE_SERVERKEY, key, size)) { return true; }

    util::LogError()(LVX_LOC)("Failed to set server key.").Flush();

    return false;
}

auto set_local(
    const Base& parent,
    const std::uint8_t* secret,
    const std::uint8_t* pub) noexcept -> bool
{
    parent.require_native();

    if (false == parent.set_option(ZMQ_CURVE_SECRETKEY, secret, 32)) {
        util::LogError()(LVX_LOC)("Failed to set private key.").Flush();

        return false;
    }

    if (false == parent.set_option(ZMQ_CURVE_PUBLICKEY, pub, 32)) {
        util::LogError()(LVX_LOC)("Failed to set public key.").Flush();

        return false;
    }

    return true;
}

// Decodes the first 40 characters into 32 bytes; false for invalid text.
// libzmq reads a C string: a NUL among the 40 would end the text early and
// leave part of the key undecoded, so it is refused here.
auto decode(std::string_view text, std::array<std::uint8_t, 32>& out) noexcept
    -> bool
{
    if (nullptr != std::memchr(text.data(), '\0', key_text_)) { return false; }

    auto copy = std::array<char, key_text_ + 1u>{};
    std::memcpy(copy.data(), text.data(), key_text_);
    const auto out_ok = nullptr != ::zmq_z85_decode(out.data(), copy.data());
    ::sodium_memzero(copy.data(), copy.size());

    return out_ok;
}

auto set_local(
    const Base& parent,
    std::string_view secret,
    std::string_view pub) noexcept -> bool
{
    parent.require_native();

    if (secret.size() < key_text_) {
        util::LogError()(LVX_LOC)("Invalid private key size (")(secret.size())(
            ").")
            .Flush();

        return false;
    }

    if (pub.size() < key_text_) {
        util::LogError()(LVX_LOC)("Invalid public key size (")(pub.size())(").")
            .Flush();

        return false;
    }

    auto rawSecret = std::array<std::uint8_t, 32>{};
    auto rawPublic = std::array<std::uint8_t, 32>{};

    if ((false == decode(secret, rawSecret)) ||
        (false == decode(pub, rawPublic))) {
        util::LogError()(LVX_LOC)("Invalid key text.").Flush();

        return false;
    }

    const auto out = set_local(parent, rawSecret.data(), rawPublic.data());
    ::sodium_memzero(rawSecret.data(), rawSecret.size());

    return out;
}

auto set_local(const Base& parent) noexcept -> bool
{
    parent.require_native();
    auto [secret, pub] = curve::Client::RandomKeypair();

    if ((0u == secret.size()) || pub.empty()) {
        util::LogError()(LVX_LOC)("Failed to generate keypair.").Flush();

        return false;
    }

    return set_local(parent, secret.Bytes(), pub);
}

auto set_keys_z85(
    const Base& parent,
    std::string_view server,
    std::string_view secret,
    std::string_view pub) noexcept -> bool
{
    if (server.size() < key_text_) {
        util::LogError()(LVX_LOC)("Invalid server key size (")(server.size())(
            ").")
            .Flush();

        return false;
    }

    auto raw = std::array<std::uint8_t, 32>{};

    if ((false == decode(server, raw)) ||
        (false == set_remote(parent, raw.data(), raw.size()))) {
        util::LogError()(LVX_LOC)("Failed to set server key.").Flush();

        return false;
    }

    return set_local(parent, secret, pub);
}
}  // namespace curve_client

namespace curve_server
{
auto set_private_key(
    const Base& parent,
    const void* key,
    std::size_t size) noexcept -> bool
{
    parent.require_native();
    const auto one = 1;

    if (false == parent.set_option(ZMQ_CURVE_SERVER, &one, sizeof(one))) {
        util::LogError()(LVX_LOC)("Failed to set ZMQ_CURVE_SERVER").Flush();

        return false;
    }

    if (false == parent.set_option(ZMQ_CURVE_SECRETKEY, key, size)) {
        util::LogError()(LVX_LOC)("Failed to set private key.").Flush();

        return false;
    }

    return true;
}

auto set_domain(const Base& parent, std::string_view domain) noexcept -> bool
{
    if (parent.set_option(ZMQ_ZAP_DOMAIN, domain.data(), domain.size())) {
        return true;
    }

    util::LogError()(LVX_LOC)("Failed to set domain.").Flush();

    return false;
}
}  // namespace curve_server

#define LVX_CURVE_CLIENT                                                       \
    auto SetKeysZ85(                                                           \
        std::string_view server, std::string_view secret,                      \
        std::string_view pub) const noexcept->bool final                       \
    {                                                                          \
        return curve_client::set_keys_z85(*this, server, secret, pub);         \
    }                                                                          \
    auto SetServerPubkey(const contract::lvx::Notary& contract)                \
        const noexcept->bool final                                             \
    {                                                                          \
        /* Kept alive for the call: the view points into the contract. */      \
        const auto imp = contract.Internal();                                  \
        const auto key = imp->TransportKey();                                  \
                                                                               \
        if (curve_client::key_size_ != key.size()) {                           \
            util::LogError()(LVX_LOC)("Invalid server key.").Flush();          \
                                                                               \
            return false;                                                      \
        }                                                                      \
                                                                               \
        return curve_client::set_remote(*this, key.data(), key.size()) &&      \
               curve_client::set_local(*this);                                 \
    }                                                                          \
    auto SetServerPubkey(const base::Data& key) const noexcept->bool final     \
    {                                                                          \
        return curve_client::set_remote(*this, key.data(), key.size()) &&      \
               curve_client::set_local(*this);                                 \
    }

#define LVX_CURVE_SERVER                                                       \
    auto SetDomain(std::string_view domain) const noexcept->bool final         \
    {                                                                          \
        return curve_server::set_domain(*this, domain);                        \
    }                                                                          \
    auto SetPrivateKey(const base::Secret& key) const noexcept->bool final     \
    {                                                                          \
        if (32u != key.size()) {                                               \
            util::LogError()(LVX_LOC)("Invalid private key.").Flush();         \
                                                                               \
            return false;                                                      \
        }                                                                      \
                                                                               \
        return curve_server::set_private_key(*this, key.data(), key.size());   \
    }                                                                          \
    auto SetPrivateKey(std::string_view z85) const noexcept->bool final        \
    {                                                                          \
        if (z85.size() < curve_client::key_text_) {                            \
            util::LogError()(LVX_LOC)("Invalid private key size (")(           \
                z85.size())(").")                                              \
                .Flush();                                                      \
                                                                               \
            return false;                                                      \
        }                                                                      \
                                                                               \
        auto raw = std::array<std::uint8_t, 32>{};                             \
                                                                               \
        if (false == curve_client::decode(z85, raw)) {                         \
            util::LogError()(LVX_LOC)("Invalid private key.").Flush();         \
                                                                               \
            return false;                                                      \
        }                                                                      \
                                                                               \
        const auto out =                                                       \
            curve_server::set_private_key(*this, raw.data(), raw.size());      \
        ::sodium_memzero(raw.data(), raw.size());                              \
                                                                               \
        return out;                                                            \
    }

class Dealer final
    : public socket::Dealer
    , public Base
{
public:
    LVX_CURVE_CLIENT
    auto Send(Message&& message) const noexcept -> bool final
    {
        return send_through_channel(std::move(message));
    }
    auto SetSocksProxy(std::string_view proxy) const noexcept -> bool final
    {
        return set_socks_proxy(proxy);
    }

    auto clone() const noexcept -> Dealer* final
    {
        return new (std::nothrow)
            Dealer(Context(), connects(), *callback(), "Dealer");
    }

    Dealer(
        const internal::Context& context,
        bool connect,
        const ListenCallback& callback,
        std::string_view name) noexcept
        : Base(
              context,
              socket::Type::Dealer,
              connect ? socket::Direction::Connect : socket::Direction::Bind,
              &callback,
              true,
              true,
              std::string{name} + " dealer")
    {
        init();
    }
};

class Publish final
    : public socket::Publish
    , public Base
{
public:
    LVX_CURVE_SERVER
    auto Send(Message&& message) const noexcept -> bool final
    {
        auto lock = this->lock();

        return running() && send_message(lock, std::move(message));
    }

    auto clone() const noexcept -> Publish* final
    {
        return new (std::nothrow) Publish(Context());
    }

    explicit Publish(const internal::Context& context) noexcept
        : Base(
              context,
              socket::Type::Publish,
              socket::Direction::Bind,
              nullptr,
              false,
              false,
              {})
    {
        init();
    }
};

class Pull final
    : public socket::Pull
    , public Base
{
public:
    LVX_CURVE_SERVER

    // A socket without a callback reads and drops what its thread receives.
    auto clone() const noexcept -> Pull* final
    {
        return new (std::nothrow)
            Pull(Context(), connects(), callback(), true, "Pull");
    }

    Pull(
        const internal::Context& context,
        bool connect,
        const ListenCallback* callback,
        bool start,
        std::string_view name) noexcept
        : Base(
              context,
              socket::Type::Pull,
              connect ? socket::Direction::Connect : socket::Direction::Bind,
              callback,
              start,
              false,
              std::string{name})
    {
        init();
    }
};

class Push final
    : public socket::Push
    , public Base
{
public:
    LVX_CURVE_CLIENT
    auto Send(Message&& message) const noexcept -> bool final
    {
        auto lock = this->lock();

        return running() && send_message(lock, std::move(message));
    }

    auto clone() const noexcept -> Push* final
    {
        return new (std::nothrow) Push(Context(), connects());
    }

    Push(const internal::Context& context, bool connect) noexcept
        : Base(
              context,
              socket::Type::Push,
              connect ? socket::Direction::Connect : socket::Direction::Bind,
              nullptr,
              false,
              false,
              {})
    {
        init();
    }
};

class Request final
    : public socket::Request
    , public Base
{
public:
    LVX_CURVE_CLIENT
    auto Send(Message&& message) const noexcept
        -> std::pair<SendResult, Message> final
    {
        require_native();
        auto lock = this->lock();
        auto out = std::pair<SendResult, Message>{SendResult::Error, Message{}};

        if (false == send_message(lock, std::move(message))) {
            util::LogError()(LVX_LOC)("Failed to deliver message.").Flush();

            return out;
        }

        if (false == wait(lock)) {
            util::LogVerbose()(LVX_LOC)("Receive timeout.").Flush();
            out.first = SendResult::Timeout;

            return out;
        }

        if (receive_message(lock, out.second)) {
            out.first = SendResult::ValidReply;
        } else {
            util::LogError()(LVX_LOC)("Failed to receive reply.").Flush();
        }

        return out;
    }
    auto SetSocksProxy(std::string_view proxy) const noexcept -> bool final
    {
        return set_socks_proxy(proxy);
    }

    auto clone() const noexcept -> Request* final
    {
        return new (std::nothrow) Request(Context());
    }

    explicit Request(const internal::Context& context) noexcept
        : Base(
              context,
              socket::Type::Request,
              socket::Direction::Connect,
              nullptr,
              false,
              false,
              {})
    {
        init();
    }

private:
    auto wait(const Lock&) const noexcept -> bool
    {
        // Steady: a wall clock set back would stretch the wait without bound.
        const auto start = std::chrono::steady_clock::now();
        auto item =
            ::zmq_pollitem_t{static_cast<void*>(*this), 0, ZMQ_POLLIN, 0};

        while (running()) {
            std::this_thread::yield();
            const auto rc = ::zmq_poll(&item, 1, 10);

            if (0 < rc) { return true; }

            if (0 > rc) {
                util::LogError()(LVX_LOC)("Poll error: ")(zmq_error())(".")
                    .Flush();
            } else {
                util::LogVerbose()(LVX_LOC)("No messages.").Flush();
            }

            // The time-out also ends a wait whose polls keep failing.
            if ((std::chrono::steady_clock::now() - start) >
                receive_timeout()) {
                return false;
            }
        }

        return false;
    }
};

class Subscribe final
    : public socket::Subscribe
    , public Base
{
public:
    LVX_CURVE_CLIENT
    auto SetSocksProxy(std::string_view proxy) const noexcept -> bool final
    {
        return set_socks_proxy(proxy);
    }

    auto clone() const noexcept -> Subscribe* final
    {
        return new (std::nothrow)
            Subscribe(Context(), *callback(), "Subscribe");
    }

    Subscribe(
        const internal::Context& context,
        const ListenCallback& callback,
        std::string_view name) noexcept
        : Base(
              context,
              socket::Type::Subscribe,
              socket::Direction::Connect,
              &callback,
              true,
              false,
              name.empty() ? std::string{"Subscribe"}
                           : std::string{name} + " subscribe")
    {
        util::Expects(
            0 ==
            ::zmq_setsockopt(static_cast<void*>(*this), ZMQ_SUBSCRIBE, "", 0));

        init();
    }
};

#undef LVX_CURVE_CLIENT
#undef LVX_CURVE_SERVER
}  // namespace lumvex::network::zeromq::socket::implementation

namespace lumvex::network::zeromq::curve
{
auto Client::RandomKeypair() noexcept -> std::pair<base::Secret, std::string>
{
    try {
        auto out = std::pair<base::Secret, std::string>{
            factory::Secret(0), std::string{}};

        if (false ==
            CurveKeypairZ85(out.first.WriteInto(), util::writer(out.second))) {
            util::LogError()(LVX_LOC)("Failed to generate keypair").Flush();

            return {factory::Secret(0), std::string{}};
        }

        return out;
    } catch (...) {
        return {factory::Secret(0), std::string{}};
    }
}
}  // namespace lumvex::network::zeromq::curve

namespace lumvex::factory
{
namespace imp = network::zeromq::socket::implementation;

auto DealerSocket(
    const zmq::internal::Context& context,
    bool connect,
    const zmq::ListenCallback& callback,
    std::string_view threadName) noexcept
    -> std::unique_ptr<zmq::socket::Dealer>
{
    return std::make_unique<imp::Dealer>(
        context, connect, callback, threadName);
}

auto PublishSocket(const zmq::internal::Context& context) noexcept
    -> std::unique_ptr<zmq::socket::Publish>
{
    return std::make_unique<imp::Publish>(context);
}

auto PullSocket(
    const zmq::internal::Context& context,
    bool connect,
    std::string_view threadName) noexcept -> std::unique_ptr<zmq::socket::Pull>
{
    return std::make_unique<imp::Pull>(
        context, connect, nullptr, false, threadName);
}

auto PullSocket(
    const zmq::internal::Context& context,
    bool connect,
    const zmq::ListenCallback& callback,
    std::string_view threadName) noexcept -> std::unique_ptr<zmq::socket::Pull>
{
    return std::make_unique<imp::Pull>(
        context, connect, &callback, true, threadName);
}

auto PushSocket(const zmq::internal::Context& context, bool connect) noexcept
    -> std::unique_ptr<zmq::socket::Push>
{
    return std::make_unique<imp::Push>(context, connect);
}

auto RequestSocket(const zmq::internal::Context& context) noexcept
    -> std::unique_ptr<zmq::socket::Request>
{
    return std::make_unique<imp::Request>(context);
}

auto SubscribeSocket(
    const zmq::internal::Context& context,
    const zmq::ListenCallback& callback,
    std::string_view threadName) noexcept
    -> std::unique_ptr<zmq::socket::Subscribe>
{
    return std::make_unique<imp::Subscribe>(context, callback, threadName);
}
}  // namespace lumvex::factory
