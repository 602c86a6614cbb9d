#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "lumvex/api/Context.hpp"
#include "lumvex/api/Options.hpp"
#include "lumvex/v2/api/network/Network.internal.hpp"
#include "lumvex/v2/api/session/Endpoints.internal.hpp"

namespace lumvex::util
{
class AsyncMonitor;
class PasswordCaller;
class ShutdownSender;
}  // namespace lumvex::util

namespace lumvex::api
{
class Settings;
}  // namespace lumvex::api

namespace lumvex::base::identifier
{
class HDSeed;
}  // namespace lumvex::base::identifier

namespace lumvex::crypto
{
class Parameters;
}  // namespace lumvex::crypto

namespace lumvex::api::internal
{
class Paths;

class Context : public api::Context
{
public:
    // The process-wide job limit; 0 means none.
    static auto MaxJobs() noexcept -> unsigned int;
    // Stores the options' limit (0 when unset) and returns it.
    static auto SetMaxJobs(const api::Options& options) noexcept
        -> unsigned int;

    // The settings object of one settings file, made on first use; valid
    // until Shutdown.
    virtual auto Config(const std::filesystem::path& path) const noexcept
        -> const api::Settings& = 0;
    // The caller given at construction, or one answering with the default
    // password when none was given; never null.
    virtual auto GetPasswordCaller() const noexcept
        -> util::PasswordCaller* = 0;
    virtual auto Paths() const noexcept -> const internal::Paths& = 0;
    virtual auto Self() const noexcept -> const api::Context& = 0;
    // With default options.
    virtual auto StartClientSession(SessionIndex index) const noexcept
        -> const api::session::Client& = 0;
    using api::Context::StartClientSession;
    // As StartClientSession(options, index); then, when words are given,
    // imports them with passphrase as an English BIP-39 seed into the
    // session's seed service. An existing session at index gets the seed
    // too.
    virtual auto StartClientSession(
        const api::Options& options,
        SessionIndex index,
        std::string_view words,
        std::string_view passphrase) const noexcept
        -> const api::session::Client& = 0;
    // The same; recovered receives the identifier of the imported seed. It
    // is the empty identifier when no words were given, and when the words
    // give no usable seed (an error line says so; the session is started
    // all the same).
    virtual auto StartClientSession(
        const api::Options& options,
        SessionIndex index,
        std::string_view words,
        std::string_view passphrase,
        base::identifier::HDSeed& recovered) const noexcept
        -> const api::session::Client& = 0;
    using api::Context::StartNotarySession;
    // As StartNotarySession(options, index); parameters (may be null) are
    // those the notary's backups would be made with.
    virtual auto StartNotarySession(
        const api::Options& options,
        const lumvex::crypto::Parameters* parameters,
        SessionIndex index) const noexcept -> const api::session::Notary& = 0;
    // With default options.
    virtual auto StartNotarySession(
        const lumvex::crypto::Parameters* parameters,
        SessionIndex index) const noexcept -> const api::session::Notary& = 0;
    // With default options and no parameters.
    virtual auto StartNotarySession(SessionIndex index) const noexcept
        -> const api::session::Notary& = 0;
    // True once the library's global shutdown notice went out.
    virtual auto ShuttingDown() const noexcept -> bool = 0;

    // Once, on the library instance thread, with the context's own handle,
    // which the context keeps until Shutdown. Ends the process when the data
    // folder is locked by another process.
    virtual auto Init(std::shared_ptr<Context> self) noexcept -> void = 0;
    // Stops the scheduler, calls the shutdown callback, releases the Qt root
    // object, the crypto service, the factory, the settings objects and the
    // own handle. The data folder stays locked until the context is gone.
    virtual auto Shutdown() noexcept -> void = 0;
};

}  // namespace lumvex::api::internal

namespace lumvex::factory
{
auto Context(
    util::AsyncMonitor& monitor,
    api::Network& network,
    const util::ShutdownSender& shutdown,
    const api::Options& options,
    util::PasswordCaller* caller) noexcept
    -> std::shared_ptr<api::internal::Context>;
}  // namespace lumvex::factory
