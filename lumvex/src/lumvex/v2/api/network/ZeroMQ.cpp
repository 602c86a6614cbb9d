#include "lumvex/v2/api/network/ZeroMQ.internal.hpp"

#include <memory>
#include <optional>
#include <utility>

#include "lumvex/api/Context.hpp"
#include "lumvex/api/network/ZAP.hpp"
#include "lumvex/api/network/ZeroMQ.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/network/Adopt.hpp"
#include "lumvex/util/log/Backend.hpp"
#include "lumvex/v2/util/log/backend/zeromq/Sink.hpp"
#include "network/zeromq/context/Context.internal.hpp"

namespace lumvex::api::network::internal
{
namespace
{
class ZeroMQPrivate final : public ZeroMQ
{
public:
    auto clone(allocator_type) const noexcept
        -> util::pmr::unique_ptr<ZeroMQ> final
    {
        util::LogAbort()(LVX_LOC)("constructed with wrong allocator").Abort();
    }
    auto Context() const noexcept
        -> const lumvex::network::zeromq::Context& final
    {
        util::Expects(context_.has_value());

        return *context_;
    }
    auto ZAP() const noexcept -> const network::ZAP& final
    {
        util::Expects(zap_.has_value());

        return *zap_;
    }
    auto Shutdown() noexcept -> void final
    {
        // From here on lines still in flight go to the console; the sink
        // goes while the context's threads can still take its sockets down.
        shut_down_ = true;
        util::log::backend::ZeroMQ::Get().Register({});
        sink_.reset();

        if (context_.has_value()) { context_->Internal().Stop(); }
    }
    auto Start(std::shared_ptr<const api::Context> context) noexcept
        -> void final
    {
        util::Expects(static_cast<bool>(context) && context_.has_value());
        util::Expects(zap_.has_value());

        sink_ = std::make_unique<util::log::Sink>(context_->Internal());
        context_->Internal().Start(*context_);

        // The handler of this build registers no domain and runs no loop;
        // libzmq then decides CurveZMQ handshakes by itself.
        if (false == zap_->Internal().Start(*context)) {
            util::LogDetail()(LVX_LOC)("no ZAP handler running").Flush();
        }
    }
    auto Stop() noexcept -> void final
    {
        // A context that was never shut down still holds itself through its
        // threads.
        if (false == shut_down_) { Shutdown(); }

        zap_.reset();
        context_.reset();
    }

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }

    ZeroMQPrivate(
        const api::Options& options,
        util::AsyncMonitor& monitor,
        util::alloc::Strategy alloc) noexcept
        : ZeroMQ(alloc.result)
        , context_(
              std::in_place,
              factory::ZMQContext(options, &monitor, alloc),
              alloc.result)
        , zap_(std::in_place, factory::ZAP(alloc), alloc.result)
    {
    }
    ZeroMQPrivate(const ZeroMQPrivate&) = delete;
    ZeroMQPrivate(ZeroMQPrivate&&) = delete;
    auto operator=(const ZeroMQPrivate&) -> ZeroMQPrivate& = delete;
    auto operator=(ZeroMQPrivate&&) -> ZeroMQPrivate& = delete;

    ~ZeroMQPrivate() final { Stop(); }

private:
    std::optional<lumvex::network::zeromq::Context> context_;
    std::optional<network::ZAP> zap_;
    std::unique_ptr<util::log::Sink> sink_{};
    bool shut_down_{false};
};
}  // namespace

auto ZeroMQ::Blank(allocator_type alloc) noexcept
    -> util::pmr::unique_ptr<ZeroMQ>
{
    return util::pmr::unique_ptr<ZeroMQ>{
        util::pmr::construct<ZeroMQ>(alloc, alloc)};
}

auto ZeroMQ::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<ZeroMQ>
{
    return Blank(alloc);
}

auto ZeroMQ::Context() const noexcept -> const lumvex::network::zeromq::Context&
{
    return lumvex::network::zeromq::Context::Null();
}

auto ZeroMQ::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto ZeroMQ::Shutdown() noexcept -> void {}

auto ZeroMQ::Start(std::shared_ptr<const api::Context>) noexcept -> void {}

auto ZeroMQ::Stop() noexcept -> void {}

auto ZeroMQ::ZAP() const noexcept -> const network::ZAP&
{
    return network::ZAP::Null();
}

auto ZAP::Blank(allocator_type alloc) noexcept -> util::pmr::unique_ptr<ZAP>
{
    return util::pmr::unique_ptr<ZAP>{util::pmr::construct<ZAP>(alloc, alloc)};
}

auto ZAP::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<ZAP>
{
    return Blank(alloc);
}

auto ZAP::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto ZAP::RegisterDomain(std::string_view, std::string_view) const noexcept
    -> bool
{
    return false;
}

auto ZAP::SetDefaultPolicy(ZAPPolicy) const noexcept -> bool
{
    return false;
}

auto ZAP::Start(const api::Context&) noexcept -> bool
{
    return false;
}

auto ZAP::UnregisterDomain(std::string_view) const noexcept -> bool
{
    return false;
}
}  // namespace lumvex::api::network::internal

namespace lumvex::api::network
{
ZeroMQ::ZeroMQ(
    util::pmr::unique_ptr<internal::ZeroMQ> imp,
    allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , imp_(adopt(std::move(imp), alloc))
{
}

auto ZeroMQ::Context() const noexcept -> const lumvex::network::zeromq::Context&
{
    return imp_->Context();
}

auto ZeroMQ::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto ZeroMQ::Internal() const noexcept -> const internal::ZeroMQ&
{
    return *imp_;
}

auto ZeroMQ::Internal() noexcept -> internal::ZeroMQ&
{
    return *imp_;
}

auto ZeroMQ::Null() noexcept -> const ZeroMQ&
{
    static const auto* const null = new ZeroMQ{
        internal::ZeroMQ::Blank(util::alloc::System()), util::alloc::System()};

    return *null;
}

auto ZeroMQ::ZAP() const noexcept -> const network::ZAP&
{
    return imp_->ZAP();
}

ZeroMQ::~ZeroMQ() = default;

ZAP::ZAP(
    util::pmr::unique_ptr<internal::ZAP> imp,
    allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , imp_(adopt(std::move(imp), alloc))
{
}

auto ZAP::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto ZAP::Internal() const noexcept -> const internal::ZAP&
{
    return *imp_;
}

auto ZAP::Internal() noexcept -> internal::ZAP&
{
    return *imp_;
}

auto ZAP::Null() noexcept -> const ZAP&
{
    static const auto* const null = new ZAP{
        internal::ZAP::Blank(util::alloc::System()), util::alloc::System()};

    return *null;
}

ZAP::~ZAP() = default;
}  // namespace lumvex::api::network

namespace lumvex::factory
{
auto NetworkZMQ(
    const api::Options& options,
    util::AsyncMonitor& monitor,
    util::alloc::Strategy alloc) noexcept
    -> util::pmr::unique_ptr<api::network::internal::ZeroMQ>
{
    using Imp = api::network::internal::ZeroMQPrivate;

    return util::pmr::unique_ptr<api::network::internal::ZeroMQ>{
        util::pmr::construct<Imp>(alloc.result, options, monitor, alloc)};
}

auto ZAP(util::alloc::Strategy alloc) noexcept
    -> util::pmr::unique_ptr<api::network::internal::ZAP>
{
    // No component registers a domain yet: the null handler.
    return api::network::internal::ZAP::Blank(alloc.result);
}
}  // namespace lumvex::factory
