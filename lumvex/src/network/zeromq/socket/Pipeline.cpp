#include "lumvex/network/zeromq/Pipeline.hpp"

#include <atomic>
#include <memory_resource>
#include <mutex>
#include <stdexcept>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "lumvex/network/zeromq/ListenCallback.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Gatekeeper.hpp"
#include "lumvex/util/Logger.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "network/zeromq/message/Message.internal.hpp"
#include "network/zeromq/socket/Pipeline.internal.hpp"
#include "network/zeromq/socket/Socket.internal.hpp"

namespace lumvex::network::zeromq
{
namespace
{
auto apply(Socket& socket, socket::EndpointRequests::span requests) noexcept
    -> void;

auto apply(Socket& socket, const socket::EndpointRequests& requests) noexcept
    -> void
{
    apply(
        socket,
        socket::EndpointRequests::span{requests.data(), requests.size()});
}

auto apply(Socket& socket, socket::EndpointRequests::span requests) noexcept
    -> void
{
    const auto alloc =
        util::alloc::Strategy{util::alloc::System(), util::alloc::System()};

    for (const auto& [endpoint, direction] : requests) {
        const auto rc = (socket::Direction::Connect == direction)
                            ? socket.Connect(endpoint, alloc)
                            : socket.Bind(endpoint, alloc);

        util::Expects(rc);
    }
}

// Serialises sends through one push socket without making any caller wait:
// a caller that finds it busy leaves its message for the holder.
class Guard
{
public:
    auto Write(Message&& message) noexcept -> void
    {
        if (acquire()) {
            drain();
            send(std::move(message));
            release();
        } else {
            {
                auto lock = std::lock_guard{queue_lock_};
                queue_.emplace_back(std::move(message));
            }

            pending_.store(true);
        }

        // A message queued while the holder was finishing would otherwise
        // wait for a later call that may never come. busy_ and pending_ are
        // both sequentially consistent, so of a holder that releases and then
        // reads pending_, and a writer that sets pending_ and then fails to
        // acquire, at least one sees the other's store.
        while (pending_.load()) {
            if (false == acquire()) { break; }

            drain();
            release();
        }
    }

    // Before any writer exists.
    auto Connect(const char* endpoint) noexcept -> bool
    {
        return socket_.ConnectNullTerminated(endpoint);
    }

    explicit Guard(Socket&& socket) noexcept
        : socket_(std::move(socket))
    {
    }
    Guard(const Guard&) = delete;
    Guard(Guard&&) = delete;
    auto operator=(const Guard&) -> Guard& = delete;
    auto operator=(Guard&&) -> Guard& = delete;

    ~Guard() = default;

private:
    Socket socket_;
    std::atomic<bool> busy_{
        false};  // guards socket_; only ever tried, never waited for
    std::atomic<bool> pending_{false};
    std::mutex queue_lock_{};  // guards queue_
    std::vector<Message> queue_{};

    auto acquire() noexcept -> bool { return false == busy_.exchange(true); }
    auto drain() noexcept -> void
    {
        // A plain read first: the exchange locks the cache line, and the
        // flag is nearly always clear.
        if (false == pending_.load()) { return; }

        if (false == pending_.exchange(false)) { return; }

        auto queue = std::vector<Message>{};
        {
            auto lock = std::lock_guard{queue_lock_};
            queue.swap(queue_);
        }

        for (auto& message : queue) { send(std::move(message)); }
    }
    auto release() noexcept -> void { busy_.store(false); }
    auto send(Message&& message) noexcept -> void
    {
        socket_.Internal().SendDeferred(std::move(message), true, LVX_LOC);
    }
};
}  // namespace

class Pipeline::Imp final : public internal::Pipeline
{
public:
    auto BatchID() const noexcept -> zeromq::BatchID
    {
        return handle_.batch_.id_;
    }
    auto Close() noexcept -> bool
    {
        gate_.Shutdown();

        if (false == closed_.exchange(true)) { handle_.Release(); }

        return true;
    }
    auto ConnectDealer(
        std::string_view endpoint,
        std::function<Message(bool)> notify) noexcept -> bool
    {
        return connect(dealer_.ID(), endpoint, std::move(notify));
    }
    auto ConnectionIDDealer() const noexcept -> socket::ID
    {
        return dealer_.ID();
    }
    auto ConnectionIDInternal() const noexcept -> socket::ID
    {
        return internal_pull_.ID();
    }
    auto ConnectionIDPull() const noexcept -> socket::ID { return pull_.ID(); }
    auto ConnectionIDSubscribe() const noexcept -> socket::ID
    {
        return subscribe_.ID();
    }
    auto ExtraSocket(std::size_t index) noexcept(false) -> Socket& final
    {
        if (index >= extra_.size()) {
            throw std::out_of_range{"invalid extra socket index"};
        }

        return extra_[index];
    }
    auto ExtraSocket(std::size_t index) const noexcept(false)
        -> const Socket& final
    {
        if (index >= extra_.size()) {
            throw std::out_of_range{"invalid extra socket index"};
        }

        return extra_[index];
    }
    auto IsExternal(socket::ID id) const noexcept -> bool final
    {
        return external_.contains(id);
    }
    auto PullFromThread(std::string_view endpoint) noexcept -> bool final
    {
        return pull_.ConnectNullTerminated(endpoint.data());
    }
    auto Push(Message&& message) noexcept -> bool
    {
        auto ticket = gate_.get();

        if (ticket) { return false; }

        to_callback_.Write(std::move(message));

        return true;
    }
    auto Send(Message&& message) noexcept -> bool
    {
        auto ticket = gate_.get();

        if (ticket) { return false; }

        to_dealer_.Write(std::move(message));

        return true;
    }
    auto SendFromThread(Message&& message) noexcept -> bool final
    {
        dealer_.Internal().SendDeferred(std::move(message), true, LVX_LOC);

        return true;
    }
    auto SetCallback(zeromq::Pipeline::Callback&& cb) const noexcept
        -> void final
    {
        listen_->Replace(std::move(cb));
    }
    auto Sockets() noexcept -> std::span<Socket> final { return sockets_; }
    auto SubscribeFromThread(std::string_view endpoint) noexcept -> bool final
    {
        return subscribe_.ConnectNullTerminated(endpoint.data());
    }
    auto SubscribeTo(std::string_view endpoint) noexcept -> bool
    {
        return connect(subscribe_.ID(), endpoint, {});
    }

    auto get_allocator() const noexcept -> util::alloc::Default
    {
        return alloc_;
    }
    auto get_deleter() noexcept -> util::alloc::Delete
    {
        return util::pmr::Deleter::Factory(this);
    }

    Imp(const internal::Context& context,
        Callback&& callback,
        socket::EndpointRequests::span subscribe,
        socket::EndpointRequests::span pull,
        socket::EndpointRequests::span dealer,
        socket::SocketRequests::span extra,
        socket::CurveClientRequests::span curveClient,
        socket::CurveServerRequests::span curveServer,
        const std::string_view name,
        const std::optional<zeromq::BatchID>& preallocated,
        util::alloc::Default alloc) noexcept
        : alloc_(alloc)
        , internal_endpoint_(MakeArbitraryInproc(alloc))
        , outgoing_endpoint_(MakeArbitraryInproc(alloc))
        , context_(context)
        , count_(extra.size() + curveClient.size() + curveServer.size() + 6u)
        , handle_(make_batch(
              context,
              extra,
              curveClient,
              curveServer,
              name,
              preallocated))
        , batch_(handle_.batch_)
        , listen_([&]() -> ListenCallback* {
            auto& out = batch_.listen_callbacks_.emplace_back(
                ListenCallback::Factory(std::move(callback)));

            util::Expects(
                (nullptr != out) && (count_ == batch_.sockets_.size()));

            return out.get();
        }())
        , subscribe_(batch_.sockets_[0])
        , pull_(batch_.sockets_[1])
        , dealer_(batch_.sockets_[2])
        , internal_push_(batch_.sockets_[3])
        , outgoing_pull_(batch_.sockets_[count_ - 2u])
        , internal_pull_(batch_.sockets_[count_ - 1u])
        , to_dealer_(context.MakeSocket(
              socket::Type::Push,
              {alloc, util::alloc::System()}))
        , to_callback_(context.MakeSocket(
              socket::Type::Push,
              {alloc, util::alloc::System()}))
        , thread_(nullptr)
        , sockets_(batch_.sockets_.data(), count_ - 2u)
        , extra_(batch_.sockets_.data() + 4u, count_ - 6u)
        , external_(alloc)
    {
        util::Expects(subscribe_.Internal().ClearSubscriptions(LVX_LOC));

        apply(subscribe_, subscribe);
        apply(pull_, pull);
        apply(dealer_, dealer);

        util::Expects(
            internal_push_.ConnectNullTerminated(internal_endpoint_.c_str()));

        util::Expects(
            outgoing_pull_.BindNullTerminated(outgoing_endpoint_.c_str()));

        util::Expects(
            internal_pull_.BindNullTerminated(internal_endpoint_.c_str()));

        util::Expects(to_dealer_.Connect(outgoing_endpoint_.c_str()));

        util::Expects(to_callback_.Connect(internal_endpoint_.c_str()));

        auto args = StartArgs{};
        args.emplace_back(
            outgoing_pull_.ID(), &outgoing_pull_,
            [dealer = &dealer_](Message&& m) {
                dealer->Internal().SendDeferred(std::move(m), true, LVX_LOC);
            });

        for (auto* socket : {&internal_pull_, &dealer_, &pull_, &subscribe_}) {
            args.emplace_back(socket->ID(), socket, deliver(*socket));
        }

        auto index = std::size_t{4};

        for (const auto& request : extra) {
            auto& socket = batch_.sockets_[index++];

            if (socket::Policy::External == request.policy_) {
                util::Expects(socket.Internal().SetExposedUntrusted(LVX_LOC));

                external_.emplace(socket.ID());
            }

            apply(socket, request.endpoints_);
            args.emplace_back(socket.ID(), &socket, deliver(socket));
        }

        for (
            const auto& [type, ownSecret, ownPublic, serverPublic, domain, endpoints] :
            curveClient) {
            auto& socket = batch_.sockets_[index++];
            auto& s = socket.Internal();
            const auto ok = s.SetExposedUntrusted(LVX_LOC) &&
                            s.EnableCurveClient(
                                serverPublic, ownPublic, ownSecret, LVX_LOC) &&
                            s.SetZAPDomain(domain, LVX_LOC) &&
                            s.SetRoutingID(ownPublic, LVX_LOC);

            util::Expects(ok);

            apply(socket, endpoints);
            external_.emplace(socket.ID());
            args.emplace_back(socket.ID(), &socket, deliver(socket));
        }

        for (const auto& [type, secret, routingID, domain, endpoints] :
             curveServer) {
            auto& socket = batch_.sockets_[index++];
            auto& s = socket.Internal();
            const auto ok = s.SetExposedUntrusted(LVX_LOC) &&
                            s.EnableCurveServer(secret, LVX_LOC) &&
                            s.SetZAPDomain(domain, LVX_LOC) &&
                            s.SetRoutingID(routingID, LVX_LOC);

            util::Expects(ok);

            apply(socket, endpoints);
            external_.emplace(socket.ID());
            args.emplace_back(socket.ID(), &socket, deliver(socket));
        }

        util::Expects(count_ == batch_.sockets_.size());

        thread_ = context_.Start(batch_.id_, std::move(args));

        util::Expects(nullptr != thread_);
    }
    Imp(const Imp&) = delete;
    Imp(Imp&&) = delete;
    auto operator=(const Imp&) -> Imp& = delete;
    auto operator=(Imp&&) -> Imp& = delete;

    ~Imp() final { Close(); }

private:
    const util::alloc::Default alloc_;
    const std::pmr::string internal_endpoint_;
    const std::pmr::string outgoing_endpoint_;
    const internal::Context& context_;
    const std::size_t count_;
    Gatekeeper gate_{};
    std::atomic<bool> closed_{false};
    Handle handle_;
    Batch& batch_;
    ListenCallback* const listen_;
    Socket& subscribe_;
    Socket& pull_;
    Socket& dealer_;
    Socket& internal_push_;
    Socket& outgoing_pull_;
    Socket& internal_pull_;
    Guard to_dealer_;
    Guard to_callback_;
    zeromq::Thread* thread_;
    const std::span<Socket> sockets_;
    const std::span<Socket> extra_;
    std::pmr::unordered_set<socket::ID> external_;

    auto external() const noexcept
        -> const std::pmr::unordered_set<socket::ID>& final
    {
        return external_;
    }

    static auto make_batch(
        const internal::Context& context,
        socket::SocketRequests::span extra,
        socket::CurveClientRequests::span curveClient,
        socket::CurveServerRequests::span curveServer,
        const std::string_view name,
        const std::optional<zeromq::BatchID>& preallocated) noexcept -> Handle
    {
        using enum socket::Type;
        auto types = std::vector<socket::Type>{Subscribe, Pull, Dealer, Push};

        for (const auto& request : extra) { types.emplace_back(request.type_); }
        for (const auto& request : curveClient) {
            types.emplace_back(std::get<0>(request));
        }
        for (const auto& request : curveServer) {
            types.emplace_back(std::get<0>(request));
        }

        types.emplace_back(Pull);
        types.emplace_back(Pull);

        if (preallocated.has_value()) {
            return context.MakeBatch(*preallocated, std::move(types), name);
        }

        return context.MakeBatch(std::move(types), name);
    }

    auto connect(
        socket::ID id,
        std::string_view endpoint,
        std::function<Message(bool)> notify) noexcept -> bool
    {
        auto ticket = gate_.get();

        if (ticket) { return false; }

        context_.Modify(
            id, [listen = listen_, target = std::string{endpoint},
                 notify = std::move(notify)](Socket& socket) {
                const auto rc = socket.ConnectNullTerminated(target.c_str());

                if (notify) { listen->Process(notify(rc)); }
            });

        return true;
    }
    auto deliver(Socket& socket) const noexcept -> MessageCallback
    {
        return [listen = listen_, id = socket.ID()](Message&& message) {
            message.Internal().Prepend(id);
            listen->Process(std::move(message));
        };
    }
};
}  // namespace lumvex::network::zeromq

namespace lumvex::network::zeromq
{
Pipeline::Pipeline(Imp* imp) noexcept
    : imp_(imp)
{
    util::Expects(nullptr != imp_);
}

Pipeline::Pipeline(Pipeline&& rhs) noexcept
    : imp_(std::move(rhs.imp_))
{
}

auto Pipeline::BatchID() const noexcept -> zeromq::BatchID
{
    return imp_->BatchID();
}

auto Pipeline::Close() const noexcept -> bool
{
    return imp_->Close();
}

auto Pipeline::ConnectDealer(
    std::string_view endpoint,
    std::function<Message(bool)> notify) const noexcept -> bool
{
    return imp_->ConnectDealer(endpoint, std::move(notify));
}

auto Pipeline::ConnectionIDDealer() const noexcept -> socket::ID
{
    return imp_->ConnectionIDDealer();
}

auto Pipeline::ConnectionIDInternal() const noexcept -> socket::ID
{
    return imp_->ConnectionIDInternal();
}

auto Pipeline::ConnectionIDPull() const noexcept -> socket::ID
{
    return imp_->ConnectionIDPull();
}

auto Pipeline::ConnectionIDSubscribe() const noexcept -> socket::ID
{
    return imp_->ConnectionIDSubscribe();
}

auto Pipeline::get_allocator() const noexcept -> allocator_type
{
    return imp_->get_allocator();
}

auto Pipeline::get_deleter() noexcept -> util::alloc::Delete
{
    return util::pmr::Deleter::Factory(this);
}

auto Pipeline::Internal() const noexcept -> const internal::Pipeline&
{
    return *imp_;
}

auto Pipeline::Internal() noexcept -> internal::Pipeline&
{
    return *imp_;
}

auto Pipeline::Push(Message&& message) const noexcept -> bool
{
    return imp_->Push(std::move(message));
}

auto Pipeline::Send(Message&& message) const noexcept -> bool
{
    return imp_->Send(std::move(message));
}

auto Pipeline::SubscribeTo(std::string_view endpoint) const noexcept -> bool
{
    return imp_->SubscribeTo(endpoint);
}

Pipeline::~Pipeline() = default;
}  // namespace lumvex::network::zeromq

namespace lumvex::factory
{
auto Pipeline(
    const network::zeromq::internal::Context& context,
    std::function<void(network::zeromq::Message&&)>&& callback,
    network::zeromq::socket::EndpointRequests::span subscribe,
    network::zeromq::socket::EndpointRequests::span pull,
    network::zeromq::socket::EndpointRequests::span dealer,
    network::zeromq::socket::SocketRequests::span extra,
    network::zeromq::socket::CurveClientRequests::span curveClient,
    network::zeromq::socket::CurveServerRequests::span curveServer,
    const std::string_view name,
    const std::optional<network::zeromq::BatchID>& preallocated,
    util::alloc::Strategy alloc) noexcept -> network::zeromq::Pipeline
{
    using Imp = network::zeromq::Pipeline::Imp;
    auto* imp = util::pmr::construct<Imp>(
        alloc.result, context, std::move(callback), subscribe, pull, dealer,
        extra, curveClient, curveServer, name, preallocated, alloc.result);

    return network::zeromq::Pipeline{imp};
}
}  // namespace lumvex::factory
