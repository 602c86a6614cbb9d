#pragma once

// A processor that hands every phase to one loop definition, telling it the
// same handles first: the context, a session, a session and a node ... The
// processors built on it keep alive what the loop and the handles live in,
// and name the broadcasts that stop them.

#include <cstddef>
#include <memory>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

#include "lumvex/v2/util/eventloop/Processor.hpp"

namespace lumvex::util::eventloop
{
template <typename Loop, typename... Told>
class Forwarding : public Processor
{
public:
    Forwarding(const Forwarding&) = delete;
    Forwarding(Forwarding&&) = delete;
    auto operator=(const Forwarding&) -> Forwarding& = delete;
    auto operator=(Forwarding&&) -> Forwarding& = delete;

    ~Forwarding() override = default;

protected:
    // The loop and every told handle must outlive the processor's last
    // phase; owner, asio and zmq as for Processor.
    Forwarding(
        Loop& loop,
        std::tuple<const Told&...> told,
        const api::session::Basic& owner,
        std::shared_ptr<api::network::asio::Context> asio,
        const network::zeromq::internal::Context& zmq,
        network::zeromq::BatchID batch,
        alloc::Strategy& alloc) noexcept
        : Processor(
              owner,
              std::move(asio),
              zmq,
              loop.RequestedInternalSockets(),
              loop.RequestedExternalSockets(),
              loop.RequestedTimerCount(),
              batch,
              loop.Description(),
              alloc)
        , loop_(loop)
        , told_(told)
    {
    }

private:
    Loop& loop_;
    const std::tuple<const Told&...> told_;

    template <typename... Args>
    auto forward(Args&&... args) const noexcept(false)
    {
        return std::apply(
            [&](const Told&... told) {
                return loop_.Run(told..., std::forward<Args>(args)...);
            },
            told_);
    }

    auto description() const noexcept -> std::string_view final
    {
        return loop_.Description();
    }
    auto run(
        state::PreInit& state,
        eventloop::Socket& shutdown,
        Proxies internal,
        Proxies external,
        alloc::Strategy& alloc) noexcept(false) -> bool final
    {
        return forward(state, shutdown, internal, external, alloc);
    }
    auto run(state::Init& state, alloc::Strategy& alloc) noexcept(false)
        -> bool final
    {
        return forward(state, alloc);
    }
    auto run(state::Prepare& state, alloc::Strategy& alloc) noexcept(false)
        -> bool final
    {
        return forward(state, alloc);
    }
    auto run(
        state::ProcessMessage& state,
        std::size_t index,
        std::optional<WorkType> type,
        network::zeromq::Message&& message,
        alloc::Strategy& alloc) noexcept(false) -> bool final
    {
        return forward(state, index, type, std::move(message), alloc);
    }
    auto run(state::Finish& state, alloc::Strategy& alloc) noexcept(false)
        -> bool final
    {
        return forward(state, alloc);
    }
    auto run(state::Reset& state, alloc::Strategy& alloc) noexcept(false)
        -> bool final
    {
        return forward(state, alloc);
    }
    auto run(state::Shutdown& state, alloc::Strategy& alloc) noexcept(false)
        -> void final
    {
        forward(state, alloc);
    }
};
}  // namespace lumvex::util::eventloop
