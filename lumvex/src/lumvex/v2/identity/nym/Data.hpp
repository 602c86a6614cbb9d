#pragma once

// The changing state of one nym: its versions, alias and revision, the
// claims built from its contact credentials, and its authorities in three
// sets: those its current record lists as active, those it lists as
// revoked, and those an earlier record listed that the current one omits
// (they still answer key and payment-code look-ups but are never written
// again). The nym holds its data lock around every use.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/web_of_trust/claim/Data.hpp"
#include "lumvex/v2/identity/Authority.internal.hpp"
#include "lumvex/v2/identity/nym/AuthorityPrivate.hpp"

namespace lumvex::protobuf
{
class Nym;
}  // namespace lumvex::protobuf

namespace lumvex::identity::nym
{
class Data
{
public:
    // Keyed by the id of each authority's master credential, visited in
    // identifier order everywhere.
    using AuthorityMap =
        std::map<base::Identifier, std::unique_ptr<internal::Authority>>;
    using CredentialRecords = AuthorityPrivate::CredentialRecords;

    std::uint32_t nym_version_;
    std::uint32_t authority_index_;
    std::string alias_;
    std::atomic<std::uint64_t> revision_;
    std::optional<base::web_of_trust::claim::Data> claims_;
    AuthorityMap active_;
    AuthorityMap revoked_;
    AuthorityMap unlisted_;
    // Base58 ids of revoked authorities and credentials, passed over by
    // every key look-up.
    internal::Authority::SkipList revoked_ids_;

    static auto create_authority(
        const api::Session& api,
        const identity::internal::Nym& nym,
        const identity::Source& source,
        const CreateVersions& versions,
        const PasswordPrompt& reason,
        crypto::Parameters& parameters,
        std::uint32_t& index,
        util::alloc::Strategy& alloc) noexcept(false) -> AuthorityMap;
    static auto load_authorities(
        const api::Session& api,
        const identity::internal::Nym& nym,
        const identity::Source& source,
        const protobuf::Nym& serialized,
        const CredentialRecords& credentials) noexcept(false) -> AuthorityMap;
    static auto load_revoked(
        const api::Session& api,
        const identity::internal::Nym& nym,
        const identity::Source& source,
        const protobuf::Nym& serialized,
        const CredentialRecords& credentials,
        AuthorityMap& out) noexcept(false) -> internal::Authority::SkipList;

    // Takes a newer record of the nym. Every incoming authority is built
    // before anything changes, so a record that cannot be built leaves the
    // nym as it was (false). Authorities already held survive: they are
    // merged with their incoming copies and moved between the sets.
    auto UpdateVerified(
        const api::Session& api,
        const identity::internal::Nym& nym,
        const identity::Source& source,
        const protobuf::Nym& serialized) noexcept -> bool;

    // A new nym: one authority from the parameters, revision 1.
    Data(
        const api::Session& api,
        const identity::internal::Nym& nym,
        const identity::Source& source,
        const CreateVersions& versions,
        std::string_view alias,
        const PasswordPrompt& reason,
        crypto::Parameters& parameters,
        util::alloc::Strategy& alloc) noexcept(false);
    // A known nym from its record and its credential records.
    Data(
        const api::Session& api,
        const identity::internal::Nym& nym,
        const identity::Source& source,
        const protobuf::Nym& serialized,
        std::string_view alias,
        const CredentialRecords& credentials) noexcept(false);
    Data() = delete;
    Data(const Data&) = delete;
    Data(Data&&) = delete;
    auto operator=(const Data&) -> Data& = delete;
    auto operator=(Data&&) -> Data& = delete;

    ~Data();
};
}  // namespace lumvex::identity::nym
