#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/StorageThread.pb.h"
#include "lumvex/protobuf/StorageThreadItem.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageThread.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageThreadItem.hpp"
#include "Records.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto thread_item() -> StorageThreadItem
{
    auto out = StorageThreadItem{};
    out.set_version(1);
    out.set_id(std::string(20, 'i'));
    out.set_index(7);
    out.set_time(1767225600);
    out.set_box(1);
    out.set_account(std::string(20, 'a'));
    out.set_unread(true);

    return out;
}

auto thread() -> StorageThread
{
    auto out = StorageThread{};
    out.set_version(1);
    out.set_id(std::string(20, 't'));
    out.add_participant(std::string(20, 'p'));
    out.add_participant(std::string(32, 'q'));
    *out.add_item() = thread_item();
    *out.add_item() = thread_item();

    return out;
}

template <typename Record>
auto checked(const Row<Record>& row) -> void
{
    expect_row(row, [](const auto& record) {
        return check(util::LogError(), record);
    });
}
}  // namespace

TEST(StorageThreadItemValidator, VersionOne)
{
    const auto rows = std::vector<Row<StorageThreadItem>>{
        {"valid", thread_item(), ""},
        {"long id, no account, box 0xffffffff",
         changed(
             thread_item(),
             [](auto& r) {
                 r.set_id(std::string(2000, 'i'));
                 r.clear_account();
                 r.set_box(0xffffffffu);
             }),
         ""},
        {"empty account",
         changed(thread_item(), [](auto& r) { r.set_account(""); }), ""},
        {"no id", changed(thread_item(), [](auto& r) { r.clear_id(); }),
         line<StorageThreadItem>(1, "missing id")},
        {"empty id comes before box",
         changed(
             thread_item(),
             [](auto& r) {
                 r.set_id("");
                 r.set_box(0);
             }),
         line<StorageThreadItem>(1, "invalid id")},
        {"19-byte id",
         changed(
             thread_item(), [](auto& r) { r.set_id(std::string(19, 'i')); }),
         line<StorageThreadItem>(1, "invalid id")},
        {"box 0", changed(thread_item(), [](auto& r) { r.set_box(0); }),
         line<StorageThreadItem>(1, "invalid box")},
        {"no box", changed(thread_item(), [](auto& r) { r.clear_box(); }),
         line<StorageThreadItem>(1, "invalid box")},
        {"1-byte account",
         changed(thread_item(), [](auto& r) { r.set_account("a"); }),
         line<StorageThreadItem>(1, "invalid account")},
        {"19-byte account",
         changed(
             thread_item(),
             [](auto& r) { r.set_account(std::string(19, 'a')); }),
         line<StorageThreadItem>(1, "invalid account")},
        {"version 3", changed(thread_item(), [](auto& r) { r.set_version(3); }),
         line<StorageThreadItem>(3, "undefined version(3)"), 0},
        {"version 0", changed(thread_item(), [](auto& r) { r.set_version(0); }),
         "verify version 0 lumvex.protobuf.StorageThreadItem failed: "
         "unsupported version"},
        {"version 21",
         changed(thread_item(), [](auto& r) { r.set_version(21); }),
         "verify version 21 lumvex.protobuf.StorageThreadItem failed: "
         "unsupported version"},
    };

    for (const auto& row : rows) { checked(row); }
}

TEST(StorageThreadValidator, VersionOne)
{
    const auto rows = std::vector<Row<StorageThread>>{
        {"valid", thread(), ""},
        {"one participant, no items, long id",
         changed(
             thread(),
             [](auto& r) {
                 r.set_id(std::string(2000, 't'));
                 r.mutable_participant()->RemoveLast();
                 r.clear_item();
             }),
         ""},
        {"no id", changed(thread(), [](auto& r) { r.clear_id(); }),
         line<StorageThread>(1, "missing id")},
        {"empty id", changed(thread(), [](auto& r) { r.set_id(""); }),
         line<StorageThread>(1, "invalid id")},
        {"19-byte id",
         changed(thread(), [](auto& r) { r.set_id(std::string(19, 't')); }),
         line<StorageThread>(1, "invalid id")},
        {"second participant of 19 bytes, before a bad item",
         changed(
             thread(),
             [](auto& r) {
                 r.set_participant(1, std::string(19, 'q'));
                 r.mutable_item(0)->set_box(0);
             }),
         line<StorageThread>(1, "invalid participant")},
        {"no participants, whatever the items hold",
         changed(
             thread(),
             [](auto& r) {
                 r.clear_participant();
                 r.mutable_item(0)->set_box(0);
             }),
         line<StorageThread>(1, "no patricipants")},
        {"second item of version 2",
         changed(thread(), [](auto& r) { r.mutable_item(1)->set_version(2); }),
         "verify version 2 lumvex.protobuf.StorageThreadItem failed: version "
         "outside allowed range [1, 1](2)",
         2, line<StorageThread>(1, "invalid item")},
        {"item without version",
         changed(thread(), [](auto& r) { r.mutable_item(0)->clear_version(); }),
         "missing version for lumvex.protobuf.StorageThreadItem", 2,
         line<StorageThread>(1, "invalid item")},
        {"item with box 0",
         changed(thread(), [](auto& r) { r.mutable_item(0)->set_box(0); }),
         line<StorageThreadItem>(1, "invalid box"), 2,
         line<StorageThread>(1, "invalid item")},
        {"version 2", changed(thread(), [](auto& r) { r.set_version(2); }),
         line<StorageThread>(2, "undefined version(2)"), 0},
        {"version 20", changed(thread(), [](auto& r) { r.set_version(20); }),
         line<StorageThread>(20, "undefined version(20)"), 0},
    };

    for (const auto& row : rows) { checked(row); }
}

TEST(StorageThreadValidator, AVersionWithoutATableRowFailsOnlyWithItems)
{
    const auto direct = [](const auto& record) {
        return version_1(record, util::LogError());
    };
    expect_row(
        Row<StorageThread>{
            "version 2 without items",
            changed(
                thread(),
                [](auto& r) {
                    r.set_version(2);
                    r.clear_item();
                }),
            ""},
        direct);
    expect_row(
        Row<StorageThread>{
            "version 2 with an item",
            changed(thread(), [](auto& r) { r.set_version(2); }),
            line<StorageThread>(
                2, "allowed item version not defined for version(2)")},
        direct);
}
}  // namespace lumvex::protobuf::test
