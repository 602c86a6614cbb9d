#pragma once

// The handle of one libzmq socket. It records its bound and connected
// endpoints and reports every failure by its result and an error line,
// never by an exception.

#include <source_location>
#include <string_view>

#include "lumvex/network/zeromq/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::network::zeromq
{
namespace internal
{
class Socket;
}  // namespace internal

class Socket final : public util::pmr::Allocated
{
public:
    using Imp = util::pmr::unique_ptr<internal::Socket>;

    auto CanReceive() const noexcept -> bool;
    auto CanTransmit() const noexcept -> bool;
    auto ID() const noexcept -> socket::ID;
    auto Internal() const noexcept -> const internal::Socket&;
    auto Internal() noexcept -> internal::Socket&;
    auto Native() noexcept -> void*;
    auto Type() const noexcept -> socket::Type;

    // The endpoint is copied into a NUL-terminated string on the strategy's
    // work allocator.
    auto Bind(
        std::string_view endpoint,
        util::alloc::Strategy alloc = {},
        const std::source_location& loc =
            std::source_location::current()) noexcept -> bool;
    auto BindNullTerminated(
        const char* endpoint,
        const std::source_location& loc =
            std::source_location::current()) noexcept -> bool;
    auto Connect(
        std::string_view endpoint,
        util::alloc::Strategy alloc = {},
        const std::source_location& loc =
            std::source_location::current()) noexcept -> bool;
    auto ConnectNullTerminated(
        const char* endpoint,
        const std::source_location& loc =
            std::source_location::current()) noexcept -> bool;
    auto Disconnect(
        std::string_view endpoint,
        const std::source_location& loc =
            std::source_location::current()) noexcept -> bool;
    auto EnableCurveClient(
        std::string_view serverPublic,
        std::string_view ownPublic,
        std::string_view ownSecret,
        const std::source_location& loc =
            std::source_location::current()) noexcept -> bool;
    // The secret key must be exactly 32 raw bytes.
    auto EnableCurveServer(
        std::string_view secretKey,
        const std::source_location& loc =
            std::source_location::current()) noexcept -> bool;
    auto SetRoutingID(
        std::string_view id,
        const std::source_location& loc =
            std::source_location::current()) noexcept -> bool;
    auto SetZAPDomain(
        std::string_view domain,
        const std::source_location& loc =
            std::source_location::current()) noexcept -> bool;

    auto get_deleter() noexcept -> util::alloc::Delete final;

    // Takes the implementation; one on another memory resource is replaced
    // by its destructive clone on alloc.
    Socket(Imp&& imp, allocator_type alloc) noexcept;
    // A blank socket.
    explicit Socket(allocator_type alloc = {}) noexcept;
    Socket(Socket&& rhs) noexcept;
    Socket(Socket&& rhs, allocator_type alloc) noexcept;
    Socket(const Socket&) = delete;
    auto operator=(const Socket&) -> Socket& = delete;
    auto operator=(Socket&& rhs) noexcept -> Socket&;

    ~Socket() final;

private:
    Imp imp_;
};
}  // namespace lumvex::network::zeromq
