#include <gtest/gtest.h>
#include <boost/json.hpp>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/util/EmbeddedData.hpp"

namespace
{
auto list(const std::filesystem::path& path) -> std::vector<std::string>
{
    auto out = std::vector<std::string>{};
    lumvex_data::iterate_embedded_directory(
        path, [&](const auto& name) { out.emplace_back(name.string()); });

    return out;
}

TEST(EmbeddedData, CheckpointsListInByteOrderAndParse)
{
    const auto names = list("lumvex/blockchain/params/checkpoints");
    ASSERT_EQ(names.size(), 114u);
    EXPECT_EQ(names.front(), "0G.json");
    EXPECT_EQ(names.back(), "tnXRP.json");
    // Upper case sorts before lower case in byte order.
    EXPECT_LT(names.at(0), names.at(1));
    const auto at = [&](std::string_view name) {
        for (auto const& n : names) {
            if (n == name) { return true; }
        }

        return false;
    };
    EXPECT_TRUE(at("BTC.json"));
    EXPECT_TRUE(at("UNITTEST.json"));
    EXPECT_TRUE(at("tnBTC.json"));

    for (auto i = 1u; i < names.size(); ++i) {
        EXPECT_LT(names[i - 1], names[i]);
    }

    for (const auto& name : names) {
        const auto path =
            std::filesystem::path{"lumvex/blockchain/params/checkpoints"} /
            name;
        const auto bytes = lumvex_data::get_embedded_file(path);
        const auto json = boost::json::parse(bytes);
        EXPECT_TRUE(json.is_object()) << name;
    }
}

TEST(EmbeddedData, CertificatesAndSeedNodes)
{
    const auto certs = list("lumvex/network/asio/certs");
    ASSERT_EQ(certs.size(), 1u);
    const auto pem = lumvex_data::get_embedded_file(
        std::filesystem::path{"lumvex/network/asio/certs"} / certs.front());
    EXPECT_TRUE(pem.starts_with("-----BEGIN CERTIFICATE-----"));

    const auto seeds = boost::json::parse(lumvex_data::get_embedded_file(
        "lumvex/network/blockchain/Seednodes.json"));
    ASSERT_TRUE(seeds.is_object());
    ASSERT_TRUE(seeds.as_object().contains("nodes"));
    EXPECT_TRUE(seeds.at("nodes").is_array());
}

TEST(EmbeddedData, TreeHoldsLicencesAndFolders)
{
    EXPECT_EQ(list(""), (std::vector<std::string>{"license", "lumvex"}));
    EXPECT_EQ(
        list("lumvex/network"),
        (std::vector<std::string>{"asio", "blockchain"}));
    // A trailing separator names the same folder.
    EXPECT_EQ(list("lumvex/network/"), list("lumvex/network"));
    EXPECT_EQ(
        list("license/standard"),
        (std::vector<std::string>{"BOOST-1.0", "BSD2-clause", "MPL-2.0"}));
    EXPECT_FALSE(
        lumvex_data::get_embedded_file("license/lumvex/LICENSE").empty());
    EXPECT_FALSE(
        lumvex_data::get_embedded_file("license/3rd_party/bech32").empty());
}

TEST(EmbeddedData, FilesAndMissingPathsListNothing)
{
    struct Case
    {
        std::filesystem::path path_;
    };
    const auto cases = std::vector<Case>{
        {"lumvex/network/blockchain/Seednodes.json"},
        {"lumvex/does/not/exist"},
        {"lumvex/blockchain/params/checkpoints/BTC.json"},
        {"/lumvex"},
    };

    for (const auto& c : cases) {
        EXPECT_TRUE(list(c.path_).empty()) << c.path_;
    }

    // An empty callback is allowed.
    lumvex_data::iterate_embedded_directory("lumvex", {});
    // A throwing callback does not escape.
    EXPECT_NO_THROW(lumvex_data::iterate_embedded_directory(
        "lumvex", [](const auto&) { throw std::runtime_error{"x"}; }));
}

TEST(EmbeddedDataDeathTest, MissingFileEndsTheProcess)
{
    EXPECT_DEATH(
        { (void)lumvex_data::get_embedded_file("lumvex/missing.json"); }, "");
}
}  // namespace
