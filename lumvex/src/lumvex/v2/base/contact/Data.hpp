#pragma once

// The changeable state of a contact, kept behind the contact's mutex.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/web_of_trust/claim/Data.hpp"
#include "lumvex/identity/Nym.hpp"

namespace lumvex::api::session
{
class Client;
}  // namespace lumvex::api::session

namespace lumvex::base::contact
{
class Data
{
public:
    using VersionNumber = std::uint32_t;
    using ClaimData = web_of_trust::claim::Data;

    // The version written to the Contact record; never below 3 in a contact.
    VersionNumber version_{0};
    // Raised by every change the contacts service stores.
    std::uint64_t revision_{0};
    std::string label_{};
    // The contact that absorbed this one; blank when not merged.
    base::Identifier parent_{};
    // Blank when the contact has no primary nym.
    base::identifier::Nym primary_nym_{};
    // The nyms loaded for the contact; a value may be a nym the wallet could
    // not load (invalid).
    std::map<base::identifier::Nym, identity::Nym> nyms_{};
    // The contacts this one absorbed.
    std::set<base::Identifier> merged_{};
    // The contact's own claims; always present in a contact.
    std::optional<ClaimData> claims_{};
    // The merged claims; empty when they must be built again. A built tree is
    // never changed: a change drops the pointer and readers keep theirs.
    std::shared_ptr<const ClaimData> cache_{};

    // Sets the primary nym and loads each nym named by the relationship
    // claims of claims_ from the session's wallet; a nym the wallet does not
    // hold is kept as an invalid entry. Without relationship claims nothing
    // changes. Missing claims_ end the process.
    auto InitNyms(const api::session::Client& session) noexcept -> void;
};
}  // namespace lumvex::base::contact
