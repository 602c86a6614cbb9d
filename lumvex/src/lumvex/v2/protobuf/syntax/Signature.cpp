#include "lumvex/v2/protobuf/syntax/check/Signature.hpp"

#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/Identifier.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
constexpr auto minimum_signature_size_ = std::size_t{32};

// What a version admits: roles from 1 up to last_role_ (and the unspecified
// role where unspecified_ is set), hash types up to last_hash_, and whether
// the format must be given.
struct Rules
{
    SignatureRole last_role_;
    bool unspecified_;
    HashType last_hash_;
    bool format_;
};

constexpr auto rules_1_ =
    Rules{SIGROLE_PEERREPLY, false, HASHTYPE_BLAKE2B512, false};
constexpr auto rules_2_ =
    Rules{SIGROLE_ACCOUNT, false, HASHTYPE_BLAKE2B512, false};
constexpr auto rules_3_ = Rules{SIGROLE_NYM, false, HASHTYPE_ETHEREUM, false};
constexpr auto rules_4_ = Rules{SIGROLE_NYM, true, HASHTYPE_ETHEREUM, true};
constexpr auto rules_5_ = Rules{SIGROLE_NYM, true, HASHTYPE_SHA3_256, true};

auto allowed_role(const Rules& rules, SignatureRole role) noexcept -> bool
{
    if (rules.unspecified_ && (SIGROLE_UNSPECIFIED == role)) { return true; }

    return (SIGROLE_PUBCREDENTIAL <= role) && (role <= rules.last_role_);
}

// Checks the signature's form, and when it passes counts it for the
// credential being checked (selfID) and its master: public and private
// self-signatures, public master signatures and id-source signatures. A
// failing signature counts nothing.
auto check_signature(
    const Rules& rules,
    const Signature& input,
    const util::Logger& log,
    const Identifier& selfID,
    const Identifier& masterID,
    unsigned int& publicSelf,
    unsigned int& privateSelf,
    unsigned int& publicMaster,
    unsigned int& publicSource,
    SignatureRole expectedRole) -> bool
{
    if (false == input.has_role()) { return fail(input, log, "missing role"); }

    const auto role = input.role();

    if (false == allowed_role(rules, role)) {
        return fail(input, log, "invalid role", role);
    }

    if ((SIGROLE_ERROR != expectedRole) && (role != expectedRole)) {
        return fail(
            input, log, "incorrect role", role, " specified ", expectedRole);
    }

    // An id source signs without a credential.
    if (SIGROLE_NYMIDSOURCE != role) {
        if (false == input.has_credentialid()) {
            return fail(input, log, "missing credentialid");
        }

        if (false == check_child(
                         input, log, SignatureAllowedIdentifier(),
                         "credentialid", input.credentialid())) {
            return false;
        }
    }

    if (false == input.has_hashtype()) {
        return fail(input, log, "missing hashtype");
    }

    // No lower bound: HASHTYPE_ERROR passes.
    if (input.hashtype() > rules.last_hash_) {
        return fail(input, log, "invalid hash type", input.hashtype());
    }

    if (false == input.has_signature()) {
        return fail(input, log, "missing signature");
    }

    if (input.signature().size() < minimum_signature_size_) {
        return fail(input, log, "invalid signature");
    }

    if (rules.format_ && (false == input.has_format())) {
        return fail(input, log, "missing format");
    }

    switch (role) {
    case SIGROLE_PUBCREDENTIAL: {
        if (input.credentialid() == selfID) { ++publicSelf; }
        if (input.credentialid() == masterID) { ++publicMaster; }
    } break;
    case SIGROLE_PRIVCREDENTIAL: {
        if (input.credentialid() == selfID) { ++privateSelf; }
    } break;
    case SIGROLE_NYMIDSOURCE: {
        ++publicSource;
    } break;
    case SIGROLE_ERROR:
    case SIGROLE_CLAIM:
    case SIGROLE_SERVERCONTRACT:
    case SIGROLE_UNITDEFINITION:
    case SIGROLE_PEERREQUEST:
    case SIGROLE_PEERREPLY:
    case SIGROLE_CONTEXT:
    case SIGROLE_ACCOUNT:
    case SIGROLE_SERVERREQUEST:
    case SIGROLE_SERVERREPLY:
    case SIGROLE_NYM:
    case SIGROLE_UNSPECIFIED:
        break;
    }

    return true;
}

// The role-only form: the full rules, counting into nothing.
auto check_role_only(
    const Rules& rules,
    const Signature& input,
    const util::Logger& log,
    SignatureRole expectedRole) -> bool
{
    const auto none = Identifier{};
    auto count = 0u;

    return check_signature(
        rules, input, log, none, none, count, count, count, count,
        expectedRole);
}
}  // namespace

#define LUMVEX_PROTOBUF_SYNTAX_SIGNATURE(N)                                    \
    auto version_##N(                                                          \
        const Signature& input, const util::Logger& log,                       \
        const Identifier& selfID, const Identifier& masterID,                  \
        unsigned int& publicSelf, unsigned int& privateSelf,                   \
        unsigned int& publicMaster, unsigned int& publicSource,                \
        SignatureRole expectedRole)                                            \
        ->bool                                                                 \
    {                                                                          \
        return check_signature(                                                \
            rules_##N##_, input, log, selfID, masterID, publicSelf,            \
            privateSelf, publicMaster, publicSource, expectedRole);            \
    }                                                                          \
                                                                               \
    auto version_##N(                                                          \
        const Signature& input, const util::Logger& log,                       \
        SignatureRole expectedRole)                                            \
        ->bool                                                                 \
    {                                                                          \
        return check_role_only(rules_##N##_, input, log, expectedRole);        \
    }
LUMVEX_PROTOBUF_SYNTAX_SIGNATURE(1)
LUMVEX_PROTOBUF_SYNTAX_SIGNATURE(2)
LUMVEX_PROTOBUF_SYNTAX_SIGNATURE(3)
LUMVEX_PROTOBUF_SYNTAX_SIGNATURE(4)
LUMVEX_PROTOBUF_SYNTAX_SIGNATURE(5)
#undef LUMVEX_PROTOBUF_SYNTAX_SIGNATURE

LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(Signature, (SignatureRole), 6, 20)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(
    Signature,
    (const Identifier&,
     const Identifier&,
     unsigned int&,
     unsigned int&,
     unsigned int&,
     unsigned int&,
     SignatureRole),
    6,
    20)
LUMVEX_PROTOBUF_SYNTAX_INSTANTIATE_GATE(Signature)
}  // namespace syntax
}  // namespace lumvex::protobuf
