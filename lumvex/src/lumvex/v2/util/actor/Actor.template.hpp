#pragma once

// The actor: a long-lived worker that owns a pipeline and handles every
// message on its pool thread, dispatched by the 2-byte work type.
//
// Derived supplies:
//   static auto NeverDrop(Work) noexcept -> bool;     // kept before init
//   auto do_startup() noexcept -> bool;               // false: shut down
//   auto do_shutdown() noexcept -> void;
//   auto pipeline(Work, network::zeromq::Message&&) noexcept -> void;
//   auto work() noexcept -> bool;                     // true: more to do

#include <chrono>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "lumvex/network/zeromq/Pipeline.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/WorkType.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "network/zeromq/socket/Pipeline.internal.hpp"

namespace lumvex::util
{
template <typename Derived, typename Work>
class Actor
{
    // Declared before the pipeline: a message may arrive as soon as the
    // pipeline exists.
    enum class State : std::uint8_t
    {
        PreInit,
        Running,
        Stopped
    };

    State state_{State::PreInit};
    std::list<network::zeromq::Message> pre_init_{};
    std::shared_ptr<Derived> self_{};

public:
    using Message = network::zeromq::Message;

    static constexpr auto init_ = std::uint16_t{0xfff7};
    static constexpr auto shutdown_ = value(WorkType::Shutdown);
    static constexpr auto state_machine_ = value(WorkType::StateMachine);
    static constexpr auto unknown_ = std::uint16_t{0x3fff};

    // Starts the actor: it keeps itself alive until it has shut down.
    auto Init(std::shared_ptr<Derived> self) noexcept -> void
    {
        self_ = std::move(self);
        pipeline_.Push(network::zeromq::tagged_message(init_, true));
    }

    Actor(const Actor&) = delete;
    Actor(Actor&&) = delete;
    auto operator=(const Actor&) -> Actor& = delete;
    auto operator=(Actor&&) -> Actor& = delete;

    virtual ~Actor() { pipeline_.Close(); }

protected:
    const std::string name_;
    network::zeromq::Pipeline pipeline_;

    auto signal_shutdown() const noexcept -> void
    {
        pipeline_.Push(network::zeromq::tagged_message(shutdown_, true));
    }
    // Asks for one more work step.
    auto trigger() const noexcept -> void
    {
        pipeline_.Push(network::zeromq::tagged_message(state_machine_, true));
    }

    Actor(
        const network::zeromq::internal::Context& context,
        std::string name,
        network::zeromq::socket::EndpointRequests::span subscribe = {},
        network::zeromq::socket::EndpointRequests::span pull = {},
        network::zeromq::socket::EndpointRequests::span dealer = {},
        network::zeromq::socket::SocketRequests::span extra = {},
        std::chrono::microseconds latency = std::chrono::seconds{1}) noexcept
        : name_(std::move(name))
        , pipeline_(context.Pipeline(
              [this, name = name_, latency](Message&& message) {
                  const auto start = std::chrono::steady_clock::now();
                  const auto type = work_type(message);
                  // Holds the actor when it has just shut down, so that it
                  // is released only after this call is done with it.
                  auto release = handle(std::move(message));
                  const auto spent = std::chrono::steady_clock::now() - start;

                  if (spent > latency) {
                      const auto& line = LogConsole()("Latency warning: ")(
                          name)(" spent ")(
                          std::chrono::duration_cast<std::chrono::nanoseconds>(
                              spent));

                      if (state_machine_ == type) {
                          line(" processing state machine");
                      } else {
                          line(" processing ")(print(type))(" message");
                      }

                      line.Flush();
                  }
              },
              name_,
              subscribe,
              pull,
              dealer,
              extra,
              {},
              {},
              std::nullopt,
              {}))
    {
    }

private:
    auto derived() noexcept -> Derived& { return static_cast<Derived&>(*this); }
    // The first body frame, after the identifier frame the pipeline put in
    // front; anything else is the unknown type.
    static auto work_type(const Message& message) noexcept -> std::uint16_t
    {
        const auto body = message.Payload();

        if (body.empty() || (2u != body.front().size())) { return unknown_; }

        return body.front().template As<std::uint16_t>();
    }
    auto handle(Message&& message) noexcept -> std::shared_ptr<Derived>
    {
        const auto id =
            message.ExtractFront().template As<network::zeromq::socket::ID>();
        const auto external = pipeline_.Internal().IsExternal(id);
        const auto body = message.Payload();

        if (body.empty() || (2u != body.front().size())) {
            LogError()(LVX_LOC)(name_)(": message without a work type").Flush();

            return {};
        }

        const auto type = body.front().template As<std::uint16_t>();
        const auto lifecycle =
            (init_ == type) || (shutdown_ == type) || (state_machine_ == type);

        // A peer must not start, stop or drive an actor.
        if (external && lifecycle) {
            const auto* what = (init_ == type)       ? "init"
                               : (shutdown_ == type) ? "shutdown"
                                                     : "state machine";
            LogError()(LVX_LOC)(name_)(": received ")(
                what)(" message on external socket")
                .Flush();

            return {};
        }

        switch (state_) {
        case State::PreInit: {
            if (init_ == type) { return startup(); }

            if (Derived::NeverDrop(static_cast<Work>(type))) {
                pre_init_.emplace_back(std::move(message));
            } else {
                LogTrace()(LVX_LOC)(name_)(": dropping message of type ")(
                    print(type))(" until init is processed")
                    .Flush();
            }

            return {};
        }
        case State::Running: {
            return dispatch(type, std::move(message));
        }
        case State::Stopped: {
            return {};
        }
        }

        return {};
    }
    auto startup() noexcept -> std::shared_ptr<Derived>
    {
        state_ = State::Running;

        if (false == derived().do_startup()) { return shutdown(); }

        auto queued = std::move(pre_init_);

        for (auto& message : queued) {
            const auto type =
                message.Payload().front().template As<std::uint16_t>();

            if (auto release = dispatch(type, std::move(message)); release) {
                return release;
            }
        }

        return {};
    }
    auto dispatch(std::uint16_t type, Message&& message) noexcept
        -> std::shared_ptr<Derived>
    {
        // Only the actor's own Init posts it, and only once.
        if (init_ == type) {
            LogAbort()(LVX_LOC)(name_)(": init message received twice").Abort();
        }

        if (shutdown_ == type) { return shutdown(); }

        if (state_machine_ == type) {
            // A step that leaves work behind asks for the next one.
            if (derived().work()) { trigger(); }

            return {};
        }

        derived().pipeline(static_cast<Work>(type), std::move(message));

        return {};
    }
    auto shutdown() noexcept -> std::shared_ptr<Derived>
    {
        state_ = State::Stopped;
        derived().do_shutdown();
        pipeline_.Close();

        return std::move(self_);
    }
};
}  // namespace lumvex::util
