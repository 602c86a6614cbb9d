#pragma once

#include <filesystem>
#include <string_view>

namespace lumvex::bench
{
// An empty folder of its own under the system's temporary folder, removed
// with its contents when destroyed.
class Scratch
{
public:
    explicit Scratch(std::string_view label);
    Scratch(const Scratch&) = delete;
    Scratch(Scratch&&) = delete;
    auto operator=(const Scratch&) -> Scratch& = delete;
    auto operator=(Scratch&&) -> Scratch& = delete;
    ~Scratch();

    auto path() const noexcept -> const std::filesystem::path& { return path_; }

private:
    const std::filesystem::path path_;
};
}  // namespace lumvex::bench
