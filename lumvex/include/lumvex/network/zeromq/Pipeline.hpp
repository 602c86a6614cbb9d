#pragma once

// The socket bundle of one actor. Everything it receives reaches one
// callback on the pool thread that polls its batch; Push and Send work from
// any thread and never block.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "lumvex/network/zeromq/Types.hpp"
#include "lumvex/network/zeromq/message/Message.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::network::zeromq
{
class Socket;

namespace internal
{
class Context;
class Pipeline;
}  // namespace internal

class Pipeline final : public util::alloc::Aware
{
public:
    using Callback = std::function<void(Message&&)>;
    class Imp;

    auto BatchID() const noexcept -> zeromq::BatchID;
    // Closed pipelines refuse work; Close waits for operations in progress.
    auto Close() const noexcept -> bool;
    // Queues a connect of the dealer socket; the notification's message
    // reaches the callback (without an identifier frame) once it was tried.
    auto ConnectDealer(
        std::string_view endpoint,
        std::function<Message(bool)> notify) const noexcept -> bool;
    auto ConnectionIDDealer() const noexcept -> socket::ID;
    auto ConnectionIDInternal() const noexcept -> socket::ID;
    auto ConnectionIDPull() const noexcept -> socket::ID;
    auto ConnectionIDSubscribe() const noexcept -> socket::ID;
    auto Internal() const noexcept -> const internal::Pipeline&;
    auto Internal() noexcept -> internal::Pipeline&;
    // To this pipeline's own callback; false once closed (the message then
    // stays with the caller).
    auto Push(Message&& message) const noexcept -> bool;
    // Out on the dealer socket.
    auto Send(Message&& message) const noexcept -> bool;
    auto SubscribeTo(std::string_view endpoint) const noexcept -> bool;

    auto get_allocator() const noexcept -> allocator_type final;
    auto get_deleter() noexcept -> util::alloc::Delete final;

    explicit Pipeline(Imp* imp) noexcept;
    Pipeline(const Pipeline&) = delete;
    Pipeline(Pipeline&& rhs) noexcept;
    auto operator=(const Pipeline&) -> Pipeline& = delete;
    auto operator=(Pipeline&&) -> Pipeline& = delete;

    ~Pipeline() final;

private:
    util::pmr::unique_ptr<Imp> imp_;
};
}  // namespace lumvex::network::zeromq

namespace lumvex::factory
{
auto Pipeline(
    const network::zeromq::internal::Context& context,
    std::function<void(network::zeromq::Message&&)>&& callback,
    network::zeromq::socket::EndpointRequests::span subscribe,
    network::zeromq::socket::EndpointRequests::span pull,
    network::zeromq::socket::EndpointRequests::span dealer,
    network::zeromq::socket::SocketRequests::span extra,
    network::zeromq::socket::CurveClientRequests::span curveClient,
    network::zeromq::socket::CurveServerRequests::span curveServer,
    const std::string_view name,
    const std::optional<network::zeromq::BatchID>& preallocated,
    util::alloc::Strategy alloc) noexcept -> network::zeromq::Pipeline;
}  // namespace lumvex::factory
