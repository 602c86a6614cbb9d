#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/StorageItems.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageItems.hpp"
#include "Records.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
// Every node hash the version admits, 32 bytes each.
auto root(std::uint32_t version) -> StorageItems
{
    auto out = StorageItems{};
    out.set_version(version);
    const auto hash = std::string(32, 'h');
    out.set_creds(hash);
    out.set_nyms(hash);
    out.set_servers(hash);
    out.set_units(hash);
    out.set_seeds(hash);

    if (version >= 2u) { out.set_contacts(hash); }
    if (version >= 3u) { out.set_blockchaintransactions(hash); }
    if (version >= 4u) { out.set_accounts(hash); }
    if (version >= 5u) { out.set_notary(hash); }
    if (version >= 6u) { *out.mutable_master_secret() = ciphertext(); }

    return out;
}
}  // namespace

TEST(StorageItemsValidator, VersionsOneToSix)
{
    using Record = StorageItems;
    const char* later[] = {
        "contacts", "blockchaintransactions", "accounts", "notary",
        "master_secret"};
    auto rows = std::vector<Row<Record>>{};

    for (auto v = 1u; v <= 6u; ++v) {
        rows.insert(
            rows.end(),
            {
                {"every node", root(v), ""},
                {"only the version",
                 changed(Record{}, [&](auto& r) { r.set_version(v); }), ""},
                {"empty and boundary hashes",
                 changed(
                     root(v),
                     [](auto& r) {
                         r.set_creds(std::string(20, 'c'));
                         r.set_nyms(std::string(116, 'n'));
                         r.set_servers("");
                     }),
                 ""},
                {"19-byte creds",
                 changed(
                     root(v),
                     [](auto& r) { r.set_creds(std::string(19, 'c')); }),
                 line<Record>(v, "invalid creds size(19)")},
                {"117-byte seeds",
                 changed(
                     root(v),
                     [](auto& r) { r.set_seeds(std::string(117, 's')); }),
                 line<Record>(v, "invalid seeds size(117)")},
            });

        if (v <= 5u) {
            const auto next = root(v + 1u);
            auto record = changed(root(v), [&](auto& r) {
                r.MergeFrom(next);
                r.set_version(v);
            });
            rows.push_back(
                {"a node of the next version", record,
                 line<Record>(
                     v,
                     "unexpected " + std::string{later[v - 1u]} + " present")});
        }
    }

    rows.insert(
        rows.end(),
        {
            {"v1 empty contacts",
             changed(root(1), [](auto& r) { r.set_contacts(""); }),
             line<Record>(1, "unexpected contacts present")},
            {"v2 empty contacts",
             changed(root(2), [](auto& r) { r.set_contacts(""); }), ""},
            {"v4 short nyms before a notary",
             changed(
                 root(4),
                 [](auto& r) {
                     r.set_nyms(std::string(10, 'n'));
                     r.set_notary(std::string(32, 'n'));
                 }),
             line<Record>(4, "invalid nyms size(10)")},
            {"v5 short notary",
             changed(
                 root(5), [](auto& r) { r.set_notary(std::string(19, 'n')); }),
             line<Record>(5, "invalid notary size(19)")},
            {"v6 master secret of version 2 meets its undefined version",
             changed(
                 root(6),
                 [](auto& r) { r.mutable_master_secret()->set_version(2); }),
             line<Ciphertext>(2, "undefined version(2)"), 1,
             line<Record>(6, "invalid master_secret")},
            {"v6 master secret of version 3",
             changed(
                 root(6),
                 [](auto& r) { r.mutable_master_secret()->set_version(3); }),
             "verify version 3 lumvex.protobuf.Ciphertext failed: version "
             "outside "
             "allowed range [1, 2](3)",
             2, line<Record>(6, "invalid master_secret")},
            {"v6 master secret without its data",
             changed(
                 root(6),
                 [](auto& r) { r.mutable_master_secret()->clear_data(); }),
             line<Ciphertext>(1, "missing data"), 2,
             line<Record>(6, "invalid master_secret")},
            {"version 7", changed(root(6), [](auto& r) { r.set_version(7); }),
             line<Record>(7, "undefined version(7)"), 0},
        });

    expect_checked_rows(rows);

    expect_row(
        Row<Record>{
            "version 7 under the version-6 rules",
            changed(root(6), [](auto& r) { r.set_version(7); }),
            line<Record>(
                7, "allowed master_secret version not defined for version(7)")},
        [](const auto& record) { return version_6(record, util::LogError()); });
}
}  // namespace lumvex::protobuf::test
