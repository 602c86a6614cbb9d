#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/protobuf/Nym.pb.h"
#include "lumvex/protobuf/PeerEnums.pb.h"
#include "lumvex/protobuf/PeerObject.pb.h"
#include "lumvex/protobuf/PeerReply.pb.h"
#include "lumvex/protobuf/PeerRequest.pb.h"
#include "lumvex/protobuf/PendingBailment.pb.h"
#include "lumvex/protobuf/Purse.pb.h"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/protobuf/syntax/check/PeerObject.hpp"
#include "Output.hpp"
#include "Records.hpp"

namespace lumvex::protobuf::test
{
namespace
{
auto signature(SignatureRole role) -> Signature
{
    auto out = Signature{};
    out.set_version(1);
    out.set_role(role);
    *out.mutable_credentialid() = identifier('c');
    out.set_hashtype(HASHTYPE_BLAKE2B256);
    out.set_signature(std::string(64, 'x'));

    return out;
}

// A pending-bailment notice request of the given version.
auto peer_request(std::uint32_t version) -> PeerRequest
{
    auto out = PeerRequest{};
    out.set_version(version);
    *out.mutable_id() = identifier('i');
    *out.mutable_initiator() = identifier('a');
    *out.mutable_recipient() = identifier('b');
    out.set_type(PEERREQUEST_PENDINGBAILMENT);
    *out.mutable_cookie() = identifier('k');
    *out.mutable_signature() = signature(SIGROLE_PEERREQUEST);

    if (1u < version) { *out.mutable_server() = identifier('s'); }

    auto& body = *out.mutable_pendingbailment();
    body.set_version(version);
    *body.mutable_unitid() = identifier('u');
    *body.mutable_serverid() = identifier('n');
    body.set_txid(std::string(32, 't'));

    return out;
}

// The acknowledgement of that request.
auto peer_reply(std::uint32_t version) -> PeerReply
{
    auto out = PeerReply{};
    out.set_version(version);
    *out.mutable_id() = identifier('r');
    *out.mutable_initiator() = identifier('a');
    *out.mutable_recipient() = identifier('b');
    out.set_type(PEERREQUEST_PENDINGBAILMENT);
    *out.mutable_cookie() = identifier('i');
    *out.mutable_signature() = signature(SIGROLE_PEERREPLY);

    if ((2u == version) || (3u == version)) {
        *out.mutable_server() = identifier('s');
    }

    auto& body = *out.mutable_notice();
    body.set_version(version);
    body.set_ack(true);

    return out;
}

auto object(std::uint32_t version, PeerObjectType type) -> PeerObject
{
    auto out = PeerObject{};
    out.set_version(version);
    out.set_type(type);

    return out;
}

auto message(std::uint32_t version) -> PeerObject
{
    auto out = object(version, PEEROBJECT_MESSAGE);
    out.set_lvmessage("hello");

    return out;
}

// The request and reply versions each object version admits first.
auto request_version(std::uint32_t version) -> std::uint32_t
{
    return (4u < version) ? 4u : version;
}

auto request_object(std::uint32_t version) -> PeerObject
{
    auto out = object(version, PEEROBJECT_REQUEST);
    *out.mutable_lvrequest() = peer_request(request_version(version));

    return out;
}

auto response(std::uint32_t version) -> PeerObject
{
    auto out = object(version, PEEROBJECT_RESPONSE);
    *out.mutable_lvrequest() = peer_request(request_version(version));
    *out.mutable_lvreply() = peer_reply(request_version(version));

    return out;
}

auto payment(std::uint32_t version) -> PeerObject
{
    auto out = object(version, PEEROBJECT_PAYMENT);
    out.set_lvpayment("serialized cheque");

    return out;
}

auto l(std::uint32_t version, const std::string& text) -> std::string
{
    return line<PeerObject>(version, text);
}

auto check_rows(const std::vector<Row<PeerObject>>& rows) -> void
{
    for (const auto& row : rows) {
        expect_row(row, [](const auto& record) {
            return check(util::LogError(), record);
        });
    }
}
}  // namespace

TEST(PeerObjectValidator, ItemsOfEveryVersion)
{
    auto rows = std::vector<Row<PeerObject>>{};

    for (auto v = 1u; v < 9u; ++v) {
        const auto label = [&](const char* text) {
            return "version " + std::to_string(v) + ": " + text;
        };
        rows.insert(
            rows.end(),
            {
                {label("message"), message(v), ""},
                {label("empty message"),
                 changed(message(v), [](auto& r) { r.set_lvmessage(""); }), ""},
                {label("request"), request_object(v), ""},
                {label("response"), response(v), ""},
                {label("no type"),
                 changed(message(v), [](auto& r) { r.clear_type(); }),
                 l(v, "missing type")},
                {label("error type"), object(v, PEEROBJECT_ERROR),
                 l(v, "invalid type")},
                {label("message without its text"),
                 object(v, PEEROBJECT_MESSAGE), l(v, "missing lvmessage")},
                {label("message with a request"),
                 changed(
                     message(v),
                     [&](auto& r) {
                         *r.mutable_lvrequest() =
                             peer_request(request_version(v));
                     }),
                 l(v, "unexpected lvrequest present")},
                {label("request with a message"),
                 changed(
                     request_object(v), [](auto& r) { r.set_lvmessage(""); }),
                 l(v, "unexpected lvmessage present")},
                {label("request without its request"),
                 object(v, PEEROBJECT_REQUEST), l(v, "missing lvrequest")},
                {label("response without its reply"),
                 changed(response(v), [](auto& r) { r.clear_lvreply(); }),
                 l(v, "missing lvreply")},
                {label("response with a purse"),
                 changed(
                     response(v),
                     [](auto& r) {
                         r.mutable_purse()->set_version(1);
                         r.mutable_lvreply()->mutable_cookie()->set_hash(
                             "other");
                     }),
                 l(v, "unexpected purse present")},
                {label("reply to another request"),
                 changed(
                     response(v),
                     [](auto& r) {
                         *r.mutable_lvreply()->mutable_cookie() =
                             identifier('o');
                     }),
                 l(v, "reply cookie does not match request id")},
                {label("reply of another type"),
                 changed(
                     response(v),
                     [](auto& r) {
                         r.mutable_lvreply()->set_type(PEERREQUEST_STORESECRET);
                     }),
                 l(v, "reply type does not match request type")},
                {label("reply from another initiator"),
                 changed(
                     response(v),
                     [](auto& r) {
                         *r.mutable_lvreply()->mutable_initiator() =
                             identifier('x');
                     }),
                 l(v, "reply initiator does not match request initiator")},
                {label("reply to another recipient"),
                 changed(
                     response(v),
                     [](auto& r) {
                         *r.mutable_lvreply()->mutable_recipient() =
                             identifier('x');
                     }),
                 l(v, "reply recipient does not match request recipient")},
                {label("nym of version 8"),
                 changed(
                     message(v),
                     [](auto& r) { r.mutable_nym()->set_version(8); }),
                 "verify version 8 lumvex.protobuf.Nym failed: version outside "
                 "allowed range [1, " +
                     std::string{(8u == v) ? "7" : "6"} + "](8)",
                 2, l(v, "invalid nym")},
            });
    }

    check_rows(rows);
}

TEST(PeerObjectValidator, PaymentsFromVersionFiveCashFromSeven)
{
    check_rows({
        {"version 1 request with an empty payment",
         changed(request_object(1), [](auto& r) { r.set_lvpayment(""); }),
         l(1, "unexpected lvpayment found")},
        {"version 4 payment", payment(4), l(4, "unexpected lvpayment found")},
        {"version 4 payment without its text", object(4, PEEROBJECT_PAYMENT),
         l(4, "invalid type")},
        {"version 5 payment", payment(5), ""},
        {"version 8 payment", payment(8), ""},
        {"version 5 payment with a request and a message",
         changed(
             payment(5),
             [](auto& r) {
                 r.set_lvmessage("hello");
                 *r.mutable_lvrequest() = peer_request(4);
             }),
         l(5, "unexpected lvrequest present")},
        {"version 6 payment without its text", object(6, PEEROBJECT_PAYMENT),
         l(6, "missing lvpayment")},
        {"version 6 cash", object(6, PEEROBJECT_CASH), l(6, "invalid type")},
        {"version 7 cash with a request and a message",
         changed(
             object(7, PEEROBJECT_CASH),
             [](auto& r) {
                 r.set_lvmessage("hello");
                 *r.mutable_lvrequest() = peer_request(4);
             }),
         l(7, "unexpected lvmessage present")},
        {"version 7 cash with a payment",
         changed(
             object(7, PEEROBJECT_CASH), [](auto& r) { r.set_lvpayment(""); }),
         l(7, "unexpected lvpayment present")},
        {"version 7 cash without a purse", object(7, PEEROBJECT_CASH),
         l(7, "missing purse")},
        {"version 7 cash with a version 2 purse",
         changed(
             object(7, PEEROBJECT_CASH),
             [](auto& r) { r.mutable_purse()->set_version(2); }),
         "verify version 2 lumvex.protobuf.Purse failed: version outside "
         "allowed range [1, 1](2)",
         2, l(7, "invalid purse")},
        {"version 2 request holding a version 1 request",
         changed(
             request_object(2),
             [](auto& r) { *r.mutable_lvrequest() = peer_request(1); }),
         "verify version 1 lumvex.protobuf.PeerRequest failed: version outside "
         "allowed range [2, 2](1)",
         2, l(2, "invalid lvrequest")},
        {"version 1 request holding a version 2 request",
         changed(
             request_object(1),
             [](auto& r) { *r.mutable_lvrequest() = peer_request(2); }),
         ""},
        {"version 9", changed(message(8), [](auto& r) { r.set_version(9); }),
         l(9, "undefined version(9)"), 0},
    });
}
}  // namespace lumvex::protobuf::test
