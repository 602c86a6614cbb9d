// The crypto configuration over a real settings file: missing keys are
// written with their defaults, stored values win.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "lumvex/api/Settings.hpp"
#include "lumvex/v2/api/paths/Paths.internal.hpp"
#include "lumvex/v2/api/settings/Factory.hpp"
#include "lumvex/v2/crypto/api/Config.hpp"

namespace
{
using namespace lumvex;

// A data folder of its own, removed after the test.
struct Folder {
    std::filesystem::path home{[] {
        auto out = std::filesystem::temp_directory_path() /
                   ("lumvex-config-test-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(out);
        std::filesystem::create_directories(out);
        return out;
    }()};
    api::internal::Paths paths{factory::Paths(home)};

    auto file() const -> std::filesystem::path { return paths.LumvexConfigFilePath(); }
    auto text() const -> std::string
    {
        auto in = std::ifstream{file()};
        auto out = std::stringstream{};
        out << in.rdbuf();
        return out.str();
    }

    ~Folder()
    {
        std::error_code ec{};
        std::filesystem::remove_all(home, ec);
    }
};

TEST(CryptoConfig, MissingKeysAreWrittenWithDefaults)
{
    const Folder folder{};
    {
        const api::Settings settings{factory::Settings(folder.paths, folder.file())};
        const auto config = factory::CryptoConfig(settings);
        EXPECT_EQ(config->IterationCount(), 65535);
        EXPECT_EQ(config->SymmetricSaltSize(), 8);
        EXPECT_EQ(config->SymmetricKeySize(), 32);
        EXPECT_EQ(config->SymmetricKeySizeMax(), 64);
        EXPECT_EQ(config->SymmetricIvSize(), 32);
        EXPECT_EQ(config->SymmetricBufferSize(), 4096);
        EXPECT_EQ(config->PublicKeysize(), 128);
        EXPECT_EQ(config->PublicKeysizeMax(), 512);
        EXPECT_EQ(&config->InternalConfig(), &std::as_const(*config).InternalConfig());
        // Saved by the configuration, not only when the settings go.
        const auto text = folder.text();
        EXPECT_NE(text.find("[crypto]"), std::string::npos) << text;
        for (const auto* key :
             {"iteration_count", "symmetric_salt_size", "symmetric_key_size", "symmetric_key_size_max",
              "symmetric_iv_size", "symmetric_buffer_size", "public_keysize", "public_keysize_max"}) {
            EXPECT_NE(text.find(key), std::string::npos) << key;
        }
    }
}

TEST(CryptoConfig, StoredValuesWin)
{
    const Folder folder{};
    {
        auto out = std::ofstream{folder.file()};
        out << "[crypto]\nsymmetric_key_size = 48\niteration_count = " << ((std::int64_t{1} << 32) + 7) << "\n";
    }
    const api::Settings settings{factory::Settings(folder.paths, folder.file())};
    const auto config = factory::CryptoConfig(settings);
    EXPECT_EQ(config->SymmetricKeySize(), 48);
    // Stored as 64 bits, held as 32.
    EXPECT_EQ(config->IterationCount(), 7);
    EXPECT_EQ(config->SymmetricSaltSize(), 8);
    EXPECT_EQ(config->PublicKeysizeMax(), 512);
}
}  // namespace
