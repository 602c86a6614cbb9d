#pragma once

// Shared vocabulary of the messaging fabric: socket types and directions,
// process-wide identifiers and in-process endpoint names.

#include <cstddef>
#include <cstdint>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace lumvex::network::zeromq
{
using BatchID = std::uint64_t;

namespace socket
{
using ID = std::uint64_t;

enum class Type : std::uint8_t
{
    Error = 0,
    Request = 1,
    Reply = 2,
    Publish = 3,
    Subscribe = 4,
    Push = 5,
    Pull = 6,
    Pair = 7,
    Dealer = 8,
    Router = 9,
};

enum class Direction : std::uint8_t
{
    Bind = 0,
    Connect = 1
};

// Only External changes anything: the socket is bounded for untrusted peers.
enum class Policy : std::uint8_t
{
    Internal = 0,
    External = 1
};

// "unknown network::zeromq::socket::Type" for values outside the table.
auto print(Type type) noexcept -> std::string_view;
// The libzmq socket type; 0 for Error and unknown values.
auto to_native(Type type) noexcept -> int;
auto can_receive(Type type) noexcept -> bool;
auto can_transmit(Type type) noexcept -> bool;

struct EndpointRequests
    : public std::vector<std::pair<std::string_view, Direction>>
{
    using vector::vector;
    using span = std::span<const std::pair<std::string_view, Direction>>;
};

struct SocketRequest
{
    Type type_{Type::Error};
    Policy policy_{Policy::Internal};
    EndpointRequests endpoints_{};
};

struct SocketRequests : public std::vector<SocketRequest>
{
    using vector::vector;
    using span = std::span<const SocketRequest>;
};

// type, own secret key, own public key (also the routing id), server public
// key, ZAP domain, endpoints
using CurveClientRequest = std::tuple<
    Type,
    std::string_view,
    std::string_view,
    std::string_view,
    std::string_view,
    EndpointRequests>;

struct CurveClientRequests : public std::vector<CurveClientRequest>
{
    using vector::vector;
    using span = std::span<const CurveClientRequest>;
};

// type, secret key, routing id, ZAP domain, endpoints
using CurveServerRequest = std::tuple<
    Type,
    std::string_view,
    std::string_view,
    std::string_view,
    EndpointRequests>;

struct CurveServerRequests : public std::vector<CurveServerRequest>
{
    using vector::vector;
    using span = std::span<const CurveServerRequest>;
};
}  // namespace socket

// Each draws the next value of its own process-wide counter; the first is 1.
auto GetSocketID() noexcept -> socket::ID;
auto GetBatchID() noexcept -> BatchID;

// "inproc://lumvex/arbitrary/" + a process-wide counter starting at 1.
auto MakeArbitraryInproc() -> std::string;
auto MakeArbitraryInproc(std::pmr::polymorphic_allocator<char> alloc)
    -> std::pmr::string;
// "inproc://lumvex/" + instance + "/" + path + "/" + version [+ "/" + suffix]
auto MakeDeterministicInproc(std::string_view path, int instance, int version)
    -> std::string;
auto MakeDeterministicInproc(
    std::string_view path,
    int instance,
    int version,
    std::string_view suffix) -> std::string;
}  // namespace lumvex::network::zeromq
