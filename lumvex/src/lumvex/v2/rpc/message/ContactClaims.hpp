#pragma once

// How a contact reply reads the claim data of its contact records. Claim
// data needs a session's identifier decoder and the claim-tree makers, both
// above this library: lumvex_rpc_message_session installs the reader while
// the program starts. Without it a contact reply answers no claim data and
// logs an error.

#include <atomic>

#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::base::web_of_trust::claim
{
class Data;
}  // namespace lumvex::base::web_of_trust::claim

namespace lumvex::rpc::message::internal
{
// The claim data of record on alloc, owned by the record's id as api decodes
// it; throws what building the claim tree throws.
using ContactClaims = auto(*)(
                          const api::Session& api,
                          const protobuf::Contact& record,
                          util::alloc::Default alloc) noexcept(false)
                          -> base::web_of_trust::claim::Data;

extern std::atomic<ContactClaims> contact_claims_;
}  // namespace lumvex::rpc::message::internal
