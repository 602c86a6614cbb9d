#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/StorageBip47ChannelList.pb.h"
#include "lumvex/protobuf/StorageBip47Contexts.pb.h"
#include "lumvex/protobuf/StorageBip47NymAddressIndex.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageBip47ChannelList.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageBip47Contexts.hpp"
#include "lumvex/v2/protobuf/syntax/check/StorageBip47NymAddressIndex.hpp"
#include "Records.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto channel() -> StorageBip47ChannelList
{
    auto out = StorageBip47ChannelList{};
    out.set_version(1);
    out.set_channelid(std::string(32, 'c'));
    out.set_chain(CITEMTYPE_BTC);

    return out;
}

auto contexts() -> StorageBip47Contexts
{
    auto out = StorageBip47Contexts{};
    out.set_version(1);
    *out.add_context() = storage_item_hash(1);
    *out.add_context() = storage_item_hash(2);
    *out.add_index() = channel();
    *out.add_index() = channel();

    return out;
}

auto address() -> StorageBip47NymAddressIndex
{
    auto out = StorageBip47NymAddressIndex{};
    out.set_version(1);
    out.set_target(std::string(32, 't'));
    out.set_nymid(std::string(32, 'n'));
    out.set_channelid(std::string(32, 'c'));

    return out;
}
}  // namespace

TEST(StorageBip47ContextsValidator, VersionOne)
{
    using Record = StorageBip47Contexts;
    expect_checked_rows(std::vector<Row<Record>>{
        {"both lists, repeated channels", contexts(), ""},
        {"both lists empty",
         changed(Record{}, [](auto& r) { r.set_version(1); }), ""},
        {"item hash of version 3",
         changed(
             contexts(),
             [](auto& r) { *r.add_context() = storage_item_hash(3); }),
         outside_range("StorageItemHash", 3, "[1, 2]"), 2,
         line<Record>(1, "invalid context")},
        {"channel list of version 2",
         changed(
             contexts(), [](auto& r) { r.mutable_index(1)->set_version(2); }),
         outside_range("StorageBip47ChannelList", 2, "[1, 1]"), 2,
         line<Record>(1, "invalid index")},
        {"channel without a chain",
         changed(
             contexts(), [](auto& r) { r.mutable_index(0)->clear_chain(); }),
         line<StorageBip47ChannelList>(1, "invalid chain"), 2,
         line<Record>(1, "invalid index")},
        {"the first bad entry stops the check",
         changed(
             contexts(),
             [](auto& r) {
                 r.mutable_context(0)->clear_hash();
                 r.mutable_index(0)->clear_chain();
             }),
         line<StorageItemHash>(1, "missing hash"), 2,
         line<Record>(1, "invalid context")},
        {"version 2", changed(contexts(), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
    });

    expect_row(
        Row<Record>{
            "version 2 under the version-1 rules",
            changed(
                contexts(),
                [](auto& r) {
                    r.set_version(2);
                    r.clear_context();
                }),
            line<Record>(
                2, "allowed index version not defined for version(2)")},
        [](const auto& record) { return version_1(record, util::LogError()); });
}

TEST(StorageBip47ChannelListValidator, VersionOne)
{
    using Record = StorageBip47ChannelList;
    expect_checked_rows(std::vector<Row<Record>>{
        {"valid", channel(), ""},
        {"unit-test chain, 20 bytes",
         changed(
             channel(),
             [](auto& r) {
                 r.set_chain(CITEMTYPE_REGTEST);
                 r.set_channelid(std::string(20, 'c'));
             }),
         ""},
        {"116 bytes",
         changed(
             channel(),
             [](auto& r) { r.set_channelid(std::string(116, 'c')); }),
         ""},
        {"no channel", changed(channel(), [](auto& r) { r.clear_channelid(); }),
         line<Record>(1, "missing channelid")},
        {"empty channel",
         changed(channel(), [](auto& r) { r.set_channelid(""); }),
         line<Record>(1, "missing channelid")},
        {"19-byte channel before a refused chain",
         changed(
             channel(),
             [](auto& r) {
                 r.set_channelid(std::string(19, 'c'));
                 r.clear_chain();
             }),
         line<Record>(1, "invalid channelid size(19)")},
        {"117-byte channel",
         changed(
             channel(),
             [](auto& r) { r.set_channelid(std::string(117, 'c')); }),
         line<Record>(1, "invalid channelid size(117)")},
        {"no chain", changed(channel(), [](auto& r) { r.clear_chain(); }),
         line<Record>(1, "invalid chain")},
        {"unknown chain",
         changed(channel(), [](auto& r) { r.set_chain(CITEMTYPE_UNKNOWN); }),
         line<Record>(1, "invalid chain")},
        {"version 2", changed(channel(), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
    });
}

TEST(StorageBip47NymAddressIndexValidator, VersionOne)
{
    using Record = StorageBip47NymAddressIndex;
    expect_checked_rows(std::vector<Row<Record>>{
        {"valid", address(), ""},
        {"bounds",
         changed(
             address(),
             [](auto& r) {
                 r.set_target(std::string(20, 't'));
                 r.set_nymid(std::string(116, 'n'));
                 r.set_channelid(r.target());
             }),
         ""},
        {"nothing set", changed(Record{}, [](auto& r) { r.set_version(1); }),
         line<Record>(1, "missing target")},
        {"19-byte target",
         changed(
             address(), [](auto& r) { r.set_target(std::string(19, 't')); }),
         line<Record>(1, "invalid target size(19)")},
        {"empty nym", changed(address(), [](auto& r) { r.set_nymid(""); }),
         line<Record>(1, "missing nymid")},
        {"117-byte nym",
         changed(
             address(), [](auto& r) { r.set_nymid(std::string(117, 'n')); }),
         line<Record>(1, "invalid nymid size(117)")},
        {"no channel", changed(address(), [](auto& r) { r.clear_channelid(); }),
         line<Record>(1, "missing channelid")},
        {"117-byte channel",
         changed(
             address(),
             [](auto& r) { r.set_channelid(std::string(117, 'c')); }),
         line<Record>(1, "invalid channelid size(117)")},
        {"version 2", changed(address(), [](auto& r) { r.set_version(2); }),
         line<Record>(2, "undefined version(2)"), 0},
    });
}
}  // namespace lumvex::protobuf::test
