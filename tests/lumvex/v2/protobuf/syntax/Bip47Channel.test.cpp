#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/Bip47Channel.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/Bip47Channel.hpp"
#include "BlockchainRecords.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
TEST(Bip47ChannelValidator, AccountCodesDirectionsAndContact)
{
    using Record = Bip47Channel;
    const auto contact = [](std::size_t size) {
        return changed(bip47_channel(), [size](auto& r) {
            r.set_contact(std::string(size, 'c'));
        });
    };
    auto rows = std::vector<Row<Record>>{
        {"version 1", bip47_channel(1), ""},
        {"version 2", bip47_channel(2), ""},
        {"nothing at all",
         changed(
             bip47_channel(),
             [](auto& r) {
                 r.Clear();
                 r.set_version(1);
             }),
         line<Record>(1, "missing deterministic")},
        {"deterministic data without a path",
         changed(
             bip47_channel(),
             [](auto& r) { r.mutable_deterministic()->clear_path(); }),
         "verify version 1 "
         "lumvex::protobuf::BlockchainDeterministicAccountData "
         "failed: missing path",
         2, line<Record>(1, "invalid deterministic")},
        {"no local code",
         changed(bip47_channel(), [](auto& r) { r.clear_local(); }),
         line<Record>(1, "missing local")},
        {"local code of version 4",
         changed(
             bip47_channel(),
             [](auto& r) { r.mutable_local()->set_version(4); }),
         "verify version 4 lumvex.protobuf.PaymentCode failed: version outside "
         "allowed range [1, 3](4)",
         2, line<Record>(1, "invalid local")},
        {"no remote code",
         changed(bip47_channel(), [](auto& r) { r.clear_remote(); }),
         line<Record>(1, "missing remote")},
        {"remote code of version 4",
         changed(
             bip47_channel(2),
             [](auto& r) { r.mutable_remote()->set_version(4); }),
         "verify version 4 lumvex.protobuf.PaymentCode failed: version outside "
         "allowed range [1, 3](4)",
         2, line<Record>(2, "invalid remote")},
        {"no incoming direction",
         changed(bip47_channel(), [](auto& r) { r.clear_incoming(); }),
         line<Record>(1, "missing incoming")},
        {"version 2 with an incoming direction of version 1",
         changed(
             bip47_channel(2),
             [](auto& r) { *r.mutable_incoming() = bip47_direction(1); }),
         "verify version 1 lumvex.protobuf.Bip47Direction failed: version "
         "outside "
         "allowed range [2, 2](1)",
         2, line<Record>(2, "invalid incoming")},
        // Innermost first; the outgoing direction is not looked at.
        {"incoming address without a key",
         changed(
             bip47_channel(),
             [](auto& r) {
                 r.mutable_incoming()->mutable_address(0)->clear_key();
                 r.mutable_outgoing()->set_version(7);
             }),
         "verify version 1 lumvex::protobuf::BlockchainAddress failed: missing "
         "key",
         3, line<Record>(1, "invalid incoming")},
        {"no outgoing direction",
         changed(bip47_channel(), [](auto& r) { r.clear_outgoing(); }),
         line<Record>(1, "missing outgoing")},
        {"outgoing direction without a version",
         changed(
             bip47_channel(),
             [](auto& r) { r.mutable_outgoing()->clear_version(); }),
         "missing version for lumvex.protobuf.Bip47Direction", 2,
         line<Record>(1, "invalid outgoing")},
        {"no contact",
         changed(bip47_channel(), [](auto& r) { r.clear_contact(); }), ""},
        {"empty contact", contact(0), ""},
        {"contact of 20 bytes", contact(20), ""},
        {"contact of 116 bytes", contact(116), ""},
        {"contact of 19 bytes", contact(19),
         line<Record>(1, "invalid contact size(19)")},
        {"contact of 117 bytes", contact(117),
         line<Record>(1, "invalid contact size(117)")},
        {"version 3", bip47_channel(3), line<Record>(3, "undefined version(3)"),
         0},
    };

    for (const auto version : {1u, 2u}) {
        rows.push_back(
            {"local code of version " + std::to_string(version),
             changed(
                 bip47_channel(2),
                 [version](auto& r) {
                     r.mutable_local()->set_version(version);
                 }),
             ""});
    }

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
