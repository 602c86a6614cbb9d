// The crypto configuration over a real settings file: missing keys are
// written with their defaults and saved at once, stored values win.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lumvex/api/Settings.hpp"
#include "lumvex/v2/api/paths/Paths.internal.hpp"
#include "lumvex/v2/api/settings/Factory.hpp"
#include "lumvex/v2/api/crypto/Config.hpp"
#include "lvx/common/String.internal.hpp"
#include "test/TemporaryFolder.hpp"

namespace
{
using namespace lumvex;

// A data folder of its own, removed after the test.
struct Folder
{
    const test::TemporaryFolder home{};
    api::internal::Paths paths{factory::Paths(home.path())};

    auto file() const -> std::filesystem::path
    {
        return paths.LumvexConfigFilePath();
    }
};

// Each key of the "crypto" section, its default and the accessor that
// answers it.
struct Entry
{
    std::string_view key;
    std::int32_t fallback;
    std::int32_t (api::crypto::Config::*read)() const noexcept;
};
using C = api::crypto::Config;
constexpr std::array<Entry, 8> entries{{
    {"iteration_count", 65535, &C::IterationCount},
    {"symmetric_salt_size", 8, &C::SymmetricSaltSize},
    {"symmetric_key_size", 32, &C::SymmetricKeySize},
    {"symmetric_key_size_max", 64, &C::SymmetricKeySizeMax},
    {"symmetric_iv_size", 32, &C::SymmetricIvSize},
    {"symmetric_buffer_size", 4096, &C::SymmetricBufferSize},
    {"public_keysize", 128, &C::PublicKeysize},
    {"public_keysize_max", 512, &C::PublicKeysizeMax},
}};

// The number stored for key in the "crypto" section of a fresh settings
// object over the same file; -1 when the key is missing.
auto stored(const Folder& folder, std::string_view key) -> std::int64_t
{
    const api::Settings settings{
        factory::Settings(folder.paths, folder.file())};
    std::int64_t value{-1};
    bool exists{false};
    EXPECT_TRUE(settings.Internal().CheckLong(
        lvx::String::Factory("crypto"), lvx::String::Factory(std::string{key}),
        value, exists));
    return exists ? value : -1;
}

TEST(CryptoConfig, MissingKeysAreWrittenWithDefaults)
{
    const Folder folder{};
    {
        const api::Settings settings{
            factory::Settings(folder.paths, folder.file())};
        const auto config = factory::CryptoConfig(settings);
        EXPECT_EQ(
            &config->InternalConfig(),
            &std::as_const(*config).InternalConfig());
        for (const auto& [key, fallback, read] : entries) {
            EXPECT_EQ(((*config).*read)(), fallback) << key;
            // Saved by the configuration, not only when the settings go.
            EXPECT_EQ(stored(folder, key), fallback) << key;
        }
    }
}

TEST(CryptoConfig, StoredValuesWin)
{
    const Folder folder{};
    {
        auto out = std::ofstream{folder.file()};
        out << "[crypto]\nsymmetric_key_size = 48\niteration_count = 100000\n"
               "public_keysize = "
            << ((std::int64_t{1} << 32) + 7) << "\n";
    }
    const api::Settings settings{
        factory::Settings(folder.paths, folder.file())};
    const auto config = factory::CryptoConfig(settings);
    for (const auto& [key, fallback, read] : entries) {
        auto expected = fallback;
        if ("symmetric_key_size" == key) { expected = 48; }
        if ("iteration_count" == key) { expected = 100000; }
        // Stored as 64 bits, held as 32.
        if ("public_keysize" == key) { expected = 7; }
        EXPECT_EQ(((*config).*read)(), expected) << key;
    }
    // The stored value is left as it was.
    EXPECT_EQ(stored(folder, "public_keysize"), (std::int64_t{1} << 32) + 7);
}

// The key derivation's iteration count must be a positive 32-bit number: any
// other stored value is refused with an error line and the default used; the
// file keeps what the user wrote.
TEST(CryptoConfig, IterationCountOutsideItsRangeKeepsTheDefault)
{
    struct Case
    {
        std::string stored;
        std::int32_t expected;
    };
    for (const auto& c : std::vector<Case>{
             {std::to_string((std::int64_t{1} << 32) + 7), 65535},
             {"0", 65535},
             {"-1", 65535},
             {"-65535", 65535},
             {"2147483648", 65535},
             {"9223372036854775807", 65535},
             {"-9223372036854775808", 65535},
             {"many", 65535},
             {"1", 1},
             {"2147483647", 2147483647},
         }) {
        SCOPED_TRACE(c.stored);
        const Folder folder{};
        {
            auto out = std::ofstream{folder.file()};
            out << "[crypto]\niteration_count = " << c.stored << "\n";
        }
        const api::Settings settings{
            factory::Settings(folder.paths, folder.file())};
        testing::internal::CaptureStderr();
        const auto config = factory::CryptoConfig(settings);
        const auto log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(config->IterationCount(), c.expected);

        if (65535 == c.expected) {
            EXPECT_NE(
                log.find("the crypto setting iteration_count of "),
                std::string::npos)
                << log;
            EXPECT_NE(
                log.find("is outside 1 to 2147483647, so the default of 65535 "
                         "is used"),
                std::string::npos)
                << log;
        } else {
            EXPECT_EQ(log, "");
        }

        auto text = std::ifstream{folder.file()};
        auto line = std::string{};
        auto found = false;

        while (std::getline(text, line)) {
            found = found || ("iteration_count = " + c.stored == line);
        }

        EXPECT_TRUE(found);
    }
}
}  // namespace
