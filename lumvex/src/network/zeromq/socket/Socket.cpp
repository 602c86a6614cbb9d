#include "lumvex/network/zeromq/socket/Socket.hpp"

#include <zmq.h>

#include <array>
#include <iostream>
#include <limits>
#include <memory_resource>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "network/zeromq/message/Transfer.hpp"
#include "network/zeromq/socket/Socket.internal.hpp"

namespace lumvex::network::zeromq
{
namespace
{
using util::LogAbort;
using util::LogError;

using util::pmr::same_resource;

auto zmq_error() noexcept -> const char*
{
    return ::zmq_strerror(::zmq_errno());
}

class SocketPrivate final : public internal::Socket
{
public:
    using Endpoints =
        std::pmr::unordered_map<std::pmr::string, std::pmr::string>;

    auto CanReceive() const noexcept -> bool final
    {
        return socket::can_receive(type_);
    }
    auto CanTransmit() const noexcept -> bool final
    {
        return socket::can_transmit(type_);
    }
    auto IsBound(std::string_view endpoint) const noexcept -> bool final
    {
        return bound_.contains(std::pmr::string{endpoint, allocator_});
    }
    auto IsConnected(std::string_view endpoint) const noexcept -> bool final
    {
        return connected_.contains(std::pmr::string{endpoint, allocator_});
    }
    auto IsValid() const noexcept -> bool final { return true; }
    auto Type() const noexcept -> socket::Type final { return type_; }

    auto Bind(const char* endpoint, const Loc& loc) noexcept -> bool final
    {
        return start(
            endpoint, bound_, ::zmq_bind, " already bound to endpoint ",
            "failed to bind ", loc);
    }
    auto ClearSubscriptions(const Loc& loc) noexcept -> bool final
    {
        if (0 == ::zmq_setsockopt(native_, ZMQ_SUBSCRIBE, "", 0)) {
            return true;
        }

        LogError()(loc)("failed clear subscriptions for ")(describe())(": ")(
            zmq_error())
            .Flush();

        return false;
    }
    auto Close(const Loc& loc) noexcept -> void final
    {
        DisconnectAll(loc);
        UnbindAll(loc);
        close();
    }
    auto Connect(const char* endpoint, const Loc& loc) noexcept -> bool final
    {
        return start(
            endpoint, connected_, ::zmq_connect,
            " already connected to endpoint ", "failed to connect ", loc);
    }
    auto DestructiveClone(allocator_type alloc) noexcept
        -> util::pmr::unique_ptr<internal::Socket> final
    {
        auto* out = util::pmr::construct<SocketPrivate>(alloc, type_, alloc);
        out->native_ = std::exchange(native_, nullptr);

        for (const auto& [k, v] : bound_) { out->bound_.emplace(k, v); }
        for (const auto& [k, v] : connected_) { out->connected_.emplace(k, v); }

        return util::pmr::unique_ptr<internal::Socket>{out};
    }
    auto Disconnect(std::string_view endpoint, const Loc& loc) noexcept
        -> bool final
    {
        return stop(
            endpoint, connected_, ::zmq_disconnect, "unable to disconnect ",
            ": socket is not connected to this endpoint",
            "failed to disconnect ", loc);
    }
    auto DisconnectAll(const Loc& loc) noexcept -> bool final
    {
        return stop_all(
            connected_, ::zmq_disconnect, "failed to disconnect ", loc);
    }
    auto EnableCurveClient(
        std::string_view serverPublic,
        std::string_view ownPublic,
        std::string_view ownSecret,
        const Loc& loc) noexcept -> bool final
    {
        const auto zero = int{0};

        return set(ZMQ_CURVE_SERVER, &zero, sizeof(zero),
                   "failed set ZMQ_CURVE_SERVER on ", loc) &&
               set(ZMQ_CURVE_SERVERKEY, serverPublic.data(),
                   serverPublic.size(), "failed set ZMQ_CURVE_SERVERKEY on ",
                   loc) &&
               set(ZMQ_CURVE_PUBLICKEY, ownPublic.data(), ownPublic.size(),
                   "failed set ZMQ_CURVE_PUBLICKEY on ", loc) &&
               set(ZMQ_CURVE_SECRETKEY, ownSecret.data(), ownSecret.size(),
                   "failed set ZMQ_CURVE_SECRETKEY on ", loc);
    }
    auto EnableCurveServer(std::string_view secretKey, const Loc& loc) noexcept
        -> bool final
    {
        if (32u != secretKey.size()) {
            LogError()(loc)("failed set ZMQ_CURVE_SERVER on ")(describe())(
                ": invalid private key size (")(secretKey.size())(" bytes)")
                .Flush();

            return false;
        }

        const auto one = int{1};

        return set(ZMQ_CURVE_SERVER, &one, sizeof(one),
                   "failed set ZMQ_CURVE_SERVER on ", loc) &&
               set(ZMQ_CURVE_SECRETKEY, secretKey.data(), secretKey.size(),
                   "failed set ZMQ_CURVE_SECRETKEY on ", loc);
    }
    auto Native() noexcept -> void* final { return native_; }
    auto Send(Message&& msg, bool silent, const Loc& loc) noexcept -> bool final
    {
        // A failed send never ends the process: it is reported and returns
        // false.
        return send(std::move(msg), ZMQ_DONTWAIT, silent, loc);
    }
    auto SendDeferred(Message&& msg, bool silent, const Loc& loc) noexcept
        -> bool final
    {
        return send(std::move(msg), 0, silent, loc);
    }
    auto SendExternal(Message&& msg, bool silent, const Loc& loc) noexcept
        -> bool final
    {
        return send(std::move(msg), ZMQ_DONTWAIT, silent, loc);
    }
    auto SetExposedUntrusted(const Loc& loc) noexcept -> bool final
    {
        const auto a = SetIncomingHWM(1024, loc);
        const auto b = SetOutgoingHWM(1024, loc);
        const auto c = SetMaxMessageSize(33554432u, loc);

        return a && b && c;
    }
    auto SetIdentity(std::string_view id, const Loc& loc) noexcept -> bool final
    {
        return set(
            ZMQ_ROUTING_ID, id.data(), id.size(), "failed set ZMQ_IDENTITY on ",
            loc);
    }
    auto SetIncomingHWM(int value, const Loc& loc) noexcept -> bool final
    {
        return set(
            ZMQ_RCVHWM, &value, sizeof(value), "failed set ZMQ_RCVHWM on ",
            loc);
    }
    auto SetLinger(std::chrono::milliseconds value, const Loc& loc) noexcept
        -> bool final
    {
        return set_time(ZMQ_LINGER, value, "failed set ZMQ_LINGER on ", loc);
    }
    auto SetMaxMessageSize(std::size_t value, const Loc& loc) noexcept
        -> bool final
    {
        static constexpr auto prefix = "failed set ZMQ_MAXMSGSIZE on ";

        if (value > static_cast<std::size_t>(
                        std::numeric_limits<std::int64_t>::max())) {
            too_large(prefix, loc);

            return false;
        }

        const auto arg = static_cast<std::int64_t>(value);

        return set(ZMQ_MAXMSGSIZE, &arg, sizeof(arg), prefix, loc);
    }
    auto SetMonitor(const char* endpoint, int events, const Loc& loc) noexcept
        -> bool final
    {
        if (0 == ::zmq_socket_monitor(native_, endpoint, events)) {
            return true;
        }

        LogError()(loc)("failed set zmq_socket_monitor on ")(describe())(": ")(
            zmq_error())
            .Flush();

        return false;
    }
    auto SetOutgoingHWM(int value, const Loc& loc) noexcept -> bool final
    {
        return set(
            ZMQ_SNDHWM, &value, sizeof(value), "failed set ZMQ_SNDHWM on ",
            loc);
    }
    auto SetPrivateKey(std::string_view key, const Loc& loc) noexcept
        -> bool final
    {
        return EnableCurveServer(key, loc);
    }
    auto SetRouterHandover(bool value, const Loc& loc) noexcept -> bool final
    {
        const auto arg = value ? int{1} : int{0};

        return set(
            ZMQ_ROUTER_HANDOVER, &arg, sizeof(arg),
            "failed set ZMQ_ROUTER_HANDOVER on ", loc);
    }
    auto SetRoutingID(std::string_view id, const Loc& loc) noexcept
        -> bool final
    {
        return set(
            ZMQ_ROUTING_ID, id.data(), id.size(),
            "failed set ZMQ_ROUTING_ID on ", loc);
    }
    auto SetSendTimeout(
        std::chrono::milliseconds value,
        const Loc& loc) noexcept -> bool final
    {
        return set_time(
            ZMQ_SNDTIMEO, value, "failed set ZMQ_SNDTIMEO on ", loc);
    }
    auto SetZAPDomain(std::string_view domain, const Loc& loc) noexcept
        -> bool final
    {
        return set(
            ZMQ_ZAP_DOMAIN, domain.data(), domain.size(),
            "failed set ZMQ_ZAP_DOMAIN on ", loc);
    }
    auto Stop(const Loc& loc) noexcept -> void final
    {
        DisconnectAll(loc);
        UnbindAll(loc);
    }
    auto Unbind(std::string_view endpoint, const Loc& loc) noexcept
        -> bool final
    {
        return stop(
            endpoint, bound_, ::zmq_unbind, "unable to unbind ",
            ": socket is not bound to this endpoint", "failed to unbind ", loc);
    }
    auto UnbindAll(const Loc& loc) noexcept -> bool final
    {
        return stop_all(bound_, ::zmq_unbind, "failed to unbind ", loc);
    }
    auto WaitForSend(const Loc& loc) noexcept -> bool final
    {
        auto item = ::zmq_pollitem_t{native_, 0, ZMQ_POLLOUT, 0};
        const auto rc = ::zmq_poll(&item, 1, 1000);

        if (0 > rc) {
            LogError()(loc)("failed execute zmq_poll on ")(describe())(": ")(
                zmq_error())
                .Flush();

            return false;
        }

        return 0 < rc;
    }

    auto get_deleter() noexcept -> util::alloc::Delete final
    {
        return util::pmr::Deleter::Factory(this);
    }

    // Opens a native socket in context.
    SocketPrivate(
        const internal::Context& context,
        socket::Type type,
        allocator_type alloc) noexcept(false)
        : SocketPrivate(type, alloc)
    {
        native_ =
            ::zmq_socket(static_cast<void*>(context), socket::to_native(type));
        const auto loc = std::source_location::current();

        if (false == SetLinger(std::chrono::milliseconds{0}, loc)) {
            close();
            throw std::runtime_error{"failed to set initial linger value"};
        }

        if (false == SetIncomingHWM(0, loc)) {
            close();
            throw std::runtime_error{"failed to set initial incoming hWM"};
        }

        if (false == SetOutgoingHWM(0, loc)) {
            close();
            throw std::runtime_error{"failed to set initial outgoing HWM"};
        }

        if (false == SetSendTimeout(std::chrono::milliseconds{0}, loc)) {
            close();
            throw std::runtime_error{"failed to set initial send timeout"};
        }
    }
    // Without a native socket; used by DestructiveClone.
    SocketPrivate(socket::Type type, allocator_type alloc) noexcept
        : internal::Socket(alloc)
        , type_(type)
        , bound_(alloc)
        , connected_(alloc)
    {
    }
    SocketPrivate(const SocketPrivate&) = delete;
    SocketPrivate(SocketPrivate&&) = delete;
    auto operator=(const SocketPrivate&) -> SocketPrivate& = delete;
    auto operator=(SocketPrivate&&) -> SocketPrivate& = delete;

    ~SocketPrivate() final { close(); }

private:
    using Terminate = int (*)(void*, const char*);

    const socket::Type type_;
    void* native_{nullptr};
    Endpoints bound_;
    Endpoints connected_;

    auto close() noexcept -> void
    {
        if (nullptr != native_) {
            ::zmq_close(native_);
            native_ = nullptr;
        }
    }
    auto describe() const -> std::string
    {
        return std::string{socket::print(type_)} + " socket " +
               std::to_string(ID());
    }
    auto record_endpoint(const char* endpoint, Endpoints& table) noexcept
        -> void
    {
        auto buf = std::array<char, 256>{};
        auto size = buf.size();

        util::Expects(
            (0 ==
             ::zmq_getsockopt(native_, ZMQ_LAST_ENDPOINT, buf.data(), &size)) &&
            (0u != size));

        table.try_emplace(
            std::pmr::string{endpoint, allocator_},
            std::pmr::string{buf.data(), size - 1u, allocator_});
    }
    auto send(Message&& msg, int flags, bool silent, const Loc& loc) noexcept
        -> bool
    {
        if (silent) {
            send_from_message(
                std::move(msg), native_, flags, false, loc, std::cerr);

            return true;
        }

        return send_from_message(
            std::move(msg), native_, flags, true, loc, std::cerr);
    }
    auto set(
        int option,
        const void* value,
        std::size_t size,
        const char* prefix,
        const Loc& loc) noexcept -> bool
    {
        if (0 == ::zmq_setsockopt(native_, option, value, size)) {
            return true;
        }

        LogError()(loc)(prefix)(describe())(": ")(zmq_error()).Flush();

        return false;
    }
    auto set_time(
        int option,
        std::chrono::milliseconds value,
        const char* prefix,
        const Loc& loc) noexcept -> bool
    {
        const auto count = value.count();

        if (count > std::numeric_limits<int>::max()) {
            too_large(prefix, loc);

            return false;
        }

        const auto arg = (count < 0) ? int{-1} : static_cast<int>(count);

        return set(option, &arg, sizeof(arg), prefix, loc);
    }
    auto start(
        const char* endpoint,
        Endpoints& table,
        Terminate function,
        const char* already,
        const char* failed,
        const Loc& loc) noexcept -> bool
    {
        if (table.contains(std::pmr::string{endpoint, allocator_})) {
            LogError()(loc)(describe())(already)(endpoint).Flush();

            return false;
        }

        if (0 != function(native_, endpoint)) {
            LogError()(loc)(failed)(describe())(" to endpoint ")(
                endpoint)(": ")(zmq_error())
                .Flush();

            return false;
        }

        record_endpoint(endpoint, table);

        return true;
    }
    auto stop(
        std::string_view endpoint,
        Endpoints& table,
        Terminate function,
        const char* unable,
        const char* absent,
        const char* failed,
        const Loc& loc) noexcept -> bool
    {
        auto i = table.find(std::pmr::string{endpoint, allocator_});

        if (table.end() == i) {
            LogError()(loc)(unable)(describe())(" from endpoint ")(
                endpoint)(absent)
                .Flush();

            return false;
        }

        if (0 != function(native_, i->second.c_str())) {
            LogError()(loc)(failed)(describe())(" from endpoint ")(
                endpoint)(": ")(zmq_error())
                .Flush();

            return false;
        }

        table.erase(i);

        return true;
    }
    auto stop_all(
        Endpoints& table,
        Terminate function,
        const char* failed,
        const Loc& loc) noexcept -> bool
    {
        auto out = true;

        for (const auto& [key, value] : table) {
            if (0 != function(native_, value.c_str())) {
                LogError()(loc)(failed)(describe())(" from endpoint ")(
                    value)(": ")(zmq_error())
                    .Flush();
                out = false;
            }
        }

        table.clear();

        return out;
    }
    auto too_large(const char* prefix, const Loc& loc) const noexcept -> void
    {
        LogError()(loc)(prefix)(describe())(": argument too large").Flush();
    }
};
}  // namespace

namespace internal
{
Socket::Socket(allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , id_(GetSocketID())
{
}

auto Socket::Blank(allocator_type alloc) noexcept
    -> util::pmr::unique_ptr<Socket>
{
    return util::pmr::unique_ptr<Socket>{
        util::pmr::construct<Socket>(alloc, alloc)};
}

auto Socket::DestructiveClone(allocator_type alloc) noexcept
    -> util::pmr::unique_ptr<Socket>
{
    return Blank(alloc);
}

auto Socket::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}
}  // namespace internal

Socket::Socket(Imp&& imp, allocator_type alloc) noexcept
    : util::pmr::Allocated(alloc)
    , imp_(std::move(imp))
{
    util::Expects(nullptr != imp_);

    if (false ==
        same_resource(imp_->get_allocator().resource(), alloc.resource())) {
        imp_ = imp_->DestructiveClone(alloc);
    }
}

Socket::Socket(allocator_type alloc) noexcept
    : Socket(internal::Socket::Blank(alloc), alloc)
{
}

Socket::Socket(Socket&& rhs) noexcept
    : Socket(std::move(rhs), rhs.get_allocator())
{
}

Socket::Socket(Socket&& rhs, allocator_type alloc) noexcept
    : Socket(
          std::exchange(rhs.imp_, internal::Socket::Blank(rhs.get_allocator())),
          alloc)
{
}

auto Socket::operator=(Socket&& rhs) noexcept -> Socket&
{
    if (same_resource(
            get_allocator().resource(), rhs.get_allocator().resource())) {
        std::swap(imp_, rhs.imp_);
    } else {
        imp_ = rhs.imp_->DestructiveClone(get_allocator());
    }

    return *this;
}

auto Socket::Bind(
    std::string_view endpoint,
    util::alloc::Strategy alloc,
    const std::source_location& loc) noexcept -> bool
{
    const auto text = std::pmr::string{endpoint, alloc.work};

    return imp_->Bind(text.c_str(), loc);
}

auto Socket::BindNullTerminated(
    const char* endpoint,
    const std::source_location& loc) noexcept -> bool
{
    return imp_->Bind(endpoint, loc);
}

auto Socket::CanReceive() const noexcept -> bool
{
    return imp_->CanReceive();
}

auto Socket::CanTransmit() const noexcept -> bool
{
    return imp_->CanTransmit();
}

auto Socket::Connect(
    std::string_view endpoint,
    util::alloc::Strategy alloc,
    const std::source_location& loc) noexcept -> bool
{
    const auto text = std::pmr::string{endpoint, alloc.work};

    return imp_->Connect(text.c_str(), loc);
}

auto Socket::ConnectNullTerminated(
    const char* endpoint,
    const std::source_location& loc) noexcept -> bool
{
    return imp_->Connect(endpoint, loc);
}

auto Socket::Disconnect(
    std::string_view endpoint,
    const std::source_location& loc) noexcept -> bool
{
    return imp_->Disconnect(endpoint, loc);
}

auto Socket::EnableCurveClient(
    std::string_view serverPublic,
    std::string_view ownPublic,
    std::string_view ownSecret,
    const std::source_location& loc) noexcept -> bool
{
    return imp_->EnableCurveClient(serverPublic, ownPublic, ownSecret, loc);
}

auto Socket::EnableCurveServer(
    std::string_view secretKey,
    const std::source_location& loc) noexcept -> bool
{
    return imp_->EnableCurveServer(secretKey, loc);
}

auto Socket::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Socket::ID() const noexcept -> socket::ID
{
    return imp_->ID();
}

auto Socket::Internal() const noexcept -> const internal::Socket&
{
    return *imp_;
}

auto Socket::Internal() noexcept -> internal::Socket&
{
    return *imp_;
}

auto Socket::Native() noexcept -> void*
{
    return imp_->Native();
}

auto Socket::SetRoutingID(
    std::string_view id,
    const std::source_location& loc) noexcept -> bool
{
    return imp_->SetRoutingID(id, loc);
}

auto Socket::SetZAPDomain(
    std::string_view domain,
    const std::source_location& loc) noexcept -> bool
{
    return imp_->SetZAPDomain(domain, loc);
}

auto Socket::Type() const noexcept -> socket::Type
{
    return imp_->Type();
}

Socket::~Socket() = default;
}  // namespace lumvex::network::zeromq

namespace lumvex::factory
{
auto ZMQSocket(
    const network::zeromq::internal::Context& context,
    network::zeromq::socket::Type type,
    util::alloc::Strategy alloc) noexcept
    -> util::pmr::unique_ptr<network::zeromq::internal::Socket>
{
    using network::zeromq::SocketPrivate;
    using network::zeromq::internal::Socket;

    try {
        return util::pmr::unique_ptr<Socket>{
            util::pmr::construct<SocketPrivate>(
                alloc.result, context, type, alloc.result)};
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return Socket::Blank(alloc.result);
    }
}
}  // namespace lumvex::factory
