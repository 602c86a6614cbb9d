#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "test/Hex.hpp"
#include "test/TemporaryFolder.hpp"
#include "test/Vectors.hpp"

namespace lumvex::test
{
namespace
{
namespace fs = std::filesystem;

TEST(TemporaryFolder, EachUseHasAnEmptyFolderOfItsOwnRemovedAfterwards)
{
    auto first = fs::path{};
    auto second = fs::path{};
    {
        const auto a = TemporaryFolder{};
        const auto b = TemporaryFolder{"labelled"};
        first = a.path();
        second = b.path();

        EXPECT_NE(first, second);
        EXPECT_EQ(first.parent_path(), second.parent_path());
        EXPECT_TRUE(fs::is_directory(first));
        EXPECT_TRUE(fs::is_empty(first));
        EXPECT_TRUE(first.filename().string().starts_with(
            "TemporaryFolder."
            "EachUseHasAnEmptyFolderOfItsOwnRemovedAfterwards-"));
        EXPECT_TRUE(second.filename().string().starts_with("labelled-"));
        // Not readable by others.
        EXPECT_EQ(
            fs::status(first).permissions() & fs::perms::others_all,
            fs::perms::none);

        std::ofstream{first / "file"} << "x";
        fs::create_directories(second / "locked" / "inner");
        std::ofstream{second / "locked" / "inner" / "file"} << "x";
        fs::permissions(second / "locked", fs::perms::none);
    }

    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
}

// A death test's child runs in a new process: its folders go into the
// parent's root, which the parent removes when it ends.
TEST(TemporaryFolder, ChildProcessesShareTheRoot)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto folder = TemporaryFolder{};
    const auto* root = std::getenv("LUMVEX_TEST_SCRATCH");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(folder.path().parent_path(), fs::path{root});

    EXPECT_EXIT(
        {
            const auto child = TemporaryFolder{"child"};
            std::_Exit((child.path().parent_path() == fs::path{root}) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_TRUE(fs::is_directory(root));
}

TEST(Hex, BothWays)
{
    struct Case
    {
        std::string hex;
        std::string bytes;
        std::string lower;
    };

    for (const auto& c : {
             Case{"", "", ""},
             Case{"00", std::string(1, '\0'), "00"},
             Case{"616263", "abc", "616263"},
             Case{"DEADbeef", "\xde\xad\xbe\xef", "deadbeef"},
         }) {
        EXPECT_EQ(UnhexString(c.hex), c.bytes) << c.hex;
        EXPECT_EQ(Hex(c.bytes), c.lower) << c.hex;
        EXPECT_EQ(Hex(Unhex(c.hex)), c.lower) << c.hex;
        EXPECT_EQ(Hex(UnhexBytes(c.hex)), c.lower) << c.hex;
    }
}

TEST(Hex, MalformedTextFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(static_cast<void>(Unhex("abc")), "odd length");
    EXPECT_NONFATAL_FAILURE(static_cast<void>(Unhex("0g")), "not hex");
    EXPECT_NONFATAL_FAILURE(static_cast<void>(Unhex(" 1")), "not hex");
    EXPECT_NONFATAL_FAILURE(static_cast<void>(Unhex("0x00")), "not hex");
}

TEST(Vectors, FilesComeFromTheDataFolder)
{
    // CTest names the folder; run by hand, the program knows the one it was
    // configured with.
    const auto file = DataFile("zmq/z85_curvezmq_vectors.json");
    EXPECT_TRUE(fs::is_regular_file(file)) << file;

    if (const auto* set = std::getenv("LUMVEX_TEST_DATA"); nullptr != set) {
        EXPECT_EQ(file, fs::path{set} / "zmq/z85_curvezmq_vectors.json");
    }

    const auto vectors = LoadVectors("zmq/z85_curvezmq_vectors.json");
    EXPECT_FALSE(Rows(vectors, "z85").empty());
}

TEST(Vectors, MissingDataFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(
        EXPECT_TRUE(LoadVectors("zmq/missing.json").is_null()), "cannot read");
    EXPECT_NONFATAL_FAILURE(
        EXPECT_TRUE(ReadDataFile("zmq/missing.json").empty()), "cannot read");
    EXPECT_NONFATAL_FAILURE(
        EXPECT_TRUE(LoadVectors("x11/sph512_shortmsg_kat.tsv").is_null()),
        "is not JSON");
    EXPECT_NONFATAL_FAILURE(
        EXPECT_TRUE(Rows(nlohmann::json{}).empty()), "no rows");
    EXPECT_NONFATAL_FAILURE(
        EXPECT_TRUE(Rows(nlohmann::json::array()).empty()), "no rows");
    EXPECT_NONFATAL_FAILURE(
        EXPECT_TRUE(Rows(nlohmann::json::parse(R"({"a": []})"), "a").empty()),
        "no rows in a");
    EXPECT_NONFATAL_FAILURE(
        EXPECT_TRUE(Rows(nlohmann::json::parse(R"({"a": [1]})"), "b").empty()),
        "no rows named b");
    EXPECT_NONFATAL_FAILURE(
        EXPECT_TRUE(Rows(nlohmann::json::parse("[1]"), "b").empty()),
        "no rows named b");
}
}  // namespace
}  // namespace lumvex::test
