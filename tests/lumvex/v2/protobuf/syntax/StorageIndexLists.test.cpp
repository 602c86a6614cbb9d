#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/StorageCredentials.pb.h"
#include "lumvex/protobuf/StorageIDList.pb.h"
#include "lumvex/protobuf/StorageIssuers.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageCredentials.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageIDList.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageIssuers.hpp"
#include "Records.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto id_list() -> StorageIDList
{
    auto out = StorageIDList{};
    out.set_version(1);
    out.set_id(std::string(32, 'i'));
    out.add_list(std::string(32, 'a'));

    return out;
}
}  // namespace

TEST(StorageIDListValidator, VersionOne)
{
    using Record = StorageIDList;
    expect_checked_rows(std::vector<Row<Record>>{
        {"valid", id_list(), ""},
        {"bounds, no entries",
         changed(
             id_list(),
             [](auto& r) {
                 r.set_id(std::string(116, 'i'));
                 r.clear_list();
             }),
         ""},
        {"repeated entries equal to the id",
         changed(
             id_list(),
             [](auto& r) {
                 r.add_list(std::string(20, 'a'));
                 r.add_list(r.id());
                 r.add_list(r.id());
             }),
         ""},
        {"no id", changed(id_list(), [](auto& r) { r.clear_id(); }),
         line<Record>(1, "missing id")},
        {"empty id", changed(id_list(), [](auto& r) { r.set_id(""); }),
         line<Record>(1, "invalid id()")},
        {"19-byte id",
         changed(id_list(), [](auto& r) { r.set_id(std::string(19, 'i')); }),
         line<Record>(1, "invalid id(" + std::string(19, 'i') + ")")},
        {"117-byte entry stops the check",
         changed(
             id_list(),
             [](auto& r) {
                 r.add_list(std::string(117, 'e'));
                 r.add_list("");
             }),
         line<Record>(1, "invalid list item(" + std::string(117, 'e') + ")")},
        {"empty entry", changed(id_list(), [](auto& r) { r.add_list(""); }),
         line<Record>(1, "invalid list item()")},
        {"version 2", changed(id_list(), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
    });
}

TEST(StorageCredentialsValidator, VersionsOneAndTwo)
{
    using Record = StorageCredentials;
    auto credentials = [](std::uint32_t version) {
        auto out = Record{};
        out.set_version(version);
        *out.add_cred() = storage_item_hash(1);

        return out;
    };
    expect_checked_rows(std::vector<Row<Record>>{
        {"v1", credentials(1), ""},
        {"v1 no entries",
         changed(credentials(1), [](auto& r) { r.clear_cred(); }), ""},
        {"v2 no entries",
         changed(credentials(2), [](auto& r) { r.clear_cred(); }), ""},
        {"v1 item hash of version 2",
         changed(
             credentials(1),
             [](auto& r) { *r.add_cred() = storage_item_hash(2); }),
         outside_range("StorageItemHash", 2, "[1, 1]"), 2,
         line<Record>(1, "invalid cred")},
        {"v2 takes item hashes of version 2",
         changed(
             credentials(2),
             [](auto& r) { *r.add_cred() = storage_item_hash(2); }),
         ""},
        {"v2 item hash of version 3",
         changed(
             credentials(2),
             [](auto& r) { *r.add_cred() = storage_item_hash(3); }),
         outside_range("StorageItemHash", 3, "[1, 2]"), 2,
         line<Record>(2, "invalid cred")},
        {"the first invalid entry stops the check",
         changed(
             credentials(2),
             [](auto& r) {
                 r.mutable_cred(0)->clear_hash();
                 *r.add_cred() = storage_item_hash(5);
             }),
         line<StorageItemHash>(1, "missing hash"), 2,
         line<Record>(2, "invalid cred")},
        {"version 3",
         changed(credentials(2), [](auto& r) { r.set_version(3); }),
         line<Record>(3, "undefined version(3)"), 0},
    });
}

TEST(StorageCredentialsValidator, AVersionWithoutATableRowNamesItsOwnVersion)
{
    expect_row(
        Row<StorageCredentials>{
            "version 3 under the shared rules",
            changed(
                StorageCredentials{},
                [](auto& r) {
                    r.set_version(3);
                    *r.add_cred() = storage_item_hash(1);
                }),
            line<StorageCredentials>(
                3, "allowed cred version not defined for version(3)")},
        [](const auto& record) { return version_1(record, util::LogError()); });
}

TEST(StorageIssuersValidator, VersionOne)
{
    using Record = StorageIssuers;
    auto issuers = [] {
        auto out = Record{};
        out.set_version(1);
        *out.add_issuer() = storage_item_hash(1);
        *out.add_issuer() = storage_item_hash(2);

        return out;
    };
    expect_checked_rows(std::vector<Row<Record>>{
        {"entries of versions 1 and 2", issuers(), ""},
        {"no entries", changed(issuers(), [](auto& r) { r.clear_issuer(); }),
         ""},
        {"entry of version 3",
         changed(
             issuers(),
             [](auto& r) { *r.add_issuer() = storage_item_hash(3); }),
         outside_range("StorageItemHash", 3, "[1, 2]"), 2,
         line<Record>(1, "invalid issuer")},
        {"version 2", changed(issuers(), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
    });
}
}  // namespace lumvex::protobuf::test
