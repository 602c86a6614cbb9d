#pragma once

#include <functional>
#include <string_view>

// The application's built-in read-only files (contracts and licence texts),
// compiled into the program.
namespace ulmora
{
// The bytes of a built-in file, valid for the life of the process. The path
// must name a file of the tree (callers pass paths they have just listed);
// any other path ends the process.
auto get_embedded_file(std::string_view path) noexcept -> std::string_view;
// Calls cb once with the file name of each entry of a built-in directory.
// A path that is not a directory of the tree visits nothing.
auto iterate_embedded_directory(
    std::string_view path,
    const std::function<void(std::string_view)>& cb) noexcept -> void;
}  // namespace ulmora
