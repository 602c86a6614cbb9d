#pragma once

// The single child of the root: it names the eight top-level indexes of a
// session's store (accounts, contacts, credentials, the notary, nyms, seeds,
// servers and units) and keeps the session's encrypted master key. After an
// edit of a child ends, the trunk records the child's new key and saves
// itself, and the root's editor then saves the root.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "lumvex/v2/util/storage/tree/Node.hpp"

namespace lumvex::protobuf
{
class Ciphertext;
class StorageItems;
}  // namespace lumvex::protobuf

namespace lumvex::util::storage::tree
{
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

    // The key of a child as the trunk last recorded it.
    auto ChildKey(Slot slot) const noexcept -> Hash;
    // Shares the stored master key into out; false when none is stored,
    // logged at error level only when reporting is verbose.
    auto Load(
        std::shared_ptr<const protobuf::Ciphertext>& out,
        ErrorReporting reporting) const noexcept -> bool;
    // Replaces the master key with a copy of key and saves the trunk. It
    // takes the trunk's write lock, so no editor on a child may be open.
    auto Store(const protobuf::Ciphertext& key) noexcept -> bool;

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

    struct Child
    {
        mutable std::mutex lock_;  // guards key_
        Hash key_;
    };

    std::array<Child, slots_> children_;
    mutable std::mutex master_key_lock_;  // guards master_key_
    std::shared_ptr<const protobuf::Ciphertext> master_key_;

    auto child(Slot slot) noexcept -> Child&;
    auto child(Slot slot) const noexcept -> const Child&;
    auto serialize(protobuf::StorageItems& out) const -> void;

    auto dump(const Lock& lock, const Logger& log, std::vector<Hash>& out)
        const noexcept -> bool final;
    auto init(const Hash& key) noexcept(false) -> void final;
    auto save(const Lock& lock) const noexcept -> bool final;
    auto upgrade(const Lock& lock) noexcept -> bool final;
};
}  // namespace lumvex::util::storage::tree
