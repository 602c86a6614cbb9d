#pragma once

// The session's contacts by contact id, with the contacts merged into each
// contact and the contact that owns each nym. A contact replaces a stored
// one only when its revision is higher; a merged contact is reached through
// the contact it was merged into.

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/tree/Index.hpp"
#include "lumvex/v2/util/storage/tree/Node.hpp"

namespace lumvex::util::storage::tree
{
class Contacts final : public Node
{
public:
    // The contact's own alias, without following a merge.
    auto Alias(const base::Identifier& id) const noexcept -> std::string;
    // Merged contacts are left out.
    auto List() const noexcept -> ObjectList final;
    auto Load(
        const base::Identifier& id,
        std::shared_ptr<protobuf::Contact>& output,
        std::string& alias,
        ErrorReporting reporting) const noexcept -> bool;
    // Empty when no contact claims the nym.
    auto NymOwner(const base::identifier::Nym& nym) const noexcept
        -> base::Identifier;
    auto Save() const noexcept -> bool;

    auto Delete(const base::Identifier& id) noexcept -> bool;
    auto SetAlias(const base::Identifier& id, std::string_view alias) noexcept
        -> bool;
    auto Store(const protobuf::Contact& data, std::string_view alias) noexcept
        -> bool;

    Contacts(
        const api::Crypto& crypto,
        const api::internal::Factory& factory,
        const Plugin& plugin,
        const Hash& key) noexcept(false);
    Contacts(const Contacts&) = delete;
    Contacts(Contacts&&) = delete;
    auto operator=(const Contacts&) -> Contacts& = delete;
    auto operator=(Contacts&&) -> Contacts& = delete;

    ~Contacts() final;

private:
    // All guarded by write_lock_.
    std::map<base::Identifier, std::set<base::Identifier>> merge_;
    std::map<base::Identifier, base::Identifier> merged_;
    std::map<base::identifier::Nym, base::Identifier> nym_contact_index_;
    // The same owners as text, by contact, as the record lists them.
    std::map<std::string, std::set<std::string>> owners_;
    // Guarded by write_lock_.
    mutable TextCache text_;

    // Steps that take back a change, applied last first.
    using Undo = std::vector<std::function<void()>>;

    // Records the contact as the owner of the nyms its relationship
    // section names.
    auto extract_nyms(const Lock& lock, const protobuf::Contact& data) noexcept(
        false) -> Undo;
    // The contact id was merged into, or id itself.
    auto normalize_id(const base::Identifier& id) const noexcept(false)
        -> base::Identifier;
    auto reconcile_maps(
        const Lock& lock,
        const protobuf::Contact& data) noexcept(false) -> void;
    auto reverse_merged() noexcept(false) -> void;
    // Makes contact the owner of nym; returns the step that takes it back.
    auto set_owner(
        const base::identifier::Nym& nym,
        const base::Identifier& contact) noexcept(false)
        -> std::function<void()>;

    auto init(const Hash& key) noexcept(false) -> void final;
    auto save(const Lock& lock) const noexcept -> bool final;
};
}  // namespace lumvex::util::storage::tree
