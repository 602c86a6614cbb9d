#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string_view>
#include <thread>

namespace lumvex::network::zeromq::internal
{
class Context;
}  // namespace lumvex::network::zeromq::internal

namespace lumvex::util::log
{
// Where flushed log lines go.
class Backend
{
public:
    virtual auto Print(
        std::thread::id thread,
        std::string_view text,
        int level,
        bool error_stream,
        bool fatal) noexcept -> void = 0;

    Backend() = default;
    Backend(const Backend&) = delete;
    Backend(Backend&&) = delete;
    auto operator=(const Backend&) -> Backend& = delete;
    auto operator=(Backend&&) -> Backend& = delete;
    virtual ~Backend() = default;
};
}  // namespace lumvex::util::log

namespace lumvex::util::log::backend::internal
{
// How many threads hold a back end of the registered context. For tests and
// diagnostics.
auto registered_threads() noexcept -> std::size_t;
}  // namespace lumvex::util::log::backend::internal

namespace lumvex::util::log::backend
{
// Writes lines as "(" thread ") " [" *** FATAL *** "] text "\n"; after a
// fatal line the process aborts 5 seconds later.
class Console final : public Backend
{
public:
    // Console-level lines go to standard output when set, else to standard
    // error; every other line goes to standard error.
    static std::atomic<bool> log_stdout_;

    static auto Get() noexcept -> Console&;
    static auto print(
        int level,
        bool error_stream,
        bool fatal,
        std::string_view text,
        std::string_view thread) noexcept -> void;

    auto Print(
        std::thread::id thread,
        std::string_view text,
        int level,
        bool error_stream,
        bool fatal) noexcept -> void final;
    // The same with the thread already in text form.
    auto Print(
        std::string_view thread,
        std::string_view text,
        int level,
        bool error_stream,
        bool fatal) noexcept -> void;

    Console() = default;
    Console(const Console&) = delete;
    Console(Console&&) = delete;
    auto operator=(const Console&) -> Console& = delete;
    auto operator=(Console&&) -> Console& = delete;
    ~Console() final = default;
};

// The registry that picks each thread's back end: a per-thread ZeroMQ back
// end while a ZeroMQ context is registered, the console otherwise.
class ZeroMQ final : public Backend
{
public:
    using ContextPointer =
        std::shared_ptr<const network::zeromq::internal::Context>;

    static auto Get() noexcept -> ZeroMQ&;

    // An empty pointer unregisters. Either way every per-thread back end is
    // dropped, so each thread fetches a new one at its next flush.
    auto Register(ContextPointer context) noexcept -> void;
    // The calling thread's back end.
    auto Thread() noexcept -> std::shared_ptr<Backend>;
    // Forwards to the console.
    auto Print(
        std::thread::id thread,
        std::string_view text,
        int level,
        bool error_stream,
        bool fatal) noexcept -> void final;

    ZeroMQ() noexcept;
    ZeroMQ(const ZeroMQ&) = delete;
    ZeroMQ(ZeroMQ&&) = delete;
    auto operator=(const ZeroMQ&) -> ZeroMQ& = delete;
    auto operator=(ZeroMQ&&) -> ZeroMQ& = delete;
    ~ZeroMQ() final;

    // The registry's state, defined with the implementation.
    struct Data;

private:
    friend auto internal::registered_threads() noexcept -> std::size_t;

    std::shared_ptr<Data> data_;

    // Builds the per-thread back end that sends lines to the log sink.
    static auto make_logger(const ContextPointer& context) noexcept
        -> std::shared_ptr<Backend>;
};
}  // namespace lumvex::util::log::backend
