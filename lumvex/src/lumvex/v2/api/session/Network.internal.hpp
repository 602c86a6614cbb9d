#pragma once

// The interface of a session's network. These bodies are the blank session
// network: null services, and starts and stops that do nothing.

#include <filesystem>
#include <memory>

#include "lumvex/api/session/Network.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/v2/api/network/Network.internal.hpp"

namespace lumvex::api
{
class Options;
}  // namespace lumvex::api

namespace lumvex::api::internal
{
class Paths;
class Session;
}  // namespace lumvex::api::internal

namespace lumvex::api::network
{
class Blockchain;
class LVDHT;
}  // namespace lumvex::api::network

namespace lumvex::api::session
{
class Endpoints;
}  // namespace lumvex::api::session

namespace lumvex::api::session::internal
{
class Client;
class Notary;

class Network : public api::internal::Network
{
public:
    static auto Blank(allocator_type alloc) noexcept
        -> util::pmr::unique_ptr<Network>;
    // One process-wide blank session network.
    static auto Null() noexcept -> Network&;

    virtual auto Blockchain() const noexcept -> const network::Blockchain&;
    auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<api::internal::Network> override;
    virtual auto LVDHT() const noexcept -> const network::LVDHT&;
    auto Session() const noexcept -> const Network& final;
    auto Session() noexcept -> Network& final;
    // Starts the block-chain network and the DHT of a client session.
    virtual auto Start(
        std::shared_ptr<const Client> client,
        const api::internal::Paths& paths,
        const std::filesystem::path& dataFolder,
        const api::Options& options) noexcept -> void;
    // Starts the DHT of a notary session; its block-chain network never
    // starts.
    virtual auto Start(std::shared_ptr<const Notary> notary) noexcept -> void;
    using api::internal::Network::Start;
    // Shuts the block-chain network down; the DHT lives on until the
    // network is destroyed.
    virtual auto StopSession(util::alloc::Strategy alloc) noexcept -> void;

    explicit Network(allocator_type alloc) noexcept
        : api::internal::Network(alloc)
    {
    }
    Network(const Network&) = delete;
    Network(Network&&) = delete;
    auto operator=(const Network&) -> Network& = delete;
    auto operator=(Network&&) -> Network& = delete;

    ~Network() override = default;
};
}  // namespace lumvex::api::session::internal

namespace lumvex::factory
{
// The network of session: the ZeroMQ and asynchronous-I/O services come
// from parent, which must outlive it. Sessions that do not support block
// chains (enableBlockchain false) get a blank block-chain network.
auto NetworkSessionAPI(
    const api::internal::Session& session,
    const api::internal::Network& parent,
    const api::session::Endpoints& endpoints,
    bool enableBlockchain,
    util::alloc::Strategy alloc) noexcept
    -> util::pmr::unique_ptr<api::session::internal::Network>;
}  // namespace lumvex::factory
