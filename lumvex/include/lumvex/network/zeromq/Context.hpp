#pragma once

// The handle of the process's one ZeroMQ context. It creates sockets,
// batches and pipelines and pushes one-way messages to endpoints.

#include <memory>
#include <string_view>

#include "lumvex/util/Allocator.hpp"

namespace lumvex::network::zeromq
{
class Message;

namespace internal
{
class Context;
}  // namespace internal

class Context final : public util::pmr::Allocated
{
public:
    // The process-wide blank context.
    static auto Null() noexcept -> const Context&;

    auto Internal() const noexcept -> const internal::Context&;
    auto Internal() noexcept -> internal::Context&;
    // One-way message to an endpoint over a cached push socket. False only
    // when the endpoint cannot be connected; delivery is not confirmed.
    auto PushToEndpoint(std::string_view endpoint, Message&& message)
        const noexcept -> bool;

    auto get_deleter() noexcept -> util::alloc::Delete final;

    // The implementation must be set and live on an equal memory resource.
    Context(
        std::shared_ptr<internal::Context> imp,
        allocator_type alloc) noexcept;
    Context(const Context&) = delete;
    Context(Context&&) = delete;
    auto operator=(const Context&) -> Context& = delete;
    auto operator=(Context&&) -> Context& = delete;

    ~Context() final;

private:
    friend internal::Context;

    std::shared_ptr<internal::Context> imp_;

    auto start() noexcept -> void;
};
}  // namespace lumvex::network::zeromq
