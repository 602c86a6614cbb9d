#pragma once

// Reading a nym's record and gathering the credential records it names,
// from the record itself and from the session's storage.

#include <boost/unordered/unordered_flat_map.hpp>

#include <functional>
#include <memory_resource>
#include <optional>
#include <string>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/protobuf/Credential.pb.h"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/util/storage/Types.hpp"

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::crypto::hd
{
class Path;
}  // namespace lumvex::crypto::hd

namespace lumvex::protobuf
{
class Nym;
}  // namespace lumvex::protobuf

namespace lumvex::identity
{
// Credential records by credential id.
using CredentialMap = boost::unordered_flat_map<
    base::Identifier,
    protobuf::Credential,
    std::hash<base::Identifier>,
    std::equal_to<>,
    std::pmr::polymorphic_allocator<
        std::pair<const base::Identifier, protobuf::Credential>>>;

// Loads the nym record of id with its alias and, when that succeeds, gathers
// its credentials as load_parse_credentials does; the storage's answer.
auto load_all(
    const api::Session& api,
    const base::identifier::Nym& id,
    util::storage::ErrorReporting reporting,
    std::string& alias,
    std::optional<crypto::hd::Path>& path,
    protobuf::Nym& record,
    CredentialMap& credentials,
    util::alloc::Strategy alloc) noexcept -> bool;
// Gathers the credentials of the active and then the revoked authorities of
// record: a credential written in full replaces what the map holds, one
// named by id is loaded from storage only when the map lacks it. The first
// credential whose private keys carry a path of depth 5 gives path (its
// first two elements) unless path is already set.
auto load_parse_credentials(
    const api::Session& api,
    const protobuf::Nym& record,
    std::optional<crypto::hd::Path>& path,
    CredentialMap& credentials,
    util::alloc::Strategy alloc) noexcept -> void;
}  // namespace lumvex::identity
