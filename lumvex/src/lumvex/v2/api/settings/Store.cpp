#include "lumvex/v2/api/settings/Store.hpp"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "lumvex/util/Logger.hpp"

namespace lumvex::api
{
namespace
{
constexpr auto bom_ = std::string_view{"\xEF\xBB\xBF"};

// Whether text starts or ends with a blank, which the INI reader drops
// around section names, keys and values.
auto padded(std::string_view text) noexcept -> bool
{
    constexpr auto blanks = std::string_view{" \t"};

    return (false == text.empty()) &&
           ((std::string_view::npos != blanks.find(text.front())) ||
            (std::string_view::npos != blanks.find(text.back())));
}
}  // namespace

// The file's bytes as the INI reader should see them. It stops at a NUL
// byte, dropping the rest of the file (which the next save would then lose),
// and it puts the entries under a section header without its ']' into a
// section named after parts of that header and the next key, which the next
// save writes out broken further. The entries under a header without a name
// ("[]") would join the entries before the first header, which the save
// writes at the top, so they would read back under whatever section comes
// first. So a line holding a NUL is left out, and a broken or nameless
// header is left out with everything up to the next header; each such line
// is reported with an error line. A UTF-8 byte-order mark where a line's
// text begins (the file's own, or one left inside where files were joined)
// is no part of a name and is dropped; it is never written back. Other lines
// pass unchanged.
auto SettingsReadable(std::string_view in, const std::filesystem::path& path)
    -> std::string
{
    constexpr auto blanks = std::string_view{" \t"};
    auto out = std::string{};
    out.reserve(in.size());
    auto number = std::size_t{0};
    auto skipping = false;
    auto line = std::string{};

    for (auto pos = std::size_t{0}; pos < in.size();) {
        const auto end = std::min(in.find_first_of("\r\n", pos), in.size());
        auto next = end;

        if (next < in.size()) {
            const auto crlf = ('\r' == in[next]) && ((next + 1U) < in.size()) &&
                              ('\n' == in[next + 1U]);
            next += crlf ? 2U : 1U;
        }

        auto rest = in.substr(pos, end - pos);
        line.clear();

        while (false == rest.empty()) {
            if (rest.starts_with(bom_)) {
                rest.remove_prefix(bom_.size());
            } else if (std::string_view::npos != blanks.find(rest.front())) {
                line.push_back(rest.front());
                rest.remove_prefix(1U);
            } else {
                break;
            }
        }

        line.append(rest);
        const auto first = line.find_first_not_of(blanks);
        const auto header =
            (std::string::npos != first) && ('[' == line[first]);
        const auto nul = (std::string::npos != line.find('\0'));
        auto keep = (false == skipping);
        ++number;

        if (header) {
            const auto close = line.find(']', first);
            const auto nameless = (std::string::npos != close) &&
                                  (std::string::npos ==
                                   std::string_view{line}
                                       .substr(first + 1U, close - first - 1U)
                                       .find_first_not_of(blanks));
            skipping = nul || (std::string::npos == close) || nameless;
            keep = (false == skipping);

            if (skipping && (false == nul)) {
                util::LogError()(LVX_LOC)("settings file ")(path)(" line ")(
                    number)(nameless ? ": a section header without a name, "
                                       "ignored with the entries under it"
                                     : ": a section header without ']', "
                                       "ignored with the entries under it")
                    .Flush();
            }
        }

        if (nul) {
            keep = false;
            util::LogError()(LVX_LOC)("settings file ")(path)(" line ")(
                number)(header ? ": a section header holding a NUL byte, "
                                 "ignored with the entries under it"
                               : ": a NUL byte, the line is ignored")
                .Flush();
        }

        if (keep) { out.append(line); }

        out.append(in.substr(end, next - end));
        pos = next;
    }

    return out;
}

// The INI reader sees a line break as the end of an entry, '=' as the end
// of a key, ']' as the end of a section name and a leading ';', '#' or '['
// as a comment or a section, and drops blanks around names and values: such
// names and values would not read back as they were written, and a value
// could add entries of its own. A key that begins with a byte-order mark
// would read back without it.
auto SettingsEntryReadsBack(
    std::string_view section,
    std::string_view key,
    std::string_view value) noexcept -> bool
{
    const auto& s = section;
    const auto& k = key;
    const auto& v = value;
    constexpr auto breaks = std::string_view{"\r\n"};

    return (std::string_view::npos == s.find_first_of("\r\n]")) &&
           (std::string_view::npos == k.find_first_of("\r\n=")) &&
           (std::string_view::npos == v.find_first_of(breaks)) &&
           (k.empty() || (std::string_view::npos ==
                          std::string_view{";#["}.find(k.front()))) &&
           (false == k.starts_with(bom_)) && (false == padded(s)) &&
           (false == padded(k)) && (false == padded(v));
}
}  // namespace lumvex::api
