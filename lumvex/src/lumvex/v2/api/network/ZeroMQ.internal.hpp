#pragma once

#include <memory>
#include <string_view>

#include "lumvex/api/network/ZAP.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex::api
{
class Context;
class Options;
}  // namespace lumvex::api

namespace lumvex::network::zeromq
{
class Context;
}  // namespace lumvex::network::zeromq

namespace lumvex::util
{
class AsyncMonitor;
}  // namespace lumvex::util

namespace lumvex::api::network::internal
{
// The interface of the ZeroMQ authentication handler. These bodies are the
// null handler: every call answers false.
class ZAP : public util::pmr::Allocated
{
public:
    static auto Blank(allocator_type alloc) noexcept
        -> util::pmr::unique_ptr<ZAP>;

    virtual auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<ZAP>;
    virtual auto RegisterDomain(
        std::string_view domain,
        std::string_view handler) const noexcept -> bool;
    virtual auto SetDefaultPolicy(ZAPPolicy policy) const noexcept -> bool;
    virtual auto UnregisterDomain(std::string_view domain) const noexcept
        -> bool;
    virtual auto Start(const api::Context& context) noexcept -> bool;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit ZAP(allocator_type alloc) noexcept
        : util::pmr::Allocated(alloc)
    {
    }
    ZAP(const ZAP&) = delete;
    ZAP(ZAP&&) = delete;
    auto operator=(const ZAP&) -> ZAP& = delete;
    auto operator=(ZAP&&) -> ZAP& = delete;

    ~ZAP() override = default;
};

// The interface of the ZeroMQ service. These bodies are the null service:
// the null ZeroMQ context, the null handler, and steps that do nothing.
class ZeroMQ : public util::pmr::Allocated
{
public:
    static auto Blank(allocator_type alloc) noexcept
        -> util::pmr::unique_ptr<ZeroMQ>;

    virtual auto clone(allocator_type alloc) const noexcept
        -> util::pmr::unique_ptr<ZeroMQ>;
    // Both valid until Stop.
    virtual auto Context() const noexcept
        -> const lumvex::network::zeromq::Context&;
    virtual auto ZAP() const noexcept -> const network::ZAP&;
    // Stops the ZeroMQ context: the log sink is detached and the context's
    // threads end.
    virtual auto Shutdown() noexcept -> void;
    // Starts the ZeroMQ context (attaching the log sink) and then the ZAP
    // handler; a null context ends the process.
    virtual auto Start(std::shared_ptr<const api::Context> context) noexcept
        -> void;
    // Releases the ZAP handler, then the ZeroMQ context.
    virtual auto Stop() noexcept -> void;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit ZeroMQ(allocator_type alloc) noexcept
        : util::pmr::Allocated(alloc)
    {
    }
    ZeroMQ(const ZeroMQ&) = delete;
    ZeroMQ(ZeroMQ&&) = delete;
    auto operator=(const ZeroMQ&) -> ZeroMQ& = delete;
    auto operator=(ZeroMQ&&) -> ZeroMQ& = delete;

    ~ZeroMQ() override = default;
};
}  // namespace lumvex::api::network::internal

namespace lumvex::factory
{
auto NetworkZMQ(
    const api::Options& options,
    util::AsyncMonitor& monitor,
    util::alloc::Strategy alloc) noexcept
    -> util::pmr::unique_ptr<api::network::internal::ZeroMQ>;
auto ZAP(util::alloc::Strategy alloc) noexcept
    -> util::pmr::unique_ptr<api::network::internal::ZAP>;
}  // namespace lumvex::factory
