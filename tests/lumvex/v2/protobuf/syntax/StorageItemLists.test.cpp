#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/StorageItemHash.pb.h"
#include "lumvex/protobuf/StoragePurse.pb.h"
#include "lumvex/protobuf/StorageSeeds.pb.h"
#include "lumvex/protobuf/StorageServers.pb.h"
#include "lumvex/protobuf/StorageUnits.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/StoragePurse.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageSeeds.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageServers.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageUnits.hpp"
#include "Records.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto purse() -> StoragePurse
{
    auto out = StoragePurse{};
    out.set_version(1);
    out.set_notary(std::string(20, 'n'));
    out.set_unit(std::string(116, 'u'));
    *out.mutable_purse() = storage_item_hash(2);

    return out;
}

template <typename Record>
auto checked(const Row<Record>& row) -> void
{
    expect_row(row, [](const auto& record) {
        return check(util::LogError(), record);
    });
}

// The rows a list of item hashes shows at its versions 1 and 2: entries of
// version 1 everywhere, of version 2 from list version 2 on, the first
// failing entry ends the list.
template <typename List, typename Add>
auto list_rows(const List& valid, std::string_view word, Add&& add)
    -> std::vector<Row<List>>
{
    const auto invalid = "invalid " + std::string{word};
    auto rows = std::vector<Row<List>>{};

    for (auto v = 1u; v <= 2u; ++v) {
        const auto base = changed(valid, [&](auto& r) { r.set_version(v); });
        rows.insert(
            rows.end(),
            {
                {"valid", base, ""},
                {"three entries of version 1",
                 changed(
                     base,
                     [&](auto& r) {
                         add(r) = storage_item_hash(1);
                         add(r) = storage_item_hash(1);
                         add(r) = storage_item_hash(1);
                     }),
                 ""},
                {"second of three entries of version 3",
                 changed(
                     base,
                     [&](auto& r) {
                         add(r) = storage_item_hash(1);
                         add(r) = storage_item_hash(3);
                         add(r) = changed(storage_item_hash(1), [](auto& h) {
                             h.clear_hash();
                         });
                     }),
                 outside_range(
                     "StorageItemHash", 3, "[1, " + std::to_string(v) + "]"),
                 2, line<List>(v, invalid)},
                {"entry without a hash",
                 changed(
                     base,
                     [&](auto& r) {
                         add(r) = changed(storage_item_hash(1), [](auto& h) {
                             h.clear_hash();
                         });
                     }),
                 line<StorageItemHash>(1, "missing hash"), 2,
                 line<List>(v, invalid)},
            });
    }

    rows.push_back(
        {"v1 entry of version 2",
         changed(
             valid,
             [&](auto& r) {
                 r.set_version(1);
                 add(r) = storage_item_hash(2);
             }),
         outside_range("StorageItemHash", 2, "[1, 1]"), 2,
         line<List>(1, invalid)});
    rows.push_back(
        {"v2 entry of version 2",
         changed(
             valid,
             [&](auto& r) {
                 r.set_version(2);
                 add(r) = storage_item_hash(2);
             }),
         ""});
    rows.push_back(
        {"version 3", changed(valid, [](auto& r) { r.set_version(3); }),
         line<List>(3, "undefined version(3)"), 0});

    return rows;
}

template <typename List>
auto expect_missing_row(const List& valid, std::string_view word, auto&& add)
    -> void
{
    expect_row(
        Row<List>{
            "version 3 under the version-1 rules",
            changed(
                valid,
                [&](auto& r) {
                    r.set_version(3);
                    add(r) = storage_item_hash(1);
                }),
            line<List>(
                3, "allowed " + std::string{word} +
                       " version not defined for version(3)")},
        [](const auto& record) { return version_1(record, util::LogError()); });
}
}  // namespace

TEST(StoragePurseValidator, VersionOne)
{
    const auto rows = std::vector<Row<StoragePurse>>{
        {"valid", purse(), ""},
        {"purse hash of version 1",
         changed(
             purse(),
             [](auto& r) { *r.mutable_purse() = storage_item_hash(1); }),
         ""},
        {"no notary", changed(purse(), [](auto& r) { r.clear_notary(); }),
         line<StoragePurse>(1, "missing notary")},
        {"empty notary", changed(purse(), [](auto& r) { r.set_notary(""); }),
         line<StoragePurse>(1, "missing notary")},
        {"19-byte notary",
         changed(purse(), [](auto& r) { r.set_notary(std::string(19, 'n')); }),
         line<StoragePurse>(1, "invalid notary size(19)")},
        {"empty unit", changed(purse(), [](auto& r) { r.set_unit(""); }),
         line<StoragePurse>(1, "missing unit")},
        {"117-byte unit",
         changed(purse(), [](auto& r) { r.set_unit(std::string(117, 'u')); }),
         line<StoragePurse>(1, "invalid unit size(117)")},
        {"no purse", changed(purse(), [](auto& r) { r.clear_purse(); }),
         line<StoragePurse>(1, "missing purse")},
        {"purse hash of version 3",
         changed(
             purse(),
             [](auto& r) { *r.mutable_purse() = storage_item_hash(3); }),
         outside_range("StorageItemHash", 3, "[1, 2]"), 2,
         line<StoragePurse>(1, "invalid purse")},
        {"version 2", changed(purse(), [](auto& r) { r.set_version(2); }),
         line<StoragePurse>(2, "undefined version(2)"), 0},
    };

    for (const auto& row : rows) { checked(row); }

    expect_row(
        Row<StoragePurse>{
            "version 2 under the version-1 rules",
            changed(purse(), [](auto& r) { r.set_version(2); }),
            line<StoragePurse>(
                2, "allowed purse version not defined for version(2)")},
        [](const auto& record) { return version_1(record, util::LogError()); });
}

TEST(StorageSeedsValidator, VersionsOneAndTwo)
{
    const auto seeds = changed(StorageSeeds{}, [](auto& r) {
        r.set_version(1);
        r.set_defaultseed(std::string(20, 'd'));
    });
    const auto add = [](StorageSeeds & r) -> auto&
    {
        return *r.add_seed();
    };
    auto rows = list_rows(seeds, "seed", add);

    for (auto v = 1u; v <= 2u; ++v) {
        rows.insert(
            rows.end(),
            {
                {"116-byte default seed",
                 changed(
                     seeds,
                     [&](auto& r) {
                         r.set_version(v);
                         r.set_defaultseed(std::string(116, 'd'));
                     }),
                 ""},
                {"no default seed, whatever the list holds",
                 changed(
                     seeds,
                     [&](auto& r) {
                         r.set_version(v);
                         r.clear_defaultseed();
                         *r.add_seed() = storage_item_hash(3);
                     }),
                 line<StorageSeeds>(v, "missing defaultseed")},
                {"empty default seed",
                 changed(
                     seeds,
                     [&](auto& r) {
                         r.set_version(v);
                         r.set_defaultseed("");
                     }),
                 line<StorageSeeds>(v, "missing defaultseed")},
                {"19-byte default seed",
                 changed(
                     seeds,
                     [&](auto& r) {
                         r.set_version(v);
                         r.set_defaultseed(std::string(19, 'd'));
                     }),
                 line<StorageSeeds>(v, "invalid defaultseed size(19)")},
                {"117-byte default seed",
                 changed(
                     seeds,
                     [&](auto& r) {
                         r.set_version(v);
                         r.set_defaultseed(std::string(117, 'd'));
                     }),
                 line<StorageSeeds>(v, "invalid defaultseed size(117)")},
            });
    }

    for (const auto& row : rows) { checked(row); }

    expect_missing_row(seeds, "seed", add);
}

TEST(StorageServersValidator, VersionsOneAndTwo)
{
    const auto servers =
        changed(StorageServers{}, [](auto& r) { r.set_version(1); });
    const auto add = [](StorageServers & r) -> auto&
    {
        return *r.add_server();
    };

    for (const auto& row : list_rows(servers, "server", add)) { checked(row); }

    expect_missing_row(servers, "server", add);
}

TEST(StorageUnitsValidator, VersionsOneAndTwo)
{
    const auto units =
        changed(StorageUnits{}, [](auto& r) { r.set_version(1); });
    const auto add = [](StorageUnits & r) -> auto&
    {
        return *r.add_unit();
    };

    for (const auto& row : list_rows(units, "unit", add)) { checked(row); }

    expect_missing_row(units, "unit", add);
}
}  // namespace lumvex::protobuf::test
