#include "core/armored/Armored.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <string>

#include "core/armored/ArmoredPrivate.hpp"
#include "lumvex/Instance.hpp"
#include "lumvex/api/Crypto.hpp"
#include "lumvex/base/Data.hpp"
#include "lumvex/api/crypto/Encode.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"

namespace lumvex
{
namespace
{
constexpr std::string_view project_address{"https://lumvex.org"};

// The characters of a body: Base64's alphabet and padding, and the blanks
// and line ends that lay it out.
constexpr auto is_body_character(char c) noexcept -> bool
{
    return (('A' <= c) && ('Z' >= c)) || (('a' <= c) && ('z' >= c)) ||
           (('0' <= c) && ('9' >= c)) || ('+' == c) || ('/' == c) ||
           ('=' == c) || (' ' == c) || ('\t' == c) || ('\r' == c) ||
           ('\n' == c);
}

// A marker line starts "----", or "- --" when escaped; shorter lines never are.
auto is_marker(std::string_view line, bool escaped) noexcept -> bool
{
    if (line.size() < 4U) { return false; }

    return ('-' == line[0]) && ((escaped ? ' ' : '-') == line[1]) &&
           ('-' == line[2]) && ('-' == line[3]);
}
}  // namespace

auto Armored::Factory(const api::Crypto& crypto) -> util::Pimpl<Armored>
{
    return util::Pimpl<Armored>{lumvex::Factory::Armored(crypto)};
}
}  // namespace lumvex

namespace lumvex::Factory
{
auto Armored(const api::Crypto& crypto) -> lumvex::Armored*
{
    return new implementation::Armored(crypto);
}

auto Armored(const api::Crypto& crypto, const base::Data& input)
    -> lumvex::Armored*
{
    auto* out = new implementation::Armored(crypto);
    out->SetData(input, true);

    return out;
}
}  // namespace lumvex::Factory

namespace lumvex::implementation
{
Armored::Armored(const api::Crypto& crypto) noexcept
    : crypto_(crypto)
{
}

auto Armored::clone() const -> Armored*
{
    auto* out = new Armored(crypto_);
    out->Set(*this);

    return out;
}

auto Armored::GetData(base::Data& output, bool) const -> bool
{
    output.clear();

    if (0U == GetLength()) { return true; }

    // The decoder would drop any other character and decode the rest to
    // other bytes than were armored: such a body is refused whole.
    const auto body = ReadView{Get(), GetLength()};

    for (auto i = std::size_t{0}; i < body.size(); ++i) {
        if (false == is_body_character(body[i])) {
            util::LogError()(LVX_LOC)("the armored body holds a byte (")(
                static_cast<unsigned>(static_cast<unsigned char>(body[i])))(
                ") outside Base64 at position ")(i)
                .Flush();

            return false;
        }
    }

    // The decoder drops line feeds and blanks by itself.
    auto bytes = std::string{};

    if (!crypto_.Encode().Base64Decode(body, util::writer(bytes))) {
        util::LogError()(LVX_LOC)("Base64Decode failed.").Flush();

        return false;
    }

    return output.Assign(ReadView{bytes});
}

auto Armored::WriteArmoredString(
    lvx::String& out,
    std::string_view type,
    bool escaped) const -> bool
{
    const auto prefix = escaped ? std::string_view{"- "} : std::string_view{};
    auto text = std::string{};
    text.append(prefix)
        .append(lv_begin_armored_)
        .append(" ")
        .append(type)
        .append("-----\n");
    text.append("Version: Lumvex ").append(util::version_string()).append("\n");
    text.append("Comment: ").append(project_address).append("\n\n");
    text.append(Get()).append("\n");
    text.append(prefix)
        .append(lv_end_armored_)
        .append(" ")
        .append(type)
        .append("-----\n\n");
    out.Set(text.c_str());

    // A body near the length limit leaves no room for the frame, and a type
    // holding a NUL would cut it short: the caller must not take either as
    // written, nor find part of a frame in out.
    if (out.GetLength() != text.size()) {
        out.Release();

        return false;
    }

    return true;
}

auto Armored::LoadFromString(
    lvx::String& in,
    bool escaped,
    std::string_view begin) -> bool
{
    // A line holds at most 2,047 characters; longer ones arrive in pieces.
    constexpr auto read_size = std::uint32_t{2048U};
    auto buffer = std::array<char, 2100>{};
    auto entered = false;
    auto in_body = false;
    auto more = false;
    // The lines are gathered here and stored once: adding each line to the
    // string would copy the whole body again for every line. Secure memory,
    // as the body may be the text of a secret.
    auto body = std::pmr::string{util::alloc::Secure::get()};
    Release();
    in.Reset();

    do {
        more = in.Sgets(buffer.data(), read_size);
        const auto line = std::string_view{buffer.data()};

        if (line.size() < 2U) { continue; }

        auto body_line = false;

        if (is_marker(line, escaped)) {
            if (false == entered) {
                if (line.find(begin) != std::string_view::npos) {
                    entered = true;
                    in_body = true;
                }
            } else if (in_body) {
                if (line.find("-----END") != std::string_view::npos) {
                    in_body = false;
                } else {
                    body_line = true;
                }
            }
        } else if (in_body) {
            body_line =
                !(line.starts_with("Version:") || line.starts_with("Comment:"));
        }

        if (body_line) {
            body.append(line);
            body += '\n';
        }
    } while (more && (in_body || (false == entered)));

    in.Reset();

    if (false == entered) {
        util::LogError()(LVX_LOC)("Error in Armored::LoadFromString: EOF "
                                  "before ascii-armored content found, in: ")(
            in.Get())(".")
            .Flush();

        return false;
    }

    // Every line cut from a long one gains a line feed, so the body can
    // outgrow the input; stored in part it would decode to other bytes.
    if (body.size() > lvx::String::max_length_) {
        util::LogError()(LVX_LOC)(
            "Error in Armored::LoadFromString: content of ")(body.size())(
            " characters is longer than the body holds")
            .Flush();

        return false;
    }

    Set(body.c_str());

    if (in_body) {
        util::LogError()(LVX_LOC)("Error in Armored::LoadFromString: EOF while "
                                  "still reading content, in: ")(in.Get())(".")
            .Flush();

        return false;
    }

    return true;
}

auto Armored::SetData(const base::Data& input, bool) -> bool
{
    Release();

    if (input.empty()) { return true; }

    // The encoder ends its text with a NUL and a line feed; the body is the
    // part before the NUL. Bytes beyond the encoder's limit are refused, and
    // a text beyond the string's limit is refused whole: neither may pass
    // for an empty body.
    auto text = std::string{};
    const auto encoded =
        crypto_.Encode().Base64Encode(input.Bytes(), util::writer(text));

    if (encoded && (false == text.empty())) { Set(text.c_str()); }

    if ((false == encoded) || (0U == GetLength())) {
        util::LogError()(LVX_LOC)("Base64Encode failed.").Flush();
        Release();

        return false;
    }

    return true;
}
}  // namespace lumvex::implementation
