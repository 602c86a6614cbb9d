#pragma once

// The legacy text buffer of the notary protocol: one zero-terminated text of
// at most 8,388,597 characters, its own copy, wiped whenever it is let go.
// Passed around in the never-empty handle util::Pimpl<lvx::String>.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>

#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Pimpl.hpp"

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::lvx
{
class String
{
public:
    using Map = std::map<std::string, std::string, std::less<>>;

    // The longest text a string holds.
    static constexpr std::uint32_t max_length_{8388597U};

    // An empty string.
    static auto Factory() -> util::Pimpl<String>;
    // A copy of the text up to its first NUL; null gives an empty string.
    static auto Factory(const char* value) -> util::Pimpl<String>;
    // A copy of the string up to its first NUL.
    static auto Factory(const std::string& value) -> util::Pimpl<String>;
    // A copy of at most size characters, ending early at a NUL.
    static auto Factory(const char* value, std::size_t size)
        -> util::Pimpl<String>;

    // The length of value, counting at most max characters; max above
    // 8,388,608 is refused (logged, 0).
    static auto SafeStrlen(const char* value, std::size_t max) -> std::size_t;
    // Decimal parsers: an optional sign for the signed forms, digits up to
    // the first non-digit, no white space skipped, wrapping on overflow.
    static auto StringToInt(const std::string& number) -> std::int32_t;
    static auto StringToLong(const std::string& number) -> std::int64_t;
    static auto StringToUint(const std::string& number) -> std::uint32_t;
    static auto StringToUlong(const std::string& number) -> std::uint64_t;
    // Removes leading and trailing white space in place unless the text is
    // made only of white space.
    static auto Trim(std::string& str) -> std::string&;

    // An empty string sorts before and after everything and equals another
    // empty string; otherwise strcmp order.
    virtual auto operator>(const String& rhs) const -> bool = 0;
    virtual auto operator<(const String& rhs) const -> bool = 0;
    virtual auto operator<=(const String& rhs) const -> bool = 0;
    virtual auto operator>=(const String& rhs) const -> bool = 0;
    virtual auto operator==(const String& rhs) const -> bool = 0;

    virtual auto At(std::uint32_t index, char& out) const -> bool = 0;
    // The text and its terminator; empty when the string does not exist.
    virtual auto Bytes() const noexcept -> ReadView = 0;
    // Exact equality with a C string; false for null or an empty string.
    virtual auto Compare(const char* compare) const -> bool = 0;
    // True when this string's first word is a prefix of rhs.
    virtual auto Compare(const String& rhs) const -> bool = 0;
    virtual auto Contains(const char* compare) const -> bool = 0;
    virtual auto Contains(const String& compare) const -> bool = 0;
    virtual auto empty() const -> bool = 0;
    virtual auto Exists() const -> bool = 0;
    // The text up to its first NUL; never null.
    virtual auto Get() const -> const char* = 0;
    virtual auto GetLength() const -> std::uint32_t = 0;
    virtual auto ToInt() const -> std::int32_t = 0;
    // Splits shell-style words (quotes and escapes, never any expansion of
    // variables, file names, tildes or commands) into key/value pairs,
    // falling back to plain space-separated tokens with simple quotes.
    virtual auto TokenizeIntoKeyValuePairs(Map& map) const -> bool = 0;
    virtual auto ToLong() const -> std::int64_t = 0;
    virtual auto ToUint() const -> std::uint32_t = 0;
    virtual auto ToUlong() const -> std::uint64_t = 0;
    // Writes the text up to its first NUL, without carriage returns.
    virtual auto WriteToFile(std::ostream& ofs) const -> void = 0;

    virtual auto Concatenate(const String& data) -> void = 0;
    virtual auto Concatenate(std::string_view data) -> void = 0;
    virtual auto ConvertToUpperCase() -> void = 0;
    // Stores size bytes verbatim, NULs included; always true.
    virtual auto MemSet(const char* mem, std::uint32_t size) -> bool = 0;
    // Wipes and empties the string.
    virtual auto Release() -> void = 0;
    // Size 0 means no bound other than the maximum length.
    virtual auto Set(const char* data, std::uint32_t size = 0) -> void = 0;
    virtual auto Set(const String& data) -> void = 0;
    // Reads one line into buffer (size counts the terminator); true while
    // more text follows.
    virtual auto Sgets(char* buffer, std::uint32_t size) -> bool = 0;
    virtual auto Sgetc() -> char = 0;
    virtual auto swap(String& rhs) -> void = 0;
    virtual auto Reset() -> void = 0;
    // A writer whose reservation of n bytes becomes the string's text.
    virtual auto WriteInto() noexcept -> Writer = 0;

    String(const String&) = delete;
    String(String&&) = delete;
    auto operator=(const String&) -> String& = delete;
    auto operator=(String&&) -> String& = delete;

    virtual ~String() = default;

    // A new string holding a byte-exact copy.
    [[nodiscard]] virtual auto clone() const -> String* = 0;

protected:
    String() = default;
};

// Writes Get().
auto operator<<(std::ostream& os, const String& obj) -> std::ostream&;
}  // namespace lumvex::lvx

namespace lumvex
{
// A new string holding the trimmed copy of the first GetLength() bytes.
auto trim(const lvx::String& str) -> util::Pimpl<lvx::String>;
}  // namespace lumvex
