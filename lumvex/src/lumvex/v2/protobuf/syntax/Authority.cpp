#include "lumvex/v2/protobuf/syntax/check/Authority.hpp"

#include <cstdint>

#include "lumvex/protobuf/Authority.pb.h"
#include "lumvex/protobuf/Credential.pb.h"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/protobuf/PaymentCode.pb.h"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Credential.hpp"
#include "lumvex/v2/protobuf/syntax/check/Identifier.hpp"
#include "lumvex/v2/protobuf/syntax/check/PaymentCode.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
// Credentials are checked with their signatures.
constexpr auto check_signatures_ = true;

// Whose authority it is, its master and the form it is written in.
auto check_head(
    const Authority& input,
    const util::Logger& log,
    const Identifier& nymID,
    const AuthorityMode& expectedMode) -> bool
{
    if (false == input.has_nymid()) {
        return fail(input, log, "missing nymid");
    }

    if (false ==
        check_child(
            input, log, AuthorityAllowedIdentifier(), "nymid", input.nymid())) {
        return false;
    }

    if (false == (input.nymid() == nymID)) {
        return fail(input, log, "wrong nym id");
    }

    if (false == input.has_masterid()) {
        return fail(input, log, "missing masterid");
    }

    if (false == check_child(
                     input, log, AuthorityAllowedIdentifier(), "masterid",
                     input.masterid())) {
        return false;
    }

    if (false == input.has_mode()) { return fail(input, log, "missing mode"); }

    if ((AUTHORITYMODE_ERROR != expectedMode) &&
        (expectedMode != input.mode())) {
        return fail(
            input, log, "incorrect mode",
            static_cast<std::int64_t>(input.mode()));
    }

    return true;
}

// The index form names its child credentials and holds none.
auto check_child_ids(const Authority& input, const util::Logger& log) -> bool
{
    if (false == check_forbidden(
                     input, log,
                     {{input.has_mastercredential(),
                       "unexpected mastercredential present"},
                      {0 < input.activechildren_size(),
                       "unexpected activechildren present"},
                      {0 < input.revokedchildren_size(),
                       "unexpected revokedchildren present"}})) {
        return false;
    }

    for (const auto& id : input.activechildids()) {
        if (false == check_child(
                         input, log, AuthorityAllowedIdentifier(),
                         "activechildids", id)) {
            return false;
        }
    }

    for (const auto& id : input.revokedchildids()) {
        if (false == check_child(
                         input, log, AuthorityAllowedIdentifier(),
                         "revokedchildids", id)) {
            return false;
        }
    }

    return true;
}

// A private nym numbers its authorities; a public one shows no index.
auto check_index(
    const Authority& input,
    const util::Logger& log,
    const KeyMode& keyMode) -> bool
{
    if (KEYMODE_PRIVATE == keyMode) {
        if (0u == input.index()) { return fail(input, log, "missing index"); }
    } else if (0u != input.index()) {
        return fail(input, log, "index present in public mode");
    }

    return true;
}

auto check_payment_codes_absent(const Authority& input, const util::Logger& log)
    -> bool
{
    return check_forbidden(
        input, log,
        {{0 < input.payment_code_size(), "unexpected payment_code present"}});
}

// Child credentials of the full form: any role but the master's.
auto check_children(
    const Authority& input,
    const util::Logger& log,
    const google::protobuf::RepeatedPtrField<Credential>& children,
    const char* word,
    const KeyMode& keyMode,
    bool& hd) -> bool
{
    for (const auto& child : children) {
        if (false == check_child(
                         input, log, AuthorityAllowedCredential(), word, child,
                         keyMode, CREDROLE_ERROR, check_signatures_)) {
            return false;
        }

        if (CREDTYPE_HD == child.type()) { hd = true; }

        if (CREDROLE_MASTERKEY == child.role()) {
            return fail(input, log, "unexpected master credential");
        }
    }

    return true;
}

// The full form carries the credentials themselves, only in public.
auto check_full(
    const Authority& input,
    const util::Logger& log,
    const KeyMode& keyMode,
    bool& hd) -> bool
{
    if (false == input.has_mastercredential()) {
        return fail(input, log, "missing mastercredential");
    }

    if (false == check_child(
                     input, log, AuthorityAllowedCredential(),
                     "mastercredential", input.mastercredential(), keyMode,
                     CREDROLE_MASTERKEY, check_signatures_)) {
        return false;
    }

    if (CREDTYPE_HD == input.mastercredential().type()) { hd = true; }

    if (false == (input.mastercredential().id() == input.masterid())) {
        return fail(input, log, "wrong master credential");
    }

    if (false == check_forbidden(
                     input, log,
                     {{0 < input.activechildids_size(),
                       "unexpected activechildids present"},
                      {0 < input.revokedchildids_size(),
                       "unexpected revokedchildids present"}})) {
        return false;
    }

    if (false == check_children(
                     input, log, input.activechildren(),
                     "active child credential", keyMode, hd)) {
        return false;
    }

    if (false == check_children(
                     input, log, input.revokedchildren(),
                     "revoked child credential", keyMode, hd)) {
        return false;
    }

    if (KEYMODE_PRIVATE == keyMode) {
        return fail(
            input, log, "private credentials serialized in public form");
    }

    if (hd && (0u != input.index())) {
        return fail(input, log, "index present in public mode");
    }

    return check_payment_codes_absent(input, log);
}

// The rules of every defined version; from version 7 the index form of a
// private nym may carry payment codes.
auto check_authority(
    const Authority& input,
    const util::Logger& log,
    const Identifier& nymID,
    const KeyMode& keyMode,
    bool& hd,
    const AuthorityMode& expectedMode,
    bool paymentCodes) -> bool
{
    if (false == check_head(input, log, nymID, expectedMode)) { return false; }

    if (AUTHORITYMODE_FULL == input.mode()) {
        return check_full(input, log, keyMode, hd);
    }

    if (AUTHORITYMODE_INDEX != input.mode()) {
        return fail(
            input, log, "unknown mode",
            static_cast<std::int64_t>(input.mode()));
    }

    if (false == check_index(input, log, keyMode)) { return false; }

    if (false == paymentCodes) {
        return check_child_ids(input, log) &&
               check_payment_codes_absent(input, log);
    }

    if (KEYMODE_PRIVATE == keyMode) {
        for (const auto& code : input.payment_code()) {
            if (false == check_child(
                             input, log, AuthorityAllowedPaymentCode(),
                             "payment_code", code)) {
                return false;
            }
        }
    } else if (false == check_payment_codes_absent(input, log)) {
        return false;
    }

    return check_child_ids(input, log);
}
}  // namespace

auto version_1(
    const Authority& input,
    const util::Logger& log,
    const Identifier& nymID,
    const KeyMode& keyMode,
    bool& hd,
    const AuthorityMode& expectedMode) -> bool
{
    return check_authority(input, log, nymID, keyMode, hd, expectedMode, false);
}

auto version_7(
    const Authority& input,
    const util::Logger& log,
    const Identifier& nymID,
    const KeyMode& keyMode,
    bool& hd,
    const AuthorityMode& expectedMode) -> bool
{
    return check_authority(input, log, nymID, keyMode, hd, expectedMode, true);
}

// Versions 2 to 6 admit credentials up to their own version.
LUMVEX_PROTOBUF_SYNTAX_FORWARD(
    Authority,
    (const Identifier&, const KeyMode&, bool&, const AuthorityMode&),
    2,
    6,
    1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(
    Authority,
    (const Identifier&, const KeyMode&, bool&, const AuthorityMode&),
    8,
    20)
}  // namespace syntax
}  // namespace lumvex::protobuf
