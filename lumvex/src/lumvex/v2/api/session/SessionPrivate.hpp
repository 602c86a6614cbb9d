#pragma once

// What client and notary sessions share: the session's endpoints, storage,
// object factory, crypto services and shutdown announcement, its master key
// and the cached master secret, and the forwarding of periodic tasks and
// background jobs to the library context.

#include <chrono>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>

#include "lumvex/api/Options.hpp"
#include "lumvex/api/Periodic.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/symmetric/Key.hpp"
#include "lumvex/protobuf/Ciphertext.pb.h"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/ShutdownSender.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/util/storage/driver/Config.internal.hpp"

class QObject;

namespace lumvex
{
class Flag;
}  // namespace lumvex

namespace lumvex::api
{
class Context;
class Settings;
}  // namespace lumvex::api

namespace lumvex::api::internal
{
class Paths;
}  // namespace lumvex::api::internal

namespace lumvex::api::network::asio
{
class Context;
}  // namespace lumvex::api::network::asio

namespace lumvex::network::zeromq
{
class Context;
}  // namespace lumvex::network::zeromq

namespace lumvex::util
{
class PasswordCaller;
}  // namespace lumvex::util

namespace lumvex::api::session
{
// What a session takes from its library context. Everything it refers to
// outlives the session.
struct Parent
{
    const api::Context& context_;
    const api::internal::Paths& paths_;
    // Asked for the master password; not null. Without a callback the
    // default password answers, and a line at error level says so.
    util::PasswordCaller* password_;
    // The context's running flag.
    const Flag& running_;
    const lumvex::network::zeromq::Context& zmq_;
    std::shared_ptr<api::network::asio::Context> asio_;
};

// Opens the session's record store with the configuration the session
// built; null when it cannot.
using StorageMaker = std::function<std::shared_ptr<internal::Storage>(
    const util::storage::driver::Config&)>;
}  // namespace lumvex::api::session

namespace lumvex::api
{
class SessionPrivate
    : virtual public internal::Session
    , virtual public api::Periodic
{
public:
    // Periodic tasks and background jobs run on the context's.
    auto Cancel(TaskID task) const noexcept -> bool final;
    auto Reschedule(TaskID task, std::chrono::seconds interval) const noexcept
        -> bool final;
    auto Schedule(std::chrono::seconds interval, const SimpleCallback& task)
        const noexcept -> TaskID final;
    auto Schedule(
        std::chrono::seconds interval,
        const SimpleCallback& task,
        std::chrono::seconds last) const noexcept -> TaskID final;
    auto RunJob(util::Job&& job, util::alloc::Default alloc) const noexcept
        -> void final;

    // The settings file of the session.
    [[nodiscard]] auto Config() const noexcept -> const api::Settings&;
    [[nodiscard]] auto DataFolder() const noexcept
        -> std::filesystem::path final;
    [[nodiscard]] auto Endpoints() const noexcept
        -> const session::internal::Endpoints& final;
    // True when the session's data folder did not exist before.
    [[nodiscard]] auto FirstTimeInit() const noexcept -> bool;
    // Waits until the session has started.
    [[nodiscard]] auto GetShared() const noexcept
        -> std::shared_ptr<const internal::Session> final;
    [[nodiscard]] auto GetSecret(
        const MasterKeyLock& lock,
        base::Secret& secret,
        const PasswordPrompt& reason,
        bool twice,
        std::string_view key = {}) const noexcept -> bool final;
    [[nodiscard]] auto Instance() const noexcept -> int final;
    [[nodiscard]] auto Lock() const noexcept -> std::mutex& final;
    // The key that protects the master secret, made (asking for a new
    // master password) when none is stored. Still locked. lock must hold
    // Lock().
    [[nodiscard]] auto MasterKey(const MasterKeyLock& lock) const noexcept
        -> const lumvex::crypto::symmetric::Key&;
    [[nodiscard]] auto Options() const noexcept -> const api::Options&;
    [[nodiscard]] auto Parent() const noexcept -> const api::Context&;
    [[nodiscard]] auto Paths() const noexcept
        -> const api::internal::Paths& final;
    [[nodiscard]] auto QtRootObject(QObject* parent) const noexcept -> QObject*;
    [[nodiscard]] auto SessionCrypto() const noexcept
        -> const session::internal::Crypto& final;
    [[nodiscard]] auto SessionFactory() const noexcept
        -> const session::internal::Factory& final;
    auto SetMasterKeyTimeout(std::chrono::seconds timeout) const noexcept
        -> void final;
    [[nodiscard]] auto ShuttingDown() const noexcept -> bool final;
    auto StartSessionEventLoop(
        const session::EventLoopBuilder& builder,
        util::alloc::Strategy& alloc) const noexcept -> bool final;
    [[nodiscard]] auto Storage() const noexcept
        -> const session::internal::Storage& final;
    // Wipes the master secret and announces the shutdown; the future
    // completes when the derived session calls shutdown_complete() as it
    // goes.
    auto Stop(util::alloc::Strategy alloc) noexcept
        -> std::shared_future<void> override;

    SessionPrivate(const SessionPrivate&) = delete;
    SessionPrivate(SessionPrivate&&) = delete;
    auto operator=(const SessionPrivate&) -> SessionPrivate& = delete;
    auto operator=(SessionPrivate&&) -> SessionPrivate& = delete;

    ~SessionPrivate() override;

protected:
    // factory is made over this session by the derived one; storage opens
    // the record store. Missing endpoints, factory or storage end the
    // process.
    SessionPrivate(
        const session::Parent& parent,
        api::Options&& options,
        api::Crypto& crypto,
        const api::Settings& settings,
        std::filesystem::path dataFolder,
        int instance,
        bool firstTime,
        std::unique_ptr<session::internal::Factory> factory,
        const session::StorageMaker& storage) noexcept;

    // Derives the storage encryption key when an encrypted backup is
    // configured and a default seed exists, then starts storage: storage is
    // always started and upgraded, only the encrypted backup needs the key.
    auto init() noexcept -> void;
    // Storage's backups, Start and Upgrade.
    auto start() noexcept -> void;
    // The session has started: GetShared() answers, storage gets it.
    auto start(std::shared_ptr<const internal::Session> self) noexcept -> void;
    // What the session takes from its context.
    auto session_parent() const noexcept -> const session::Parent&
    {
        return parent_;
    }
    // The session's crypto services, to attach or shut down the block-chain
    // service.
    auto session_crypto() noexcept -> session::internal::Crypto&
    {
        return *crypto_;
    }
    // Completes the future that Stop handed out.
    auto shutdown_complete() noexcept -> void;
    // Wipes the master secret and releases the session crypto's resources
    // and the factory.
    auto cleanup() noexcept -> void;

private:
    const int instance_;
    std::unique_ptr<session::internal::Endpoints> endpoints_;
    const session::Parent parent_;
    const api::Settings& settings_;
    const api::Options options_;
    const std::filesystem::path data_folder_;
    const bool first_time_;
    const util::storage::driver::Config storage_config_;
    std::unique_ptr<session::internal::Factory> factory_;
    std::shared_ptr<session::internal::Storage> storage_;
    std::unique_ptr<session::internal::Crypto> crypto_;
    std::optional<lumvex::crypto::symmetric::Key> storage_key_;
    util::ShutdownSender shutdown_sender_;
    mutable std::mutex master_key_lock_;  // guards the five fields below
    mutable protobuf::Ciphertext encrypted_secret_;
    mutable std::optional<base::Secret> master_secret_;
    mutable std::optional<lumvex::crypto::symmetric::Key> master_key_;
    mutable std::chrono::seconds timeout_;
    mutable std::chrono::system_clock::time_point last_used_;
    mutable std::mutex self_lock_;  // guards self_
    std::weak_ptr<const internal::Session> self_;
    std::promise<void> started_;
    std::shared_future<void> started_future_;
    std::promise<void> shutdown_;
    std::shared_future<void> shutdown_future_;
    bool shutdown_completed_;
    // The wipe of an unused master secret, once a time-out is set; guarded
    // by master_key_lock_.
    mutable Periodic::TaskID expiry_;

    auto ask(
        const PasswordPrompt& reason,
        base::Secret& password,
        std::string_view key,
        bool twice) const noexcept -> void;
    // The key of the encrypted backup, from the default seed.
    auto derive_storage_key() noexcept -> void;
    auto expire_secret() const noexcept -> void;
    // Drops the cached master secret and the master key; the caller holds
    // master_key_lock_.
    auto forget() const noexcept -> void;
    auto make_master_key(const MasterKeyLock& lock) const noexcept -> void;
};
}  // namespace lumvex::api
