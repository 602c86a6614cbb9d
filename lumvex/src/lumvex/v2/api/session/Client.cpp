#include "lumvex/api/session/Client.hpp"

#include <exception>
#include <utility>

#include "lumvex/api/Context.hpp"
#include "lumvex/api/Factory.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Flag.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/api/session/ClientPrivate.hpp"
#include "lumvex/v2/api/session/CryptoPrivate.hpp"
#include "lumvex/v2/api/session/FactoryPrivate.hpp"

namespace lumvex::api::session
{
Client::Client(const internal::Client* imp) noexcept
    : api::Session(imp)
    , client_(imp)
{
    util::Expects(nullptr != client_);
}

auto Client::InternalClient() const noexcept -> const internal::Client&
{
    return *client_;
}

Client::~Client() = default;
}  // namespace lumvex::api::session

namespace lumvex::api::session
{
ClientPrivate::ClientPrivate(
    const api::Context& parent,
    Flag& running,
    api::Options&& options,
    const api::Settings& config,
    api::Crypto& crypto,
    const std::filesystem::path& folder,
    int instance,
    bool firstTime,
    util::alloc::Strategy)
    : parent_(parent)
    , running_(running)
    , options_(std::move(options))
    , config_(config)
    , folder_(folder)
    , instance_(instance)
    , first_time_(firstTime)
    , stopped_()
    , stopped_future_(stopped_.get_future().share())
    , started_()
    , started_future_(started_.get_future().share())
    , self_(this)
    , factory_(factory::SessionFactoryAPI(*this, parent_.Factory().Internal()))
    , crypto_([&] {
        if (!factory_) {
            throw std::runtime_error{"failed to build the session factory"};
        }

        return factory::SessionCryptoAPI(crypto, *this, *factory_);
    }())
    , lock_()
    , me_()
{
    if (!crypto_) {
        throw std::runtime_error{"failed to build the session crypto"};
    }
}

auto ClientPrivate::AsClientPublic() const noexcept
    -> const api::session::Client&
{
    return self_;
}

auto ClientPrivate::Config() const noexcept -> const api::Settings&
{
    return config_;
}

auto ClientPrivate::DataFolder() const noexcept -> std::filesystem::path
{
    return folder_;
}

auto ClientPrivate::FirstTimeInit() const noexcept -> bool
{
    return first_time_;
}

auto ClientPrivate::Init() noexcept -> void {}

auto ClientPrivate::Instance() const noexcept -> int { return instance_; }

auto ClientPrivate::Options() const noexcept -> const api::Options&
{
    return options_;
}

auto ClientPrivate::Parent() const noexcept -> const api::Context&
{
    return parent_;
}

auto ClientPrivate::RunJob(util::Job&& job, util::alloc::Default alloc)
    const noexcept -> void
{
    parent_.RunJob(std::move(job), alloc);
}

auto ClientPrivate::Self() const noexcept -> const api::Session&
{
    return self_;
}

auto ClientPrivate::SessionCrypto() const noexcept
    -> const api::session::internal::Crypto&
{
    util::Expects(nullptr != crypto_);

    return *crypto_;
}

auto ClientPrivate::SessionFactory() const noexcept
    -> const api::session::internal::Factory&
{
    util::Expects(nullptr != factory_);

    return *factory_;
}

auto ClientPrivate::SharedClient() const noexcept
    -> std::shared_ptr<const internal::Client>
{
    started_future_.wait();
    auto lock = std::lock_guard{lock_};
    auto out = me_.lock();

    if (!out) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }

    return out;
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

    started_.set_value();
}

auto ClientPrivate::Stop(util::alloc::Strategy) noexcept
    -> std::shared_future<void>
{
    return stopped_future_;
}

ClientPrivate::~ClientPrivate()
{
    running_.Off();
    util::LogDetail()(LVX_LOC)("Shutting down and cleaning up.").Flush();
    crypto_.reset();
    factory_.reset();
    stopped_.set_value();
}
}  // namespace lumvex::api::session

namespace lumvex::factory
{
auto ClientSession(
    const api::Context& parent,
    Flag& running,
    api::Options&& options,
    const api::Settings& config,
    api::Crypto& crypto,
    const std::filesystem::path& folder,
    int instance,
    bool firstTime,
    util::alloc::Strategy alloc) noexcept
    -> std::shared_ptr<api::session::internal::Client>
{
    try {
        return std::make_shared<api::session::ClientPrivate>(
            parent, running, std::move(options), config, crypto, folder,
            instance, firstTime, alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {};
    }
}
}  // namespace lumvex::factory
