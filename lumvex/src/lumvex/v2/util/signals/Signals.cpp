#include "lumvex/util/Signals.hpp"

#include <execinfo.h>
#include <pthread.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <sstream>

#include "lumvex/util/Flag.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/log/Backend.hpp"
#include "lumvex/v2/util/signals/Signals.internal.hpp"

namespace lumvex::util
{
namespace
{
// Synchronous faults stay deliverable: blocking them would hide the crash
// report and leave the kernel to kill the process silently.
constexpr auto fault_signals_ = std::array{SIGSEGV, SIGBUS, SIGILL, SIGFPE};

auto blocked_set() noexcept -> ::sigset_t
{
    auto out = ::sigset_t{};
    ::sigfillset(&out);

    for (const auto signal : fault_signals_) { ::sigdelset(&out, signal); }

    return out;
}
}  // namespace

auto stop_signals() noexcept -> std::span<const int>
{
    static constexpr auto signals =
        std::array{SIGINT, SIGTERM, SIGHUP, SIGQUIT};

    return signals;
}

auto is_stop_signal(int signal) noexcept -> bool
{
    for (const auto s : stop_signals()) {
        if (s == signal) { return true; }
    }

    return false;
}

struct Signals::Shared
{
    std::shared_ptr<Flag> running_;
    Shutdown shutdown_;

    // true: the thread stops waiting.
    auto process(int signal) noexcept -> bool
    {
        if ((0 >= signal) || (SIGRTMIN <= signal)) {
            LogError()(LVX_LOC)("Unhandled signal ")(signal)(" received.")
                .Flush();

            return false;
        }

        if (false == is_stop_signal(signal)) { return false; }

        std::cout << "shutting down lumvex due to terminate signal"
                  << std::endl;

        if (shutdown_) { shutdown_(); }

        std::cout << "lumvex cleanup complete" << std::endl;

        return true;
    }
};

auto Signals::Block() noexcept -> void
{
    const auto set = blocked_set();
    ::pthread_sigmask(SIG_SETMASK, &set, nullptr);
}

Signals::Signals(std::shared_ptr<Flag> running, Shutdown shutdown) noexcept
    : shared_(std::make_shared<Shared>(
          Shared{std::move(running), std::move(shutdown)}))
    , thread_(std::make_unique<std::thread>([shared = shared_] {
        // This thread must not take the signals it is about to wait for
        // through an asynchronous handler, so it blocks them too.
        Block();
        const auto set = blocked_set();

        while (static_cast<bool>(*shared->running_)) {
            auto signal = int{0};

            if (0 != ::sigwait(&set, &signal)) {
                LogError()(LVX_LOC)("ERROR: Invalid signal received.").Flush();

                continue;
            }

            if (shared->process(signal)) { break; }
        }
    }))
{
}

Signals::~Signals()
{
    if (thread_ && thread_->joinable()) { thread_->detach(); }
}

auto process_signal_for_testing(int signal, Signals::Shutdown shutdown) noexcept
    -> bool
{
    auto shared = Signals::Shared{Flag::Factory(true), std::move(shutdown)};

    return shared.process(signal);
}
}  // namespace lumvex::util

namespace lumvex
{
namespace
{
auto write_text(const char* text) noexcept -> void
{
    const auto size = std::strlen(text);
    auto done = std::size_t{0};

    while (done < size) {
        const auto rc = ::write(STDERR_FILENO, text + done, size - done);

        if (rc <= 0) { return; }

        done += static_cast<std::size_t>(rc);
    }
}

// Decimal without allocation, for the signal handler.
auto write_number(unsigned long long value) noexcept -> void
{
    auto buf = std::array<char, 24>{};
    auto i = buf.size() - 1u;
    buf[i] = '\0';

    do {
        buf[--i] = static_cast<char>('0' + (value % 10u));
        value /= 10u;
    } while ((0u < value) && (0u < i));

    write_text(buf.data() + i);
}

auto signal_name(int signal) noexcept -> const char*
{
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGABRT:
        return "SIGABRT";
    case SIGBUS:
        return "SIGBUS";
    case SIGILL:
        return "SIGILL";
    case SIGFPE:
        return "SIGFPE";
    default:
        return nullptr;
    }
}

// Async-signal-safe: only write(2), backtrace_symbols_fd and _exit.
extern "C" auto fatal_signal(int signal) -> void
{
    write_text("(");
    write_number(static_cast<unsigned long long>(::pthread_self()));
    write_text(") application terminated due to ");

    if (const auto* name = signal_name(signal); nullptr != name) {
        write_text(name);
    } else {
        write_text("unknown signal ");
        write_number(static_cast<unsigned long long>(signal));
    }

    write_text("\n");
    auto frames = std::array<void*, 64>{};
    const auto count =
        ::backtrace(frames.data(), static_cast<int>(frames.size()));
    ::backtrace_symbols_fd(frames.data(), count, STDERR_FILENO);
    ::_exit(1);
}

[[noreturn]] auto report(std::string_view reason) noexcept -> void
{
    util::log::backend::ZeroMQ::Get().Register({});
    auto text = std::ostringstream{};
    text << '(' << std::this_thread::get_id()
         << ") application terminated due to " << reason << '\n'
         << util::PrintStackTrace(0);
    std::cerr << text.str();
    std::cerr.flush();
    std::fflush(stderr);
    // _exit: static destructors must not run while other threads still use
    // what they destroy.
    ::_exit(1);
}
}  // namespace

auto init_terminate_handler() noexcept -> void
{
    // The first backtrace() may load the unwinder; do it now, outside any
    // signal handler.
    auto frames = std::array<void*, 1>{};
    ::backtrace(frames.data(), 1);
    std::set_terminate(&terminate_handler);
    // A stack overflow leaves no room to run the report on the faulting
    // stack; this thread (the program's entry) gets a spare one.
    static auto spare = std::array<char, 64u * 1024u>{};
    auto stack = ::stack_t{};
    stack.ss_sp = spare.data();
    stack.ss_size = spare.size();
    ::sigaltstack(&stack, nullptr);
    struct ::sigaction action
    {
    };
    action.sa_handler = &fatal_signal;
    action.sa_flags = SA_RESTART | SA_ONSTACK;
    ::sigemptyset(&action.sa_mask);

    for (const auto signal : {SIGSEGV, SIGABRT, SIGBUS, SIGILL, SIGFPE}) {
        ::sigaction(signal, &action, nullptr);
    }
}

auto terminate_handler() noexcept -> void
{
    if (auto e = std::current_exception(); e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& error) {
            report(error.what());
        } catch (...) {
            report("unknown exception type");
        }
    }

    report("unknown failure");
}
}  // namespace lumvex
