#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "lumvex/api/Options.hpp"

namespace lumvex::test
{
// A data folder of the test's own, so a started library writes its settings
// there and not into the user's home; removed afterwards.
struct Home {
    std::filesystem::path path{[] {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        auto out = std::filesystem::temp_directory_path() /
                   ("lumvex-context-test-" + std::to_string(::getpid()) + "-" +
                    (nullptr == info ? std::string{"none"} : std::string{info->name()}));
        std::filesystem::remove_all(out);
        std::filesystem::create_directories(out);
        return out;
    }()};

    auto Options() const -> api::Options { return api::Options{}.SetHome(path); }

    // A child process of a death test leaves its own folder behind: removes
    // every folder of the running test.
    static auto RemoveLeftovers() -> void
    {
        const auto suffix =
            std::string{"-"} + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::error_code ec{};
        for (const auto& entry :
             std::filesystem::directory_iterator{std::filesystem::temp_directory_path(), ec}) {
            const auto name = entry.path().filename().string();
            if (name.starts_with("lumvex-context-test-") && name.ends_with(suffix)) {
                std::filesystem::remove_all(entry.path(), ec);
            }
        }
    }

    ~Home()
    {
        std::error_code ec{};
        std::filesystem::remove_all(path, ec);
    }
};
}  // namespace lumvex::test
