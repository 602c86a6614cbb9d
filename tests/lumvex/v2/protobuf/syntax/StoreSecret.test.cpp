#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/StoreSecret.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/StoreSecret.hpp"
#include "Records.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
constexpr auto words_ =
    std::string_view{"zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo zoo wrong"};
constexpr auto passphrase_ = std::string_view{"correct-horse-battery"};

auto secret(std::uint32_t version) -> StoreSecret
{
    auto out = StoreSecret{};
    out.set_version(version);
    out.set_type(SECRETTYPE_BIP39);
    out.set_primary(std::string{words_});
    out.set_secondary(std::string{passphrase_});

    return out;
}
}  // namespace

TEST(StoreSecretValidator, VersionsOneToFour)
{
    auto rows = std::vector<Row<StoreSecret>>{};

    for (auto v = 1u; v <= 4u; ++v) {
        rows.insert(
            rows.end(),
            {
                {"valid", secret(v), ""},
                {"no texts",
                 changed(
                     secret(v),
                     [](auto& r) {
                         r.clear_primary();
                         r.clear_secondary();
                     }),
                 ""},
                {"empty and long texts",
                 changed(
                     secret(v),
                     [](auto& r) {
                         r.set_primary("");
                         r.set_secondary(std::string(5000, 's'));
                     }),
                 ""},
                {"no type", changed(secret(v), [](auto& r) { r.clear_type(); }),
                 line<StoreSecret>(v, "missing type")},
                {"type 0",
                 changed(
                     secret(v), [](auto& r) { r.set_type(SECRETTYPE_ERROR); }),
                 line<StoreSecret>(v, "invalid type(0)")},
            });
    }

    rows.push_back(
        {"version 5", changed(secret(1), [](auto& r) { r.set_version(5); }),
         line<StoreSecret>(5, "undefined version(5)"), 0});

    expect_checked_rows(rows);
}

TEST(StoreSecretValidator, FailingSecretLogsNoSecret)
{
    auto output = Output{};

    for (auto v = 1u; v <= 4u; ++v) {
        EXPECT_FALSE(check(util::LogError(), changed(secret(v), [](auto& r) {
                               r.set_type(SECRETTYPE_ERROR);
                           })));
        EXPECT_FALSE(check(util::LogError(), changed(secret(v), [](auto& r) {
                               r.clear_type();
                           })));
    }

    const auto text = output.Text();
    EXPECT_EQ(count(text, "input object:"), 8u) << text;
    EXPECT_EQ(text.find("zoo"), std::string::npos) << text;
    EXPECT_EQ(text.find("horse"), std::string::npos) << text;
    EXPECT_EQ(count(text, "[redacted]"), 16u) << text;
}
}  // namespace lumvex::protobuf::test
