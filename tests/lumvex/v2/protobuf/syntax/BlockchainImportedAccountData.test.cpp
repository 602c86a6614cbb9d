#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/BlockchainImportedAccountData.pb.h"
#include "lumvex/v2/protobuf/syntax/check/BlockchainImportedAccountData.hpp"
#include "lumvex/util/Logger.hpp"
#include "BlockchainRecords.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
TEST(BlockchainImportedAccountDataValidator, CommonDataAndPrivateKey)
{
    using Record = BlockchainImportedAccountData;
    const auto rows = std::vector<Row<Record>>{
        {"version 1", imported_account(1), ""},
        {"version 2", imported_account(2), ""},
        {"no common data",
         changed(imported_account(), [](auto& r) { r.clear_common(); }),
         line<Record>(1, "missing common")},
        {"common data of version 2",
         changed(
             imported_account(2),
             [](auto& r) { r.mutable_common()->set_version(2); }),
         "verify version 2 lumvex.protobuf.BlockchainAccountData failed: "
         "version "
         "outside allowed range [1, 1](2)",
         2, line<Record>(2, "invalid common")},
        {"no key", changed(imported_account(), [](auto& r) { r.clear_key(); }),
         line<Record>(1, "missing key")},
        {"a public key",
         changed(
             imported_account(),
             [](auto& r) { *r.mutable_key()->mutable_key() = address_key(); }),
         "verify version 2 lumvex::protobuf::AsymmetricKey failed: invalid "
         "mode(2) expected (3)",
         3, line<Record>(1, "invalid key")},
        {"version 1 with an address of version 2",
         changed(
             imported_account(1),
             [](auto& r) { r.mutable_key()->set_version(2); }),
         "verify version 2 lumvex.protobuf.BlockchainAddress failed: version "
         "outside allowed range [1, 1](2)",
         2, line<Record>(1, "invalid key")},
        {"version 3", imported_account(3),
         line<Record>(3, "undefined version(3)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
