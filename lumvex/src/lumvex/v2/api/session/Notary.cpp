#include "lumvex/api/session/Notary.hpp"

#include <exception>
#include <utility>

#include "lumvex/api/Context.hpp"
#include "lumvex/api/Factory.hpp"
#include "lumvex/network/zeromq/Types.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/Endpoints.internal.hpp"
#include "lumvex/v2/api/session/FactoryPrivate.hpp"
#include "lumvex/v2/api/session/Network.internal.hpp"
#include "lumvex/v2/api/session/Notary.internal.hpp"
#include "lumvex/v2/api/session/NotaryPrivate.hpp"
#include "lumvex/v2/api/session/Wallet.internal.hpp"

namespace lumvex::api::session
{
Notary::Notary(const internal::Notary* imp) noexcept
    : api::Session(imp)
    , notary_(imp)
{
    util::Expects(nullptr != notary_);
}

auto Notary::InternalNotary() const noexcept -> const internal::Notary&
{
    return *notary_;
}

Notary::~Notary() = default;
}  // namespace lumvex::api::session

namespace lumvex::api::session
{
NotaryPrivate::NotaryPrivate(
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
    , inproc_(lumvex::network::zeromq::MakeDeterministicInproc(
          "notary",
          instance,
          1))
    // A notary session never runs block chains.
    , network_(
          factory::NetworkSessionAPI(*this, network, Endpoints(), false, alloc),
          alloc.result)
    , wallet_(factory::WalletAPI(self_, alloc), alloc.result)
    , lock_()
    , me_()
{
}

auto NotaryPrivate::AsNotaryPublic() const noexcept
    -> const api::session::Notary&
{
    return self_;
}

auto NotaryPrivate::FirstTimeInit() const noexcept -> bool
{
    return SessionPrivate::FirstTimeInit();
}

auto NotaryPrivate::Init() noexcept -> void
{
    init();
    wallet_.Internal().Init(self_);
}

auto NotaryPrivate::InprocEndpoint() const noexcept -> std::string_view
{
    return inproc_;
}

auto NotaryPrivate::Network() const noexcept -> const api::session::Network&
{
    return network_;
}

auto NotaryPrivate::Self() const noexcept -> const api::Session&
{
    return self_;
}

auto NotaryPrivate::Start(std::shared_ptr<internal::Notary> self) noexcept
    -> void
{
    if (!self) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }

    {
        auto lock = std::lock_guard{lock_};
        me_ = self;
    }

    start(std::shared_ptr<const api::internal::Session>{self});
    network_.Internal().Session().Start(
        std::shared_ptr<const internal::Notary>{std::move(self)});
}

auto NotaryPrivate::Stop(util::alloc::Strategy alloc) noexcept
    -> std::shared_future<void>
{
    network_.Internal().Session().StopSession(alloc);

    return SessionPrivate::Stop(alloc);
}

auto NotaryPrivate::Wallet() const noexcept -> const api::session::Wallet&
{
    return wallet_;
}

NotaryPrivate::~NotaryPrivate()
{
    // The base cleans up, then completes the future that Stop handed out.
    util::LogDetail()(LVX_LOC)("Shutting down and cleaning up.").Flush();
}
}  // namespace lumvex::api::session

namespace lumvex::factory
{
auto NotarySession(
    const api::session::Parent& parent,
    const api::internal::Network& network,
    api::Options&& options,
    const api::Settings& config,
    api::Crypto& crypto,
    const std::filesystem::path& folder,
    const lumvex::crypto::Parameters*,
    int instance,
    bool firstTime,
    const api::session::StorageMaker& storage,
    util::alloc::Strategy alloc) noexcept
    -> std::shared_ptr<api::session::internal::Notary>
{
    try {
        auto out = std::make_shared<api::session::NotaryPrivate>(
            parent, network, std::move(options), config, crypto, folder,
            instance, firstTime, storage, alloc);
        out->Init();

        return out;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {};
    }
}
}  // namespace lumvex::factory
