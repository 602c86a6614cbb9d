#include "lumvex/v2/identity/CreateVersions.hpp"

#include "lumvex/v2/protobuf/syntax/Types.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"

namespace lumvex::identity
{
namespace
{
using protobuf::highest_allowed_version;
using protobuf::lowest_allowed_version;

auto verification_item(CreateVersions::VersionNumber set) noexcept(false)
    -> CreateVersions::VersionNumber
{
    const auto group = lowest_allowed_version(
        protobuf::VerificationSetAllowedVerificationGroup(), set,
        "VerificationSet", "VerificationGroup");
    const auto identity = lowest_allowed_version(
        protobuf::VerificationGroupAllowedVerificationIdentity(), group,
        "VerificationGroup", "VerificationIdentity");

    return lowest_allowed_version(
        protobuf::VerificationIdentityAllowedVerificationItem(), identity,
        "VerificationIdentity", "VerificationItem");
}
}  // namespace

CreateVersions::CreateVersions(VersionNumber nym) noexcept(false)
    : nym_(nym)
    , nym_id_source_(highest_allowed_version(
          protobuf::NymAllowedNymIDSource(),
          nym_,
          "Nym",
          "NymIDSource"))
    , authority_(highest_allowed_version(
          protobuf::NymAllowedAuthority(),
          nym_,
          "Nym",
          "Authority"))
    , credential_(highest_allowed_version(
          protobuf::AuthorityAllowedCredential(),
          authority_,
          "Authority",
          "Credential"))
    , contact_data_(highest_allowed_version(
          protobuf::CredentialAllowedContactData(),
          credential_,
          "Credential",
          "ContactData"))
    , verification_set_(highest_allowed_version(
          protobuf::CredentialAllowedVerificationSet(),
          credential_,
          "Credential",
          "VerificationSet"))
    , verification_item_(verification_item(verification_set_))
    , key_credential_(highest_allowed_version(
          protobuf::CredentialAllowedKeyCredential(),
          credential_,
          "Credential",
          "KeyCredential"))
    , asymmetric_key_(highest_allowed_version(
          protobuf::KeyCredentialAllowedAsymmetricKey(),
          key_credential_,
          "KeyCredential",
          "AsymmetricKey"))
{
}
}  // namespace lumvex::identity
