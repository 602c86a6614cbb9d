#pragma once

#include <filesystem>
#include <string_view>

namespace lumvex::test
{
// A folder of the test's own, made empty when constructed and removed with
// everything in it when destroyed. Its name is unique to the process and to
// each use, so tests running at the same time, in one clone or in several,
// never share one.
//
// The folders of a test program live in one root of its own under the
// system's temporary folder; the child processes it starts (death tests)
// put theirs there as well, and the program removes the root when it ends,
// with whatever a child that died left behind.
class TemporaryFolder
{
public:
    // The label starts the folder's name; by default the running test's.
    explicit TemporaryFolder(std::string_view label = {});
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder(TemporaryFolder&&) = delete;
    auto operator=(const TemporaryFolder&) -> TemporaryFolder& = delete;
    auto operator=(TemporaryFolder&&) -> TemporaryFolder& = delete;
    ~TemporaryFolder();

    auto path() const noexcept -> const std::filesystem::path& { return path_; }

private:
    const std::filesystem::path path_;
};

// Removes a tree, also where a test took away the owner's permissions.
auto RemoveTree(const std::filesystem::path& path) noexcept -> void;
}  // namespace lumvex::test
