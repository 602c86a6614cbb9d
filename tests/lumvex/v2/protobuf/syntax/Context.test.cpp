#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lumvex/protobuf/ClientContext.pb.h"
#include "lumvex/protobuf/ConsensusEnums.pb.h"
#include "lumvex/protobuf/Context.pb.h"
#include "lumvex/protobuf/ServerContext.pb.h"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/Context.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto context_signature() -> Signature
{
    auto out = Signature{};
    out.set_version(2);
    out.set_role(SIGROLE_CONTEXT);
    *out.mutable_credentialid() = identifier('c');
    out.set_hashtype(HASHTYPE_BLAKE2B256);
    out.set_signature(std::string(64, 'x'));

    return out;
}

auto server_context(std::uint32_t version) -> ServerContext
{
    auto out = ServerContext{};
    out.set_version(version);
    *out.mutable_serverid() = identifier('s');
    out.set_highesttransactionnumber(9);
    out.set_revision(4);
    out.set_adminpassword("admin-password-secret");
    out.set_state(DELIVERTYSTATE_IDLE);
    out.set_laststatus(LASTREPLYSTATUS_NONE);

    return out;
}

auto base(std::uint32_t version, ConsensusType type) -> Context
{
    auto out = Context{};
    out.set_version(version);
    out.set_type(type);
    *out.mutable_localnym() = identifier('l');
    *out.mutable_remotenym() = identifier('r');
    out.set_requestnumber(12);

    for (const auto number : {5u, 3u, 5u}) {
        out.add_acknowledgedrequestnumber(number);
        out.add_availabletransactionnumber(number);
        out.add_issuedtransactionnumber(number);
    }

    *out.mutable_signature() = context_signature();

    return out;
}

// A client's context with a notary; only version 3 of the notary context
// has a row for its notary's identifier.
auto server(std::uint32_t version = 3) -> Context
{
    auto out = base(version, CONSENSUSTYPE_SERVER);
    *out.mutable_servercontext() = server_context(version);

    return out;
}

auto client(std::uint32_t version, std::uint32_t clientVersion) -> Context
{
    auto out = base(version, CONSENSUSTYPE_CLIENT);
    out.mutable_clientcontext()->set_version(clientVersion);
    out.mutable_clientcontext()->add_opencronitems(2);

    return out;
}
}  // namespace

TEST(ContextValidator, NymsTheSidesOwnContextAndTheSignature)
{
    const auto l = [](std::uint32_t v, const std::string& text) {
        return line<Context>(v, text);
    };
    const auto outside = [](const char* record, std::uint32_t v,
                            const char* window) {
        return "verify version " + std::to_string(v) + " lumvex.protobuf." +
               record + " failed: version outside allowed range " + window +
               "(" + std::to_string(v) + ")";
    };
    const auto rows = std::vector<Row<Context>>{
        {"a client's context with a notary", server(), ""},
        {"with nymbox hashes",
         changed(
             server(),
             [](auto& r) {
                 *r.mutable_localnymboxhash() = identifier('x');
                 *r.mutable_remotenymboxhash() = identifier('y');
             }),
         ""},
        {"a notary's context with a client", client(1, 1), ""},
        {"no nyms",
         changed(
             server(),
             [](auto& r) {
                 r.clear_localnym();
                 r.clear_remotenym();
             }),
         l(3, "missing localnym")},
        {"local nym of version 2",
         changed(
             server(), [](auto& r) { r.mutable_localnym()->set_version(2); }),
         outside("Identifier", 2, "[1, 1]"), 2, l(3, "invalid localnym")},
        {"no remote nym",
         changed(server(), [](auto& r) { r.clear_remotenym(); }),
         l(3, "missing remotenym")},
        {"remote nym with a long hash",
         changed(
             server(),
             [](auto& r) {
                 r.mutable_remotenym()->set_hash(std::string(65, 'h'));
             }),
         line<Identifier>(1, "hash too long"), 2, l(3, "invalid remotenym")},
        {"empty local nymbox hash",
         changed(server(), [](auto& r) { r.mutable_localnymboxhash(); }),
         "missing version for lumvex.protobuf.Identifier", 2,
         l(3, "invalid localnymboxhash")},
        {"remote nymbox hash of version 2",
         changed(
             server(),
             [](auto& r) {
                 *r.mutable_remotenymboxhash() = identifier('y');
                 r.mutable_remotenymboxhash()->set_version(2);
             }),
         outside("Identifier", 2, "[1, 1]"), 2,
         l(3, "invalid remotenymboxhash")},
        {"no type, a notary context",
         changed(server(), [](auto& r) { r.clear_type(); }),
         l(3, "missing type")},
        {"peer type",
         changed(server(), [](auto& r) { r.set_type(CONSENSUSTYPE_PEER); }),
         l(3, "invalid type")},
        {"error type",
         changed(
             client(1, 1), [](auto& r) { r.set_type(CONSENSUSTYPE_ERROR); }),
         l(1, "invalid type")},
        {"server type with a client context",
         changed(
             client(3, 3), [](auto& r) { r.set_type(CONSENSUSTYPE_SERVER); }),
         l(3, "unexpected clientcontext present")},
        {"server type without context",
         changed(server(), [](auto& r) { r.clear_servercontext(); }),
         l(3, "missing servercontext")},
        {"client type with a notary context",
         changed(server(), [](auto& r) { r.set_type(CONSENSUSTYPE_CLIENT); }),
         l(3, "unexpected servercontext present")},
        {"client type without context",
         changed(client(1, 1), [](auto& r) { r.clear_clientcontext(); }),
         l(1, "missing clientcontext")},
        {"v2 with a notary context of version 1",
         changed(
             server(2),
             [](auto& r) { r.mutable_servercontext()->set_version(1); }),
         outside("ServerContext", 1, "[2, 2]"), 2,
         l(2, "invalid servercontext")},
        {"v1 notary context: its notary's identifier has no row", server(1),
         line<ServerContext>(
             1, "allowed serverid version not defined for version(1)"),
         2, l(1, "invalid servercontext")},
        {"v2 client context never passes", client(2, 2),
         line<ClientContext>(2, "undefined version(2)"), 1,
         l(2, "invalid clientcontext")},
        {"v3 with a client context of version 1", client(3, 1),
         outside("ClientContext", 1, "[3, 3]"), 2,
         l(3, "invalid clientcontext")},
        {"no signature",
         changed(server(), [](auto& r) { r.clear_signature(); }),
         l(3, "missing signature")},
        {"signature of version 1",
         changed(
             server(), [](auto& r) { r.mutable_signature()->set_version(1); }),
         outside("Signature", 1, "[2, 2]"), 2, l(3, "invalid signature")},
        {"signature of version 3",
         changed(
             client(1, 1),
             [](auto& r) { r.mutable_signature()->set_version(3); }),
         outside("Signature", 3, "[2, 2]"), 2, l(1, "invalid signature")},
        {"version 4", server(4), l(4, "undefined version(4)"), 0},
    };

    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}

// The dumps of a failing context hide its notary context's administrator
// password.
TEST(ContextValidator, FailureLogsNoAdminPassword)
{
    const auto record = changed(server(), [](auto& r) {
        r.mutable_servercontext()->set_state(DELIVERTYSTATE_PENDINGSEND);
    });
    auto output = Output{};

    EXPECT_FALSE(check(util::LogError(), record));

    const auto text = output.Text();
    EXPECT_NE(text.find("invalid servercontext"), std::string::npos) << text;
    EXPECT_EQ(text.find("admin-password-secret"), std::string::npos) << text;
}
}  // namespace lumvex::protobuf::test
