#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sys/stat.h>

#include "kestrio/skins/tarnhold/skin/config.hpp"
#include "kestrio/skins/tarnhold/skin/skin.hpp"
#include "test/TemporaryFolder.hpp"

namespace kestrio
{
namespace
{
namespace fs = std::filesystem;
using Chain = lumvex::blockchain::type::Type;

auto numbers(const std::set<Chain>& chains) -> std::set<std::uint32_t>
{
    auto out = std::set<std::uint32_t>{};

    for (const auto chain : chains) {
        out.emplace(static_cast<std::uint32_t>(chain));
    }

    return out;
}

TEST(Skin, Constants)
{
    EXPECT_EQ(common::app_name(), "Tarnhold");
    EXPECT_EQ(common::app_title(), common::app_name());
    EXPECT_FALSE(common::app_domain().isEmpty());
    EXPECT_EQ(
        numbers(common::allowed_chains()),
        (std::set<std::uint32_t>{8, 21, 102, 104, 107, 109, 110, 113}));
    EXPECT_EQ(static_cast<std::uint32_t>(common::signal_chain()), 17U);
    EXPECT_EQ(common::qr_code_type(), qrcodegen::QrCode::Ecc::MEDIUM);
    EXPECT_TRUE(common::additional_faucet_chains().empty());
    EXPECT_EQ(skins::tarnhold::qml_default_size(), QSize(1230, 800));
    EXPECT_EQ(skins::tarnhold::qml_minimum_size(), QSize(1230, 800));
    EXPECT_EQ(skins::tarnhold::qml_maximum_size(), QSize(1920, 1080));
}

// Each test gets a generic data location of its own.
class RpcEndpoint : public testing::Test
{
protected:
    const lumvex::test::TemporaryFolder scratch_{};
    const fs::path data_{scratch_.path() / "data"};
    const fs::path folder_{data_ / "lvrpc"};

    auto endpoint() const -> std::string
    {
        return "ipc://" + folder_.string() + "/Tarnhold.sock";
    }

    void SetUp() override { ::setenv("XDG_DATA_HOME", data_.c_str(), 1); }
};

TEST_F(RpcEndpoint, CreatesAnOwnerOnlyFolder)
{
    EXPECT_EQ(ulmora::common::cli::rpc_endpoint(), endpoint());
    EXPECT_EQ(ulmora::common::cli::rpc_endpoint(), endpoint());

    struct stat info
    {
    };

    ASSERT_EQ(::lstat(folder_.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(info.st_mode & 0777, 0700U);
}

TEST_F(RpcEndpoint, TightensAnOpenFolder)
{
    fs::create_directories(folder_);
    ::chmod(folder_.c_str(), 0777);

    EXPECT_EQ(ulmora::common::cli::rpc_endpoint(), endpoint());

    struct stat info
    {
    };

    ASSERT_EQ(::lstat(folder_.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700U);
}

TEST_F(RpcEndpoint, RefusesASymbolicLink)
{
    const auto elsewhere = data_ / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directory_symlink(elsewhere, folder_);

    EXPECT_DEATH(
        ulmora::common::cli::rpc_endpoint(),
        "Failed to create RPC socket folder");
}

TEST_F(RpcEndpoint, RefusesAFile)
{
    fs::create_directories(data_);
    {
        auto* file = std::fopen(folder_.c_str(), "w");
        std::fclose(file);
    }

    EXPECT_DEATH(
        ulmora::common::cli::rpc_endpoint(),
        "Failed to create RPC socket folder");
}
}  // namespace
}  // namespace kestrio
