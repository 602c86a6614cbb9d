#include "lvx/common/StringPrivate.hpp"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex::implementation
{
namespace
{
// Texts at or above this length are never stored.
constexpr std::uint32_t refuse_length_{lvx::String::max_length_ + 1U};
// The bound a setter uses when the caller gives none.
constexpr std::size_t default_bound_{8388607U};
// The largest bound SafeStrlen accepts.
constexpr std::size_t max_bound_{8388608U};
constexpr const char* blank_{""};

auto log_exceeded() noexcept -> void
{
    util::LogError()(LVX_LOC)(
        "Exceeded max_length_! (String would not have fully fit anyway--it "
        "would have been truncated here, potentially causing data "
        "corruption.)")
        .Flush();
}

auto text(const lvx::String& in) noexcept -> std::string_view
{
    return in.Get();
}

auto as_impl(const lvx::String& in) -> const String&
{
    return dynamic_cast<const String&>(in);
}

// A copy whose bytes are wiped when it goes away.
struct WipedString
{
    std::string value_{};

    ~WipedString()
    {
        if (false == value_.empty()) {
            ::sodium_memzero(value_.data(), value_.size());
        }
    }
};

// The words of a shell-style text: split on blanks, with the shell's quotes
// and escapes but no expansion of any kind, so "$HOME", "*" and "~" stand for
// themselves and no file name or environment value enters the result. Nothing
// when a quote or an escape is left open, or when the text holds what only a
// shell acts on (a command substitution, or an unquoted control character
// such as ';', '|' or a brace).
auto shell_words(std::string_view all)
    -> std::optional<std::vector<std::string>>
{
    constexpr auto control = std::string_view{"\n|&;<>(){}`"};
    // What a backslash escapes inside double quotes; before anything else it
    // is kept.
    constexpr auto escaped = std::string_view{"$`\"\\\n"};
    auto out = std::vector<std::string>{};
    auto word = std::string{};
    auto in_word = false;

    for (auto i = std::size_t{0}; i < all.size(); ++i) {
        const auto c = all[i];

        if ((' ' == c) || ('\t' == c)) {
            if (in_word) { out.emplace_back(std::exchange(word, {})); }

            in_word = false;
        } else if (std::string_view::npos != control.find(c)) {
            return std::nullopt;
        } else if ('\\' == c) {
            if (++i == all.size()) { return std::nullopt; }

            // A backslash before a line break joins the lines.
            if ('\n' != all[i]) {
                word += all[i];
                in_word = true;
            }
        } else if ('\'' == c) {
            const auto close = all.find('\'', i + 1U);

            if (std::string_view::npos == close) { return std::nullopt; }

            word.append(all.substr(i + 1U, close - i - 1U));
            i = close;
            in_word = true;
        } else if ('"' == c) {
            auto closed = false;

            for (++i; i < all.size(); ++i) {
                const auto d = all[i];
                const auto next = ((i + 1U) < all.size()) ? all[i + 1U] : '\0';

                if ('"' == d) {
                    closed = true;

                    break;
                } else if (('`' == d) || (('$' == d) && ('(' == next))) {
                    return std::nullopt;
                } else if (
                    ('\\' == d) && ('\0' != next) &&
                    (std::string_view::npos != escaped.find(next))) {
                    ++i;

                    if ('\n' != next) { word += next; }
                } else {
                    word += d;
                }
            }

            if (false == closed) { return std::nullopt; }

            in_word = true;
        } else {
            word += c;
            in_word = true;
        }
    }

    if (in_word) { out.emplace_back(std::move(word)); }

    return out;
}
}  // namespace

String::String() noexcept
    : length_(0)
    , position_(0)
    , buffer_()
{
}

auto String::operator>(const lvx::String& rhs) const -> bool
{
    const auto& other = as_impl(rhs);

    if (0U == other.length_) { return true; }
    if (0U == length_) { return false; }

    return std::strcmp(Get(), other.Get()) > 0;
}

auto String::operator<(const lvx::String& rhs) const -> bool
{
    const auto& other = as_impl(rhs);

    if (0U == length_) { return true; }
    if (0U == other.length_) { return false; }

    return std::strcmp(Get(), other.Get()) < 0;
}

auto String::operator<=(const lvx::String& rhs) const -> bool
{
    const auto& other = as_impl(rhs);

    if (0U == length_) { return true; }
    if (0U == other.length_) { return false; }

    return std::strcmp(Get(), other.Get()) <= 0;
}

auto String::operator>=(const lvx::String& rhs) const -> bool
{
    const auto& other = as_impl(rhs);

    if (0U == other.length_) { return true; }
    if (0U == length_) { return false; }

    return std::strcmp(Get(), other.Get()) >= 0;
}

auto String::operator==(const lvx::String& rhs) const -> bool
{
    const auto& other = as_impl(rhs);

    if (length_ != other.length_) { return false; }
    if (0U == length_) { return true; }

    return 0 == std::strcmp(Get(), other.Get());
}

auto String::At(std::uint32_t index, char& out) const -> bool
{
    if (index < length_) {
        out = buffer_[index];

        return true;
    }

    return false;
}

auto String::Bytes() const noexcept -> ReadView
{
    if (buffer_.empty()) { return {}; }

    return {buffer_.data(), static_cast<std::size_t>(length_) + 1U};
}

auto String::clone() const -> String*
{
    auto* out = new String{};
    out->Set(*this);

    return out;
}

auto String::Compare(const char* compare) const -> bool
{
    if ((nullptr == compare) || (0U == length_)) { return false; }

    return 0 == std::strcmp(Get(), compare);
}

auto String::Compare(const lvx::String& rhs) const -> bool
{
    if ((false == Exists()) || (false == rhs.Exists())) { return false; }

    const char* mine = Get();
    const char* theirs = rhs.Get();

    // The other text ends in a NUL, so a longer word of ours stops at the
    // first mismatch.
    for (std::size_t i = 0; ('\0' != mine[i]) && (' ' != mine[i]); ++i) {
        if (mine[i] != theirs[i]) { return false; }
    }

    return true;
}

auto String::Concatenate(const lvx::String& data) -> void
{
    Concatenate(data.Bytes());
}

auto String::Concatenate(std::string_view data) -> void
{
    auto joined = WipedString{};

    if ((0U != length_) && Exists()) { joined.value_.assign(Get()); }

    joined.value_.append(data);
    Set(joined.value_.c_str(), 0U);
}

auto String::Contains(const char* compare) const -> bool
{
    if ((nullptr == compare) || (0U == length_)) { return false; }

    return nullptr != std::strstr(Get(), compare);
}

auto String::Contains(const lvx::String& compare) const -> bool
{
    if ((0U == length_) || (0U == compare.GetLength())) { return false; }

    return nullptr != std::strstr(Get(), compare.Get());
}

auto String::ConvertToUpperCase() -> void
{
    for (auto& c : buffer_) {
        if ('\0' == c) { break; }

        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
}

auto String::empty() const -> bool
{
    return buffer_.empty();
}

auto String::Exists() const -> bool
{
    return false == empty();
}

auto String::Get() const -> const char*
{
    if (buffer_.empty()) { return blank_; }

    return buffer_.data();
}

auto String::GetLength() const -> std::uint32_t
{
    return length_;
}

auto String::MemSet(const char* mem, std::uint32_t size) -> bool
{
    Release();

    if ((nullptr == mem) || (0U == size)) { return true; }

    set(mem, size);

    return true;
}

auto String::Release() -> void
{
    zero();
    buffer_.clear();
    length_ = 0U;
    position_ = 0U;
}

auto String::Reset() -> void
{
    position_ = 0U;
}

auto String::set(const char* data, std::uint32_t size) -> void
{
    util::Expects(buffer_.empty());

    buffer_.reserve(static_cast<std::size_t>(size) + 1U);
    buffer_.assign(data, data + size);
    buffer_.push_back('\0');
    length_ = size;
}

auto String::Set(const char* data, std::uint32_t size) -> void
{
    if ((nullptr != data) && (false == buffer_.empty()) &&
        (data == buffer_.data())) {
        return;
    }

    // The caller may pass a pointer into this string's own text: take the
    // bytes before they are wiped.
    auto copy = WipedString{};

    if (nullptr != data) {
        const auto n = SafeStrlen(data, (0U == size) ? default_bound_ : size);

        if (n >= refuse_length_) {
            Release();
            log_exceeded();

            return;
        }

        copy.value_.assign(data, n);
    }

    Release();

    if (copy.value_.empty()) { return; }

    set(copy.value_.data(), static_cast<std::uint32_t>(copy.value_.size()));
}

auto String::Set(const lvx::String& data) -> void
{
    if (&data == this) { return; }

    const auto& other = as_impl(data);
    Release();

    if (other.empty()) { return; }

    if (other.length_ >= refuse_length_) {
        log_exceeded();

        return;
    }

    set(other.buffer_.data(), other.length_);
}

auto String::Sgetc() -> char
{
    if (position_ >= length_) { return static_cast<char>(-1); }

    return buffer_[position_++];
}

auto String::Sgets(char* buffer, std::uint32_t size) -> bool
{
    if ((nullptr == buffer) || (0U == size) || (position_ >= length_)) {
        return false;
    }

    // buffer_ holds length_ + 1 bytes, so buffer_[position_] is valid for
    // every position up to length_.
    for (std::uint32_t i = 0;; ++i) {
        if ((position_ >= length_) || (i >= size - 1U)) {
            buffer[i] = '\0';

            return '\0' != buffer_[position_];
        }

        const auto c = buffer_[position_];

        if ('\n' == c) {
            ++position_;
            buffer[i] = '\0';

            return '\0' != buffer_[position_];
        }

        if ('\0' == c) {
            ++position_;
            buffer[i] = '\0';

            return false;
        }

        buffer[i] = c;
        ++position_;
    }
}

auto String::swap(lvx::String& rhs) -> void
{
    auto& other = dynamic_cast<String&>(rhs);
    std::swap(length_, other.length_);
    std::swap(position_, other.position_);
    std::swap(buffer_, other.buffer_);
}

auto String::ToInt() const -> std::int32_t
{
    return StringToInt(std::string{Get()});
}

auto String::ToLong() const -> std::int64_t
{
    return StringToLong(std::string{Get()});
}

auto String::ToUint() const -> std::uint32_t
{
    return StringToUint(std::string{Get()});
}

auto String::ToUlong() const -> std::uint64_t
{
    return StringToUlong(std::string{Get()});
}

auto String::TokenizeIntoKeyValuePairs(Map& map) const -> bool
{
    if (tokenize_enhanced(map)) { return true; }

    return tokenize_basic(map);
}

// Shell-style words, paired up in order as key and value; a last word
// without a partner is dropped.
auto String::tokenize_enhanced(Map& map) const -> bool
{
    if (0U == length_) { return true; }

    const auto words = shell_words(text(*this));

    if (false == words.has_value()) {
        util::LogError()(LVX_LOC)(
            "Not a list of shell-style words, reading it as plain words: ")(
            Get())(".")
            .Flush();

        return false;
    }

    for (std::size_t i = 0; (i + 1U) < words->size(); i += 2U) {
        const auto& key = (*words)[i];
        const auto& value = (*words)[i + 1U];
        util::LogVerbose()(LVX_LOC)("Parsed: ")(key)(" = ")(value).Flush();
        map.emplace(key, value);
    }

    return true;
}

auto String::tokenize_basic(Map& map) const -> bool
{
    const auto all = text(*this);
    std::size_t pos{0};
    const auto skip_spaces = [&] {
        while ((pos < all.size()) && (' ' == all[pos])) { ++pos; }
    };
    // False for a quote without its partner.
    const auto token = [&](std::string_view& out) -> bool {
        out = {};

        if (pos >= all.size()) { return true; }

        const auto first = all[pos];

        if (('"' == first) || ('\'' == first)) {
            const auto end = all.find(first, pos + 1U);

            if (std::string_view::npos == end) { return false; }

            out = all.substr(pos + 1U, end - pos - 1U);
            pos = end + 1U;
        } else {
            const auto end = std::min(all.find(' ', pos), all.size());
            out = all.substr(pos, end - pos);
            pos = end;
        }

        return true;
    };

    while (true) {
        skip_spaces();

        if (pos >= all.size()) { return true; }

        auto key = std::string_view{};
        auto value = std::string_view{};
        auto good = token(key);

        if (good) {
            skip_spaces();
            good = token(value);
        }

        if (false == good) {
            util::LogError()(LVX_LOC)("Unmatched quotes in: ")(all)(".")
                .Flush();

            return false;
        }

        if ((false == key.empty()) && (false == value.empty())) {
            util::LogVerbose()(LVX_LOC)("Parsed: ")(key)(" = ")(value).Flush();
            map.emplace(key, value);
        }
    }
}

auto String::WriteInto() noexcept -> Writer
{
    return Writer{
        [this](std::size_t size) -> WriteBuffer {
            Release();

            if (size >= refuse_length_) {
                log_exceeded();

                return {};
            }

            if (0U == size) { return {}; }

            const auto n = static_cast<std::uint32_t>(size);
            buffer_.assign(n, '\x05');
            buffer_.push_back('\0');
            length_ = n;

            return {buffer_.data(), static_cast<std::size_t>(length_)};
        },
        {},
        {}};
}

auto String::WriteToFile(std::ostream& ofs) const -> void
{
    for (const auto c : text(*this)) {
        if ('\r' != c) { ofs.put(c); }
    }
}

auto String::zero() noexcept -> void
{
    if (false == buffer_.empty()) {
        ::sodium_memzero(buffer_.data(), buffer_.size());
    }
}

String::~String()
{
    Release();
}
}  // namespace lumvex::implementation

namespace lumvex::lvx
{
namespace
{
template <typename Out>
auto parse_unsigned(const std::string& in, std::size_t pos) noexcept -> Out
{
    auto value = Out{0};

    for (; pos < in.size(); ++pos) {
        const auto c = in[pos];

        if ((c < '0') || (c > '9')) { break; }

        value = static_cast<Out>(value * Out{10} + static_cast<Out>(c - '0'));
    }

    return value;
}

template <typename Signed>
auto parse_signed(const std::string& in) noexcept -> Signed
{
    using Unsigned = std::make_unsigned_t<Signed>;

    if (in.empty()) { return 0; }

    auto negative{false};
    auto pos = std::size_t{0};

    if ('-' == in[0]) {
        negative = true;
        ++pos;
    } else if ('+' == in[0]) {
        ++pos;
    }

    // Wrapping arithmetic is done unsigned so it stays defined.
    auto value = parse_unsigned<Unsigned>(in, pos);

    if (negative) { value = static_cast<Unsigned>(Unsigned{0} - value); }

    return static_cast<Signed>(value);
}
}  // namespace

auto String::Factory() -> util::Pimpl<String>
{
    return util::Pimpl<String>{new implementation::String{}};
}

auto String::Factory(const char* value) -> util::Pimpl<String>
{
    auto out = Factory();
    out->Set(value, 0U);

    return out;
}

auto String::Factory(const std::string& value) -> util::Pimpl<String>
{
    return Factory(value.data(), value.size());
}

auto String::Factory(const char* value, std::size_t size) -> util::Pimpl<String>
{
    auto out = Factory();

    // An oversized bound is passed on so that it is refused, not cut.
    if (0U != size) {
        out->Set(
            value, static_cast<std::uint32_t>(std::min<std::size_t>(
                       size, std::numeric_limits<std::uint32_t>::max())));
    }

    return out;
}

auto String::SafeStrlen(const char* value, std::size_t max) -> std::size_t
{
    if (max > implementation::max_bound_) {
        util::LogError()(LVX_LOC)(
            "max length passed in is longer than allowed.")
            .Flush();

        return 0U;
    }

    if (nullptr == value) { return 0U; }

    return ::strnlen(value, max);
}

auto String::StringToInt(const std::string& number) -> std::int32_t
{
    return parse_signed<std::int32_t>(number);
}

auto String::StringToLong(const std::string& number) -> std::int64_t
{
    return parse_signed<std::int64_t>(number);
}

auto String::StringToUint(const std::string& number) -> std::uint32_t
{
    return parse_unsigned<std::uint32_t>(number, 0U);
}

auto String::StringToUlong(const std::string& number) -> std::uint64_t
{
    return parse_unsigned<std::uint64_t>(number, 0U);
}

auto String::Trim(std::string& str) -> std::string&
{
    static constexpr std::string_view whitespace{" \t\f\v\n\r"};
    const auto first = str.find_first_not_of(whitespace);

    if (std::string::npos == first) { return str; }

    const auto last = str.find_last_not_of(whitespace);
    str.erase(last + 1U);
    str.erase(0U, first);

    return str;
}

auto operator<<(std::ostream& os, const String& obj) -> std::ostream&
{
    return os << obj.Get();
}
}  // namespace lumvex::lvx

namespace lumvex
{
auto trim(const lvx::String& str) -> util::Pimpl<lvx::String>
{
    auto copy = std::string{str.Bytes().substr(0, str.GetLength())};
    lvx::String::Trim(copy);
    auto out = lvx::String::Factory(copy.data(), copy.size());
    ::sodium_memzero(copy.data(), copy.size());

    return out;
}
}  // namespace lumvex

namespace lumvex::util
{
auto Logger::operator()(const lvx::String& text) const noexcept -> const Logger&
{
    return (*this)(std::string_view{text.Get()});
}
}  // namespace lumvex::util
