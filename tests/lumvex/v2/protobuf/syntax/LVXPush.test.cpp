#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lumvex/protobuf/LVXPush.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/LVXPush.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto box(LVXPushType type) -> LVXPush
{
    auto out = LVXPush{};
    out.set_version(1);
    out.set_type(type);
    out.set_accountid(std::string(40, 'a'));
    out.set_itemid(7);
    out.set_account("account");
    out.set_inbox("inbox");
    out.set_inboxhash(std::string(40, 'i'));
    out.set_outbox("outbox");
    out.set_outboxhash(std::string(40, 'o'));
    out.set_item("item");

    return out;
}

auto nymbox() -> LVXPush
{
    auto out = LVXPush{};
    out.set_version(1);
    out.set_type(LVXPUSH_NYMBOX);
    out.set_item("");

    return out;
}
}  // namespace

TEST(LVXPushValidator, BoxPushesCarryTheBoxesNymboxPushesOnlyTheItem)
{
    const auto l = [](const std::string& text) {
        return line<LVXPush>(1, text);
    };
    const auto inbox = box(LVXPUSH_INBOX);
    const auto rows = std::vector<Row<LVXPush>>{
        {"inbox", inbox, ""},
        {"outbox", box(LVXPUSH_OUTBOX), ""},
        {"item id 0", changed(inbox, [](auto& r) { r.set_itemid(0); }), ""},
        {"20-byte account id",
         changed(inbox, [](auto& r) { r.set_accountid(std::string(20, 'a')); }),
         ""},
        {"116-byte hashes",
         changed(
             inbox,
             [](auto& r) {
                 r.set_inboxhash(std::string(116, 'i'));
                 r.set_outboxhash(std::string(116, 'o'));
             }),
         ""},
        {"no type", changed(inbox, [](auto& r) { r.clear_type(); }),
         l("Invalid type")},
        {"error type",
         changed(inbox, [](auto& r) { r.set_type(LVXPUSH_ERROR); }),
         l("Invalid type")},
        {"empty account id",
         changed(inbox, [](auto& r) { r.set_accountid(""); }),
         l("missing accountid")},
        {"19-byte account id",
         changed(inbox, [](auto& r) { r.set_accountid(std::string(19, 'a')); }),
         l("invalid accountid size(19)")},
        {"117-byte account id",
         changed(
             inbox, [](auto& r) { r.set_accountid(std::string(117, 'a')); }),
         l("invalid accountid size(117)")},
        {"no item id", changed(inbox, [](auto& r) { r.clear_itemid(); }),
         l("missing itemid")},
        {"empty account", changed(inbox, [](auto& r) { r.set_account(""); }),
         l("missing account")},
        {"no inbox", changed(inbox, [](auto& r) { r.clear_inbox(); }),
         l("missing inbox")},
        {"no inbox hash", changed(inbox, [](auto& r) { r.clear_inboxhash(); }),
         l("missing inboxhash")},
        {"short inbox hash",
         changed(inbox, [](auto& r) { r.set_inboxhash(std::string(19, 'i')); }),
         l("invalid inboxhash size(19)")},
        {"empty outbox", changed(inbox, [](auto& r) { r.set_outbox(""); }),
         l("missing outbox")},
        {"empty outbox hash",
         changed(inbox, [](auto& r) { r.set_outboxhash(""); }),
         l("missing outboxhash")},
        {"long outbox hash",
         changed(
             inbox, [](auto& r) { r.set_outboxhash(std::string(117, 'o')); }),
         l("invalid outboxhash size(117)")},
        {"outbox push with an empty item",
         changed(box(LVXPUSH_OUTBOX), [](auto& r) { r.set_item(""); }),
         l("missing item")},
        {"nymbox with an empty item", nymbox(), ""},
        {"nymbox without item",
         changed(nymbox(), [](auto& r) { r.clear_item(); }), l("missing item")},
        {"nymbox with an empty account id",
         changed(nymbox(), [](auto& r) { r.set_accountid(""); }),
         l("unexpected accountid present")},
        {"nymbox with item id and account",
         changed(
             nymbox(),
             [](auto& r) {
                 r.set_itemid(0);
                 r.set_account("a");
             }),
         l("unexpected itemid present")},
        {"nymbox with an outbox hash",
         changed(nymbox(), [](auto& r) { r.set_outboxhash(""); }),
         l("unexpected outboxhash present")},
        {"version 2", changed(inbox, [](auto& r) { r.set_version(2); }),
         line<LVXPush>(2, "undefined version(2)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace lumvex::protobuf::test
