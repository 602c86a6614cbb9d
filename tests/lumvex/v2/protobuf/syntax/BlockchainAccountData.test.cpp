#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/BlockchainAccountData.pb.h"
#include "lumvex/protobuf/ContactItemType.pb.h"
#include "lumvex/v2/protobuf/syntax/check/BlockchainAccountData.hpp"
#include "lumvex/util/Logger.hpp"
#include "BlockchainRecords.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
TEST(BlockchainAccountDataValidator, IdChainAndEntries)
{
    using Record = BlockchainAccountData;
    const auto id = [](std::size_t size) {
        return changed(account_data(), [size](auto& r) {
            r.set_id(std::string(size, 'i'));
        });
    };
    auto rows = std::vector<Row<Record>>{
        {"an account", account_data(), ""},
        {"no entries, any revision and key type",
         changed(
             account_data(),
             [](auto& r) {
                 r.clear_unspent();
                 r.clear_spent();
                 r.clear_birth_dates();
                 r.set_revision(~0ull);
                 r.set_key_type(99);
             }),
         ""},
        {"id of 20 bytes", id(20), ""},
        {"id of 116 bytes", id(116), ""},
        {"no id", changed(account_data(), [](auto& r) { r.clear_id(); }),
         line<Record>(1, "missing id")},
        {"empty id", id(0), line<Record>(1, "missing id")},
        {"id of 19 bytes", id(19), line<Record>(1, "invalid id size(19)")},
        {"id of 117 bytes", id(117), line<Record>(1, "invalid id size(117)")},
        {"no chain", changed(account_data(), [](auto& r) { r.clear_chain(); }),
         line<Record>(1, "invalid type")},
        {"unspent entry of version 2",
         changed(
             account_data(),
             [](auto& r) { r.mutable_unspent(0)->set_version(2); }),
         "verify version 2 lumvex.protobuf.BlockchainActivity failed: version "
         "outside allowed range [1, 1](2)",
         2, line<Record>(1, "invalid unspent")},
        {"unspent entry without a version, and a bad birth date",
         changed(
             account_data(),
             [](auto& r) {
                 r.mutable_unspent(0)->clear_version();
                 r.mutable_birth_dates(0)->set_subchain(0);
             }),
         "missing version for lumvex.protobuf.BlockchainActivity", 2,
         line<Record>(1, "invalid unspent")},
        {"spent entry after a good unspent one",
         changed(
             account_data(),
             [](auto& r) { r.mutable_spent(0)->set_version(2); }),
         "verify version 2 lumvex.protobuf.BlockchainActivity failed: version "
         "outside allowed range [1, 1](2)",
         2, line<Record>(1, "invalid spent")},
        {"birth date below height 0",
         changed(
             account_data(),
             [](auto& r) { r.mutable_birth_dates(0)->set_height(-1); }),
         "verify version 1 lumvex::protobuf::BlockchainAccountBirthDate "
         "failed: "
         "invalid height",
         2, line<Record>(1, "invalid birth_dates")},
        {"version 3",
         changed(account_data(), [](auto& r) { r.set_version(3); }),
         line<Record>(3, "undefined version(3)"), 0},
    };
    const auto chain = [](ContactItemType type) {
        return changed(account_data(), [type](auto& r) { r.set_chain(type); });
    };

    for (const auto type :
         {CITEMTYPE_BTC, CITEMTYPE_BCH, CITEMTYPE_ETHEREUM_OLYMPIC,
          CITEMTYPE_ETHEREUM_EXPANSE, CITEMTYPE_REGTEST, CITEMTYPE_ZWD,
          CITEMTYPE_TNBSV, CITEMTYPE_ETHEREUM_GOERLI, CITEMTYPE_TNBSC}) {
        rows.push_back({ContactItemType_Name(type), chain(type), ""});
    }

    for (const auto type :
         {CITEMTYPE_ERROR, CITEMTYPE_ACCOMPLISHMENT, CITEMTYPE_PHILOSOPHY,
          CITEMTYPE_BOT, CITEMTYPE_RESERVED2, CITEMTYPE_CUSTOM,
          CITEMTYPE_TARNHOLD}) {
        rows.push_back(
            {ContactItemType_Name(type), chain(type),
             line<Record>(1, "invalid type")});
    }

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}

TEST(BlockchainAccountDataValidator, VersionWithoutARowPassesOnlyWithoutEntries)
{
    using Record = BlockchainAccountData;
    const auto version2 = [](auto&& change) {
        return changed(account_data(), [&](auto& r) {
            r.set_version(2);
            r.clear_unspent();
            r.clear_spent();
            r.clear_birth_dates();
            change(r);
        });
    };
    const auto rows = std::vector<Row<Record>>{
        {"no entries", version2([](auto&) {}), ""},
        {"an unspent entry",
         changed(account_data(), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "allowed unspent version not defined for version(2)")},
        {"a birth date", version2([](auto& r) {
             *r.add_birth_dates() = account_data().birth_dates(0);
         }),
         line<Record>(
             2, "allowed birth_dates version not defined for version(2)")},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return version_1(record, util::LogError());
        });
    }
}
}  // namespace lumvex::protobuf::test
