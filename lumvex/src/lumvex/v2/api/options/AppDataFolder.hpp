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
#include <string_view>
#include <vector>

#include "lumvex/util/Logger.hpp"

namespace lumvex::api::internal::paths
{
// The library's folder below the platform's data location.
inline constexpr const char* folder_name_{"Lumvex"};

// The home directory of the current user in the password database; empty,
// with a console line, when the entry or its field is missing.
inline auto password_database_home() noexcept -> std::string
{
    try {
        const auto hint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
        auto buffer = std::vector<char>(
            static_cast<std::size_t>((0 < hint) ? hint : 4096));
        auto entry = passwd{};
        auto* found = static_cast<passwd*>(nullptr);

        for (;;) {
            const auto rc = ::getpwuid_r(
                ::getuid(), &entry, buffer.data(), buffer.size(), &found);

            if ((ERANGE == rc) && (buffer.size() < (std::size_t{1} << 20U))) {
                buffer.resize(buffer.size() * 2U);
                continue;
            }

            if ((0 == rc) && (nullptr != found) && (nullptr != found->pw_dir)) {
                return found->pw_dir;
            }

            const auto error = (0 == rc) ? ENOENT : rc;
            util::LogConsole()("getpwuid: ")(std::strerror(error)).Flush();

            return {};
        }
    } catch (...) {
        util::LogConsole()("getpwuid: ")(std::strerror(ENOMEM)).Flush();

        return {};
    }
}

// HOME when it is set and not empty, else the password-database entry of the
// current user (an empty HOME counts as unset: a relative data folder would
// follow the working directory); no home at all ends the process.
inline auto GetHomeDirectory() noexcept -> std::string
{
    if (const auto* env = ::getenv("HOME");
        (nullptr != env) && ('\0' != *env)) {
        return env;
    }

    auto out = password_database_home();

    if (out.empty()) {
        util::LogConsole()("Unable to determine home directory.").Flush();
        util::LogAbort()(LVX_LOC)("Unable to determine home directory.")
            .Abort();
    }

    return out;
}

// The platform's folder for an application's own data, without the library's
// folder name. macOS: Library/Application Support/ below the home directory.
// Elsewhere the XDG base-directory convention: XDG_DATA_HOME when it names an
// absolute path (the convention ignores a relative one), else .local/share/
// below the home directory.
inline auto platform_data_folder() noexcept -> std::filesystem::path
{
#if defined(__APPLE__)
    return std::filesystem::path{GetHomeDirectory()} /
           "Library/Application Support/";
#else
    if (const auto* env = ::getenv("XDG_DATA_HOME");
        (nullptr != env) && ('/' == *env)) {
        return std::filesystem::path{env} / "";
    }

    return std::filesystem::path{GetHomeDirectory()} / ".local/share/";
#endif
}

// home itself when given; else the platform's data folder joined with the
// library's folder name, ending in a separator.
inline auto GetAppDataFolder(const std::filesystem::path& home) noexcept
    -> std::filesystem::path
{
    if (false == home.empty()) { return home; }

    return platform_data_folder() / folder_name_ / "";
}
}  // namespace lumvex::api::internal::paths
