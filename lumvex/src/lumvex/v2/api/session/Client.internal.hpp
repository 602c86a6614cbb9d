#pragma once

// What the library needs of a client session beyond its public handle.

#include <filesystem>
#include <memory>

#include "lumvex/api/session/Client.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"

namespace lumvex
{
class Flag;
}  // namespace lumvex

namespace lumvex::api
{
class Context;
class Crypto;
class Options;
class Settings;
}  // namespace lumvex::api

namespace lumvex::api::session::internal
{
class Client : public api::internal::Session
{
public:
    [[nodiscard]] virtual auto AsClientPublic() const noexcept
        -> const api::session::Client& = 0;
    // True when the data folder did not exist before the session was built.
    [[nodiscard]] virtual auto FirstTimeInit() const noexcept -> bool = 0;
    // Blocks until Start has run, then the session's own shared handle.
    [[nodiscard]] virtual auto SharedClient() const noexcept
        -> std::shared_ptr<const Client> = 0;

    // Once, after construction, on the thread that starts the session.
    virtual auto Init() noexcept -> void = 0;
    // Once, after Init; self is this session's own shared handle and must
    // not be empty.
    virtual auto Start(
        std::shared_ptr<Client> self,
        util::alloc::Strategy alloc) noexcept -> void = 0;

    Client(const Client&) = delete;
    Client(Client&&) = delete;
    auto operator=(const Client&) -> Client& = delete;
    auto operator=(Client&&) -> Client& = delete;

    ~Client() override = default;

protected:
    Client() = default;
};
}  // namespace lumvex::api::session::internal

namespace lumvex::factory
{
// A client session with instance number instance, its data in folder and
// its settings in config; parent, running, crypto and config must outlive
// it. running is switched off when the session is destroyed. An exception
// while it is built is logged at error level and gives an empty result.
auto ClientSession(
    const api::Context& parent,
    Flag& running,
    api::Options&& options,
    const api::Settings& config,
    api::Crypto& crypto,
    const std::filesystem::path& folder,
    int instance,
    bool firstTime,
    util::alloc::Strategy alloc) noexcept
    -> std::shared_ptr<api::session::internal::Client>;
}  // namespace lumvex::factory
