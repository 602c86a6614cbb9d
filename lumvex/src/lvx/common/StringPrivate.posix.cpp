#include <wordexp.h>

#include <cstddef>
#include <string_view>

#include "lumvex/util/Logger.hpp"
#include "lvx/common/StringPrivate.hpp"

namespace lumvex::implementation
{
// Shell-style words, paired up in order as key and value. Command
// substitution is refused, so a text never runs anything.
auto String::tokenize_enhanced(Map& map) const -> bool
{
    if (0U == length_) { return true; }

    auto exp = ::wordexp_t{};

    if (0 != ::wordexp(Get(), &exp, WRDE_NOCMD)) {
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
