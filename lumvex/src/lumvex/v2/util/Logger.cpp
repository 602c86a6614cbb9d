#include "lumvex/util/Logger.hpp"

#include <atomic>
#include <boost/system/error_code.hpp>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <sstream>
#include <thread>

#include "lumvex/util/Expects.hpp"
#include "lumvex/util/log/Backend.hpp"
#include "lumvex/util/log/Buffer.hpp"
#include "lumvex/v2/util/Logger.internal.hpp"
#include "lumvex/v2/util/StackTrace.hpp"

namespace lumvex::util
{
class LoggerPrivate
{
public:
    const int level_;
    // Every level but the console's writes to standard error.
    const bool error_stream_;
    const bool fatal_;

    // The first logger used on a thread decides that thread's buffer level.
    static auto get_buffer(int level) noexcept -> log::Buffer&
    {
        // The core library is linked statically into executables, so this
        // is a direct thread-pointer access, not a __tls_get_addr call.
        thread_local auto buffer = log::Buffer{level};

        return buffer;
    }

    explicit LoggerPrivate(int level) noexcept
        : level_(level)
        , error_stream_(0 != level)
        , fatal_(-2 == level)
    {
    }
};
}  // namespace lumvex::util

namespace lumvex::util::log::internal
{
namespace
{
constinit auto fatal_delay_ =
    std::atomic<std::chrono::microseconds::rep>{5'000'000};
}  // namespace

auto fatal_delay() noexcept -> std::chrono::microseconds
{
    return std::chrono::microseconds{fatal_delay_.load()};
}

auto set_fatal_delay(std::chrono::microseconds delay) noexcept -> void
{
    fatal_delay_.store(delay.count());
}
}  // namespace lumvex::util::log::internal

namespace lumvex::util::log
{
namespace
{
// Never negative, so levels -2 to 0 always print.
constinit auto verbosity_ = std::atomic<int>{0};

// Local, so that calls within this file inline to a load and a compare.
auto is_active(int level) noexcept -> bool
{
    return verbosity_.load() >= level;
}
}  // namespace

auto Buffer::IsActive(int level) noexcept -> bool
{
    return is_active(level);
}

auto Buffer::SetVerbosity(int verbosity) noexcept -> void
{
    verbosity_.store(std::max(verbosity, 0));
}

Buffer::Buffer(int level) noexcept
    : id_(std::this_thread::get_id())
    , level_(level)
    , backend_()
{
    // The back end is fetched at the first flush rather than here, so that a
    // back end which logs while it is being built cannot re-enter this
    // constructor.
}

auto Buffer::Append(std::string_view text) noexcept -> void
{
    try {
        text_.append(text);
    } catch (...) {
        // Out of memory: the line loses this piece rather than the process.
    }
}

auto Buffer::Flush(bool error_stream, bool fatal) noexcept -> void
{
    if ((false == fatal) && text_.empty()) { return; }

    auto backend = backend_.lock();

    if (!backend) {
        backend = backend::ZeroMQ::Get().Thread();
        backend_ = backend;
    }

    if (backend) {
        backend->Print(id_, text_, level_, error_stream, fatal);
    } else {
        // The registry could not make a back end: the line still goes out.
        backend::Console::Get().Print(id_, text_, level_, error_stream, fatal);
    }

    text_.clear();
}

Buffer::~Buffer() = default;

auto init() noexcept -> void
{
    backend::Console::Get();
    backend::ZeroMQ::Get();
    LogAbort();
    LogError();
    LogConsole();
    LogDetail();
    LogVerbose();
    LogDebug();
    LogTrace();
    LogInsane();
}
}  // namespace lumvex::util::log

namespace lumvex::util
{
namespace
{
// Loggers are never destroyed: a destructor of another static that logs at
// exit must still find its logger.
auto make(int level) noexcept -> const Logger&
{
    return *new Logger{new LoggerPrivate{level}};
}

auto duration_text(std::chrono::nanoseconds::rep n) -> std::string
{
    constexpr auto micro = std::chrono::nanoseconds::rep{1'000};
    constexpr auto milli = std::chrono::nanoseconds::rep{1'000'000};
    constexpr auto second = std::chrono::nanoseconds::rep{1'000'000'000};
    constexpr auto minute = 60 * second;
    constexpr auto hour = 60 * minute;
    auto text = std::string{};

    if (n < 2 * micro) {
        text = std::to_string(n).append(" nanoseconds");
    } else if (n < 2 * milli) {
        text = std::to_string(n / micro).append(" microseconds");
    } else if (n < 2 * second) {
        text = std::to_string(n / milli).append(" milliseconds");
    } else if (n < 2 * minute) {
        text = std::to_string(n / second).append(" seconds");
    } else if (n < 2 * hour) {
        text = std::to_string(n / minute).append(" minutes");
    } else {
        text = std::to_string(n / hour).append(" hours");
    }

    return text;
}

auto active(const LoggerPrivate* imp) noexcept -> bool
{
    return log::is_active(imp->level_);
}

template <typename T>
auto integer_text(T value, log::Buffer& buffer) noexcept -> void
{
    char digits[24]{};
    const auto [end, error] =
        std::to_chars(std::begin(digits), std::end(digits), value);

    if (std::errc{} == error) { buffer.Append(std::string_view{digits, end}); }
}
}  // namespace

auto LogAbort() noexcept -> const Logger&
{
    static const auto& logger = make(-2);

    return logger;
}

auto LogError() noexcept -> const Logger&
{
    static const auto& logger = make(-1);

    return logger;
}

auto LogConsole() noexcept -> const Logger&
{
    static const auto& logger = make(0);

    return logger;
}

auto LogDetail() noexcept -> const Logger&
{
    static const auto& logger = make(1);

    return logger;
}

auto LogVerbose() noexcept -> const Logger&
{
    static const auto& logger = make(2);

    return logger;
}

auto LogDebug() noexcept -> const Logger&
{
    static const auto& logger = make(3);

    return logger;
}

auto LogTrace() noexcept -> const Logger&
{
    static const auto& logger = make(4);

    return logger;
}

auto LogInsane() noexcept -> const Logger&
{
    static const auto& logger = make(5);

    return logger;
}

auto PrintStackTrace(std::size_t skip) noexcept -> std::string
{
    try {
        auto stream = std::ostringstream{};
        get_stacktrace(stream, skip + 1);

        return std::move(stream).str();
    } catch (...) {
        return {};
    }
}

Logger::Logger(LoggerPrivate* imp) noexcept
    : imp_(imp)
{
    Expects(nullptr != imp_);
}

Logger::~Logger()
{
    delete imp_;
}

auto Logger::IsActive() const noexcept -> bool
{
    return active(imp_);
}

auto Logger::operator()(const std::source_location& location) const noexcept
    -> const Logger&
{
    if (active(imp_)) {
        auto& buffer = LoggerPrivate::get_buffer(imp_->level_);
        buffer.Append(location.function_name());
        buffer.Append(" in ");
        buffer.Append(location.file_name());
        buffer.Append(": ");
        integer_text(location.line(), buffer);
        buffer.Append(":\n * ");
    }

    return *this;
}

auto Logger::operator()(const char* text) const noexcept -> const Logger&
{
    if (active(imp_) && (nullptr != text)) {
        LoggerPrivate::get_buffer(imp_->level_).Append(text);
    }

    return *this;
}

auto Logger::operator()(std::string_view text) const noexcept -> const Logger&
{
    if (active(imp_) && (false == text.empty())) {
        LoggerPrivate::get_buffer(imp_->level_).Append(text);
    }

    return *this;
}

auto Logger::operator()(const std::string& text) const noexcept -> const Logger&
{
    return (*this)(std::string_view{text});
}

auto Logger::operator()(const std::chrono::nanoseconds& duration) const noexcept
    -> const Logger&
{
    if (active(imp_)) {
        try {
            LoggerPrivate::get_buffer(imp_->level_)
                .Append(duration_text(duration.count()));
        } catch (...) {
        }
    }

    return *this;
}

auto Logger::operator()(const boost::system::error_code& error) const noexcept
    -> const Logger&
{
    if (active(imp_)) {
        try {
            (*this)(error.message());
        } catch (...) {
        }
    }

    return *this;
}

auto Logger::AsHex(std::string_view bytes) const noexcept -> const Logger&
{
    if (active(imp_) && (false == bytes.empty())) {
        static constexpr auto digits = std::string_view{"0123456789abcdef"};
        auto& buffer = LoggerPrivate::get_buffer(imp_->level_);
        char pair[2]{};

        for (auto c : bytes) {
            const auto byte = static_cast<unsigned char>(c);
            pair[0] = digits[byte >> 4U];
            pair[1] = digits[byte & 0x0fU];
            buffer.Append(std::string_view{pair, sizeof(pair)});
        }
    }

    return *this;
}

auto Logger::Flush() const noexcept -> void
{
    // The line buffer is shared by every level of the thread: a level below
    // the verbosity appended nothing, and flushing here would cut a line that
    // an active logger is still building (a value printed while it is being
    // formed may log at a hidden level).
    if (active(imp_) || imp_->fatal_) {
        LoggerPrivate::get_buffer(imp_->level_)
            .Flush(imp_->error_stream_, imp_->fatal_);
    }
}

auto Logger::Abort() const noexcept -> void
{
    auto& buffer = LoggerPrivate::get_buffer(imp_->level_);
    buffer.Append("\n");
    buffer.Append(PrintStackTrace(2));
    buffer.Flush(true, true);
    std::this_thread::sleep_for(log::internal::fatal_delay());
    std::abort();
}

auto Logger::append_integer(long long value) const noexcept -> void
{
    integer_text(value, LoggerPrivate::get_buffer(imp_->level_));
}

auto Logger::append_integer(unsigned long long value) const noexcept -> void
{
    integer_text(value, LoggerPrivate::get_buffer(imp_->level_));
}

auto Logger::append_integer(long value) const noexcept -> void
{
    integer_text(value, LoggerPrivate::get_buffer(imp_->level_));
}

auto Logger::append_integer(unsigned long value) const noexcept -> void
{
    integer_text(value, LoggerPrivate::get_buffer(imp_->level_));
}

auto Logger::append_integer(int value) const noexcept -> void
{
    integer_text(value, LoggerPrivate::get_buffer(imp_->level_));
}

auto Logger::append_integer(unsigned int value) const noexcept -> void
{
    integer_text(value, LoggerPrivate::get_buffer(imp_->level_));
}
}  // namespace lumvex::util
