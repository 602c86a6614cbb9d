#pragma once

// The process-wide library context, as far as the library's start and stop
// and its crypto service need it. The full context (factory, sessions)
// builds on this.

#include <functional>
#include <optional>

namespace lumvex::network::zeromq
{
class Context;
}  // namespace lumvex::network::zeromq

namespace lumvex::api
{
class Crypto;
class Options;

class Context
{
public:
    using ShutdownCallback = std::function<void()>;

    // The crypto service; only once the context is initialised.
    virtual auto Crypto() const noexcept -> const api::Crypto& = 0;
    // Starts the signal thread on the first call: interrupt, terminate,
    // hang-up and quit then stop the library.
    virtual auto HandleSignals(std::optional<ShutdownCallback> callback = std::nullopt)
        const noexcept -> void = 0;
    virtual auto Options() const noexcept -> const api::Options& = 0;
    virtual auto ZMQ() const noexcept -> const lumvex::network::zeromq::Context& = 0;

    Context(const Context&) = delete;
    Context(Context&&) = delete;
    auto operator=(const Context&) -> Context& = delete;
    auto operator=(Context&&) -> Context& = delete;

    virtual ~Context() = default;

protected:
    Context() = default;
};
}  // namespace lumvex::api
