#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "kestrio/common/api.hpp"
#include "kestrio/common/api_private.hpp"
#include "test/TemporaryFolder.hpp"

namespace kestrio::common
{
namespace
{
namespace fs = std::filesystem;

// A scratch tree standing in for a user's files, with HOME inside it.
class DataFolder : public testing::Test
{
protected:
    const lumvex::test::TemporaryFolder scratch_{};
    const fs::path root_{scratch_.path()};
    const fs::path home_{root_ / "home"};
    const fs::path wallet_{home_ / "data" / "lumvex"};
    const fs::path keep_{root_ / "keep"};

    static auto touch(const fs::path& file) -> void
    {
        fs::create_directories(file.parent_path());
        std::ofstream{file} << "x";
    }

    // A folder as the wallet leaves it.
    auto make_wallet(const fs::path& folder) const -> void
    {
        touch(folder / "lumvex.cfg");
        touch(folder / "client_data" / "store" / "data.mdb");
        touch(folder / "settings.ini");
    }

    void SetUp() override
    {
        fs::create_directories(home_);
        ::setenv("HOME", home_.c_str(), 1);
        touch(keep_ / "precious.txt");
    }
};

TEST_F(DataFolder, RemovesTheWalletFolderOnly)
{
    make_wallet(wallet_);
    touch(wallet_.parent_path() / "other" / "file");

    EXPECT_TRUE(ApiPrivate::remove_data_folder(wallet_));
    EXPECT_FALSE(fs::exists(wallet_));
    EXPECT_TRUE(fs::exists(wallet_.parent_path() / "other" / "file"));
}

TEST_F(DataFolder, RemovesLinksInsideWithoutFollowingThem)
{
    make_wallet(wallet_);
    fs::create_directory_symlink(keep_, wallet_ / "dir-link");
    fs::create_symlink(keep_ / "precious.txt", wallet_ / "file-link");

    EXPECT_TRUE(ApiPrivate::remove_data_folder(wallet_));
    EXPECT_FALSE(fs::exists(fs::symlink_status(wallet_)));
    EXPECT_TRUE(fs::exists(keep_ / "precious.txt"));
}

TEST_F(DataFolder, RefusesWhatIsNotTheWallets)
{
    make_wallet(home_);
    make_wallet(wallet_);
    const auto link = root_ / "link";
    fs::create_directory_symlink(wallet_, link);
    const auto file = root_ / "file";
    touch(file);

    const auto refused = {
        fs::path{},     // nothing given
        keep_,          // a folder the wallet did not write
        home_,          // the home folder, even with the wallet's files
        root_,          // above the home folder
        fs::path{"/"},  // the root
        link,           // a symbolic link to a wallet folder
        file,           // not a folder
    };

    for (const auto& path : refused) {
        EXPECT_FALSE(ApiPrivate::remove_data_folder(path)) << path;
    }

    EXPECT_TRUE(fs::exists(keep_ / "precious.txt"));
    EXPECT_TRUE(fs::exists(home_ / "lumvex.cfg"));
    EXPECT_TRUE(fs::exists(wallet_ / "lumvex.cfg"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(DataFolder, EmptyAndAbsentFolders)
{
    fs::create_directories(wallet_);

    EXPECT_TRUE(ApiPrivate::remove_data_folder(wallet_));
    EXPECT_FALSE(fs::exists(wallet_));
    EXPECT_TRUE(ApiPrivate::remove_data_folder(wallet_));
}

TEST_F(DataFolder, ReportsWhatItCouldNotRemove)
{
    if (0 == ::geteuid()) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }

    make_wallet(wallet_);
    const auto locked = wallet_ / "client_data";
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);

    EXPECT_FALSE(ApiPrivate::remove_data_folder(wallet_));
    EXPECT_TRUE(fs::exists(locked / "store"));
    EXPECT_FALSE(fs::exists(wallet_ / "lumvex.cfg"));
    fs::permissions(locked, fs::perms::owner_all);
}

TEST_F(DataFolder, FactoryResetRemovesEveryUsedFolder)
{
    const auto second = root_ / "second" / "lumvex";
    make_wallet(wallet_);
    make_wallet(second);
    ApiPrivate::usedDataDirs().add(wallet_);
    ApiPrivate::usedDataDirs().add(second);
    ApiPrivate::usedDataDirs().add(keep_);

    Api::FactoryReset();

    EXPECT_FALSE(fs::exists(wallet_));
    EXPECT_FALSE(fs::exists(second));
    EXPECT_TRUE(fs::exists(keep_ / "precious.txt"));
    EXPECT_EQ(ApiPrivate::usedDataDirs().copy().count(second), 1U);
}
}  // namespace
}  // namespace kestrio::common
