#pragma once

#include <filesystem>

#include "lumvex/api/Options.hpp"

namespace lumvex::api::internal
{
struct Paths {
    // The library's data folder.
    static auto Home(const Options& options) noexcept -> std::filesystem::path
    {
        return options.Home();
    }
};
}  // namespace lumvex::api::internal
