#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lumvex/api/Options.hpp"
#include "lumvex/api/Settings.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/paths/Paths.internal.hpp"
#include "lumvex/v2/api/settings/Factory.hpp"
#include "lumvex/v2/util/Logger.internal.hpp"
#include "lumvex/v2/util/storage/driver/Config.internal.hpp"
#include "lumvex/v2/util/storage/driver/Factory.hpp"
#include "test/TemporaryFolder.hpp"
#include "tests/lumvex/v2/util/storage/driver/Helpers.hpp"

namespace lumvex::util::storage::driver
{
namespace
{
namespace fs = std::filesystem;

auto read_file(const fs::path& path) -> std::string
{
    auto file = std::ifstream{path, std::ios::binary};

    return {std::istreambuf_iterator<char>{file}, {}};
}

auto mode_of(const fs::path& path) -> unsigned
{
    struct stat st
    {
    };

    return (0 == ::stat(path.c_str(), &st)) ? (st.st_mode & 07777U) : 0U;
}

// A session's data folder with its settings file: each Run() is one session
// start that reads and saves the file.
class StorageConfig : public ::testing::Test
{
protected:
    const lumvex::test::TemporaryFolder scratch_{};
    const fs::path data_{scratch_.path() / "client_data-0"};
    const fs::path file_{scratch_.path() / "client.cfg-0"};
    const api::internal::Paths paths_{factory::Paths(scratch_.path())};

    auto Run(std::string_view plugin = {}) const -> Config
    {
        auto options = api::Options{};

        if (false == plugin.empty()) {
            options.ImportOption("lv_storage_plugin", plugin);
        }

        const auto settings = Open();

        return Config{paths_, *settings, options, data_};
    }
    auto Open() const -> std::unique_ptr<api::Settings>
    {
        return std::make_unique<api::Settings>(
            factory::Settings(paths_, file_));
    }
    // The text stored under key in section "storage"; nullopt when the file
    // has no such line.
    auto Saved(const char* key) const -> std::optional<std::string>
    {
        const auto text = read_file(file_);
        const auto section = text.find("[storage]\n");

        if (std::string::npos == section) { return std::nullopt; }

        const auto line = "\n" + std::string{key} + " =";
        const auto at = text.find(line, section);

        if (std::string::npos == at) { return std::nullopt; }

        const auto begin = at + line.size();
        const auto end = text.find('\n', begin);
        auto value = text.substr(begin, end - begin);

        if (false == value.empty() && ' ' == value.front()) {
            value.erase(0, 1);
        }

        return value;
    }
    auto Save(const char* key, const std::string& value) const -> void
    {
        const auto settings = Open();
        ASSERT_TRUE(settings->WriteString("storage", key, value));
        ASSERT_TRUE(settings->Save());
    }
};

TEST_F(StorageConfig, FirstRunWritesEveryDefaultAndMakesTheLmdbFolder)
{
    const auto config = Run();
    const auto folder = data_ / "storage" / "storage_lmdb";

    EXPECT_EQ(config.previous_primary_plugin_, "");
    EXPECT_EQ(config.primary_plugin_, "lmdb");
    EXPECT_FALSE(config.migrate_plugin_);
    EXPECT_EQ(config.gc_interval_, 3600);
    EXPECT_TRUE(fs::equivalent(config.path_, folder));
    EXPECT_EQ(mode_of(data_ / "storage"), 0700U);
    EXPECT_EQ(mode_of(folder), 0700U);
    EXPECT_EQ(config.lmdb_primary_bucket_, "a");
    EXPECT_EQ(config.lmdb_secondary_bucket_, "b");
    EXPECT_EQ(config.lmdb_control_table_, "control");
    EXPECT_EQ(config.lmdb_root_key_, "root");
    EXPECT_EQ(config.custom_driver_, nullptr);

    struct Row
    {
        const char* key;
        std::optional<std::string> value;
    };
    // The settings file keeps no blank values: an empty default writes no
    // line.
    const auto rows = std::vector<Row>{
        {"primary_plugin", "lmdb"},
        {"gc_interval", "3600"},
        {"path", config.path_.string()},
        {"fs_primary", "a"},
        {"fs_secondary", "b"},
        {"fs_root_file", "root"},
        {"fs_backup_directory", std::nullopt},
        {"fs_encrypted_backup", std::nullopt},
        {"sqlite3_primary", "a"},
        {"sqlite3_secondary", "b"},
        {"sqlite3_control", "control"},
        {"sqlite3_root_key", "root"},
        {"sqlite3_db_file", "lumvex.sqlite3"},
        {"lmdb_primary", "a"},
        {"lmdb_secondary", "b"},
        {"lmdb_control", "control"},
        {"lmdb_root_key", "root"},
    };

    for (const auto& [key, value] : rows) {
        SCOPED_TRACE(key);
        EXPECT_EQ(Saved(key), value);
    }
}

TEST_F(
    StorageConfig,
    ThePluginComesFromTheOptionThenTheFileAndMemoryIsNeverSaved)
{
    struct Row
    {
        const char* saved;
        const char* option;
        const char* primary;
        bool migrate;
        std::optional<std::string> savedAfter;
    };
    const auto rows = std::vector<Row>{
        {"", "", "lmdb", false, "lmdb"},
        {"lmdb", "", "lmdb", false, "lmdb"},
        {"lmdb", "lmdb", "lmdb", false, "lmdb"},
        // One run in memory neither turns the wallet volatile nor moves the
        // store into memory.
        {"lmdb", "mem", "mem", false, "lmdb"},
        {"", "mem", "mem", false, std::nullopt},
        // A "mem" that an older version saved leads back to the default, and
        // there is nothing in memory to move.
        {"mem", "", "lmdb", false, "lmdb"},
        {"mem", "lmdb", "lmdb", false, "lmdb"},
        {"lmdb", "custom", "custom", true, "custom"},
        {"custom", "", "custom", false, "custom"},
    };

    for (const auto& row : rows) {
        SCOPED_TRACE(std::string{row.saved} + " / " + row.option);
        fs::remove(file_);

        if (const auto saved = std::string{row.saved}; false == saved.empty()) {
            Save("primary_plugin", saved);
        }

        const auto config = Run(row.option);

        EXPECT_EQ(config.previous_primary_plugin_, row.saved);
        EXPECT_EQ(config.primary_plugin_, row.primary);
        EXPECT_EQ(config.migrate_plugin_, row.migrate);
        EXPECT_EQ(Saved("primary_plugin"), row.savedAfter);
    }
}

TEST_F(StorageConfig, AMemoryRunLeavesThePersistentStoreAsItWas)
{
    const auto crypto = test::NoCrypto{};
    const auto load = [](const Driver& driver, const Hash& key) {
        auto out = std::string{};
        driver.Load(LogError(), key, Search::LeftFirst, util::writer(out));

        return out;
    };
    auto stored = test::storage::Items{};
    stored.Add(test::storage::hash_of('k'), "kept on disk");
    const auto first = Run();
    ASSERT_TRUE(factory::StorageLMDB(crypto, first)
                    ->Commit(
                        test::storage::hash_of('r'), stored.Keys(),
                        stored.Values(), Bucket::Left));
    const auto before = read_file(file_);

    const auto memory = Run("mem");

    EXPECT_EQ(memory.primary_plugin_, "mem");
    EXPECT_FALSE(memory.migrate_plugin_);
    EXPECT_TRUE(fs::equivalent(memory.path_, data_ / "storage"));
    EXPECT_EQ(read_file(file_), before);
    {
        auto volatileItems = test::storage::Items{};
        volatileItems.Add(test::storage::hash_of('k'), "only in memory");
        ASSERT_TRUE(factory::StorageMemDB(crypto, memory)
                        ->Commit(
                            test::storage::hash_of('m'), volatileItems.Keys(),
                            volatileItems.Values(), Bucket::Left));
    }

    const auto after = Run();

    EXPECT_EQ(after.primary_plugin_, "lmdb");
    EXPECT_FALSE(after.migrate_plugin_);
    EXPECT_EQ(after.path_, first.path_);
    const auto reopened = factory::StorageLMDB(crypto, after);
    EXPECT_EQ(reopened->LoadRoot(), test::storage::hash_of('r'));
    EXPECT_EQ(load(*reopened, test::storage::hash_of('k')), "kept on disk");
}

TEST_F(StorageConfig, GcIntervalIsNeverBelowAnHourAndTheFileKeepsItsValue)
{
    struct Row
    {
        const char* saved;
        std::int64_t used;
    };

    for (const auto& [saved, used] : {Row{"60", 3600}, Row{"7200", 7200}}) {
        SCOPED_TRACE(saved);
        fs::remove(file_);
        Save("gc_interval", saved);

        EXPECT_EQ(Run().gc_interval_, used);
        EXPECT_EQ(Saved("gc_interval"), saved);
    }
}

TEST_F(StorageConfig, ASavedPathNamingAnotherFolderChangesNothing)
{
    const auto elsewhere = (scratch_.path() / "elsewhere").string();
    Save("path", elsewhere);

    const auto config = Run();

    EXPECT_TRUE(
        fs::equivalent(config.path_, data_ / "storage" / "storage_lmdb"));
    EXPECT_FALSE(fs::exists(elsewhere));
    EXPECT_EQ(Saved("path"), elsewhere);
}

TEST_F(StorageConfig, ExistingStorageFoldersBecomeOwnerOnly)
{
    fs::create_directories(data_ / "storage" / "storage_lmdb");
    fs::permissions(data_ / "storage", fs::perms(0755));
    fs::permissions(data_ / "storage" / "storage_lmdb", fs::perms(0775));

    static_cast<void>(Run());

    EXPECT_EQ(mode_of(data_ / "storage"), 0700U);
    EXPECT_EQ(mode_of(data_ / "storage" / "storage_lmdb"), 0700U);
}
TEST_F(StorageConfig, AnEmptyDataFolderEndsTheProcessBeforeAnyFolderIsMade)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    log::internal::set_fatal_delay({});
    const auto settings = Open();
    const auto options = api::Options{};

    EXPECT_DEATH(Config(paths_, *settings, options, {}), "assertion failure");
    EXPECT_FALSE(fs::exists(fs::current_path() / "storage"));
}
}  // namespace
}  // namespace lumvex::util::storage::driver
