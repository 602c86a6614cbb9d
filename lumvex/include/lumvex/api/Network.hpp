#pragma once

// The process network: owner of the ZeroMQ service and the
// asynchronous-I/O service that the context and every session reach.

#include "lumvex/util/Allocator.hpp"

namespace lumvex::api
{
namespace internal
{
class Network;
}  // namespace internal

namespace network
{
class Asio;
class ZeroMQ;
}  // namespace network

class Network : public util::pmr::Allocated
{
public:
    // One process-wide network whose services are the null services; lives
    // until the process exits.
    static auto Null() noexcept -> const Network&;

    auto Asio() const noexcept -> const network::Asio&;
    auto Internal() const noexcept -> const internal::Network&;
    auto Internal() noexcept -> internal::Network&;
    auto ZeroMQ() const noexcept -> const network::ZeroMQ&;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // Takes imp over, or a clone of it on alloc when imp lives on another
    // resource; a null implementation ends the process.
    Network(
        util::pmr::unique_ptr<internal::Network> imp,
        allocator_type alloc) noexcept;
    Network(const Network&) = delete;
    Network(Network&&) = delete;
    auto operator=(const Network&) -> Network& = delete;
    auto operator=(Network&&) -> Network& = delete;

    ~Network() override;

protected:
    util::pmr::unique_ptr<internal::Network> imp_;
};
}  // namespace lumvex::api
