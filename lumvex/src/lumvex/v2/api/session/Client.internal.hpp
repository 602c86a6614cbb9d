#pragma once

// What the library needs of a client session beyond its public handle.

#include <filesystem>
#include <memory>
#include <mutex>

#include "lumvex/api/session/Client.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/api/session/SessionPrivate.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"

namespace lumvex::api
{
class Crypto;
class Options;
class Settings;
}  // namespace lumvex::api

namespace lumvex::api::internal
{
class Network;
}  // namespace lumvex::api::internal

namespace lumvex::api::session
{
class Network;
class Wallet;
}  // namespace lumvex::api::session

namespace lumvex::api::session::client
{
class Contacts;
}  // namespace lumvex::api::session::client

namespace lumvex::api::session::internal
{
class Client : virtual public api::internal::Session
{
public:
    [[nodiscard]] virtual auto AsClientPublic() const noexcept
        -> const api::session::Client& = 0;
    // The session's contact book; one that knows no contact unless the
    // session keeps its own.
    [[nodiscard]] virtual auto Contacts() const noexcept
        -> const api::session::client::Contacts&;
    // True when the data folder did not exist before the session was built.
    [[nodiscard]] virtual auto FirstTimeInit() const noexcept -> bool = 0;
    // The lock that serialises the work of one nym with one notary: the
    // same mutex for the same pair for as long as the session lives.
    [[nodiscard]] virtual auto Lock(
        const base::identifier::Nym& nym,
        const base::identifier::Notary& notary) const noexcept
        -> std::recursive_mutex& = 0;
    using api::internal::Session::Lock;
    [[nodiscard]] virtual auto Network() const noexcept
        -> const api::session::Network& = 0;
    [[nodiscard]] virtual auto Wallet() const noexcept
        -> const api::session::Wallet& = 0;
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
// A client session with instance number instance, its data in folder, its
// settings in config and its records in what storage opens; what parent
// refers to, network (the process network), crypto and config must outlive
// it. An exception while it is built is logged at error level and gives an
// empty result.
auto ClientSession(
    const api::session::Parent& parent,
    const api::internal::Network& network,
    api::Options&& options,
    const api::Settings& config,
    api::Crypto& crypto,
    const std::filesystem::path& folder,
    int instance,
    bool firstTime,
    const api::session::StorageMaker& storage,
    util::alloc::Strategy alloc) noexcept
    -> std::shared_ptr<api::session::internal::Client>;
}  // namespace lumvex::factory
