#pragma once

// The index of every nym a session's store knows: one item per nym (the key
// of its nym node and its alias), the local nyms (whose stored record is
// private), the default nym and the alternate identifiers of each nym. It
// builds the nym nodes on first use and records their new keys when an
// editor on one ends. The node is stored as a StorageNymList record.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/identity/AlternateNymIDs.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/util/Editor.internal.hpp"
#include "lumvex/v2/util/storage/Types.hpp"
#include "lumvex/v2/util/storage/tree/Node.hpp"

namespace lumvex::protobuf
{
class StorageNymList;
}  // namespace lumvex::protobuf

namespace lumvex::util::storage::tree
{
class Nym;

class Nyms final : public Node
{
public:
    using NymSet = std::pmr::set<base::identifier::Nym>;

    // Empty when no default is set.
    auto Default() const noexcept -> base::identifier::Nym;
    // Whether the nym's node has been built since this node was.
    auto Exists(const base::identifier::Nym& id) const noexcept -> bool;
    auto LocalNyms(alloc::Strategy alloc) const noexcept -> NymSet;
    // The smallest nym that lists id among its alternates, or id itself.
    auto Normalize(const base::identifier::Nym& id, alloc::Strategy alloc)
        const noexcept -> base::identifier::Nym;
    // Null, with an error line, when the nym's stored node cannot be
    // loaded.
    auto Nym(const base::identifier::Nym& id) const noexcept
        -> const tree::Nym*;

    // The editor holds this node's write lock for its life. With alternate
    // ids given (an empty set included), they replace the nym's alternates
    // when the editor ends; null leaves them as they are. id and alternates
    // must outlive the editor. Empty when the nym's stored node cannot be
    // loaded.
    auto MutableNym(
        const base::identifier::Nym& id,
        const identity::AlternateNymIDs* alternates,
        alloc::Strategy alloc) noexcept -> std::optional<Editor<tree::Nym>>;
    // Gives the thread the label in every nym that holds it; false when none
    // does.
    auto RelabelThread(
        const base::Identifier& thread,
        std::string_view label) noexcept -> bool;
    // Any id is accepted.
    auto SetDefault(const base::identifier::Nym& id) noexcept -> bool;

    // A blank key makes a blank node; a record that cannot be loaded
    // throws.
    Nyms(
        const api::Crypto& crypto,
        const api::internal::Factory& factory,
        const Plugin& plugin,
        const Hash& key) noexcept(false);
    Nyms() = delete;
    Nyms(const Nyms&) = delete;
    Nyms(Nyms&&) = delete;
    auto operator=(const Nyms&) -> Nyms& = delete;
    auto operator=(Nyms&&) -> Nyms& = delete;

    ~Nyms() final;

private:
    using NymIDSet = std::set<base::identifier::Nym>;

    mutable std::map<base::identifier::Nym, std::unique_ptr<tree::Nym>>
        nym_nodes_;
    NymIDSet local_nyms_;
    base::identifier::Nym default_nym_;
    // Ordered, so the alternate index is written in identifier order and the
    // same content keeps the same key.
    std::map<base::identifier::Nym, identity::AlternateNymIDs>
        alternates_by_main_;
    std::unordered_map<base::identifier::Nym, identity::AlternateNymIDs>
        mains_by_alternate_;

    auto nym(const Lock& lock, const base::identifier::Nym& id) noexcept
        -> tree::Nym*;
    auto save(
        tree::Nym* child,
        const Lock& lock,
        const base::identifier::Nym& id,
        const identity::AlternateNymIDs* alternates) noexcept -> void;
    auto serialize() const noexcept(false) -> protobuf::StorageNymList;
    auto set_default(const Lock& lock, const base::identifier::Nym& id) noexcept
        -> void;
    auto upgrade_create_local_nym_index(const Lock& lock) noexcept -> void;
    auto upgrade_find_default_nym(const Lock& lock) noexcept -> bool;

    auto dump(const Lock& lock, const Logger& log, std::vector<Hash>& out)
        const noexcept -> bool final;
    auto init(const Hash& key) noexcept(false) -> void final;
    auto save(const Lock& lock) const noexcept -> bool final;
    auto upgrade(const Lock& lock) noexcept -> bool final;
};
}  // namespace lumvex::util::storage::tree
