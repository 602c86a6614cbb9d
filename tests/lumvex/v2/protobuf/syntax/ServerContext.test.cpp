#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumvex/protobuf/ServerContext.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/ServerContext.hpp"
#include "Records.hpp"
#include "Output.hpp"

namespace lumvex::protobuf::test
{
namespace
{
constexpr auto password_ = "correct horse battery staple";

auto context(std::uint32_t version) -> ServerContext
{
    auto out = ServerContext{};
    out.set_version(version);
    *out.mutable_serverid() = identifier('s');
    out.set_highesttransactionnumber(9);
    out.add_tentativerequestnumber(4);

    if (version >= 2u) {
        out.set_revision(3);
        out.set_adminpassword(password_);
        out.set_adminattempted(true);
        out.set_adminsuccess(false);
    }

    if (version >= 3u) {
        out.set_state(DELIVERTYSTATE_IDLE);
        out.set_laststatus(LASTREPLYSTATUS_NONE);
    }

    return out;
}

auto pending() -> PendingCommand
{
    auto out = PendingCommand{};
    out.set_version(1);

    return out;
}

template <typename Change>
auto context(std::uint32_t version, Change&& change) -> ServerContext
{
    return changed(context(version), std::forward<Change>(change));
}

auto run(const ServerContext& record) -> bool
{
    const auto& log = util::LogError();

    switch (record.version()) {
    case 1u:
        return version_1(record, log);
    case 2u:
        return version_2(record, log);
    default:
        return check(log, record);
    }
}
}  // namespace

TEST(ServerContextValidator, VersionsOneToThree)
{
    using Record = ServerContext;
    auto rows = std::vector<Row<Record>>{};

    for (auto v = 1u; v <= 3u; ++v) {
        rows.push_back(
            {"no serverid", context(v, [](auto& r) { r.clear_serverid(); }),
             line<Record>(v, "missing serverid")});
    }

    // The identifier table has a row for version 3 only, so a stored version
    // 1 or 2 context with its notary's identifier never validates.
    for (auto v = 1u; v <= 2u; ++v) {
        rows.push_back(
            {"a serverid without a table row", context(v),
             line<Record>(
                 v, "allowed serverid version not defined for version(" +
                        std::to_string(v) + ")")});
    }

    rows.insert(
        rows.end(),
        {
            {"v3 idle", context(3), ""},
            {"v3 serverid of version 2",
             context(3, [](auto& r) { r.mutable_serverid()->set_version(2); }),
             "verify version 2 lumvex.protobuf.Identifier failed: version "
             "outside allowed range [1, 1](2)",
             2, line<Record>(3, "invalid serverid")},
            {"v3 no state", context(3, [](auto& r) { r.clear_state(); }),
             line<Record>(3, "invalid state(0)")},
            {"v3 error state",
             context(3, [](auto& r) { r.set_state(DELIVERTYSTATE_ERROR); }),
             line<Record>(3, "invalid state(0)")},
            {"v3 pending send without a command",
             context(
                 3, [](auto& r) { r.set_state(DELIVERTYSTATE_PENDINGSEND); }),
             line<Record>(3, "missing pending")},
            {"v3 pending send",
             context(
                 3,
                 [](auto& r) {
                     r.set_state(DELIVERTYSTATE_PENDINGSEND);
                     *r.mutable_pending() = pending();
                 }),
             ""},
            {"v3 pending command of version 2",
             context(
                 3,
                 [](auto& r) {
                     r.set_state(DELIVERTYSTATE_NEEDNYMBOX);
                     *r.mutable_pending() = pending();
                     r.mutable_pending()->set_version(2);
                 }),
             "verify version 2 lumvex.protobuf.PendingCommand failed: version "
             "outside allowed range [1, 1](2)",
             2, line<Record>(3, "invalid pending")},
            {"v3 waiting for box items, no command",
             context(
                 3, [](auto& r) { r.set_state(DELIVERTYSTATE_NEEDBOXITEMS); }),
             ""},
            {"v3 waiting to process the nym box, with a command",
             context(
                 3,
                 [](auto& r) {
                     r.set_state(DELIVERTYSTATE_NEEDPROCESSNYMBOX);
                     *r.mutable_pending() = pending();
                 }),
             ""},
            {"v3 idle with a command",
             context(3, [](auto& r) { *r.mutable_pending() = pending(); }),
             line<Record>(3, "unexpected pending present")},
            {"v3 no last status",
             context(3, [](auto& r) { r.clear_laststatus(); }),
             line<Record>(3, "invalid laststatus(0)")},
            {"v3 invalid last status",
             context(
                 3, [](auto& r) { r.set_laststatus(LASTREPLYSTATUS_INVALID); }),
             line<Record>(3, "invalid laststatus(0)")},
            {"v3 last status not sent",
             context(
                 3, [](auto& r) { r.set_laststatus(LASTREPLYSTATUS_NOTSENT); }),
             ""},
            {"version 4", context(3, [](auto& r) { r.set_version(4); }),
             line<Record>(4, "undefined version(4)"), 0},
        });

    for (const auto& row : rows) { expect_row(row, run); }
}

TEST(ServerContextValidator, TheRulesOfEachVersionPastTheNotary)
{
    using Record = ServerContext;
    // Called under a version that has an identifier row, each version's own
    // field rules are reached.
    const auto rows = std::vector<std::pair<int, Row<Record>>>{
        {1, {"v1 fields", context(1), ""}},
        {1,
         {"v1 revision", context(1, [](auto& r) { r.set_revision(0); }),
          line<Record>(3, "unexpected revision present")}},
        {1,
         {"v1 administrator password",
          context(1, [](auto& r) { r.set_adminpassword(password_); }),
          line<Record>(3, "unexpected adminpassword present")}},
        {1,
         {"v1 administrator attempt",
          context(1, [](auto& r) { r.set_adminattempted(false); }),
          line<Record>(3, "unexpected adminattempted present")}},
        {1,
         {"v1 administrator success",
          context(1, [](auto& r) { r.set_adminsuccess(false); }),
          line<Record>(3, "unexpected adminsuccess present")}},
        {1,
         {"v1 state",
          context(1, [](auto& r) { r.set_state(DELIVERTYSTATE_IDLE); }),
          line<Record>(3, "unexpected state present")}},
        {2, {"v2 fields", context(2), ""}},
        {2,
         {"v2 last status",
          context(2, [](auto& r) { r.set_laststatus(LASTREPLYSTATUS_NONE); }),
          line<Record>(3, "unexpected laststatus present")}},
        {2,
         {"v2 pending command",
          context(2, [](auto& r) { *r.mutable_pending() = pending(); }),
          line<Record>(3, "unexpected pending present")}},
    };

    for (const auto& [rules, row] : rows) {
        auto record = row.record_;
        record.set_version(3);
        auto moved = row;
        moved.record_ = record;
        expect_row(moved, [&](const auto& r) {
            return (1 == rules) ? version_1(r, util::LogError())
                                : version_2(r, util::LogError());
        });
    }

    expect_row(
        Row<Record>{
            "a version without value rows",
            context(3, [](auto& r) { r.set_version(4); }),
            line<Record>(
                4, "allowed serverid version not defined for version(4)")},
        [](const auto& r) { return version_3(r, util::LogError()); });
}

TEST(ServerContextValidator, AFailingContextLogsNoPassword)
{
    for (const auto& record :
         {context(1, [](auto& r) { r.set_adminpassword(password_); }),
          context(3, [](auto& r) { r.clear_laststatus(); }),
          context(3, [](auto& r) { r.mutable_serverid()->set_version(2); })}) {
        auto output = Output{};
        EXPECT_FALSE(run(record));
        const auto text = output.Text();
        EXPECT_NE(text.find("input object:"), std::string::npos) << text;
        EXPECT_EQ(text.find(password_), std::string::npos) << text;
    }
}
}  // namespace lumvex::protobuf::test
