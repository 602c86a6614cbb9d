#include <gtest/gtest.h>

#include <set>
#include <string>

#include "kestrio/skins/tarnhold/skin/embedded.hpp"

namespace ulmora
{
namespace
{
auto list(std::string_view path) -> std::multiset<std::string>
{
    auto out = std::multiset<std::string>{};
    iterate_embedded_directory(
        path, [&](std::string_view name) { out.emplace(name); });

    return out;
}

TEST(Embedded, Directories)
{
    EXPECT_EQ(
        list("contracts/beta/nym/"),
        (std::multiset<std::string>{"faucet.lvc", "name_oracle.lvc"}));
    EXPECT_EQ(
        list("contracts/beta/notary/"),
        (std::multiset<std::string>{"default.lvc"}));
    EXPECT_EQ(
        list("license/3rd_party"),
        (std::multiset<std::string>{
            "boost", "libzmq", "lmdb", "openssl", "qrcode", "qt", "sodium"}));
    EXPECT_TRUE(list("contracts/beta/nothing/").empty());
    EXPECT_TRUE(list("license/ulmora/LICENSE").empty());
    iterate_embedded_directory("contracts/beta/nym/", {});
}

TEST(Embedded, Files)
{
    const auto licence = get_embedded_file("license/3rd_party/boost");

    EXPECT_EQ(licence.substr(0, 29), "Boost Software License - Vers");
    EXPECT_EQ(
        get_embedded_file("license/3rd_party/boost").data(), licence.data());
    EXPECT_FALSE(get_embedded_file("license/ulmora/LICENSE").empty());
}

TEST(Embedded, MissingFileEndsTheProcess)
{
    EXPECT_DEATH(
        get_embedded_file("contracts/beta/nym/missing.lvc"), "does not exist");
    EXPECT_DEATH(get_embedded_file("contracts/beta/nym"), "does not exist");
}
}  // namespace
}  // namespace ulmora
