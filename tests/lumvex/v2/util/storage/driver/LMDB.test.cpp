#include <gtest/gtest.h>
#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/driver/Factory.hpp"
#include "tests/lumvex/v2/util/storage/driver/Helpers.hpp"

namespace lumvex::util::storage::driver
{
namespace
{
using namespace lumvex::test::storage;
namespace fs = std::filesystem;

auto mode_of(const fs::path& path) -> unsigned
{
    struct stat st
    {
    };

    return (0 == ::stat(path.c_str(), &st)) ? (st.st_mode & 07777U) : 0U;
}

// The standard output of an LMDB tool run on the environment in folder.
auto run(const std::string& tool, const fs::path& folder) -> std::string
{
    const auto command = tool + " '" + folder.string() + "' 2>&1";
    auto* pipe = ::popen(command.c_str(), "r");

    if (nullptr == pipe) { return {}; }

    auto out = std::string{};
    auto buffer = std::array<char, 4096>{};

    while (const auto n = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
        out.append(buffer.data(), n);
    }

    ::pclose(pipe);

    return out;
}

auto load(const Driver& driver, const Hash& key) -> std::optional<std::string>
{
    auto out = std::string{};

    if (driver.Load(LogError(), key, Search::LeftFirst, util::writer(out))) {
        return out;
    }

    return std::nullopt;
}

class LMDBDriver : public ::testing::Test
{
protected:
    const Session session_{"lmdb"};
    std::shared_ptr<const Driver> driver_{
        factory::StorageLMDB(session_.crypto_, session_.config_)};
};

TEST_F(LMDBDriver, TheControlTableHoldsTheRootUnderItsKey)
{
    const auto root = hash_of('\x5a');
    auto items = Items{};
    items.Add(hash_of('\x01'), "object");
    ASSERT_TRUE(
        driver_->Commit(root, items.Keys(), items.Values(), Bucket::Left));
    const auto folder = session_.config_.path_;

    // One record: the key "root" and the 32 bytes of the hash, in hex.
    auto value = std::string{};
    for (auto i = 0; i < 32; ++i) { value += "5a"; }
    const auto control = run("mdb_dump -s control", folder);
    EXPECT_NE(control.find("\n 726f6f74\n " + value + "\n"), std::string::npos)
        << control;
    EXPECT_EQ(run("mdb_dump -l", folder), "a\nb\ncontrol\n");

    // The left bucket is table "a", keyed by the raw hash bytes.
    const auto left = run("mdb_dump -p -s a", folder);
    EXPECT_NE(left.find("\n object\n"), std::string::npos) << left;
}

TEST_F(LMDBDriver, TheStoreIsTheOwnersAlone)
{
    const auto folder = session_.config_.path_;

    EXPECT_EQ(mode_of(folder), 0700U);
    EXPECT_EQ(mode_of(folder / "data.mdb"), 0600U);
    EXPECT_EQ(mode_of(folder / "lock.mdb"), 0600U);
}

TEST_F(LMDBDriver, APutThatLMDBRefusesUndoesTheWholeCommit)
{
    ASSERT_TRUE(driver_->Commit(hash_of('r'), {}, {}, Bucket::Left));
    auto items = Items{};
    items.Add(hash_of('1'), "one");
    items.Add(hash_of('2'), "two");
    // Longer than LMDB's largest key: the third put itself fails.
    items.Add(Hash{std::string(600, 'k')}, "three");

    EXPECT_FALSE(driver_->Commit(
        hash_of('x'), items.Keys(), items.Values(), Bucket::Left));
    EXPECT_FALSE(driver_->Store(items.Keys(), items.Values(), Bucket::Right));

    // A lone object goes through the wrapper's own transaction.
    EXPECT_FALSE(driver_->Store(
        items.Keys().last(1), items.Values().last(1), Bucket::Left));

    EXPECT_EQ(driver_->LoadRoot(), Hash{hash_of('r')});
    EXPECT_EQ(load(*driver_, hash_of('1')), std::nullopt);
    EXPECT_EQ(load(*driver_, hash_of('2')), std::nullopt);
}

TEST_F(LMDBDriver, AnUnsetRootReadsBackUnset)
{
    ASSERT_TRUE(driver_->Commit(hash_of('r'), {}, {}, Bucket::Left));
    ASSERT_TRUE(driver_->Commit(Hash{}, {}, {}, Bucket::Left));

    EXPECT_TRUE(std::holds_alternative<std::monostate>(driver_->LoadRoot()));
}
}  // namespace
}  // namespace lumvex::util::storage::driver
