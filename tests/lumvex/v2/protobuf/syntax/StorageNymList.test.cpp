#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/StorageBip47NymAddressIndex.pb.h"
#include "lumvex/protobuf/StorageItemHash.pb.h"
#include "lumvex/protobuf/StorageNymAlternateID.pb.h"
#include "lumvex/protobuf/StorageNymList.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageNymList.hpp"
#include "Records.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto address_index() -> StorageBip47NymAddressIndex
{
    auto out = StorageBip47NymAddressIndex{};
    out.set_version(1);
    out.set_target(std::string(32, 't'));
    out.set_nymid(std::string(32, 'n'));
    out.set_channelid(std::string(32, 'c'));

    return out;
}

auto alternate(std::uint32_t version) -> StorageNymAlternateID
{
    auto out = StorageNymAlternateID{};
    out.set_version(version);
    *out.mutable_main() = identifier('m');
    *out.add_alternate() = identifier('a');

    return out;
}

// A list of the version with every field that version admits.
auto nym_list(std::uint32_t version) -> StorageNymList
{
    auto out = StorageNymList{};
    out.set_version(version);
    *out.add_nym() = storage_item_hash(1);
    *out.add_nym() = storage_item_hash(version);

    if (version >= 3u) {
        out.add_localnymid(std::string(20, 'l'));
        out.add_localnymid(std::string(116, 'l'));
    }

    if (version >= 4u) {
        *out.add_address() = address_index();
        *out.add_transaction() = address_index();
    }

    if (version >= 5u) { *out.mutable_defaultlocalnym() = identifier('d'); }

    if (version >= 6u) { *out.add_alternate_id() = alternate(1); }

    return out;
}

}  // namespace

TEST(StorageNymListValidator, VersionsOneToSix)
{
    using List = StorageNymList;
    auto rows = std::vector<Row<List>>{
        {"v1 with a nym of version 2",
         changed(
             nym_list(1),
             [](auto& r) { *r.mutable_nym(0) = storage_item_hash(2); }),
         outside_range("StorageItemHash", 2, "[1, 1]"), 2,
         line<List>(1, "invalid nym")},
        {"v2 with a nym of version 2", nym_list(2), ""},
        {"v4 with a default local nym holding nothing",
         changed(nym_list(4), [](auto& r) { r.mutable_defaultlocalnym(); }),
         line<List>(4, "unexpected defaultlocalnym present")},
        {"v5 with a default local nym holding nothing",
         changed(
             nym_list(5),
             [](auto& r) { r.mutable_defaultlocalnym()->Clear(); }),
         "missing version for lumvex.protobuf.Identifier", 2,
         line<List>(5, "invalid defaultlocalnym")},
        {"v5 without a default local nym",
         changed(nym_list(5), [](auto& r) { r.clear_defaultlocalnym(); }), ""},
        {"v6 with an alternate id of version 2",
         changed(
             nym_list(6),
             [](auto& r) { *r.add_alternate_id() = alternate(2); }),
         outside_range("StorageNymAlternateID", 2, "[1, 1]"), 2,
         line<List>(6, "invalid alternate_id")},
        {"v6 with an alternate id without main",
         changed(
             nym_list(6),
             [](auto& r) { r.mutable_alternate_id(0)->clear_main(); }),
         line<StorageNymAlternateID>(1, "missing main"), 2,
         line<List>(6, "invalid alternate_id")},
        {"version 7", changed(nym_list(6), [](auto& r) { r.set_version(7); }),
         line<List>(7, "undefined version(7)"), 0},
    };

    for (auto v = 1u; v <= 6u; ++v) {
        rows.insert(
            rows.end(),
            {
                {"valid", nym_list(v), ""},
                {"version alone",
                 changed(StorageNymList{}, [&](auto& r) { r.set_version(v); }),
                 ""},
                {"second nym without a hash, before a bad local nym id",
                 changed(
                     nym_list(v),
                     [](auto& r) {
                         r.mutable_nym(1)->clear_hash();
                         r.add_localnymid("");
                     }),
                 line<StorageItemHash>(v, "missing hash"), 2,
                 line<List>(v, "invalid nym")},
                {"nym of a version past the window",
                 changed(
                     nym_list(v),
                     [&](auto& r) {
                         *r.mutable_nym(0) = storage_item_hash(v + 1u);
                     }),
                 outside_range(
                     "StorageItemHash", v + 1u,
                     "[1, " + std::to_string(v) + "]"),
                 2, line<List>(v, "invalid nym")},
            });

        if (v < 3u) {
            rows.push_back(
                {"local nym id",
                 changed(
                     nym_list(v),
                     [](auto& r) { r.add_localnymid(std::string(32, 'l')); }),
                 line<List>(v, "unexpected localnymid present")});
        } else {
            rows.insert(
                rows.end(),
                {
                    {"19-byte local nym id",
                     changed(
                         nym_list(v),
                         [](auto& r) {
                             r.set_localnymid(1, std::string(19, 'l'));
                         }),
                     line<List>(v, "invalid localnymid size(19)")},
                    {"117-byte local nym id",
                     changed(
                         nym_list(v),
                         [](auto& r) {
                             r.add_localnymid(std::string(117, 'l'));
                         }),
                     line<List>(v, "invalid localnymid size(117)")},
                    {"empty local nym id",
                     changed(
                         nym_list(v), [](auto& r) { r.add_localnymid(""); }),
                     line<List>(v, "invalid localnymid size(0)")},
                });
        }

        if (v < 4u) {
            rows.insert(
                rows.end(),
                {
                    {"address index",
                     changed(
                         nym_list(v),
                         [](auto& r) {
                             *r.add_address() = address_index();
                             *r.add_transaction() = address_index();
                         }),
                     line<List>(v, "unexpected address present")},
                    {"transaction index",
                     changed(
                         nym_list(v),
                         [](auto& r) {
                             *r.add_transaction() = address_index();
                         }),
                     line<List>(v, "unexpected transaction present")},
                });
        } else {
            rows.insert(
                rows.end(),
                {
                    {"address index of version 2",
                     changed(
                         nym_list(v),
                         [](auto& r) { r.mutable_address(0)->set_version(2); }),
                     outside_range("StorageBip47NymAddressIndex", 2, "[1, 1]"),
                     2, line<List>(v, "invalid address")},
                    {"transaction index of version 2",
                     changed(
                         nym_list(v),
                         [](auto& r) {
                             r.mutable_transaction(0)->set_version(2);
                         }),
                     outside_range("StorageBip47NymAddressIndex", 2, "[1, 1]"),
                     2, line<List>(v, "invalid transaction")},
                });
        }

        if (v < 5u) {
            rows.push_back(
                {"default local nym",
                 changed(
                     nym_list(v),
                     [](auto& r) {
                         *r.mutable_defaultlocalnym() = identifier('d');
                     }),
                 line<List>(v, "unexpected defaultlocalnym present")});
        } else {
            rows.push_back(
                {"default local nym of version 2",
                 changed(
                     nym_list(v),
                     [](auto& r) {
                         r.mutable_defaultlocalnym()->set_version(2);
                     }),
                 outside_range("Identifier", 2, "[1, 1]"), 2,
                 line<List>(v, "invalid defaultlocalnym")});
        }

        if (v < 6u) {
            rows.push_back(
                {"alternate id",
                 changed(
                     nym_list(v),
                     [](auto& r) { *r.add_alternate_id() = alternate(1); }),
                 line<List>(v, "unexpected alternate_id present")});
        }
    }

    expect_checked_rows(rows);
}

TEST(StorageNymListValidator, AVersionWithoutATableRowFailsItsFirstEntry)
{
    expect_row(
        Row<StorageNymList>{
            "version 7 under the version-6 rules",
            changed(nym_list(6), [](auto& r) { r.set_version(7); }),
            line<StorageNymList>(
                7, "allowed nym version not defined for version(7)")},
        [](const auto& record) { return version_6(record, util::LogError()); });
}
}  // namespace lumvex::protobuf::test
