#pragma once

// The identity enumerations that nym creation reads from crypto parameters.
// The numbers are those of the records' CredentialType, SourceType and
// SourceProofType: never renumber.

#include <cstdint>
#include <optional>
#include <string_view>

#include "lumvex/protobuf/Types.hpp"

namespace lumvex::identity
{
// How a credential's keys are made.
enum class CredentialType : std::uint32_t
{
    Error = 0,
    Legacy = 1,
    HD = 2,
};

// What a credential is for within its authority.
enum class CredentialRole : std::uint32_t
{
    Error = 0,
    MasterKey = 1,
    ChildKey = 2,
    Contact = 3,
    Verify = 4,
};

// What a nym's identifier is derived from.
enum class SourceType : std::uint32_t
{
    Error = 0,
    PubKey = 1,
    Bip47 = 2,
};

// What a nym's keys can do for it.
enum class NymCapability : std::uint8_t
{
    SignMessage = 0,
    EncryptMessage = 1,
    AuthenticateConnection = 2,
    SignCredential = 3,
    SignContract = 4,
};

// What kind of entity a nym stands for.
enum class Type : std::uint32_t
{
    invalid = 0,
    individual = 1,
    organization = 2,
    business = 3,
    government = 4,
    server = 5,
    bot = 6,
};

// The form of a serialised nym record.
enum class Mode : std::uint8_t
{
    // The public form: every authority in full.
    Full = 0,
    // The stored form: credential ids only, with the nym's own mode and, for
    // a private nym, its authority index.
    Index = 1,
};

// How the nym id source proves the master credential.
enum class SourceProofType : std::uint32_t
{
    Error = 0,
    SelfSignature = 1,
    Signature = 2,
};

// The record values of the same numbers; 0 and any value without one give
// the error value.
auto translate(SourceType in) noexcept -> protobuf::SourceType;
auto translate(SourceProofType in) noexcept -> protobuf::SourceProofType;
auto translate(CredentialType in) noexcept -> protobuf::CredentialType;
auto translate(CredentialRole in) noexcept -> protobuf::CredentialRole;

// Raw numbers of settings and parameters: 0 to 2 (0 gives the error value),
// nothing for any other number.
auto decode_credential_type(unsigned int in) noexcept
    -> std::optional<CredentialType>;
auto decode_source_proof_type(unsigned int in) noexcept
    -> std::optional<SourceProofType>;
auto decode_source_type(unsigned int in) noexcept -> std::optional<SourceType>;

// "unknown identity::NymCapability" and "unknown identity::Type" for values
// without a name (identity::Type's 0 included).
auto print(NymCapability in) noexcept -> std::string_view;
auto print(Type in) noexcept -> std::string_view;
}  // namespace lumvex::identity

namespace lumvex::protobuf
{
// The identity values of the same numbers; 0 and any value without one give
// the error value.
auto translate(SourceType in) noexcept -> identity::SourceType;
auto translate(CredentialType in) noexcept -> identity::CredentialType;
auto translate(CredentialRole in) noexcept -> identity::CredentialRole;
}  // namespace lumvex::protobuf
