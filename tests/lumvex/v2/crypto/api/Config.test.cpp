#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "lumvex/v2/crypto/api/Config.hpp"

namespace
{
// An in-memory settings file with the settings service's check-and-set.
struct Settings {
    mutable std::map<std::string, std::int64_t> values{};
    mutable int saves{0};

    auto CheckSetLong(
        std::string_view section,
        std::string_view key,
        std::int64_t fallback,
        std::int64_t& value,
        bool& is_new) const -> bool
    {
        const auto name = std::string{section} + "/" + std::string{key};
        is_new = !values.contains(name);
        if (is_new) { values[name] = fallback; }
        value = values[name];
        return true;
    }
    auto Save() const -> bool { return ++saves > 0; }
};

TEST(CryptoConfig, MissingKeysAreWrittenWithDefaults)
{
    Settings settings{};
    const auto config = lumvex::factory::CryptoConfig(settings);
    EXPECT_EQ(settings.values.size(), 8U);
    EXPECT_EQ(settings.saves, 1);
    EXPECT_EQ(config->IterationCount(), 65535);
    EXPECT_EQ(config->SymmetricSaltSize(), 8);
    EXPECT_EQ(config->SymmetricKeySize(), 32);
    EXPECT_EQ(config->SymmetricKeySizeMax(), 64);
    EXPECT_EQ(config->SymmetricIvSize(), 32);
    EXPECT_EQ(config->SymmetricBufferSize(), 4096);
    EXPECT_EQ(config->PublicKeysize(), 128);
    EXPECT_EQ(config->PublicKeysizeMax(), 512);
    EXPECT_EQ(&config->InternalConfig(), &std::as_const(*config).InternalConfig());
}

TEST(CryptoConfig, StoredValuesWin)
{
    Settings settings{};
    settings.values["crypto/symmetric_key_size"] = 48;
    settings.values["crypto/iteration_count"] = (std::int64_t{1} << 32) + 7;
    const auto config = lumvex::factory::CryptoConfig(settings);
    EXPECT_EQ(config->SymmetricKeySize(), 48);
    EXPECT_EQ(config->IterationCount(), 7);
    EXPECT_EQ(config->SymmetricSaltSize(), 8);
}
}  // namespace
