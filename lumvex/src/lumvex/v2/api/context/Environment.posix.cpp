#include "lumvex/v2/api/context/Environment.hpp"

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <map>
#include <string>
#include <system_error>

#include "lumvex/util/Logger.hpp"

namespace lumvex::api::context
{
namespace
{
constexpr auto fd_target_ = ::rlim_t{1048576};

auto error_text(int error) noexcept -> std::string
{
    return std::strerror(error);
}

// The lock files this process holds, by their full path, with the process
// that took them: record locks do not pass to a child made by fork, and
// neither do these entries.
struct HeldFolders
{
    std::mutex lock_{};  // guards files_
    std::map<std::filesystem::path, ::pid_t> files_{};
};

auto held_folders() noexcept -> HeldFolders&
{
    static auto out = HeldFolders{};

    return out;
}

auto full_path(const std::filesystem::path& file) noexcept
    -> std::filesystem::path
{
    auto error = std::error_code{};
    auto out = std::filesystem::weakly_canonical(file, error);

    if (error) { return file.lexically_normal(); }

    return out;
}

auto lock_file(const std::filesystem::path& file) noexcept -> DataFolderLock
{
    const auto* name = file.c_str();

    // The file only carries the lock; it is never written.
    if (const auto fd =
            ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        0 <= fd) {
        ::close(fd);
    }

    auto fd = int{-1};

    do {
        fd = ::open(name, O_RDWR | O_CLOEXEC);
    } while ((0 > fd) && (EINTR == errno));

    if (0 > fd) { return {-1, error_text(errno)}; }

    auto lock = ::flock{};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    auto rc = int{-1};

    do {
        rc = ::fcntl(fd, F_SETLK, &lock);
    } while ((0 > rc) && (EINTR == errno));

    if (0 == rc) { return {fd, {}}; }

    const auto error = errno;
    ::close(fd);

    if ((EAGAIN == error) || (EACCES == error)) {
        return {-1, "Another process has locked the data directory"};
    }

    return {-1, error_text(error)};
}

// Tries value as the soft limit, never below start nor above the hard limit.
auto try_limit(
    const util::Logger& logger,
    const FileLimits& limits,
    const ::rlimit& start,
    ::rlim_t value) noexcept -> bool
{
    auto wanted = ::rlimit{
        std::min(start.rlim_max, std::max(value, start.rlim_cur)),
        start.rlim_max};
    errno = 0;

    if (0 == limits.set_(wanted)) {
        auto now = ::rlimit{};

        if ((0 == limits.get_(now)) && (now.rlim_cur == wanted.rlim_cur)) {
            logger(" * file descriptor limit set to: ")(now.rlim_cur)(" / ")(
                now.rlim_max)
                .Flush();

            return true;
        }
    }

    const auto error = errno;
    logger(" * unable to set file descriptor limit to ")(value)(": ")(
        error_text(error))
        .Flush();

    return false;
}
}  // namespace

auto LockDataFolder(const std::filesystem::path& file) noexcept
    -> DataFolderLock
{
    auto& held = held_folders();
    const auto key = full_path(file);
    // Held while locking, so that two threads cannot both take the file.
    auto guard = std::lock_guard{held.lock_};

    if (const auto i = held.files_.find(key);
        (held.files_.end() != i) && (::getpid() == i->second)) {
        return {-1, "The data directory is already in use in this process"};
    }

    auto out = lock_file(file);

    if (0 <= out.fd_) { held.files_.insert_or_assign(key, ::getpid()); }

    return out;
}

auto UnlockDataFolder(const std::filesystem::path& file, int fd) noexcept
    -> void
{
    auto& held = held_folders();
    const auto key = full_path(file);
    auto guard = std::lock_guard{held.lock_};

    if (0 <= fd) { ::close(fd); }

    if (const auto i = held.files_.find(key);
        (held.files_.end() != i) && (::getpid() == i->second)) {
        held.files_.erase(i);
    }
}

auto SystemFileLimits() noexcept -> FileLimits
{
    return {
        [](::rlimit& out) { return ::getrlimit(RLIMIT_NOFILE, &out); },
        [](const ::rlimit& in) { return ::setrlimit(RLIMIT_NOFILE, &in); }};
}

auto ConfigureFileDescriptorLimit(
    const util::Logger& logger,
    const FileLimits& limits) noexcept -> bool
{
    const auto error = [&]() -> std::string {
        auto start = ::rlimit{};

        if (0 != limits.get_(start)) {
            return "failed to query file descriptor limit: " +
                   error_text(errno);
        }

        logger(" * original file descriptor limit: ")(start.rlim_cur)(" / ")(
            start.rlim_max)
            .Flush();

        for (auto value = std::min(start.rlim_max, fd_target_); value > 2u;
             value /= 2u) {
            if (try_limit(logger, limits, start, value)) { return {}; }
        }

        return "failed to configure file descriptor limit";
    }();

    if (error.empty()) { return true; }

    util::LogError()(" * ")(error).Flush();

    return false;
}

auto DisableCoreDumps() noexcept -> void
{
    auto limit = ::rlimit{};
    ::getrlimit(RLIMIT_CORE, &limit);
    limit.rlim_cur = 0;
    limit.rlim_max = 0;

    if (0 != ::setrlimit(RLIMIT_CORE, &limit)) {
        const auto error = errno;
        util::LogAbort()(LVX_LOC)(
            "setrlimit (used for preventing core dumps) failed: ")(
            error_text(error))
            .Abort();
    }
}
}  // namespace lumvex::api::context
