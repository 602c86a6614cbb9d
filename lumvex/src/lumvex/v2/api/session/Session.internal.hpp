#pragma once

// What the library needs of a session beyond its public handle. Client and
// notary sessions implement it; the handle (Self()) forwards to it.

#include <cstdint>
#include <filesystem>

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
class Factory;
class Storage;
}  // namespace lumvex::api::session::internal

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
    // SessionCrypto() and SessionFactory() as their public views.
    [[nodiscard]] virtual auto Crypto() const noexcept
        -> const api::session::Crypto&;
    [[nodiscard]] virtual auto Factory() const noexcept
        -> const api::session::Factory&;
    // What keys call when a prompt carries no password:
    // api::session::internal_password_cb unless the session says otherwise.
    [[nodiscard]] virtual auto GetInternalPasswordCallback() const noexcept
        -> InternalPasswordCallback;
    // The session's data folder; empty for a session without one.
    [[nodiscard]] virtual auto DataFolder() const noexcept
        -> std::filesystem::path;
    // The smallest int: not a numbered session.
    [[nodiscard]] virtual auto Instance() const noexcept -> int;
    // The session's path service; ends the process unless the session has
    // one.
    [[nodiscard]] virtual auto Paths() const noexcept
        -> const api::internal::Paths&;
    // Does nothing.
    auto RunJob(util::Job&& job, util::alloc::Default alloc) const noexcept
        -> void override;
    // The public handle of this session.
    [[nodiscard]] virtual auto Self() const noexcept -> const api::Session& = 0;
    // The next two end the process unless the session has them.
    [[nodiscard]] virtual auto SessionCrypto() const noexcept
        -> const api::session::internal::Crypto&;
    [[nodiscard]] virtual auto SessionFactory() const noexcept
        -> const api::session::internal::Factory&;
    // The session's record store; a session without one answers with a
    // storage that holds nothing and refuses every write.
    [[nodiscard]] virtual auto Storage() const noexcept
        -> const api::session::internal::Storage&;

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
}  // namespace lumvex::api::session
