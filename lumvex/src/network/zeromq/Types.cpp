#include "lumvex/network/zeromq/Types.hpp"

#include <zmq.h>

#include <atomic>

namespace lumvex::network::zeromq
{
namespace
{
std::atomic<std::uint64_t> socket_counter_{0};
std::atomic<std::uint64_t> batch_counter_{0};
std::atomic<std::uint64_t> arbitrary_counter_{0};

constexpr auto prefix_ = std::string_view{"inproc://lumvex/"};
}  // namespace

namespace socket
{
auto print(Type type) noexcept -> std::string_view
{
    using enum Type;

    switch (type) {
    case Error:
        return "Error";
    case Request:
        return "ZMQ_REQ";
    case Reply:
        return "ZMQ_REP";
    case Publish:
        return "ZMQ_PUB";
    case Subscribe:
        return "ZMQ_SUB";
    case Push:
        return "ZMQ_PUSH";
    case Pull:
        return "ZMQ_PULL";
    case Pair:
        return "ZMQ_PAIR";
    case Dealer:
        return "ZMQ_DEALER";
    case Router:
        return "ZMQ_ROUTER";
    }

    return "unknown network::zeromq::socket::Type";
}

auto to_native(Type type) noexcept -> int
{
    using enum Type;

    switch (type) {
    case Error:
        return 0;
    case Request:
        return ZMQ_REQ;
    case Reply:
        return ZMQ_REP;
    case Publish:
        return ZMQ_PUB;
    case Subscribe:
        return ZMQ_SUB;
    case Push:
        return ZMQ_PUSH;
    case Pull:
        return ZMQ_PULL;
    case Pair:
        return ZMQ_PAIR;
    case Dealer:
        return ZMQ_DEALER;
    case Router:
        return ZMQ_ROUTER;
    }

    return 0;
}

auto can_receive(Type type) noexcept -> bool
{
    using enum Type;

    switch (type) {
    case Request:
    case Reply:
    case Subscribe:
    case Pull:
    case Pair:
    case Dealer:
    case Router:
        return true;
    case Error:
    case Publish:
    case Push:
        return false;
    }

    return false;
}

auto can_transmit(Type type) noexcept -> bool
{
    using enum Type;

    switch (type) {
    case Request:
    case Reply:
    case Publish:
    case Push:
    case Pair:
    case Dealer:
    case Router:
        return true;
    case Error:
    case Subscribe:
    case Pull:
        return false;
    }

    return false;
}
}  // namespace socket

auto GetSocketID() noexcept -> socket::ID
{
    return ++socket_counter_;
}

auto GetBatchID() noexcept -> BatchID
{
    return ++batch_counter_;
}

auto MakeArbitraryInproc() -> std::string
{
    auto out = std::string{prefix_};
    out.append("arbitrary/");
    out.append(std::to_string(++arbitrary_counter_));

    return out;
}

auto MakeArbitraryInproc(std::pmr::polymorphic_allocator<char> alloc)
    -> std::pmr::string
{
    auto out = std::pmr::string{prefix_, alloc};
    out.append("arbitrary/");
    out.append(std::to_string(++arbitrary_counter_));

    return out;
}

auto MakeDeterministicInproc(std::string_view path, int instance, int version)
    -> std::string
{
    auto out = std::string{prefix_};
    out.append(std::to_string(instance));
    out.append("/");
    out.append(path);
    out.append("/");
    out.append(std::to_string(version));

    return out;
}

auto MakeDeterministicInproc(
    std::string_view path,
    int instance,
    int version,
    std::string_view suffix) -> std::string
{
    auto out = MakeDeterministicInproc(path, instance, version);
    out.append("/");
    out.append(suffix);

    return out;
}
}  // namespace lumvex::network::zeromq
