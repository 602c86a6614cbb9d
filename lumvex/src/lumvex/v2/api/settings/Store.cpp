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
// save writes out broken further. So a line holding a NUL is left out, and a
// broken header is left out with everything up to the next header; each
// such line is reported with an error line. Other lines pass unchanged.
auto SettingsReadable(std::string_view in, const std::filesystem::path& path)
    -> std::string
{
    constexpr auto bom = std::string_view{"\xEF\xBB\xBF"};
    auto out = std::string{};
    out.reserve(in.size());
    auto number = std::size_t{0};
    auto skipping = false;

    for (auto pos = std::size_t{0}; pos < in.size();) {
        const auto end = std::min(in.find_first_of("\r\n", pos), in.size());
        auto next = end;

        if (next < in.size()) {
            const auto crlf = ('\r' == in[next]) && ((next + 1U) < in.size()) &&
                              ('\n' == in[next + 1U]);
            next += crlf ? 2U : 1U;
        }

        const auto line = in.substr(pos, end - pos);
        const auto start =
            ((0U == pos) && line.starts_with(bom)) ? bom.size() : 0U;
        const auto first = line.find_first_not_of(" \t", start);
        const auto header =
            (std::string_view::npos != first) && ('[' == line[first]);
        const auto nul = (std::string_view::npos != line.find('\0'));
        auto keep = (false == skipping);
        ++number;

        if (header) {
            skipping = nul || (std::string_view::npos == line.find(']', first));
            keep = (false == skipping);

            if (skipping && (false == nul)) {
                util::LogError()(LVX_LOC)("settings file ")(path)(" line ")(
                    number)(": a section header without ']', ignored with the "
                            "entries under it")
                    .Flush();
            }
        }

        if (nul) {
            keep = false;
            util::LogError()(LVX_LOC)("settings file ")(path)(" line ")(
                number)(header ? ": a section header holding a NUL byte, ignored with the entries under it" : ": a NUL byte, the line is ignored")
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
// could add entries of its own.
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
           (false == padded(s)) && (false == padded(k)) && (false == padded(v));
}
}  // namespace lumvex::api
