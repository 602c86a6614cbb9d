#pragma once

// The core library's read-only built-in files: chain checkpoints
// ("lumvex/blockchain/params/checkpoints"), the block-sync seed servers
// ("lumvex/network/blockchain/Seednodes.json"), the TLS certificates of the
// address lookup service ("lumvex/network/asio/certs") and licence texts
// ("license/..."). Paths use "/". Safe from any thread.

#include <filesystem>
#include <functional>
#include <string_view>

namespace lumvex_data
{
// The bytes of a built-in file; they live for the whole process. Only for
// fixed paths and names just listed: any other path ends the process.
auto get_embedded_file(const std::filesystem::path& path) noexcept
    -> std::string_view;

// Calls callback with the name of each entry (file or folder) of the
// directory at path, in ascending byte order. Callers join the name to path
// before reading. Does nothing when path is not a directory of the tree or
// callback is empty; never throws.
auto iterate_embedded_directory(
    const std::filesystem::path& path,
    const std::function<void(std::filesystem::path const&)>& callback) noexcept
    -> void;
}  // namespace lumvex_data
