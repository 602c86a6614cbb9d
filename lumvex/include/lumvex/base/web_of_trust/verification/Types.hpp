#pragma once

// The vocabulary of verifications: verdicts, the two sections of a nym's
// verification set, and the value types their records carry. The verdict
// numbers are those of the record's VerificationKind: never renumber.

#include <cstdint>
#include <span>

#include "lumvex/Instance.hpp"

namespace lumvex::base
{
class Identifier;
}  // namespace lumvex::base

namespace lumvex::protobuf
{
enum VerificationKind : int;
}  // namespace lumvex::protobuf

namespace lumvex::base::web_of_trust
{
// The id of a claim and of a verification item: content-derived.
using ClaimID = base::Identifier;
using VerificationID = base::Identifier;
// Records carry times as whole seconds since the epoch; the epoch means
// unset.
using Time = util::Time;
using VersionNumber = std::uint32_t;
}  // namespace lumvex::base::web_of_trust

namespace lumvex::base::web_of_trust::verification
{
// What a verifier says of a claim.
enum class Type : std::uint8_t
{
    Error = 0,
    Affirm = 1,
    Neutral = 2,
    Refute = 3,
};

// The two halves of a nym's verification set. RemoteClaimant holds what the
// nym verified of other nyms' claims (its parties are the claimants);
// LocalClaimant what other nyms verified of the nym's own claims (its
// parties are the verifiers).
enum class SectionType : std::uint8_t
{
    RemoteClaimant = 0,
    LocalClaimant = 1,
};

// Number for number; any other number gives Error (0).
auto translate(Type value) noexcept -> protobuf::VerificationKind;
}  // namespace lumvex::base::web_of_trust::verification

namespace lumvex::protobuf
{
// Number for number; any other number gives Error.
auto translate(VerificationKind value) noexcept
    -> base::web_of_trust::verification::Type;
}  // namespace lumvex::protobuf
