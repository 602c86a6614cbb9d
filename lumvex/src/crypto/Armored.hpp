#pragma once

// The armored-text form of an envelope, beside the other armored-text
// makers (core/armored/Armored.hpp).

namespace lumvex
{
class Armored;
}  // namespace lumvex

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex::crypto
{
class Envelope;
}  // namespace lumvex::crypto

namespace lumvex::Factory
{
// A new object on the general heap, owned by the caller, never null, whose
// body is the Base64 text of the envelope's record; empty when the envelope
// does not serialise.
auto Armored(const api::Crypto& crypto, const crypto::Envelope& envelope)
    -> lumvex::Armored*;
}  // namespace lumvex::Factory
