#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/StorageBlockchainAccountList.pb.h"
#include "lumvex/protobuf/StorageBlockchainTransactions.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageBlockchainAccountList.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageBlockchainTransactions.hpp"
#include "Records.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto accounts() -> StorageBlockchainAccountList
{
    auto out = StorageBlockchainAccountList{};
    out.set_version(1);
    out.set_id(CITEMTYPE_BTC);
    out.add_list(std::string(32, 'a'));

    return out;
}

auto transactions() -> StorageBlockchainTransactions
{
    auto out = StorageBlockchainTransactions{};
    out.set_version(1);
    out.set_txid(std::string(32, 't'));
    out.add_thread(std::string(32, 'x'));

    return out;
}
}  // namespace

TEST(StorageBlockchainAccountListValidator, VersionOne)
{
    using Record = StorageBlockchainAccountList;
    const auto rows = std::vector<Row<Record>>{
        {"valid", accounts(), ""},
        {"unit-test chain, no accounts",
         changed(
             accounts(),
             [](auto& r) {
                 r.set_id(CITEMTYPE_REGTEST);
                 r.clear_list();
             }),
         ""},
        {"bounds and a repeated account",
         changed(
             accounts(),
             [](auto& r) {
                 r.add_list(std::string(20, 'b'));
                 r.add_list(std::string(116, 'c'));
                 r.add_list(std::string(20, 'b'));
             }),
         ""},
        {"no id", changed(accounts(), [](auto& r) { r.clear_id(); }),
         line<Record>(1, "missing id")},
        {"id set to the error type",
         changed(accounts(), [](auto& r) { r.set_id(CITEMTYPE_ERROR); }),
         line<Record>(1, "invalid chain")},
        {"unknown type",
         changed(accounts(), [](auto& r) { r.set_id(CITEMTYPE_UNKNOWN); }),
         line<Record>(1, "invalid chain")},
        {"19-byte account stops the check",
         changed(
             accounts(),
             [](auto& r) {
                 r.add_list(std::string(19, 'd'));
                 r.add_list("");
             }),
         line<Record>(1, "invalid list item(ddddddddddddddddddd)")},
        {"117-byte account",
         changed(
             accounts(), [](auto& r) { r.add_list(std::string(117, 'e')); }),
         line<Record>(1, "invalid list item(" + std::string(117, 'e') + ")")},
        {"empty account", changed(accounts(), [](auto& r) { r.add_list(""); }),
         line<Record>(1, "invalid list item()")},
        {"version 2", changed(accounts(), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
        {"version 20", changed(accounts(), [](auto& r) { r.set_version(20); }),
         line<Record>(20, "undefined version(20)"), 0},
    };

    expect_checked_rows(rows);
}

TEST(StorageBlockchainTransactionsValidator, VersionOne)
{
    using Record = StorageBlockchainTransactions;
    const auto rows = std::vector<Row<Record>>{
        {"valid", transactions(), ""},
        {"no threads, bounds",
         changed(
             transactions(),
             [](auto& r) {
                 r.clear_thread();
                 r.set_txid(std::string(116, 't'));
             }),
         ""},
        {"repeated thread equal to the txid",
         changed(
             transactions(),
             [](auto& r) {
                 r.add_thread(std::string(32, 'x'));
                 r.add_thread(r.txid());
             }),
         ""},
        {"no txid", changed(transactions(), [](auto& r) { r.clear_txid(); }),
         line<Record>(1, "missing txid")},
        {"empty txid", changed(transactions(), [](auto& r) { r.set_txid(""); }),
         line<Record>(1, "missing txid")},
        {"19-byte txid",
         changed(
             transactions(), [](auto& r) { r.set_txid(std::string(19, 't')); }),
         line<Record>(1, "invalid txid size(19)")},
        {"117-byte txid",
         changed(
             transactions(),
             [](auto& r) { r.set_txid(std::string(117, 't')); }),
         line<Record>(1, "invalid txid size(117)")},
        {"empty thread",
         changed(transactions(), [](auto& r) { r.add_thread(""); }),
         line<Record>(1, "invalid thread size(0)")},
        {"117-byte thread",
         changed(
             transactions(),
             [](auto& r) { r.add_thread(std::string(117, 'x')); }),
         line<Record>(1, "invalid thread size(117)")},
        {"version 2",
         changed(transactions(), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
    };

    expect_checked_rows(rows);
}
}  // namespace lumvex::protobuf::test
