#include "Scratch.hpp"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

namespace lumvex::bench
{
namespace
{
auto unique(std::string_view label) -> std::filesystem::path
{
    auto name = (std::filesystem::temp_directory_path() /
                 ("lumvex-bench-" + std::string{label} + "-XXXXXX"))
                    .string();

    if (nullptr == ::mkdtemp(name.data())) { std::abort(); }

    return name;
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
