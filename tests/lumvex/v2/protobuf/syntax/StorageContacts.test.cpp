#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/StorageContactAddressIndex.pb.h"
#include "lumvex/protobuf/StorageContactNymIndex.pb.h"
#include "lumvex/protobuf/StorageContacts.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageContactAddressIndex.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageContactNymIndex.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageContacts.hpp"
#include "Records.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto merged() -> StorageIDList
{
    auto out = StorageIDList{};
    out.set_version(1);
    out.set_id(std::string(32, 'm'));
    out.add_list(std::string(32, 'a'));

    return out;
}

auto addresses() -> StorageContactAddressIndex
{
    auto out = StorageContactAddressIndex{};
    out.set_version(1);
    out.set_contact(std::string(32, 'c'));
    out.set_chain(CITEMTYPE_BTC);
    out.add_address(std::string(34, 'a'));

    return out;
}

auto nyms() -> StorageContactNymIndex
{
    auto out = StorageContactNymIndex{};
    out.set_version(1);
    out.set_contact(std::string(32, 'c'));
    out.add_nym(std::string(32, 'n'));

    return out;
}

auto contacts(std::uint32_t version) -> StorageContacts
{
    auto out = StorageContacts{};
    out.set_version(version);
    *out.add_merge() = merged();
    *out.add_contact() = storage_item_hash(1);
    *out.add_contact() = storage_item_hash(2);
    *out.add_address() = addresses();

    if (version >= 2u) { *out.add_nym() = nyms(); }

    return out;
}
}  // namespace

TEST(StorageContactsValidator, VersionsOneAndTwo)
{
    using Record = StorageContacts;
    auto rows = std::vector<Row<Record>>{
        {"v1 with a valid nym entry",
         changed(contacts(1), [](auto& r) { *r.add_nym() = nyms(); }),
         line<Record>(1, "nym index not allowed for version(1)")},
        {"v2 nym entry of version 2",
         changed(
             contacts(2), [](auto& r) { r.mutable_nym(0)->set_version(2); }),
         outside_range("StorageContactNymIndex", 2, "[1, 1]"), 2,
         line<Record>(2, "invalid nym")},
        {"v2 nym entry without a contact",
         changed(
             contacts(2), [](auto& r) { r.mutable_nym(0)->clear_contact(); }),
         line<StorageContactNymIndex>(1, "missing contact"), 2,
         line<Record>(2, "invalid nym")},
        {"version 3", changed(contacts(2), [](auto& r) { r.set_version(3); }),
         line<Record>(3, "undefined version(3)"), 0},
    };

    for (auto v = 1u; v <= 2u; ++v) {
        rows.insert(
            rows.end(),
            {
                {"every list", contacts(v), ""},
                {"all lists empty",
                 changed(Record{}, [&](auto& r) { r.set_version(v); }), ""},
                {"item hash of version 3",
                 changed(
                     contacts(v),
                     [](auto& r) { *r.add_contact() = storage_item_hash(3); }),
                 outside_range("StorageItemHash", 3, "[1, 2]"), 2,
                 line<Record>(v, "invalid contact")},
                {"merge list of version 2",
                 changed(
                     contacts(v),
                     [](auto& r) { r.mutable_merge(0)->set_version(2); }),
                 outside_range("StorageIDList", 2, "[1, 1]"), 2,
                 line<Record>(v, "invalid merge")},
                {"address index of version 2",
                 changed(
                     contacts(v),
                     [](auto& r) { r.mutable_address(0)->set_version(2); }),
                 outside_range("StorageContactAddressIndex", 2, "[1, 1]"), 2,
                 line<Record>(v, "invalid address")},
                {"address index without a chain",
                 changed(
                     contacts(v),
                     [](auto& r) { r.mutable_address(0)->clear_chain(); }),
                 line<StorageContactAddressIndex>(1, "invalid type"), 2,
                 line<Record>(v, "invalid address")},
                {"the first bad entry stops the check",
                 changed(
                     contacts(v),
                     [](auto& r) {
                         r.mutable_merge(0)->clear_id();
                         r.mutable_contact(0)->clear_hash();
                         r.add_nym()->set_version(7);
                     }),
                 line<StorageIDList>(1, "missing id"), 2,
                 line<Record>(v, "invalid merge")},
            });
    }

    expect_checked_rows(rows);

    expect_row(
        Row<Record>{
            "version 1 under the version-2 rules",
            changed(contacts(1), [](auto& r) { *r.add_nym() = nyms(); }),
            line<Record>(1, "allowed nym version not defined for version(1)")},
        [](const auto& record) { return version_2(record, util::LogError()); });
}

TEST(StorageContactAddressIndexValidator, VersionOne)
{
    using Record = StorageContactAddressIndex;
    expect_checked_rows(std::vector<Row<Record>>{
        {"valid", addresses(), ""},
        {"unit-test chain, bounds, no addresses",
         changed(
             addresses(),
             [](auto& r) {
                 r.set_chain(CITEMTYPE_REGTEST);
                 r.set_contact(std::string(116, 'c'));
                 r.clear_address();
             }),
         ""},
        {"20-byte contact",
         changed(
             addresses(), [](auto& r) { r.set_contact(std::string(20, 'c')); }),
         ""},
        {"no contact", changed(addresses(), [](auto& r) { r.clear_contact(); }),
         line<Record>(1, "missing contact")},
        {"empty contact",
         changed(addresses(), [](auto& r) { r.set_contact(""); }),
         line<Record>(1, "invalid contact()")},
        {"19-byte contact",
         changed(
             addresses(), [](auto& r) { r.set_contact(std::string(19, 'c')); }),
         line<Record>(1, "invalid contact(" + std::string(19, 'c') + ")")},
        {"117-byte contact",
         changed(
             addresses(),
             [](auto& r) { r.set_contact(std::string(117, 'c')); }),
         line<Record>(1, "invalid contact(" + std::string(117, 'c') + ")")},
        {"no chain", changed(addresses(), [](auto& r) { r.clear_chain(); }),
         line<Record>(1, "invalid type")},
        {"unknown chain",
         changed(addresses(), [](auto& r) { r.set_chain(CITEMTYPE_UNKNOWN); }),
         line<Record>(1, "invalid type")},
        {"117-byte address after a valid one",
         changed(
             addresses(),
             [](auto& r) { r.add_address(std::string(117, 'a')); }),
         line<Record>(1, "invalid address(" + std::string(117, 'a') + ")")},
        {"version 2", changed(addresses(), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
    });
}

TEST(StorageContactNymIndexValidator, VersionOne)
{
    using Record = StorageContactNymIndex;
    expect_checked_rows(std::vector<Row<Record>>{
        {"valid", nyms(), ""},
        {"no nyms", changed(nyms(), [](auto& r) { r.clear_nym(); }), ""},
        {"no contact", changed(nyms(), [](auto& r) { r.clear_contact(); }),
         line<Record>(1, "missing contact")},
        {"empty contact", changed(nyms(), [](auto& r) { r.set_contact(""); }),
         line<Record>(1, "invalid contact()")},
        {"19-byte nym",
         changed(nyms(), [](auto& r) { r.add_nym(std::string(19, 'n')); }),
         line<Record>(1, "invalid nym(" + std::string(19, 'n') + ")")},
        {"version 2", changed(nyms(), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
    });
}
}  // namespace lumvex::protobuf::test
