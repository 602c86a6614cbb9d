#include <wordexp.h>

#include <cctype>
#include <cstddef>
#include <string_view>

#include "lumvex/util/Logger.hpp"
#include "lvx/common/StringPrivate.hpp"

namespace lumvex::implementation
{
namespace
{
// Whether the text holds a parameter expansion that assigns (${name=word} or
// ${name:=word}, nested ones included): word expansion would store such a
// value in this process's environment, where it changes what every later
// lookup of that variable sees (HOME among them). Assignments inside quotes
// that would not expand are refused too; the plain splitter reads those.
auto assigns_variable(std::string_view text) noexcept -> bool
{
    constexpr auto open = std::string_view{"${"};

    for (auto pos = text.find(open); std::string_view::npos != pos;
         pos = text.find(open, pos + open.size())) {
        auto i = pos + open.size();

        while ((i < text.size()) &&
               ((0 != std::isalnum(static_cast<unsigned char>(text[i]))) ||
                ('_' == text[i]))) {
            ++i;
        }

        if (i >= text.size()) { break; }
        if ('=' == text[i]) { return true; }
        if ((':' == text[i]) && ((i + 1U) < text.size()) &&
            ('=' == text[i + 1U])) {
            return true;
        }
    }

    return false;
}
}  // namespace

// Shell-style words, paired up in order as key and value. Command
// substitution and variable assignment are refused, so a text never runs
// anything and never changes the environment.
auto String::tokenize_enhanced(Map& map) const -> bool
{
    if (0U == length_) { return true; }

    auto exp = ::wordexp_t{};

    if (assigns_variable(Get()) || (0 != ::wordexp(Get(), &exp, WRDE_NOCMD))) {
        // wordexp may have allocated before it failed.
        ::wordfree(&exp);
        util::LogError()(LVX_LOC)(
            "Error calling wordexp() (to expand user-defined script args). "
            "Data: ")(Get())(".")
            .Flush();

        return false;
    }

    for (std::size_t i = 0; (i + 1U) < exp.we_wordc; i += 2U) {
        const auto key = std::string_view{exp.we_wordv[i]};
        const auto value = std::string_view{exp.we_wordv[i + 1U]};
        util::LogVerbose()(LVX_LOC)("Parsed: ")(key)(" = ")(value).Flush();
        map.emplace(key, value);
    }

    ::wordfree(&exp);

    return true;
}
}  // namespace lumvex::implementation
