// The context's factories of the older socket family. They live here rather
// than beside the rest of the context so that the context does not depend
// on this library: only their callers link it.

#include <memory>
#include <source_location>

#include "lumvex/network/zeromq/socket/Legacy.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "network/zeromq/context/Context.internal.hpp"

namespace lumvex::network::zeromq::internal
{
namespace
{
// The blank context (no libzmq context) makes no sockets.
auto require_real(
    const Context& context,
    const std::source_location& loc) noexcept -> void
{
    util::Expects(nullptr != static_cast<void*>(context), loc);
}

template <typename T>
auto wrap(std::unique_ptr<T>&& socket) noexcept -> util::Pimpl<T>
{
    // An empty pointer ends the process with "assertion failure".
    return util::Pimpl<T>{socket.release()};
}

constexpr auto connect(socket::Direction direction) noexcept -> bool
{
    return socket::Direction::Connect == direction;
}
}  // namespace

auto Context::DealerSocket(
    const ListenCallback& callback,
    const socket::Direction direction,
    const std::string_view threadName) const noexcept
    -> util::Pimpl<socket::Dealer>
{
    require_real(*this, LVX_LOC);

    return wrap(
        factory::DealerSocket(*this, connect(direction), callback, threadName));
}

auto Context::PublishSocket() const noexcept -> util::Pimpl<socket::Publish>
{
    require_real(*this, LVX_LOC);

    return wrap(factory::PublishSocket(*this));
}

auto Context::PullSocket(
    const socket::Direction direction,
    const std::string_view threadName) const noexcept
    -> util::Pimpl<socket::Pull>
{
    require_real(*this, LVX_LOC);

    return wrap(factory::PullSocket(*this, connect(direction), threadName));
}

auto Context::PullSocket(
    const ListenCallback& callback,
    const socket::Direction direction,
    const std::string_view threadName) const noexcept
    -> util::Pimpl<socket::Pull>
{
    require_real(*this, LVX_LOC);

    return wrap(
        factory::PullSocket(*this, connect(direction), callback, threadName));
}

auto Context::PushSocket(const socket::Direction direction) const noexcept
    -> util::Pimpl<socket::Push>
{
    require_real(*this, LVX_LOC);

    return wrap(factory::PushSocket(*this, connect(direction)));
}

auto Context::RequestSocket() const noexcept -> util::Pimpl<socket::Request>
{
    require_real(*this, LVX_LOC);

    return wrap(factory::RequestSocket(*this));
}

auto Context::SubscribeSocket(
    const ListenCallback& callback,
    const std::string_view threadName) const noexcept
    -> util::Pimpl<socket::Subscribe>
{
    require_real(*this, LVX_LOC);

    return wrap(factory::SubscribeSocket(*this, callback, threadName));
}
}  // namespace lumvex::network::zeromq::internal
