#pragma once

#include <atomic>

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

namespace lumvex::api::internal
{
// The armored text of an envelope, a new object owned by the caller. The
// envelope library, which sits above the object factory, installs it when
// it loads (every program holding an envelope links that file); until then
// the object factory's Armored(envelope) logs an error and gives an empty
// object.
using ArmoredEnvelope = auto (*)(
    const api::Crypto& crypto,
    const lumvex::crypto::Envelope& envelope) -> lumvex::Armored*;

extern std::atomic<ArmoredEnvelope> armored_envelope_;
}  // namespace lumvex::api::internal
