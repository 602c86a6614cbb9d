#pragma once

// The single child of the root: it names the eight top-level indexes of a
// session's store (accounts, contacts, credentials, the notary, nyms, seeds,
// servers and units) and keeps the session's encrypted master key. After an
// edit of a child ends, the trunk records the child's new key and saves
// itself, and the root's editor then saves the root.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>
#include <vector>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/v2/util/Editor.internal.hpp"
#include "lumvex/v2/util/storage/tree/Node.hpp"

namespace lumvex::protobuf
{
class Ciphertext;
class StorageItems;
}  // namespace lumvex::protobuf

namespace lumvex::util::storage::tree
{
class Accounts;
class Contacts;
class Credentials;
class Notary;
class Nyms;
class Seeds;
class Servers;
class Units;

class Trunk final : public Node
{
public:
    // The children, in the order of their slots.
    enum class Slot : std::uint8_t
    {
        accounts = 0,
        contacts = 1,
        credentials = 2,
        notary = 3,
        nyms = 4,
        seeds = 5,
        servers = 6,
        units = 7,
    };
    static constexpr std::size_t slots_{8};

    // Each child is built on first use from the key the trunk recorded for
    // it. A child whose record cannot be loaded (corrupt, or written by a
    // newer version) is logged and reads as empty; its stored records stay
    // as they are: changes made to it are not recorded and the trunk cannot
    // list what it reaches, so no collection discards them.
    auto Accounts() const noexcept -> const tree::Accounts&;
    // The key of a child as the trunk last recorded it.
    auto ChildKey(Slot slot) const noexcept -> Hash;
    auto Contacts() const noexcept -> const tree::Contacts&;
    auto Credentials() const noexcept -> const tree::Credentials&;
    // The notary node is built with the first id asked for. Null, with an
    // error line, when it was built for another id and id is not empty.
    auto Notary(const base::identifier::Notary& id) const noexcept
        -> const tree::Notary*;
    auto Nyms() const noexcept -> const tree::Nyms&;
    auto Seeds() const noexcept -> const tree::Seeds&;
    auto Servers() const noexcept -> const tree::Servers&;
    auto Units() const noexcept -> const tree::Units&;
    // Shares the stored master key into out; false when none is stored,
    // logged at error level only when reporting is verbose.
    auto Load(
        std::shared_ptr<const protobuf::Ciphertext>& out,
        ErrorReporting reporting) const noexcept -> bool;
    // Replaces the master key with a copy of key and saves the trunk. It
    // takes the trunk's write lock, so no editor on a child may be open.
    auto Store(const protobuf::Ciphertext& key) noexcept -> bool;

    // Each editor holds the trunk's write lock until it ends, then records
    // the child's new key and saves the trunk.
    auto MutableAccounts() noexcept -> Editor<tree::Accounts>;
    auto MutableContacts() noexcept -> Editor<tree::Contacts>;
    auto MutableCredentials() noexcept -> Editor<tree::Credentials>;
    // Nothing, as Notary() refuses.
    auto MutableNotary(const base::identifier::Notary& id) noexcept
        -> std::optional<Editor<tree::Notary>>;
    auto MutableNyms() noexcept -> Editor<tree::Nyms>;
    auto MutableSeeds() noexcept -> Editor<tree::Seeds>;
    auto MutableServers() noexcept -> Editor<tree::Servers>;
    auto MutableUnits() noexcept -> Editor<tree::Units>;

    // Loads the record under key when it is valid, otherwise starts blank.
    // A record that cannot be loaded throws.
    Trunk(
        const api::Crypto& crypto,
        const api::internal::Factory& factory,
        const Plugin& plugin,
        const Hash& key) noexcept(false);
    Trunk() = delete;
    Trunk(const Trunk&) = delete;
    Trunk(Trunk&&) = delete;
    auto operator=(const Trunk&) -> Trunk& = delete;
    auto operator=(Trunk&&) -> Trunk& = delete;

    ~Trunk() final;

private:
    friend class Root;

    template <typename T>
    struct Child
    {
        mutable std::mutex lock_;  // guards everything below
        mutable Hash key_;
        mutable std::unique_ptr<T> node_;
        // Set when the record under key_ could not be loaded.
        mutable bool unreadable_{false};
    };
    using Children = std::tuple<
        Child<tree::Accounts>,
        Child<tree::Contacts>,
        Child<tree::Credentials>,
        Child<tree::Notary>,
        Child<tree::Nyms>,
        Child<tree::Seeds>,
        Child<tree::Servers>,
        Child<tree::Units>>;

    Children children_;
    mutable std::mutex master_key_lock_;  // guards master_key_
    std::shared_ptr<const protobuf::Ciphertext> master_key_;

    template <Slot S>
    auto slot() const noexcept -> auto&
    {
        return std::get<static_cast<std::size_t>(S)>(children_);
    }
    template <Slot S>
    auto slot() noexcept -> auto&
    {
        return std::get<static_cast<std::size_t>(S)>(children_);
    }
    // The child of slot S, built on first use.
    template <Slot S>
    auto get() const noexcept -> auto&;
    template <Slot S>
    auto edit() noexcept;
    template <Slot S, typename T>
    auto save_child(T* child, const Lock& lock) noexcept -> void;
    // Builds the child of item from its key, or blank when that fails.
    template <typename T, typename... Args>
    auto build(const Child<T>& item, const Args&... args) const noexcept
        -> void;
    // Runs visit(slot lock, key, child, unreadable) for every slot whose key is valid, in slot
    // order (the notary built with an empty id when it was not built yet),
    // until it answers false.
    template <typename Visitor>
    auto each_valid(Visitor&& visit) const noexcept -> bool;
    auto notary(const base::identifier::Notary& id) const noexcept
        -> tree::Notary*;
    auto serialize(protobuf::StorageItems& out) const -> void;

    auto dump(const Lock& lock, const Logger& log, std::vector<Hash>& out)
        const noexcept -> bool final;
    auto init(const Hash& key) noexcept(false) -> void final;
    auto save(const Lock& lock) const noexcept -> bool final;
    auto upgrade(const Lock& lock) noexcept -> bool final;
};
}  // namespace lumvex::util::storage::tree
