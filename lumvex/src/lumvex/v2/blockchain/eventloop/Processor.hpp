#pragma once

// Runs one event loop of a chain node on the library's event-loop engine:
// every phase goes to the loop with the client session and the node's
// handle, and a shutdown announcement of the session or of the node stops
// it. The session and the node are kept alive until the engine releases
// them; the loop until the processor is destroyed.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "lumvex/v2/blockchain/eventloop/EventLoop.hpp"
#include "lumvex/v2/util/eventloop/Forwarding.hpp"

namespace lumvex::api::session
{
class Client;
}  // namespace lumvex::api::session

namespace lumvex::api::session::internal
{
class Client;
}  // namespace lumvex::api::session::internal

namespace lumvex::blockchain::internal
{
class Node;
}  // namespace lumvex::blockchain::internal

namespace lumvex::blockchain::eventloop
{
class Processor final
    : public util::eventloop::Forwarding<
          blockchain::EventLoop,
          api::session::Client,
          blockchain::Node>
{
public:
    // asio and zmq must outlive the processor; api, node and loop are not
    // null, and node has been initialised (its Self() answers).
    Processor(
        std::shared_ptr<api::network::asio::Context> asio,
        const network::zeromq::internal::Context& zmq,
        network::zeromq::BatchID batch,
        util::alloc::Strategy& alloc,
        std::shared_ptr<const api::session::internal::Client> api,
        std::shared_ptr<internal::Node> node,
        std::shared_ptr<blockchain::EventLoop> loop) noexcept;
    Processor(const Processor&) = delete;
    Processor(Processor&&) = delete;
    auto operator=(const Processor&) -> Processor& = delete;
    auto operator=(Processor&&) -> Processor& = delete;

    ~Processor() final;

private:
    // Copies: the node may be gone before the engine stops asking.
    const std::pmr::string session_shutdown_;
    const std::pmr::string node_shutdown_;
    const std::array<std::string_view, 2> shutdown_;
    std::shared_ptr<const api::session::internal::Client> api_;
    std::shared_ptr<internal::Node> node_;
    std::shared_ptr<blockchain::EventLoop> loop_;

    auto shutdown_endpoints() const noexcept
        -> std::span<const std::string_view> final;
    auto release() noexcept -> void final;
};
}  // namespace lumvex::blockchain::eventloop
