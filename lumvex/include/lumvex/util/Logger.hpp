#pragma once

#include <chrono>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <source_location>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

// The one logging handle of the core library. Usage:
//   LogError()(LVX_LOC)("could not open ")(path).Flush();
// A level above the verbosity costs a load and a compare and formats nothing.
#define LVX_LOC std::source_location::current()

namespace boost::system
{
class error_code;
}  // namespace boost::system

namespace lumvex
{
namespace api
{
class Crypto;
}  // namespace api

namespace base
{
class Amount;
class Data;
class Hash;
class Identifier;
class PaymentCode;
}  // namespace base

namespace blockchain::block
{
class Position;
}  // namespace blockchain::block

namespace blockchain::style::txo
{
class Outpoint;
}  // namespace blockchain::style::txo

namespace contract::unittype
{
enum class UnitType : std::uint32_t;
}  // namespace contract::unittype

namespace lvx
{
class String;
}  // namespace lvx

class StringXML;

namespace network::zeromq
{
class Envelope;
class Frame;
}  // namespace network::zeromq
}  // namespace lumvex

namespace lumvex::util
{
class LoggerPrivate;

class Logger
{
public:
    using Time = std::chrono::
        time_point<std::chrono::system_clock, std::chrono::microseconds>;
    // A storage hash in encoded form: unset, a hash, or its text.
    using StorageHash = std::variant<std::monostate, base::Hash, std::string>;

    // Takes ownership; a null pointer is an assertion failure.
    explicit Logger(LoggerPrivate* imp) noexcept;
    Logger(const Logger&) = delete;
    Logger(Logger&&) = delete;
    auto operator=(const Logger&) -> Logger& = delete;
    auto operator=(Logger&&) -> Logger& = delete;
    ~Logger();

    // True when the verbosity admits this logger's level. Formatters defined
    // by other areas check it before computing any text.
    [[nodiscard]] auto IsActive() const noexcept -> bool;

    // Appends "function in file: line:\n * ".
    auto operator()(const std::source_location& location) const noexcept
        -> const Logger&;
    auto operator()(const char* text) const noexcept -> const Logger&;
    auto operator()(std::string_view text) const noexcept -> const Logger&;
    auto operator()(const std::string& text) const noexcept -> const Logger&;
    // A template, so that resolving other calls never instantiates the
    // polymorphic string and this header need not include its allocator.
    template <typename String>
    requires(std::is_same_v<String, std::pmr::string>) auto operator()(
        const String& text) const noexcept -> const Logger&
    {
        return (*this)(std::string_view{text});
    }
    // A filesystem path: its native text up to the first NUL. A template so
    // that this header need not include <filesystem>.
    template <typename Path>
    requires requires(const Path& path)
    {
        {
            path.native().c_str()
            } -> std::same_as<const char*>;
        path.root_name();
        path.has_filename();
    }
    auto operator()(const Path& path) const noexcept -> const Logger&
    {
        return (*this)(std::string_view{path.native().c_str()});
    }
    // Not a number and not a duration: a bool would silently become either.
    auto operator()(bool) const noexcept -> const Logger& = delete;
    // Integers and enumerations print as decimal numbers (a character as its
    // code, an enumeration as its underlying value).
    template <typename T>
    requires(
        (std::is_integral_v<T> ||
         std::is_enum_v<T>)&&!std::is_same_v<T, bool>) auto
    operator()(T value) const noexcept -> const Logger&
    {
        if (IsActive()) {
            if constexpr (std::is_enum_v<T>) {
                append_integer(static_cast<std::underlying_type_t<T>>(value));
            } else {
                append_integer(value);
            }
        }

        return *this;
    }
    // The duration in the largest unit of which it holds at least 2.
    auto operator()(const std::chrono::nanoseconds& duration) const noexcept
        -> const Logger&;

    // Defined by the areas that own these types.
    auto operator()(const lvx::String& text) const noexcept -> const Logger&;
    auto operator()(const StringXML& text) const noexcept -> const Logger&;
    auto operator()(const Time& time) const noexcept -> const Logger&;
    auto operator()(const base::Amount& amount) const noexcept -> const Logger&;
    auto operator()(
        const base::Amount& amount,
        contract::unittype::UnitType unit) const noexcept -> const Logger&;
    auto operator()(const base::PaymentCode& code) const noexcept
        -> const Logger&;
    auto operator()(const base::Identifier& id, const api::Crypto& crypto)
        const noexcept -> const Logger&;
    auto operator()(const base::Identifier& id) const noexcept -> const Logger&;
    auto operator()(const blockchain::block::Position& position) const noexcept
        -> const Logger&;
    auto operator()(const blockchain::style::txo::Outpoint& outpoint)
        const noexcept -> const Logger&;
    auto operator()(const boost::system::error_code& error) const noexcept
        -> const Logger&;
    // A template so that overload resolution for other arguments never
    // instantiates the variant over the incomplete hash type.
    template <typename Hash>
    requires(std::is_same_v<Hash, StorageHash>) auto operator()(
        const Hash& hash) const noexcept -> const Logger&
    {
        return storage_hash(hash);
    }
    auto operator()(const network::zeromq::Frame& frame) const noexcept
        -> const Logger&;
    auto operator()(const network::zeromq::Envelope& envelope) const noexcept
        -> const Logger&;
    auto AsHex(const base::Data& data) const noexcept -> const Logger&;
    auto AsHex(std::string_view bytes) const noexcept -> const Logger&;

    // Writes the pending line of the calling thread.
    auto Flush() const noexcept -> void;
    // Writes the pending line as fatal with a stack trace, then ends the
    // process.
    [[noreturn]] auto Abort() const noexcept -> void;

private:
    LoggerPrivate* imp_{nullptr};

    auto storage_hash(const StorageHash& hash) const noexcept -> const Logger&;

    auto append_integer(long long value) const noexcept -> void;
    auto append_integer(unsigned long long value) const noexcept -> void;
    auto append_integer(long value) const noexcept -> void;
    auto append_integer(unsigned long value) const noexcept -> void;
    auto append_integer(int value) const noexcept -> void;
    auto append_integer(unsigned int value) const noexcept -> void;
    auto append_integer(short value) const noexcept -> void
    {
        append_integer(static_cast<int>(value));
    }
    auto append_integer(unsigned short value) const noexcept -> void
    {
        append_integer(static_cast<unsigned int>(value));
    }
    auto append_integer(char value) const noexcept -> void
    {
        append_integer(static_cast<int>(value));
    }
    auto append_integer(signed char value) const noexcept -> void
    {
        append_integer(static_cast<int>(value));
    }
    auto append_integer(unsigned char value) const noexcept -> void
    {
        append_integer(static_cast<unsigned int>(value));
    }
    auto append_integer(char8_t value) const noexcept -> void
    {
        append_integer(static_cast<unsigned int>(value));
    }
    auto append_integer(char16_t value) const noexcept -> void
    {
        append_integer(static_cast<unsigned int>(value));
    }
    auto append_integer(char32_t value) const noexcept -> void
    {
        append_integer(static_cast<unsigned long>(value));
    }
    auto append_integer(wchar_t value) const noexcept -> void
    {
        append_integer(static_cast<long>(value));
    }
};

// One logger per level; each lives from its first use to process exit.
auto LogAbort() noexcept -> const Logger&;    // -2: fatal lines
auto LogError() noexcept -> const Logger&;    // -1
auto LogConsole() noexcept -> const Logger&;  // 0
auto LogDetail() noexcept -> const Logger&;   // 1
auto LogVerbose() noexcept -> const Logger&;  // 2
auto LogDebug() noexcept -> const Logger&;    // 3
auto LogTrace() noexcept -> const Logger&;    // 4
auto LogInsane() noexcept -> const Logger&;   // 5

// The current stack trace as text, one frame a line, innermost first.
auto PrintStackTrace(std::size_t skip = 0) noexcept -> std::string;
}  // namespace lumvex::util

namespace lumvex::util::log
{
// Creates every back end and logger before other threads log.
auto init() noexcept -> void;
}  // namespace lumvex::util::log
