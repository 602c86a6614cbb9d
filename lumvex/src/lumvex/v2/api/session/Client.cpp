#include "lumvex/api/session/Client.hpp"

#include <exception>
#include <memory_resource>
#include <stdexcept>
#include <utility>

#include "lumvex/api/Context.hpp"
#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/Factory.hpp"
#include "lumvex/api/session/client/Activity.hpp"
#include "lumvex/api/session/client/Contacts.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/ClientPrivate.hpp"
#include "lumvex/v2/api/session/client/eventloop/Processor.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "lumvex/v2/api/session/Endpoints.internal.hpp"
#include "lumvex/v2/api/session/Network.internal.hpp"
#include "lumvex/v2/api/session/Wallet.internal.hpp"
#include "lumvex/v2/api/session/Crypto.internal.hpp"
#include "lumvex/v2/api/session/crypto/Blockchain.internal.hpp"
#include "lumvex/v2/api/session/crypto/Services.hpp"
#include "lumvex/v2/api/session/FactoryPrivate.hpp"

namespace lumvex::api::session
{
Client::Client(const internal::Client* imp) noexcept
    : api::Session(imp)
    , client_(imp)
{
    util::Expects(nullptr != client_);
}

auto Client::Contacts() const noexcept -> const client::Contacts&
{
    return client_->Contacts();
}

auto Client::Network() const noexcept -> const session::Network&
{
    return client_->Network();
}

auto Client::Wallet() const noexcept -> const session::Wallet&
{
    return client_->Wallet();
}

auto Client::StartClientEventLoop(
    const client::EventLoopBuilder& builder) const noexcept -> bool
{
    auto alloc =
        util::alloc::Strategy{util::alloc::System(), util::alloc::System()};

    return StartClientEventLoop(builder, alloc);
}

auto Client::StartClientEventLoop(
    const client::EventLoopBuilder& builder,
    util::alloc::Strategy& alloc) const noexcept -> bool
{
    return client_->StartClientEventLoop(builder, alloc);
}

auto Client::InternalClient() const noexcept -> const internal::Client&
{
    return *client_;
}

Client::~Client() = default;
}  // namespace lumvex::api::session

namespace lumvex::api::session::internal
{
auto Client::StartClientEventLoop(
    const client::EventLoopBuilder&,
    util::alloc::Strategy&) const noexcept -> bool
{
    return false;
}
}  // namespace lumvex::api::session::internal

namespace lumvex::api::session::internal
{
auto Client::Contacts() const noexcept -> const api::session::client::Contacts&
{
    return api::session::client::Contacts::Blank();
}
}  // namespace lumvex::api::session::internal

namespace lumvex::api::session
{
ClientPrivate::ClientPrivate(
    const session::Parent& parent,
    const api::internal::Network& network,
    api::Options&& options,
    const api::Settings& config,
    api::Crypto& crypto,
    const std::filesystem::path& folder,
    int instance,
    bool firstTime,
    const session::StorageMaker& storage,
    util::alloc::Strategy alloc) noexcept
    : api::SessionPrivate(
          parent,
          std::move(options),
          crypto,
          config,
          folder,
          instance,
          firstTime,
          factory::SessionFactoryAPI(
              *this,
              parent.context_.Factory().Internal()),
          storage)
    , self_(this)
    , network_(
          factory::NetworkSessionAPI(*this, network, Endpoints(), true, alloc),
          alloc.result)
    , wallet_(factory::WalletAPI(self_, alloc), alloc.result)
    , table_lock_()
    , context_locks_()
    , lock_()
    , me_()
    , blockchain_(crypto::internal::MakeBlockchain(
          self_,
          client::Activity::Blank(),
          self_.Contacts(),
          SessionPrivate::Options()))
{
    session_crypto().Init(blockchain_);
}

auto ClientPrivate::AsClientPublic() const noexcept
    -> const api::session::Client&
{
    return self_;
}

auto ClientPrivate::FirstTimeInit() const noexcept -> bool
{
    return SessionPrivate::FirstTimeInit();
}

auto ClientPrivate::Init() noexcept -> void
{
    init();
    blockchain_.Internal()->Init();
}

auto ClientPrivate::Lock(
    const base::identifier::Nym& nym,
    const base::identifier::Notary& notary) const noexcept
    -> std::recursive_mutex&
{
    const auto& crypto = Parent().Crypto();
    auto key = std::make_pair(nym.AsBase58(crypto), notary.AsBase58(crypto));
    auto lock = std::lock_guard{table_lock_};

    // std::map never moves its elements, so the mutex outlives the lock.
    return context_locks_[std::move(key)];
}

auto ClientPrivate::Network() const noexcept -> const api::session::Network&
{
    return network_;
}

auto ClientPrivate::Self() const noexcept -> const api::Session&
{
    return self_;
}

auto ClientPrivate::Wallet() const noexcept -> const api::session::Wallet&
{
    return wallet_;
}

auto ClientPrivate::SharedClient() const noexcept
    -> std::shared_ptr<const internal::Client>
{
    // Answers once the session has started.
    static_cast<void>(GetShared());
    auto lock = std::lock_guard{lock_};
    auto out = me_.lock();

    if (!out) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }

    return out;
}

auto ClientPrivate::StartClientEventLoop(
    const client::EventLoopBuilder& builder,
    util::alloc::Strategy& alloc) const noexcept -> bool
{
    try {
        // Answers once the session has started.
        static_cast<void>(GetShared());
        auto self = [this] {
            auto lock = std::lock_guard{lock_};

            return me_.lock();
        }();

        if (!self) { throw std::runtime_error{"api not initialized"}; }

        if (!builder) { throw std::runtime_error{"invalid builder"}; }

        const auto& parent = session_parent();
        const auto& zmq = parent.zmq_.Internal();
        const auto batch = zmq.PreallocateBatch();
        auto strategy = util::alloc::Strategy{zmq.Alloc(batch), alloc.work};
        auto loop = builder(self_, strategy);

        if (!loop) { throw std::runtime_error{"invalid builder"}; }

        using Imp = client::eventloop::Processor;
        auto processor = std::allocate_shared<Imp>(
            std::pmr::polymorphic_allocator<Imp>{strategy.result}, parent.asio_,
            zmq, batch, strategy,
            std::shared_ptr<const internal::Client>{std::move(self)},
            std::move(loop));

        if (!processor) {
            throw std::runtime_error{"failed to allocate event loop processor"};
        }

        return processor->Init(processor, strategy);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto ClientPrivate::Start(
    std::shared_ptr<internal::Client> self,
    util::alloc::Strategy) noexcept -> void
{
    if (!self) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }

    {
        auto lock = std::lock_guard{lock_};
        me_ = self;
    }

    start(std::shared_ptr<const api::internal::Session>{self});
    blockchain_.Internal()->Start(
        std::shared_ptr<const api::internal::Session>{self});
    network_.Internal().Session().Start(
        std::shared_ptr<const internal::Client>{std::move(self)}, Paths(),
        DataFolder(), Options());
    wallet_.Internal().Start();
}

auto ClientPrivate::Stop(util::alloc::Strategy alloc) noexcept
    -> std::shared_future<void>
{
    network_.Internal().Session().StopSession(alloc);

    return SessionPrivate::Stop(alloc);
}

ClientPrivate::~ClientPrivate()
{
    session_crypto().PrepareShutdown();
    crypto::internal::Blockchain::Shutdown(blockchain_);
    // The base cleans up, then completes the future that Stop handed out.
    util::LogDetail()(LVX_LOC)("Shutting down and cleaning up.").Flush();
}
}  // namespace lumvex::api::session

namespace lumvex::factory
{
auto ClientSession(
    const api::session::Parent& parent,
    const api::internal::Network& network,
    api::Options&& options,
    const api::Settings& config,
    api::Crypto& crypto,
    const std::filesystem::path& folder,
    int instance,
    bool firstTime,
    const api::session::StorageMaker& storage,
    util::alloc::Strategy alloc) noexcept
    -> std::shared_ptr<api::session::internal::Client>
{
    try {
        return std::make_shared<api::session::ClientPrivate>(
            parent, network, std::move(options), config, crypto, folder,
            instance, firstTime, storage, alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {};
    }
}
}  // namespace lumvex::factory
