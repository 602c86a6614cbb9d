#include "lumvex/v2/api/network/Network.internal.hpp"

#include <optional>
#include <utility>

#include "lumvex/api/Network.hpp"
#include "lumvex/api/Options.hpp"
#include "lumvex/api/network/Asio.hpp"
#include "lumvex/api/network/ZeroMQ.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/network/Adopt.hpp"
#include "lumvex/v2/api/network/Asio.internal.hpp"
#include "lumvex/v2/api/network/ZeroMQ.internal.hpp"

namespace lumvex::api::internal
{
NullSessionNetwork null_session_network_{nullptr};

namespace
{
// Holds the two services; the ZeroMQ service is built first, so the
// asynchronous-I/O service goes first when the network is destroyed.
class NetworkPrivate final : public Network
{
public:
    auto Asio() const noexcept -> const network::Asio& final
    {
        util::Expects(asio_.has_value());

        return *asio_;
    }
    auto clone(allocator_type) const noexcept
        -> util::pmr::unique_ptr<Network> final
    {
        util::LogAbort()(LVX_LOC)("constructed with wrong allocator").Abort();
    }
    auto ZeroMQ() const noexcept -> const network::ZeroMQ& final
    {
        return zmq_;
    }
    auto Init(std::shared_ptr<const api::Context> context) noexcept
        -> void final
    {
        asio_internal().Init(std::move(context));
    }
    auto Shutdown() noexcept -> void final
    {
        zmq_.Internal().Shutdown();
        asio_internal().Shutdown();
    }
    auto Start(std::shared_ptr<const api::Context> context) noexcept
        -> void final
    {
        zmq_.Internal().Start(std::move(context));
    }
    auto Stop() noexcept -> void final { zmq_.Internal().Stop(); }

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }

    NetworkPrivate(
        const api::Options& options,
        util::AsyncMonitor& zmq,
        util::AsyncMonitor& asio,
        util::alloc::Strategy alloc) noexcept
        : Network(alloc.result)
        , zmq_(factory::NetworkZMQ(options, zmq, alloc), alloc.result)
        , asio_(
              std::in_place,
              factory::AsioAPI(asio, zmq_.Context(), options.TestMode(), alloc),
              alloc.result)
    {
    }
    NetworkPrivate(const NetworkPrivate&) = delete;
    NetworkPrivate(NetworkPrivate&&) = delete;
    auto operator=(const NetworkPrivate&) -> NetworkPrivate& = delete;
    auto operator=(NetworkPrivate&&) -> NetworkPrivate& = delete;

    ~NetworkPrivate() final { asio_.reset(); }

private:
    network::ZeroMQ zmq_;
    std::optional<network::Asio> asio_;

    auto asio_internal() noexcept -> network::internal::Asio&
    {
        util::Expects(asio_.has_value());

        return asio_->Internal();
    }
};
}  // namespace

auto Network::Blank(allocator_type alloc) noexcept
    -> util::pmr::unique_ptr<Network>
{
    return util::pmr::unique_ptr<Network>{
        util::pmr::construct<Network>(alloc, alloc)};
}

auto Network::Asio() const noexcept -> const network::Asio&
{
    return network::Asio::Null();
}

auto Network::clone(allocator_type alloc) const noexcept
    -> util::pmr::unique_ptr<Network>
{
    return Blank(alloc);
}

auto Network::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Network::Init(std::shared_ptr<const api::Context>) noexcept -> void {}

auto Network::Session() const noexcept -> const session::internal::Network&
{
    util::Expects(nullptr != null_session_network_, "no session network");

    return null_session_network_();
}

auto Network::Session() noexcept -> session::internal::Network&
{
    util::Expects(nullptr != null_session_network_, "no session network");

    return null_session_network_();
}

auto Network::Shutdown() noexcept -> void {}

auto Network::Start(std::shared_ptr<const api::Context>) noexcept -> void {}

auto Network::Stop() noexcept -> void {}

auto Network::ZeroMQ() const noexcept -> const network::ZeroMQ&
{
    return network::ZeroMQ::Null();
}
}  // namespace lumvex::api::internal

namespace lumvex::api
{
Network::Network(
    util::pmr::unique_ptr<internal::Network> imp,
    allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , imp_(network::adopt(std::move(imp), alloc))
{
}

auto Network::Asio() const noexcept -> const network::Asio&
{
    return imp_->Asio();
}

auto Network::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Network::Internal() const noexcept -> const internal::Network&
{
    return *imp_;
}

auto Network::Internal() noexcept -> internal::Network&
{
    return *imp_;
}

auto Network::Null() noexcept -> const Network&
{
    // Never destroyed: services may be asked for it while statics go.
    static const auto* const null = new Network{
        internal::Network::Blank(util::alloc::System()), util::alloc::System()};

    return *null;
}

auto Network::ZeroMQ() const noexcept -> const network::ZeroMQ&
{
    return imp_->ZeroMQ();
}

Network::~Network() = default;
}  // namespace lumvex::api

namespace lumvex::factory
{
auto NetworkAPI(
    const api::Options& options,
    util::AsyncMonitor& zmq,
    util::AsyncMonitor& asio,
    util::alloc::Strategy alloc) noexcept
    -> util::pmr::unique_ptr<api::internal::Network>
{
    using Imp = api::internal::NetworkPrivate;

    return util::pmr::unique_ptr<api::internal::Network>{
        util::pmr::construct<Imp>(alloc.result, options, zmq, asio, alloc)};
}
}  // namespace lumvex::factory
