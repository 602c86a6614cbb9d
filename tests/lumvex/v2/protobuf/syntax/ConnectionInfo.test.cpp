#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lumvex/protobuf/ConnectionInfo.pb.h"
#include "lumvex/protobuf/ConnectionInfoReply.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/ConnectionInfo.hpp"
#include "lumvex/v2/protobuf/syntax/check/ConnectionInfoReply.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto request(std::uint32_t version, ConnectionInfoType type) -> ConnectionInfo
{
    auto out = ConnectionInfo{};
    out.set_version(version);
    out.set_type(type);

    return out;
}

auto for_nym(ConnectionInfo record, Identifier nym) -> ConnectionInfo
{
    *record.mutable_nym() = std::move(nym);

    return record;
}

auto reply(std::uint32_t version) -> ConnectionInfoReply
{
    auto out = ConnectionInfoReply{};
    out.set_version(version);
    out.set_success(false);

    return out;
}

template <typename Record>
auto expect_rows(const std::vector<Row<Record>>& rows) -> void
{
    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace

TEST(ConnectionInfoValidator, VersionThreeAddsServicesAndANym)
{
    const auto l = [](std::uint32_t version, const char* text) {
        return line<ConnectionInfo>(version, text);
    };
    auto old = identifier('n');
    old.set_version(2);
    const auto rows = std::vector<Row<ConnectionInfo>>{
        {"v1 bitcoin", request(1, CONNECTIONINFO_BITCOIN), ""},
        {"v2 bitmessage rpc", request(2, CONNECTIONINFO_BITMESSAGERPC), ""},
        {"v1 ssh", request(1, CONNECTIONINFO_SSH), l(1, "invalid type(5)")},
        {"v2 cjdns", request(2, CONNECTIONINFO_CJDNS), l(2, "invalid type(6)")},
        {"v1 error type", request(1, CONNECTIONINFO_ERROR),
         l(1, "invalid type(0)")},
        {"v1 no type",
         changed(
             request(1, CONNECTIONINFO_BITCOIN),
             [](auto& r) { r.clear_type(); }),
         l(1, "missing type")},
        {"v2 with a nym",
         for_nym(request(2, CONNECTIONINFO_BITCOIN), identifier('n')),
         l(2, "unexpected nym present")},
        {"v1 with an empty nym",
         for_nym(request(1, CONNECTIONINFO_BITCOIN), Identifier{}),
         l(1, "unexpected nym present")},
        {"v3 ssh", request(3, CONNECTIONINFO_SSH), ""},
        {"v4 cjdns", request(4, CONNECTIONINFO_CJDNS), ""},
        {"v3 with a nym",
         for_nym(request(3, CONNECTIONINFO_SSH), identifier('n')), ""},
        {"v3 error type", request(3, CONNECTIONINFO_ERROR),
         l(3, "invalid type(0)")},
        {"v4 no type",
         changed(
             request(4, CONNECTIONINFO_BITCOIN),
             [](auto& r) { r.clear_type(); }),
         l(4, "missing type")},
        {"v4 nym of version 2",
         for_nym(request(4, CONNECTIONINFO_BITCOIN), old),
         "verify version 2 lumvex.protobuf.Identifier failed: version outside "
         "allowed range [1, 1](2)",
         2, l(4, "invalid nym")},
        {"v3 nym with a long hash",
         for_nym(
             request(3, CONNECTIONINFO_BITCOIN),
             changed(
                 identifier('n'),
                 [](auto& r) { r.set_hash(std::string(65, 'x')); })),
         line<Identifier>(1, "hash too long"), 2, l(3, "invalid nym")},
        {"version 5", request(5, CONNECTIONINFO_BITCOIN),
         l(5, "undefined version(5)"), 0},
        {"version 20", request(20, CONNECTIONINFO_BITCOIN),
         l(20, "undefined version(20)"), 0},
    };

    expect_rows(rows);
}

TEST(ConnectionInfoReplyValidator, OnlyTheAnswerIsRequired)
{
    const auto full = changed(reply(2), [](auto& r) {
        r.set_success(true);
        r.set_url("tcp://node.example.org:8332");
        r.set_login("alice");
        r.set_password("hunter2-secret-password");
        r.set_key("\x01\x02secret-key-bytes");
    });
    const auto rows = std::vector<Row<ConnectionInfoReply>>{
        {"v1 refusal", reply(1), ""},
        {"v4 acceptance with details",
         changed(full, [](auto& r) { r.set_version(4); }), ""},
        {"v2 no answer", changed(full, [](auto& r) { r.clear_success(); }),
         line<ConnectionInfoReply>(2, "missing success")},
        {"version 5", reply(5),
         line<ConnectionInfoReply>(5, "undefined version(5)"), 0},
    };

    expect_rows(rows);
}

TEST(ConnectionInfoReplyValidator, FailureLogsNoPasswordOrKey)
{
    auto record = ConnectionInfoReply{};
    record.set_version(1);
    record.set_url("tcp://node.example.org:8332");
    record.set_login("alice");
    record.set_password("hunter2-secret-password");
    record.set_key("secret-key-bytes");
    auto output = Output{};

    EXPECT_FALSE(check(util::LogError(), record));

    const auto text = output.Text();
    EXPECT_NE(text.find("missing success"), std::string::npos) << text;
    EXPECT_NE(text.find("alice"), std::string::npos) << text;
    EXPECT_EQ(text.find("hunter2"), std::string::npos) << text;
    EXPECT_EQ(text.find("secret-key"), std::string::npos) << text;
}
}  // namespace lumvex::protobuf::test
