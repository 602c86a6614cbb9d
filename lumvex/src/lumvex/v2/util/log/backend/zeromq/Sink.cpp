#include "lumvex/v2/util/log/backend/zeromq/Sink.hpp"

#include <cstdint>
#include <optional>

#include "lumvex/network/zeromq/Pipeline.hpp"
#include "lumvex/util/log/Backend.hpp"
#include "network/zeromq/LogSender.hpp"
#include "network/zeromq/context/Context.internal.hpp"

namespace lumvex::util::log
{
namespace zmq = network::zeromq;

namespace
{
constexpr auto log_line_ = std::uint16_t{0xffff};

auto print(zmq::Message&& message) noexcept -> void
{
    try {
        static_cast<void>(message.ExtractFront());  // the receiving socket
        const auto body = message.Payload();

        // Only whole log lines are printed; anything else is ignored.
        if ((6u != body.size()) || (2u != body[0].size()) ||
            (log_line_ != body[0].As<std::uint16_t>())) {
            return;
        }

        backend::Console::Get().Print(
            body[3].Bytes(),
            body[2].Bytes(),
            body[1].As<std::int32_t>(),
            0u != body[4].As<std::uint8_t>(),
            0u != body[5].As<std::uint8_t>());
    } catch (...) {
        // A malformed frame width: not a line of ours.
    }
}
}  // namespace

struct Sink::Imp {
    const std::string endpoint_{zmq::LogSinkEndpoint()};
    const zmq::socket::EndpointRequests pull_{{endpoint_, zmq::socket::Direction::Bind}};
    zmq::Pipeline pipeline_;

    explicit Imp(const zmq::internal::Context& context) noexcept
        : pipeline_(context.Pipeline(
              [](zmq::Message&& message) { print(std::move(message)); },
              "zeromq log backend",
              {},
              zmq::socket::EndpointRequests::span{pull_.data(), pull_.size()},
              {},
              {},
              {},
              {},
              std::nullopt,
              {}))
    {
    }
};

Sink::Sink(const zmq::internal::Context& context) noexcept
    : imp_(std::make_unique<Imp>(context))
{
}

Sink::~Sink() = default;
}  // namespace lumvex::util::log
