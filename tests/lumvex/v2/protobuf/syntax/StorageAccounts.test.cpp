#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/StorageAccountIndex.pb.h"
#include "lumvex/protobuf/StorageAccounts.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageAccountIndex.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageAccounts.hpp"
#include "Records.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto id_list(char fill) -> StorageIDList
{
    auto out = StorageIDList{};
    out.set_version(1);
    out.set_id(std::string(32, fill));
    out.add_list(std::string(32, 'a'));

    return out;
}

auto unit_index() -> StorageAccountIndex
{
    auto out = StorageAccountIndex{};
    out.set_version(1);
    out.set_type(CITEMTYPE_BTC);
    out.add_account(std::string(32, 'a'));

    return out;
}

auto accounts() -> StorageAccounts
{
    auto out = StorageAccounts{};
    out.set_version(1);
    *out.add_account() = storage_item_hash(1);
    *out.add_account() = storage_item_hash(2);
    *out.add_index() = unit_index();
    *out.add_owner() = id_list('o');
    *out.add_signer() = id_list('s');
    *out.add_issuer() = id_list('i');
    *out.add_server() = id_list('n');
    *out.add_unit() = id_list('u');

    return out;
}
}  // namespace

TEST(StorageAccountsValidator, VersionOne)
{
    using Record = StorageAccounts;
    auto bad_list = [](auto list) {
        return changed(accounts(), [&](auto& r) { list(r)->clear_id(); });
    };
    expect_checked_rows(std::vector<Row<Record>>{
        {"every list", accounts(), ""},
        {"all lists empty",
         changed(Record{}, [](auto& r) { r.set_version(1); }), ""},
        {"item hash of version 3",
         changed(
             accounts(),
             [](auto& r) { *r.add_account() = storage_item_hash(3); }),
         outside_range("StorageItemHash", 3, "[1, 2]"), 2,
         line<Record>(1, "invalid account")},
        {"unit index of version 2",
         changed(
             accounts(), [](auto& r) { r.mutable_index(0)->set_version(2); }),
         outside_range("StorageAccountIndex", 2, "[1, 1]"), 2,
         line<Record>(1, "invalid index")},
        {"unit index without a type",
         changed(accounts(), [](auto& r) { r.mutable_index(0)->clear_type(); }),
         line<StorageAccountIndex>(1, "invalid type"), 2,
         line<Record>(1, "invalid index")},
        {"owner list of version 2",
         changed(
             accounts(), [](auto& r) { r.mutable_owner(0)->set_version(2); }),
         outside_range("StorageIDList", 2, "[1, 1]"), 2,
         line<Record>(1, "invalid owner")},
        {"signer list without an id",
         bad_list([](auto& r) { return r.mutable_signer(0); }),
         line<StorageIDList>(1, "missing id"), 2,
         line<Record>(1, "invalid signer")},
        {"issuer list without an id",
         bad_list([](auto& r) { return r.mutable_issuer(0); }),
         line<StorageIDList>(1, "missing id"), 2,
         line<Record>(1, "invalid issuer")},
        {"server list without an id",
         bad_list([](auto& r) { return r.mutable_server(0); }),
         line<StorageIDList>(1, "missing id"), 2,
         line<Record>(1, "invalid server")},
        {"unit list without an id",
         bad_list([](auto& r) { return r.mutable_unit(0); }),
         line<StorageIDList>(1, "missing id"), 2,
         line<Record>(1, "invalid unit")},
        {"the first bad entry stops the check",
         changed(
             accounts(),
             [](auto& r) {
                 r.mutable_account(0)->clear_hash();
                 r.mutable_index(0)->clear_type();
             }),
         line<StorageItemHash>(1, "missing hash"), 2,
         line<Record>(1, "invalid account")},
        {"version 2", changed(accounts(), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
    });

    expect_row(
        Row<Record>{
            "version 2 under the version-1 rules",
            changed(accounts(), [](auto& r) { r.set_version(2); }),
            line<Record>(
                2, "allowed account version not defined for version(2)")},
        [](const auto& record) { return version_1(record, util::LogError()); });
}

TEST(StorageAccountIndexValidator, VersionOne)
{
    using Record = StorageAccountIndex;
    expect_checked_rows(std::vector<Row<Record>>{
        {"valid", unit_index(), ""},
        {"a currency, bounds and repeats",
         changed(
             unit_index(),
             [](auto& r) {
                 r.set_type(CITEMTYPE_USD);
                 r.add_account(std::string(20, 'b'));
                 r.add_account(std::string(116, 'c'));
                 r.add_account(std::string(20, 'b'));
             }),
         ""},
        {"no entries",
         changed(unit_index(), [](auto& r) { r.clear_account(); }), ""},
        {"no type", changed(unit_index(), [](auto& r) { r.clear_type(); }),
         line<Record>(1, "invalid type")},
        {"error type",
         changed(unit_index(), [](auto& r) { r.set_type(CITEMTYPE_ERROR); }),
         line<Record>(1, "invalid type")},
        {"unknown type before a bad entry",
         changed(
             unit_index(),
             [](auto& r) {
                 r.set_type(CITEMTYPE_UNKNOWN);
                 r.add_account("");
             }),
         line<Record>(1, "invalid type")},
        {"19-byte entry",
         changed(
             unit_index(),
             [](auto& r) { r.add_account(std::string(19, 'd')); }),
         line<Record>(1, "invalid account size(19)")},
        {"117-byte entry",
         changed(
             unit_index(),
             [](auto& r) { r.add_account(std::string(117, 'd')); }),
         line<Record>(1, "invalid account size(117)")},
        {"empty entry stops the check",
         changed(
             unit_index(),
             [](auto& r) {
                 r.add_account("");
                 r.add_account(std::string(117, 'd'));
             }),
         line<Record>(1, "invalid account size(0)")},
        {"version 2", changed(unit_index(), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
    });
}
}  // namespace lumvex::protobuf::test
