#include "Scratch.hpp"

#include <unistd.h>

#include <atomic>
#include <string>
#include <system_error>

namespace lumvex::bench
{
namespace
{
auto unique(std::string_view label) -> std::filesystem::path
{
    static auto counter = std::atomic<unsigned>{0};
    auto name = std::string{"lumvex-bench-"};
    name.append(label);
    name.append("-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
    auto out = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);

    return out;
}
}  // namespace

Scratch::Scratch(std::string_view label)
    : path_(unique(label))
{
}

Scratch::~Scratch()
{
    auto ec = std::error_code{};
    std::filesystem::remove_all(path_, ec);
}
}  // namespace lumvex::bench
