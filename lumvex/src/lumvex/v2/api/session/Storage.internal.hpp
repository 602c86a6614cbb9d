#pragma once

// What the library's services store and load through a session's storage.
// This class is also the storage of a session that has none: it holds
// nothing, every load and write answers false.

#include <memory>
#include <string>
#include <string_view>

#include "lumvex/api/session/Storage.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/v2/util/storage/Types.hpp"

namespace lumvex::protobuf
{
class Ciphertext;
class Seed;
}  // namespace lumvex::protobuf

namespace lumvex::api::internal
{
class Session;
}  // namespace lumvex::api::internal

namespace lumvex::crypto::symmetric
{
class Key;
}  // namespace lumvex::crypto::symmetric

namespace lumvex::api::session::internal
{
class Storage : virtual public api::session::Storage
{
public:
    // The process-wide storage of a session that has none.
    static auto Blank() noexcept -> const Storage&;

    [[nodiscard]] auto DefaultSeed() const noexcept
        -> base::identifier::HDSeed override;
    // Starts the plain backup when one is configured.
    virtual auto InitBackup() noexcept -> void;
    // Starts the backup encrypted under key when one is configured.
    virtual auto InitEncryptedBackup(
        const lumvex::crypto::symmetric::Key& key) noexcept -> void;
    [[nodiscard]] auto Internal() const noexcept -> const Storage& final
    {
        return *this;
    }
    // The seed record stored under id and its alias; false when none is
    // stored, logged at error level only when reporting is verbose.
    [[nodiscard]] virtual auto Load(
        const base::identifier::HDSeed& id,
        protobuf::Seed& output,
        std::string& alias,
        util::storage::ErrorReporting reporting) const noexcept -> bool;
    // The stored master secret; false when none is stored, logged at error
    // level only when reporting is verbose.
    [[nodiscard]] virtual auto Load(
        protobuf::Ciphertext& output,
        util::storage::ErrorReporting reporting) const noexcept -> bool;
    [[nodiscard]] auto SeedList() const noexcept -> ObjectList override;
    // Makes the stored seed id the default; false when it is not stored.
    [[nodiscard]] virtual auto SetDefaultSeed(
        const base::identifier::HDSeed& id) const noexcept -> bool;
    // Stores the seed record under id with alias as its display name,
    // replacing what was stored there; the first seed stored becomes the
    // default. False when the store refuses.
    [[nodiscard]] virtual auto Store(
        const base::identifier::HDSeed& id,
        const protobuf::Seed& data,
        std::string_view alias) const noexcept -> bool;
    // Replaces the stored master secret; false when the store refuses.
    [[nodiscard]] virtual auto Store(
        const protobuf::Ciphertext& data) const noexcept -> bool;
    [[nodiscard]] auto Internal() noexcept -> Storage& final { return *this; }
    // Opens the record store: its root is loaded (or a new store made).
    virtual auto Start() noexcept -> void;
    // Hands over the started session that owns this storage.
    virtual auto Start(
        std::shared_ptr<const api::internal::Session> session) noexcept -> void;
    // Brings stored records up to the current versions.
    virtual auto Upgrade() noexcept -> void;

    Storage(const Storage&) = delete;
    Storage(Storage&&) = delete;
    auto operator=(const Storage&) -> Storage& = delete;
    auto operator=(Storage&&) -> Storage& = delete;

    ~Storage() override = default;

protected:
    Storage() = default;
};
}  // namespace lumvex::api::session::internal
