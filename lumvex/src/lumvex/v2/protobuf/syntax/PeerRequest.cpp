#include "lumvex/v2/protobuf/syntax/check/PeerRequest.hpp"

#include <string>
#include <string_view>

#include "lumvex/protobuf/Bailment.pb.h"
#include "lumvex/protobuf/ConnectionInfo.pb.h"
#include "lumvex/protobuf/Faucet.pb.h"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/protobuf/OutBailment.pb.h"
#include "lumvex/protobuf/PeerEnums.pb.h"
#include "lumvex/protobuf/PeerRequest.pb.h"
#include "lumvex/protobuf/PendingBailment.pb.h"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/protobuf/StoreSecret.pb.h"
#include "lumvex/protobuf/VerificationOffer.pb.h"
#include "lumvex/protobuf/VerificationRequest.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Bailment.hpp"
#include "lumvex/v2/protobuf/syntax/check/ConnectionInfo.hpp"
#include "lumvex/v2/protobuf/syntax/check/Faucet.hpp"
#include "lumvex/v2/protobuf/syntax/check/Identifier.hpp"
#include "lumvex/v2/protobuf/syntax/check/OutBailment.hpp"
#include "lumvex/v2/protobuf/syntax/check/PendingBailment.hpp"
#include "lumvex/v2/protobuf/syntax/check/Signature.hpp"
#include "lumvex/v2/protobuf/syntax/check/StoreSecret.hpp"
#include "lumvex/v2/protobuf/syntax/check/VerificationOffer.hpp"
#include "lumvex/v2/protobuf/syntax/check/VerificationRequest.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
using Body = PeerRequest::RequestCase;

// What a version knows of the request bodies: the highest request type it
// accepts; the last body (in the order of the types) that is reported as
// unexpected when another type's body is held, none meaning that the
// required body is reported missing instead; and whether a named notary is
// checked with the body, once the type is known.
struct Rules
{
    int last_type_;
    Body last_unexpected_;
    bool server_with_body_;
};

constexpr auto rules_1_ =
    Rules{PEERREQUEST_STORESECRET, PeerRequest::kStoresecret, false};
constexpr auto rules_3_ =
    Rules{PEERREQUEST_VERIFIEDCLAIM, PeerRequest::kVerificationoffer, false};
constexpr auto rules_4_ =
    Rules{PEERREQUEST_VERIFICATION, PeerRequest::REQUEST_NOT_SET, true};

// The body each request type carries, in the order of the types.
constexpr Body bodies_[] = {
    PeerRequest::kBailment,        PeerRequest::kOutbailment,
    PeerRequest::kPendingbailment, PeerRequest::kConnectioninfo,
    PeerRequest::kStoresecret,     PeerRequest::kVerificationoffer,
    PeerRequest::kFaucet,          PeerRequest::kVerification,
};

auto name_of(Body body) noexcept -> const char*
{
    switch (body) {
    case PeerRequest::kBailment:
        return "bailment";
    case PeerRequest::kOutbailment:
        return "outbailment";
    case PeerRequest::kPendingbailment:
        return "pendingbailment";
    case PeerRequest::kConnectioninfo:
        return "connectioninfo";
    case PeerRequest::kStoresecret:
        return "storesecret";
    case PeerRequest::kVerificationoffer:
        return "verificationoffer";
    case PeerRequest::kFaucet:
        return "faucet";
    case PeerRequest::kVerification:
        return "verification";
    case PeerRequest::REQUEST_NOT_SET:
        return "";
    }

    return "";
}

// A body that the version knows but the type does not ask for; bodies are
// numbered in the order of their types.
auto unexpected(Body body, const Rules& rules) noexcept -> bool
{
    if ((PeerRequest::REQUEST_NOT_SET == body) ||
        (PeerRequest::REQUEST_NOT_SET == rules.last_unexpected_)) {
        return false;
    }

    for (const auto known : bodies_) {
        if (known == body) { return true; }

        if (known == rules.last_unexpected_) { break; }
    }

    return false;
}

// The body the type requires, through its gate.
auto check_body(
    const PeerRequest& input,
    const util::Logger& log,
    Body required) noexcept -> bool
{
    const auto name = name_of(required);

    switch (required) {
    case PeerRequest::kBailment: {
        return check_child(
            input, log, PeerRequestAllowedBailment(), name, input.bailment());
    }
    case PeerRequest::kOutbailment: {
        return check_child(
            input, log, PeerRequestAllowedOutBailment(), name,
            input.outbailment());
    }
    case PeerRequest::kPendingbailment: {
        return check_child(
            input, log, PeerRequestAllowedPendingBailment(), name,
            input.pendingbailment());
    }
    case PeerRequest::kConnectioninfo: {
        return check_child(
            input, log, PeerRequestAllowedConnectionInfo(), name,
            input.connectioninfo());
    }
    case PeerRequest::kStoresecret: {
        return check_child(
            input, log, PeerRequestAllowedStoreSecret(), name,
            input.storesecret());
    }
    case PeerRequest::kVerificationoffer: {
        return check_child(
            input, log, PeerRequestAllowedVerificationOffer(), name,
            input.verificationoffer());
    }
    case PeerRequest::kFaucet: {
        return check_child(
            input, log, PeerRequestAllowedFaucet(), name, input.faucet());
    }
    case PeerRequest::kVerification: {
        return check_child(
            input, log, PeerRequestAllowedVerificationRequest(), name,
            input.verification());
    }
    case PeerRequest::REQUEST_NOT_SET: {
    } break;
    }

    return false;
}

// The identifiers, the type's presence, the cookie and the signature.
auto check_common(const PeerRequest& input, const util::Logger& log) noexcept
    -> bool
{
    if (false == check_required_child(
                     input, log, PeerRequestAllowedIdentifier(), "id",
                     input.has_id(), input.id())) {
        return false;
    }

    if (false == check_required_child(
                     input, log, PeerRequestAllowedIdentifier(), "initiator",
                     input.has_initiator(), input.initiator())) {
        return false;
    }

    if (false == check_required_child(
                     input, log, PeerRequestAllowedIdentifier(), "recipient",
                     input.has_recipient(), input.recipient())) {
        return false;
    }

    if (false == input.has_type()) { return fail(input, log, "missing type"); }

    if (false == check_required_child(
                     input, log, PeerRequestAllowedIdentifier(), "cookie",
                     input.has_cookie(), input.cookie())) {
        return false;
    }

    if (false == input.has_signature()) {
        return fail(input, log, "missing signature");
    }

    return check_child(
        input, log, PeerRequestAllowedSignature(), "signature",
        input.signature(), SIGROLE_PEERREQUEST);
}

auto check_server(const PeerRequest& input, const util::Logger& log) noexcept
    -> bool
{
    return check_required_child(
        input, log, PeerRequestAllowedIdentifier(), "server",
        input.has_server(), input.server());
}

// The type's value and the body it calls for. From version 4 the notary,
// when named, is checked once the type is known.
auto check_request(
    const PeerRequest& input,
    const util::Logger& log,
    const Rules& rules) noexcept -> bool
{
    const auto type = static_cast<int>(input.type());

    if ((PEERREQUEST_BAILMENT > type) || (rules.last_type_ < type)) {
        return fail(input, log, "invalid type");
    }

    if (rules.server_with_body_ && input.has_server()) {
        if (false == check_child(
                         input, log, PeerRequestAllowedIdentifier(), "server",
                         input.server())) {
            return false;
        }
    }

    const auto required = bodies_[type - 1];
    const auto held = input.request_case();

    if (held != required) {
        if (unexpected(held, rules)) {
            return fail(
                input, log,
                std::string{"unexpected "} + name_of(held) + " present");
        }

        return fail(input, log, std::string{"missing "} + name_of(required));
    }

    return check_body(input, log, required);
}
}  // namespace

auto version_1(const PeerRequest& input, const util::Logger& log) -> bool
{
    if (false == check_common(input, log)) { return false; }

    return check_request(input, log, rules_1_);
}

// The notary the request concerns is named.
auto version_2(const PeerRequest& input, const util::Logger& log) -> bool
{
    if (false == check_common(input, log)) { return false; }

    if (false == check_server(input, log)) { return false; }

    return check_request(input, log, rules_1_);
}

// Verified claims.
auto version_3(const PeerRequest& input, const util::Logger& log) -> bool
{
    if (false == check_common(input, log)) { return false; }

    if (false == check_server(input, log)) { return false; }

    return check_request(input, log, rules_3_);
}

// Faucet and verification requests; the notary is optional.
auto version_4(const PeerRequest& input, const util::Logger& log) -> bool
{
    if (false == check_common(input, log)) { return false; }

    return check_request(input, log, rules_4_);
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(PeerRequest, (), 5, 6, 4)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(PeerRequest, (), 7, 20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(PeerRequest)
}  // namespace syntax
}  // namespace lumvex::protobuf
