#pragma once

// Where the data folder is when no home option is given. Beside the options
// and inline, because the ZeroMQ pool, which lies below the paths library,
// finds the data folder with it too.

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "lumvex/util/Logger.hpp"

namespace lumvex::api::internal::paths
{
// The platform part below the user's home directory.
inline constexpr const char* platform_prefix_{"Library/Application Support/"};
inline constexpr bool platform_leading_dot_{false};

// HOME when it is set (even when empty), else the password-database entry
// of the current user; no home at all ends the process.
inline auto GetHomeDirectory() noexcept -> std::string
{
    auto out = std::string{};

    if (const auto* env = ::getenv("HOME"); nullptr != env) {
        out = env;
    } else {
        errno = 0;
        const auto* entry = ::getpwuid(::getuid());

        if ((nullptr != entry) && (nullptr != entry->pw_dir)) {
            out = entry->pw_dir;
        } else {
            util::LogConsole()("getpwuid: ")(std::strerror(errno)).Flush();
        }

        if (out.empty()) {
            util::LogConsole()("Unable to determine home directory.").Flush();
            util::LogAbort()(LVX_LOC)("Unable to determine home directory.")
                .Abort();
        }
    }

    return out;
}

// home itself when given; else the home directory joined with
// "Library/Application Support/Lumvex/", ending in a separator.
inline auto GetAppDataFolder(const std::filesystem::path& home) noexcept
    -> std::filesystem::path
{
    if (false == home.empty()) { return home; }

    auto suffix = std::string{platform_prefix_};

    if (platform_leading_dot_) { suffix.append("."); }

    suffix.append("Lumvex");
    suffix.append("/");

    return std::filesystem::path{GetHomeDirectory()} / suffix;
}
}  // namespace lumvex::api::internal::paths
