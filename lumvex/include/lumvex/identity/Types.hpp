#pragma once

// The identity enumerations that nym creation reads from crypto parameters.
// The numbers are those of the records' CredentialType, SourceType and
// SourceProofType: never renumber.

#include <cstdint>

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
}  // namespace lumvex::identity
