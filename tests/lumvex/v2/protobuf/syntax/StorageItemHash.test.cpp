#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/StorageItemHash.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageItemHash.hpp"
#include "Records.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto item(std::uint32_t version) -> StorageItemHash
{
    auto out = StorageItemHash{};
    out.set_version(version);
    out.set_item_id_base58(
        "lv2xuUXFGTfoNSsKTCUqLve11r2dZhHoDnkMAfMrmmu5TK3otBSwJQi");
    out.set_hash(std::string(32, 'h'));
    out.set_alias("");

    if (version >= 2u) {
        out.set_type(STORAGEHASH_PROTO);
        out.mutable_id()->set_version(1);
        out.mutable_id()->set_hash(std::string(32, 'i'));
    }

    return out;
}
}  // namespace

TEST(StorageItemHashValidator, VersionsOneToNine)
{
    auto rows = std::vector<Row<StorageItemHash>>{
        {"v1", item(1), ""},
        {"v1 ignores an id of version 2",
         changed(item(1), [](auto& r) { r.mutable_id()->set_version(2); }), ""},
        {"v1 with a type",
         changed(item(1), [](auto& r) { r.set_type(STORAGEHASH_ERROR); }),
         line<StorageItemHash>(1, "unexpected type present")},
    };

    for (auto v = 1u; v <= 9u; ++v) {
        rows.insert(
            rows.end(),
            {
                {"valid", item(v), ""},
                {"bounds and any alias",
                 changed(
                     item(v),
                     [](auto& r) {
                         r.set_item_id_base58(std::string(116, 'b'));
                         r.set_hash(std::string(20, 'h'));
                         r.set_alias(std::string(5000, 'a'));
                     }),
                 ""},
                {"empty item id",
                 changed(
                     item(v),
                     [](auto& r) {
                         r.set_item_id_base58("");
                         r.set_hash(std::string(116, 'h'));
                     }),
                 ""},
                {"5-byte item id",
                 changed(
                     item(v), [](auto& r) { r.set_item_id_base58("lvabc"); }),
                 line<StorageItemHash>(v, "invalid item_id_base58 size(5)")},
                {"no hash", changed(item(v), [](auto& r) { r.clear_hash(); }),
                 line<StorageItemHash>(v, "missing hash")},
                {"empty hash",
                 changed(item(v), [](auto& r) { r.set_hash(""); }),
                 line<StorageItemHash>(v, "missing hash")},
                {"19-byte hash",
                 changed(
                     item(v),
                     [](auto& r) { r.set_hash(std::string(19, 'h')); }),
                 line<StorageItemHash>(v, "invalid hash size(19)")},
                {"117-byte hash",
                 changed(
                     item(v),
                     [](auto& r) { r.set_hash(std::string(117, 'h')); }),
                 line<StorageItemHash>(v, "invalid hash size(117)")},
            });

        if (v >= 2u) {
            rows.insert(
                rows.end(),
                {
                    {"type 0, no id",
                     changed(
                         item(v),
                         [](auto& r) {
                             r.set_type(STORAGEHASH_ERROR);
                             r.clear_id();
                         }),
                     ""},
                    {"no type",
                     changed(item(v), [](auto& r) { r.clear_type(); }),
                     line<StorageItemHash>(v, "missing type")},
                    {"id of version 2",
                     changed(
                         item(v),
                         [](auto& r) { r.mutable_id()->set_version(2); }),
                     "verify version 2 lumvex.protobuf.Identifier failed: "
                     "version "
                     "outside allowed range [1, 1](2)",
                     2, line<StorageItemHash>(v, "invalid id")},
                });
        }
    }

    rows.push_back(
        {"version 10", changed(item(9), [](auto& r) { r.set_version(10); }),
         line<StorageItemHash>(10, "undefined version(10)"), 0});

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}

TEST(StorageItemHashValidator, ForwardedVersionsLookUpTheirOwnRow)
{
    expect_row(
        Row<StorageItemHash>{
            "version 12 under the version-2 rules",
            changed(item(2), [](auto& r) { r.set_version(12); }),
            line<StorageItemHash>(
                12, "allowed id version not defined for version(12)")},
        [](const auto& record) { return version_2(record, util::LogError()); });
}
}  // namespace lumvex::protobuf::test
