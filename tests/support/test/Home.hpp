#pragma once

#include <filesystem>

#include "lumvex/api/Options.hpp"
#include "test/TemporaryFolder.hpp"

namespace lumvex::test
{
// A data folder of the test's own, so a started library writes its settings
// there and not into the user's home; removed afterwards. What a death
// test's child process leaves behind goes when the test program ends.
struct Home
{
    const TemporaryFolder folder{};
    const std::filesystem::path& path{folder.path()};

    auto Options() const -> api::Options
    {
        return api::Options{}.SetHome(path);
    }
};
}  // namespace lumvex::test
