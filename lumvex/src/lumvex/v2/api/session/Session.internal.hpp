#pragma once

// What the library needs of a session beyond its public handle. Client and
// notary sessions implement it; the handle (Self()) forwards to it.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string_view>

#include "crypto/symmetric/Password.hpp"
#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Basic.hpp"

namespace lumvex::api::session
{
class Crypto;
class Factory;
}  // namespace lumvex::api::session

namespace lumvex::api::session::internal
{
class Crypto;
class Endpoints;
class Factory;
class Storage;
}  // namespace lumvex::api::session::internal

namespace lumvex::api::session
{
class EventLoop;

// Builds the event loop that StartSessionEventLoop runs; the strategy's
// result allocator is the one the loop's objects should live on.
using EventLoopBuilder = std::function<
    std::shared_ptr<EventLoop>(const api::Session&, util::alloc::Strategy&)>;
}  // namespace lumvex::api::session

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::base
{
class Secret;
}  // namespace lumvex::base

namespace lumvex::crypto::symmetric
{
class Key;
}  // namespace lumvex::crypto::symmetric

namespace lumvex::util
{
class PasswordCaller;
}  // namespace lumvex::util

namespace lumvex::api::internal
{
class Paths;
}  // namespace lumvex::api::internal

namespace lumvex::api::internal
{
class Session : virtual public api::session::Basic
{
public:
    using MasterKeyLock = std::unique_lock<std::mutex>;

    // SessionCrypto() and SessionFactory() as their public views.
    [[nodiscard]] virtual auto Crypto() const noexcept
        -> const api::session::Crypto&;
    [[nodiscard]] virtual auto Factory() const noexcept
        -> const api::session::Factory&;
    // The session's in-process endpoint names; ends the process for a
    // session that has none.
    [[nodiscard]] virtual auto Endpoints() const noexcept
        -> const api::session::internal::Endpoints&;
    // The shared handle of this session; empty until it has started.
    [[nodiscard]] virtual auto GetShared() const noexcept
        -> std::shared_ptr<const Session>;
    // What keys call when a prompt carries no password:
    // api::session::internal_password_cb unless the session says otherwise.
    [[nodiscard]] virtual auto GetInternalPasswordCallback() const noexcept
        -> InternalPasswordCallback;
    // The session's master secret into secret: the cached one, or the one
    // the stored master key unlocks, asking the password caller (once, or
    // twice when twice is set) when the default password does not unlock
    // it. key is shown to the caller (the profile identifier when empty).
    // lock must hold Lock(). A session without a master key asks the
    // password caller for the secret itself. False after an error line.
    [[nodiscard]] virtual auto GetSecret(
        const MasterKeyLock& lock,
        base::Secret& secret,
        const PasswordPrompt& reason,
        bool twice,
        std::string_view key = {}) const noexcept -> bool;
    // The smallest int: not a numbered session.
    [[nodiscard]] virtual auto Instance() const noexcept -> int;
    // Guards the master key and the cached master secret.
    [[nodiscard]] virtual auto Lock() const noexcept -> std::mutex&;
    // The session's data folder; empty for a session without one.
    [[nodiscard]] virtual auto DataFolder() const noexcept
        -> std::filesystem::path;
    // The session's path service; ends the process unless the session has
    // one.
    [[nodiscard]] virtual auto Paths() const noexcept
        -> const api::internal::Paths&;
    // Does nothing.
    auto RunJob(util::Job&& job, util::alloc::Default alloc) const noexcept
        -> void override;
    // The public handle of this session.
    [[nodiscard]] virtual auto Self() const noexcept -> const api::Session& = 0;
    // How long the cached master secret may stay unused before it is wiped;
    // negative: until the session stops.
    virtual auto SetMasterKeyTimeout(
        std::chrono::seconds timeout) const noexcept -> void;
    // True once the session announced its shutdown.
    [[nodiscard]] virtual auto ShuttingDown() const noexcept -> bool;
    // Runs the built event loop on a ZeroMQ batch of its own until the
    // session stops; false (after an error line) when it was not started.
    virtual auto StartSessionEventLoop(
        const api::session::EventLoopBuilder& builder,
        util::alloc::Strategy& alloc) const noexcept -> bool;
    // The next two end the process unless the session has them.
    [[nodiscard]] virtual auto SessionCrypto() const noexcept
        -> const api::session::internal::Crypto&;
    [[nodiscard]] virtual auto SessionFactory() const noexcept
        -> const api::session::internal::Factory&;
    // The session's record store; a session without one answers with a
    // storage that holds nothing and refuses every write.
    [[nodiscard]] virtual auto Storage() const noexcept
        -> const api::session::internal::Storage&;

    // Asks the session to stop. The result becomes ready once the session
    // object has been destroyed; a session without a stop of its own answers
    // with a ready one.
    virtual auto Stop(util::alloc::Strategy alloc) noexcept
        -> std::shared_future<void>;

    Session(const Session&) = delete;
    Session(Session&&) = delete;
    auto operator=(const Session&) -> Session& = delete;
    auto operator=(Session&&) -> Session& = delete;

    ~Session() override = default;

protected:
    Session() = default;
};
}  // namespace lumvex::api::internal

namespace lumvex::api::session
{
// The password callback of every session: the prompt (user data, never
// null) names the session; the password comes from the context's password
// caller, asked once for flag 0 and twice (with confirmation) for flag 1.
// Copies at most size bytes, without terminator, and returns how many; 0
// after "Callback error" or "Secret too big" at error level. No prompt or
// no recorded caller is an impossible state and ends the process.
auto internal_password_cb(
    char* output,
    std::int32_t size,
    std::int32_t flag,
    void* prompt) noexcept -> std::int32_t;
// Records the context's caller for internal_password_cb; every session of a
// context records the same one when it is built. Not owned.
auto SetPasswordCaller(util::PasswordCaller* caller) noexcept -> void;
// The caller recorded last; null before any.
auto PasswordCaller() noexcept -> util::PasswordCaller*;
}  // namespace lumvex::api::session
