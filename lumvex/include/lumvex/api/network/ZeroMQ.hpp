#pragma once

// The ZeroMQ service: the context through which every socket of the process
// is made, and the handler that authenticates CurveZMQ peers.

#include "lumvex/util/Allocator.hpp"

namespace lumvex::network::zeromq
{
class Context;
}  // namespace lumvex::network::zeromq

namespace lumvex::api::network
{
namespace internal
{
class ZeroMQ;
}  // namespace internal

class ZAP;

class ZeroMQ final : public util::pmr::Allocated
{
public:
    // One process-wide service over the null ZeroMQ context.
    static auto Null() noexcept -> const ZeroMQ&;

    // Valid until the service's Stop.
    auto Context() const noexcept -> const lumvex::network::zeromq::Context&;
    auto Internal() const noexcept -> const internal::ZeroMQ&;
    auto Internal() noexcept -> internal::ZeroMQ&;
    // Valid until the service's Stop.
    auto ZAP() const noexcept -> const network::ZAP&;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final;

    // Takes imp over, or a clone of it on alloc when imp lives on another
    // resource; a null implementation ends the process.
    ZeroMQ(
        util::pmr::unique_ptr<internal::ZeroMQ> imp,
        allocator_type alloc) noexcept;
    ZeroMQ(const ZeroMQ&) = delete;
    ZeroMQ(ZeroMQ&&) = delete;
    auto operator=(const ZeroMQ&) -> ZeroMQ& = delete;
    auto operator=(ZeroMQ&&) -> ZeroMQ& = delete;

    ~ZeroMQ() final;

private:
    util::pmr::unique_ptr<internal::ZeroMQ> imp_;
};
}  // namespace lumvex::api::network
