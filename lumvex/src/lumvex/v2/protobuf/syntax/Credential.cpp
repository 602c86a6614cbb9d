#include "lumvex/v2/protobuf/syntax/check/Credential.hpp"

#include <cstdint>
#include <string>

#include "lumvex/protobuf/ChildCredentialParameters.pb.h"
#include "lumvex/protobuf/ContactData.pb.h"
#include "lumvex/protobuf/Credential.pb.h"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/protobuf/KeyCredential.pb.h"
#include "lumvex/protobuf/MasterCredentialParameters.pb.h"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/protobuf/VerificationSet.pb.h"
#include "lumvex/v2/protobuf/syntax/Validator.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "lumvex/v2/protobuf/syntax/check/ChildCredentialParameters.hpp"
#include "lumvex/v2/protobuf/syntax/check/ContactData.hpp"
#include "lumvex/v2/protobuf/syntax/check/Identifier.hpp"
#include "lumvex/v2/protobuf/syntax/check/KeyCredential.hpp"
#include "lumvex/v2/protobuf/syntax/check/MasterCredentialParameters.hpp"
#include "lumvex/v2/protobuf/syntax/check/Signature.hpp"
#include "lumvex/v2/protobuf/syntax/check/VerificationSet.hpp"

namespace lumvex::protobuf
{
inline namespace syntax
{
namespace
{
auto known_role(const std::int64_t role) noexcept -> bool
{
    return (CREDROLE_MASTERKEY <= role) && (CREDROLE_VERIFY >= role);
}

// "found of expected found", the text of a wrong signature count.
auto count_text(std::uint64_t found, std::uint64_t expected) -> std::string
{
    return std::to_string(found) + " of " + std::to_string(expected) + " found";
}

// What the credential is and carries, as its common fields decide.
struct Shape
{
    bool key_{};
    bool private_{};
    unsigned expected_signatures_{};
    bool source_signature_{};
};

auto check_data(
    const Credential& input,
    const util::Logger& log,
    const Shape& shape) -> bool
{
    const auto publicData = input.publicData_case();
    const auto hasPrivate = input.has_privatecredential();

    if ((KEYMODE_PUBLIC == input.mode()) && hasPrivate) {
        return fail(input, log, " public credential contains private data");
    }

    if (shape.key_) {
        switch (publicData) {
        case Credential::kContactData: {
            return fail(input, log, "key credential contains contact data");
        }
        case Credential::kVerification: {
            return fail(
                input, log, "key credential contains verification data");
        }
        case Credential::PUBLICDATA_NOT_SET: {
            return fail(input, log, "missing public data");
        }
        case Credential::kPublicCredential: {
        } break;
        }

        if (shape.private_ && (false == hasPrivate)) {
            return fail(input, log, "missing private data");
        }
    } else {
        if (hasPrivate) {
            return fail(
                input, log, "metadata credential contains private key data");
        }

        if (Credential::kPublicCredential == publicData) {
            return fail(
                input, log, "metadata credential contains public key data");
        }
    }

    if (CREDROLE_CONTACT == input.role()) {
        if (Credential::kVerification == publicData) {
            return fail(input, log, "unexpected verification present");
        }

        if (Credential::PUBLICDATA_NOT_SET == publicData) {
            return fail(input, log, "missing contactdata");
        }

        // A nym's published profile: its items carry no ids.
        return check_child(
            input, log, CredentialAllowedContactData(), "contactdata",
            input.contactdata(), ClaimCheckType::WithoutId);
    }

    if (CREDROLE_VERIFY == input.role()) {
        if (Credential::kContactData == publicData) {
            return fail(input, log, "unexpected contactdata present");
        }

        if (Credential::PUBLICDATA_NOT_SET == publicData) {
            return fail(input, log, "missing verification");
        }

        return check_child(
            input, log, CredentialAllowedVerificationSet(), "verification",
            input.verification(), VerificationCheckType::WithoutId);
    }

    if (false == check_child(
                     input, log, CredentialAllowedKeyCredential(),
                     "publiccredential", input.publiccredential(), input.type(),
                     KEYMODE_PUBLIC)) {
        return false;
    }

    if (shape.private_ &&
        (false == check_child(
                      input, log, CredentialAllowedKeyCredential(),
                      "privatecredential", input.privatecredential(),
                      input.type(), KEYMODE_PRIVATE))) {
        return false;
    }

    return true;
}

auto check_signatures(
    const Credential& input,
    const util::Logger& log,
    const Shape& shape) -> bool
{
    const auto found = static_cast<std::uint64_t>(input.signature_size());

    if (found != shape.expected_signatures_) {
        return fail(
            input, log, "incorrect number of signatures",
            count_text(found, shape.expected_signatures_));
    }

    // A credential without parent data (a master) has no master to sign.
    const auto& masterID = input.has_childdata()
                               ? input.childdata().masterid()
                               : Identifier::default_instance();
    auto publicSelf = 0u;
    auto privateSelf = 0u;
    auto publicMaster = 0u;
    auto publicSource = 0u;

    for (const auto& signature : input.signature()) {
        if (false == check_child(
                         input, log, CredentialAllowedSignatures(), "signature",
                         signature, input.id(), masterID, publicSelf,
                         privateSelf, publicMaster, publicSource)) {
            return false;
        }
    }

    if (shape.key_ && shape.private_ && (1u != privateSelf)) {
        return fail(
            input, log, "incorrect number of private self-signatures",
            count_text(privateSelf, 1u));
    }

    if (shape.key_ && (1u != publicSelf)) {
        return fail(
            input, log, "incorrect number of public self-signatures",
            count_text(publicSelf, 1u));
    }

    if ((CREDROLE_CHILDKEY == input.role()) && (1u != publicMaster)) {
        return fail(
            input, log, "incorrect number of public master signatures",
            count_text(publicMaster, 1u));
    }

    if (shape.source_signature_ && (1u != publicSource)) {
        return fail(
            input, log, "incorrect number of public source signatures",
            count_text(publicSource, 1u));
    }

    return true;
}
}  // namespace

auto version_1(
    const Credential& input,
    const util::Logger& log,
    const KeyMode& mode,
    CredentialRole role,
    bool checkSignatures) -> bool
{
    const auto& identifiers = CredentialAllowedIdentifier();

    if (false == input.has_id()) { return fail(input, log, "missing id"); }

    if (false == check_child(input, log, identifiers, "id", input.id())) {
        return false;
    }

    if (false == input.has_type()) { return fail(input, log, "missing type"); }

    if ((CREDTYPE_LEGACY != input.type()) && (CREDTYPE_HD != input.type())) {
        return fail(input, log, "invalid type", input.type());
    }

    if (false == input.has_role()) { return fail(input, log, "missing role"); }

    if (CREDROLE_ERROR != role) {
        if (input.role() != role) {
            return fail(input, log, "incorrect role", input.role());
        }

        if (false == known_role(role)) {
            return fail(input, log, "invalid role", role);
        }
    }

    auto shape = Shape{};
    shape.expected_signatures_ = (CREDROLE_CHILDKEY == input.role()) ? 2u : 1u;

    if (false == input.has_mode()) { return fail(input, log, "missing mode"); }

    if (false == known_role(input.role())) {
        return fail(input, log, "incorrect role", input.role());
    }

    shape.key_ = (CREDROLE_MASTERKEY == input.role()) ||
                 (CREDROLE_CHILDKEY == input.role());
    // Contact and verification credentials hold no keys, whatever the
    // caller expects of keys.
    const auto required = shape.key_ ? mode : KEYMODE_NULL;

    if ((KEYMODE_ERROR != required) && (input.mode() != required)) {
        return fail(
            input, log, "incorrect mode", input.mode(),
            ". Required mode: ", required);
    }

    switch (input.mode()) {
    case KEYMODE_PRIVATE: {
        shape.private_ = true;

        if (shape.key_) { ++shape.expected_signatures_; }
    } break;
    case KEYMODE_NULL:
    case KEYMODE_PUBLIC: {
    } break;
    case KEYMODE_ERROR: {
        return fail(input, log, "invalid mode", input.mode());
    }
    }

    if (false == input.has_nymid()) {
        return fail(input, log, "missing nymid");
    }

    if (false == check_child(input, log, identifiers, "nymid", input.nymid())) {
        return false;
    }

    if (CREDROLE_MASTERKEY == input.role()) {
        if (false == input.has_masterdata()) {
            return fail(input, log, "missing masterdata");
        }

        // Set when the master's source proof is a signature by the source.
        if (false ==
            check_child(
                input, log, CredentialAllowedMasterCredentialParameters(),
                "masterdata", input.masterdata(), shape.source_signature_)) {
            return false;
        }

        if (shape.source_signature_) { ++shape.expected_signatures_; }
    } else {
        if (false == input.has_childdata()) {
            return fail(input, log, "missing childdata");
        }

        if (false == check_child(
                         input, log, CredentialAllowedChildParams(),
                         "childdata", input.childdata())) {
            return false;
        }

        if (input.has_masterdata()) {
            return fail(input, log, "child credential contains master data");
        }
    }

    if (false == check_data(input, log, shape)) { return false; }

    if (false == checkSignatures) { return true; }

    return check_signatures(input, log, shape);
}

LUMVEX_PROTOBUF_SYNTAX_FORWARD(
    Credential,
    (const KeyMode&, CredentialRole, bool),
    2,
    7,
    1)
LUMVEX_PROTOBUF_SYNTAX_UNDEFINED(
    Credential,
    (const KeyMode&, CredentialRole, bool),
    8,
    20)
}  // namespace syntax
}  // namespace lumvex::protobuf
