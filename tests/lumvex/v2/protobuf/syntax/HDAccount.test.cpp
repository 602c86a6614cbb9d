#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/BlockchainAddress.pb.h"
#include "lumvex/protobuf/BlockchainDeterministicAccountData.pb.h"
#include "lumvex/protobuf/BlockchainHDAccountData.pb.h"
#include "lumvex/protobuf/HDAccount.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/HDAccount.hpp"
#include "BlockchainRecords.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto hd_data(std::uint32_t version) -> BlockchainHDAccountData
{
    auto out = BlockchainHDAccountData{};
    out.set_version(version);

    return out;
}

// Version 2 holds deterministic data and addresses of version 2; the HD
// data is of version 1 in both.
auto hd_account(std::uint32_t version) -> HDAccount
{
    auto out = HDAccount{};
    out.set_version(version);
    *out.mutable_deterministic() = deterministic_account(version);
    *out.add_internaladdress() = blockchain_address(version);
    *out.add_externaladdress() = blockchain_address(version);
    *out.add_externaladdress() = blockchain_address(version);
    *out.mutable_hd() = hd_data(1);

    return out;
}

auto outside(const char* record, std::uint32_t v, const char* window)
    -> std::string
{
    return "verify version " + std::to_string(v) + " lumvex.protobuf." +
           record + " failed: version outside allowed range " + window + "(" +
           std::to_string(v) + ")";
}
}  // namespace

TEST(HDAccountValidator, OptionalPartsOfTheVersionsTheTablesAllow)
{
    const auto rows = std::vector<Row<HDAccount>>{
        {"version 1", hd_account(1), ""},
        {"version 2", hd_account(2), ""},
        {"version 1, nothing but the version",
         changed(
             hd_account(1),
             [](auto& r) {
                 r.Clear();
                 r.set_version(1);
             }),
         ""},
        {"deterministic data of version 2 in version 1",
         changed(
             hd_account(1),
             [](auto& r) {
                 *r.mutable_deterministic() = deterministic_account(2);
             }),
         outside("BlockchainDeterministicAccountData", 2, "[1, 1]"), 2,
         line<HDAccount>(1, "invalid deterministic")},
        {"internal address of version 1 in version 2",
         changed(
             hd_account(2),
             [](auto& r) {
                 *r.mutable_internaladdress(0) = blockchain_address(1);
             }),
         outside("BlockchainAddress", 1, "[2, 2]"), 2,
         line<HDAccount>(2, "invalid internaladdress")},
        // Every internal address comes before the external ones.
        {"bad second external and bad internal address",
         changed(
             hd_account(1),
             [](auto& r) {
                 r.mutable_externaladdress(1)->set_version(2);
                 *r.add_internaladdress() = blockchain_address(1);
                 r.mutable_internaladdress(1)->set_version(2);
             }),
         outside("BlockchainAddress", 2, "[1, 1]"), 2,
         line<HDAccount>(1, "invalid internaladdress")},
        {"second external address of version 2 in version 1",
         changed(
             hd_account(1),
             [](auto& r) { r.mutable_externaladdress(1)->set_version(2); }),
         outside("BlockchainAddress", 2, "[1, 1]"), 2,
         line<HDAccount>(1, "invalid externaladdress")},
        {"HD data of version 2",
         changed(hd_account(2), [](auto& r) { *r.mutable_hd() = hd_data(2); }),
         outside("BlockchainHDAccountData", 2, "[1, 1]"), 2,
         line<HDAccount>(2, "invalid hd")},
        {"version 3", changed(hd_account(2), [](auto& r) { r.set_version(3); }),
         line<HDAccount>(3, "undefined version(3)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}

TEST(HDAccountValidator, VersionWithoutARowRefusesItsParts)
{
    const auto rows = std::vector<Row<HDAccount>>{
        {"nothing to look up",
         changed(HDAccount{}, [](auto& r) { r.set_version(3); }), ""},
        {"an address",
         changed(
             HDAccount{},
             [](auto& r) {
                 r.set_version(3);
                 *r.add_externaladdress() = blockchain_address(1);
             }),
         line<HDAccount>(
             3, "allowed externaladdress version not defined for version(3)")},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return version_1(record, util::LogError());
        });
    }
}
}  // namespace lumvex::protobuf::test
