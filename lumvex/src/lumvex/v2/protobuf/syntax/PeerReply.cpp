#include "lumvex/v2/protobuf/syntax/check/PeerReply.hpp"

#include <cstdint>
#include <string_view>

#include "lumvex/protobuf/BailmentReply.pb.h"
#include "lumvex/protobuf/ConnectionInfoReply.pb.h"
#include "lumvex/protobuf/FaucetReply.pb.h"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/protobuf/NoticeAcknowledgement.pb.h"
#include "lumvex/protobuf/OutBailmentReply.pb.h"
#include "lumvex/protobuf/PeerEnums.pb.h"
#include "lumvex/protobuf/PeerReply.pb.h"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/protobuf/VerificationReply.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/BailmentReply.hpp"
#include "lumvex/v2/protobuf/syntax/check/ConnectionInfoReply.hpp"
#include "lumvex/v2/protobuf/syntax/check/FaucetReply.hpp"
#include "lumvex/v2/protobuf/syntax/check/Identifier.hpp"
#include "lumvex/v2/protobuf/syntax/check/NoticeAcknowledgement.hpp"
#include "lumvex/v2/protobuf/syntax/check/OutBailmentReply.hpp"
#include "lumvex/v2/protobuf/syntax/check/Signature.hpp"
#include "lumvex/v2/protobuf/syntax/check/VerificationReply.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
using Body = PeerReply::ReplyCase;

// How a version treats the notary: version 1 forbids it, versions 2 and 3
// require it before the type is judged, version 4 judges it with the type.
enum class Server : std::uint8_t
{
    forbidden,
    required,
    by_type,
};

// The highest request type a version answers, and its notary rule.
struct Rules
{
    int last_type_;
    Server server_;
};

constexpr auto rules_1_ = Rules{PEERREQUEST_STORESECRET, Server::forbidden};
constexpr auto rules_2_ = Rules{PEERREQUEST_STORESECRET, Server::required};
constexpr auto rules_3_ = Rules{PEERREQUEST_VERIFIEDCLAIM, Server::required};
constexpr auto rules_4_ = Rules{PEERREQUEST_VERIFICATION, Server::by_type};

// The body that answers each request type, in the order of the types:
// pending bailments, stored secrets and verified claims are acknowledged
// with a notice.
constexpr Body bodies_[] = {
    PeerReply::kBailment,       PeerReply::kOutbailment,  PeerReply::kNotice,
    PeerReply::kConnectioninfo, PeerReply::kNotice,       PeerReply::kNotice,
    PeerReply::kFaucet,         PeerReply::kVerification,
};

// The body the type requires, through its gate; any other body, or none,
// leaves it missing.
auto check_body(
    const PeerReply& input,
    const util::Logger& log,
    Body required) noexcept -> bool
{
    const auto held = input.reply_case();

    switch (required) {
    case PeerReply::kBailment: {
        if (held != required) { return fail(input, log, "missing bailment"); }

        return check_child(
            input, log, PeerReplyAllowedBailment(), "bailment",
            input.bailment());
    }
    case PeerReply::kOutbailment: {
        if (held != required) {
            return fail(input, log, "missing outbailment");
        }

        return check_child(
            input, log, PeerReplyAllowedOutBailment(), "outbailment",
            input.outbailment());
    }
    case PeerReply::kNotice: {
        if (held != required) { return fail(input, log, "missing notice"); }

        return check_child(
            input, log, PeerReplyAllowedNotice(), "notice", input.notice());
    }
    case PeerReply::kConnectioninfo: {
        if (held != required) {
            return fail(input, log, "missing connectioninfo");
        }

        return check_child(
            input, log, PeerReplyAllowedConnectionInfo(), "connectioninfo",
            input.connectioninfo());
    }
    case PeerReply::kFaucet: {
        if (held != required) { return fail(input, log, "missing faucet"); }

        return check_child(
            input, log, PeerReplyAllowedFaucetReply(), "faucet",
            input.faucet());
    }
    case PeerReply::kVerification: {
        if (held != required) {
            return fail(input, log, "missing verification");
        }

        return check_child(
            input, log, PeerReplyAllowedVerificationReply(), "verification",
            input.verification());
    }
    case PeerReply::REPLY_NOT_SET: {
    } break;
    }

    return false;
}

auto check_reply(
    const PeerReply& input,
    const util::Logger& log,
    const Rules& rules) noexcept -> bool
{
    if (false == check_required_child(
                     input, log, PeerReplyAllowedIdentifier(), "id",
                     input.has_id(), input.id())) {
        return false;
    }

    if (false == check_required_child(
                     input, log, PeerReplyAllowedIdentifier(), "initiator",
                     input.has_initiator(), input.initiator())) {
        return false;
    }

    if (false == check_required_child(
                     input, log, PeerReplyAllowedIdentifier(), "recipient",
                     input.has_recipient(), input.recipient())) {
        return false;
    }

    if (false == input.has_type()) { return fail(input, log, "missing type"); }

    // The request the reply answers is only named here.
    if (false == input.has_cookie()) {
        return fail(input, log, "missing cookie");
    }

    if (false == input.has_signature()) {
        return fail(input, log, "missing signature");
    }

    if (false == check_child(
                     input, log, PeerReplyAllowedSignature(), "signature",
                     input.signature())) {
        return false;
    }

    switch (rules.server_) {
    case Server::forbidden: {
        if (input.has_server()) {
            return fail(input, log, "unexpected server present");
        }
    } break;
    case Server::required: {
        if (false == check_required_child(
                         input, log, PeerReplyAllowedIdentifier(), "server",
                         input.has_server(), input.server())) {
            return false;
        }
    } break;
    case Server::by_type: {
    } break;
    }

    const auto type = static_cast<int>(input.type());

    if ((PEERREQUEST_BAILMENT > type) || (rules.last_type_ < type)) {
        return fail(input, log, "invalid type");
    }

    if ((Server::by_type == rules.server_) && input.has_server()) {
        // Faucets and verifiers answer without a notary.
        if (PEERREQUEST_VERIFIEDCLAIM < type) {
            return fail(input, log, "unexpected server present");
        }

        if (false == check_child(
                         input, log, PeerReplyAllowedIdentifier(), "server",
                         input.server())) {
            return false;
        }
    }

    return check_body(input, log, bodies_[type - 1]);
}
}  // namespace

auto version_1(const PeerReply& input, const util::Logger& log) -> bool
{
    return check_reply(input, log, rules_1_);
}

// The notary is named.
auto version_2(const PeerReply& input, const util::Logger& log) -> bool
{
    return check_reply(input, log, rules_2_);
}

// Verified claims are acknowledged.
auto version_3(const PeerReply& input, const util::Logger& log) -> bool
{
    return check_reply(input, log, rules_3_);
}

// Faucet and verification replies; the notary is optional, and absent from
// those two.
auto version_4(const PeerReply& input, const util::Logger& log) -> bool
{
    return check_reply(input, log, rules_4_);
}

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(PeerReply, (), 5, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(PeerReply)
}  // namespace syntax
}  // namespace lumvex::protobuf
