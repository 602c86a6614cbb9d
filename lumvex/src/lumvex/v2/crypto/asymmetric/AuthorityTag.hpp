#pragma once

// What a key needs of another nym's authority to tag a session key for it
// (Key::CalculateTag with an authority): the public encryption key of the
// authority's tag credential for an algorithm, and the identifier of the
// authority's primary credential. Authorities sit above the key library, so
// the identity library installs the look-up while the program starts, in
// the file that defines the blank authority (every program that holds an
// authority links it). Until then a key refuses to tag towards an
// authority, with an error line.

#include <atomic>

#include "lumvex/crypto/Types.hpp"

namespace lumvex::base
{
class Identifier;
}  // namespace lumvex::base

namespace lumvex::crypto::asymmetric
{
class Key;
}  // namespace lumvex::crypto::asymmetric

namespace lumvex::identity
{
class Authority;
}  // namespace lumvex::identity

namespace lumvex::crypto::asymmetric
{
struct AuthorityTagKey
{
    const Key& key_;
    const base::Identifier& id_;
};

// Throws when the authority has no tag credential for the algorithm.
using AuthorityTagLookup = auto(*)(
                               const identity::Authority& authority,
                               Algorithm type) noexcept(false)
                               -> AuthorityTagKey;

extern std::atomic<AuthorityTagLookup> authority_tag_key_;
}  // namespace lumvex::crypto::asymmetric
