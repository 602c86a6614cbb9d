#pragma once

// The process-wide library context: the services every session shares (the
// crypto service, the object factory, the periodic task scheduler, the
// settings files) and what the library changes in its process.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "lumvex/api/Periodic.hpp"
#include "lumvex/api/session/Basic.hpp"
#include "lumvex/util/Allocator.hpp"

class QObject;

namespace lumvex::network::zeromq
{
class Context;
}  // namespace lumvex::network::zeromq

namespace lumvex::rpc
{
class Processor;
}  // namespace lumvex::rpc

namespace lumvex::api::session
{
class Client;
class Notary;
}  // namespace lumvex::api::session

namespace lumvex::api
{
class Crypto;
class EventLoop;
class Factory;
class Network;
class Options;

class Context
    : public session::Basic
    , public Periodic
{
public:
    using ShutdownCallback = std::function<void()>;
    // A position in the client list or in the notary list; not the
    // session's instance number.
    using SessionIndex = std::int32_t;
    // Builds the event loop that StartContextEventLoop runs; the strategy's
    // result allocator is the one the loop's objects should live on.
    using EventLoopBuilder = std::function<std::shared_ptr<api::EventLoop>(
        const Context&,
        util::alloc::Strategy&)>;

    // The client session at index; std::out_of_range when there is none.
    virtual auto ClientSession(SessionIndex index) const noexcept(false)
        -> const session::Client& = 0;
    virtual auto ClientSessionCount() const noexcept -> std::size_t = 0;
    // The crypto service; only once the context is initialised.
    virtual auto Crypto() const noexcept -> const api::Crypto& = 0;
    // The object factory; only once the context is initialised.
    virtual auto Factory() const noexcept -> const api::Factory& = 0;
    // Starts the signal thread on the first call: interrupt, terminate,
    // hang-up and quit then stop the library. A callback given here replaces
    // an earlier one; the library's shutdown calls it once.
    virtual auto HandleSignals(
        std::optional<ShutdownCallback> callback = std::nullopt) const noexcept
        -> void = 0;
    // -1: the context is not a session, and process-wide endpoints carry -1.
    virtual auto Instance() const noexcept -> int = 0;
    // The notary session at index; std::out_of_range when there is none.
    virtual auto NotarySession(SessionIndex index) const noexcept(false)
        -> const session::Notary& = 0;
    virtual auto NotarySessionCount() const noexcept -> std::size_t = 0;
    // The process network: its ZeroMQ and asynchronous-I/O services.
    virtual auto Network() const noexcept -> const api::Network& = 0;
    virtual auto Options() const noexcept -> const api::Options& = 0;
    using session::Basic::RunJob;
    // Runs job on a worker thread.
    virtual auto RunJob(const SimpleCallback& job) const noexcept -> void = 0;
    // The identifier of this data folder's profile, kept in the main
    // settings file. Blocks until the context's initialisation has set it.
    virtual auto ProfileId() const noexcept -> std::string_view = 0;
    // The process-wide Qt object that interface models use as their root,
    // moved to parent's thread when it lives in another one. Null after the
    // library has shut down.
    virtual auto QtRootObject(QObject* parent) const noexcept -> QObject* = 0;
    // The library's RPC processor; only from the context's initialisation
    // until it shuts down.
    virtual auto RPC() const noexcept -> const rpc::Processor& = 0;
    // The client session at index when there is one (options are then
    // ignored); otherwise starts the next one, with instance number twice
    // its index, the context's options merged with options, and announces
    // it. A negative index means 0, one past the end the next session. Only
    // between the context's initialisation and its shutdown.
    virtual auto StartClientSession(
        const api::Options& options,
        SessionIndex index) const noexcept -> const session::Client& = 0;
    // The notary session at index when there is one (options are then
    // ignored); otherwise starts the next one, with instance number twice
    // its index plus one, the context's options merged with options, and
    // announces it. A negative index means 0, one past the end the next
    // session. Only between the context's initialisation and its shutdown.
    virtual auto StartNotarySession(
        const api::Options& options,
        SessionIndex index) const noexcept -> const session::Notary& = 0;
    // Runs the built event loop on a ZeroMQ batch of its own until the
    // library stops; false (after logging why) when it was not started: the
    // context is not initialised, the builder is empty, or the loop could not
    // start.
    virtual auto StartContextEventLoop(
        const EventLoopBuilder& builder,
        util::alloc::Strategy& alloc) const noexcept -> bool = 0;
    virtual auto ZMQ() const noexcept
        -> const lumvex::network::zeromq::Context& = 0;

    Context(const Context&) = delete;
    Context(Context&&) = delete;
    auto operator=(const Context&) -> Context& = delete;
    auto operator=(Context&&) -> Context& = delete;

    ~Context() override = default;

protected:
    Context() = default;
};
}  // namespace lumvex::api
