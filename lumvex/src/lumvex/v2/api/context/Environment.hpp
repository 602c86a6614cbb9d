#pragma once

// What the library context changes in the process it runs in: the lock on
// the data folder, the open-file limit, core dumps and the process-wide Qt
// root object.

#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <string>

class QObject;

namespace lumvex::util
{
class Logger;
}  // namespace lumvex::util

namespace lumvex::api::context
{
// An open descriptor holding an exclusive lock on the whole lock file, or,
// with fd_ -1, why there is none.
struct DataFolderLock
{
    int fd_{-1};
    std::string error_{};
};

// Creates the lock file when missing (it stays empty) and locks it without
// waiting. A lock held by another process gives "Another process has locked
// the data directory"; other failures give the system's error text.
//
// Record locks belong to the process, and closing any descriptor of the file
// drops them, so a second lock of the same file in this process is refused
// before the file is touched: "The data directory is already in use in this
// process". The refusal lasts until UnlockDataFolder.
auto LockDataFolder(const std::filesystem::path& file) noexcept
    -> DataFolderLock;
// Closes fd (when not -1), which releases the lock, and lets this process
// lock file again.
auto UnlockDataFolder(const std::filesystem::path& file, int fd) noexcept
    -> void;

// The open-file limit calls, so that tests can stand in for the system.
struct FileLimits
{
    std::function<int(::rlimit&)> get_;
    std::function<int(const ::rlimit&)> set_;
};
auto SystemFileLimits() noexcept -> FileLimits;

// Raises the soft open-file limit towards 1048576, never beyond the hard
// limit and never below where it was, trying halves of the target until one
// is accepted. Progress goes to logger, failures to the error level; false
// when the limit stayed as it was.
auto ConfigureFileDescriptorLimit(
    const util::Logger& logger,
    const FileLimits& limits = SystemFileLimits()) noexcept -> bool;

// Sets both core-file limits to 0; a refusal ends the process.
auto DisableCoreDumps() noexcept -> void;

// The process-wide Qt root object, made on first use in no thread; moved to
// the thread of parent (or of fallback when parent is null) when it lives
// elsewhere. Qt moves an object only from its own thread, so a root living in
// a third thread is handed over by that thread's event loop (an error is
// logged when it does not run one within ten seconds). Null once ShutdownQt
// has run.
auto QtRootObject(QObject* parent, QObject* fallback) noexcept -> QObject*;
// Deletes the root object; later calls of QtRootObject return null.
auto ShutdownQt() noexcept -> void;
}  // namespace lumvex::api::context
