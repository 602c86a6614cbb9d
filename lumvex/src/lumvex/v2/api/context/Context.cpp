#include "lumvex/v2/api/context/Context.internal.hpp"

#include <map>
#include <mutex>
#include <string>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/Options.hpp"
#include "lumvex/api/Settings.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/network/zeromq/Types.hpp"
#include "lumvex/util/Flag.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Signals.hpp"
#include "lumvex/util/log/Backend.hpp"
#include "lumvex/Instance.hpp"
#include "lumvex/v2/api/context/Paths.hpp"
#include "lumvex/v2/api/crypto/Crypto.internal.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/api/settings/Factory.hpp"
#include "lumvex/v2/util/AsyncInit.internal.hpp"
#include "lumvex/v2/util/log/backend/zeromq/Sink.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "util/MaxJobs.hpp"
#include "util/asio/Context.hpp"

namespace lumvex::api::internal
{
namespace
{
class NetworkPrivate final : public Network
{
public:
    auto Asio() const noexcept -> std::shared_ptr<network::asio::Context> final
    {
        return asio_;
    }
    auto Shutdown() noexcept -> void final
    {
        // Lines still in flight go to the console from here on.
        util::log::backend::ZeroMQ::Get().Register({});
        sink_.reset();
    }
    auto Start(std::shared_ptr<Context>) noexcept -> void final
    {
        sink_ = std::make_unique<util::log::Sink>(*zmq_);
        zmq_->Start(handle_);
    }
    auto Stop() noexcept -> void final
    {
        sink_.reset();
        zmq_->Stop();
        asio_->Stop();
    }
    auto ZeroMQ() const noexcept -> const lumvex::network::zeromq::Context& final
    {
        return handle_;
    }

    NetworkPrivate(const api::Options& options, util::AsyncMonitor& zmq, util::AsyncMonitor& asio) noexcept
        : zmq_(factory::ZMQContext(options, &zmq, {util::alloc::System(), util::alloc::System()}))
        , handle_(zmq_, util::alloc::System())
        , asio_(std::make_shared<network::asio::Context>("lv_asio"))
        , asio_monitor_(asio)
    {
        asio_monitor_.Start();
        static_cast<void>(asio_->Init(libzmq_thread_allocation()));
    }

    ~NetworkPrivate() final
    {
        sink_.reset();
        asio_.reset();
        asio_monitor_.Stop();
    }

private:
    std::shared_ptr<lumvex::network::zeromq::internal::Context> zmq_;
    lumvex::network::zeromq::Context handle_;
    std::shared_ptr<network::asio::Context> asio_;
    util::AsyncMonitor& asio_monitor_;
    std::unique_ptr<util::log::Sink> sink_{};
};

class ContextPrivate final : public Context
{
public:
    auto Config(const std::filesystem::path& path) const noexcept -> const api::Settings& final
    {
        auto lock = std::lock_guard{config_lock_};

        if (const auto i = config_.find(path); config_.end() != i) { return i->second; }

        const auto [i, added] = config_.try_emplace(path, factory::Settings(paths_, path));

        if (false == added) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }

        return i->second;
    }
    auto Crypto() const noexcept -> const api::Crypto& final
    {
        if (!crypto_) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }

        return *crypto_;
    }
    auto HandleSignals(std::optional<ShutdownCallback> callback) const noexcept
        -> void final
    {
        auto lock = std::lock_guard{lock_};

        if (callback.has_value()) { callback_ = std::move(*callback); }

        if (!signals_) {
            signals_ = std::make_unique<util::Signals>(running_, [] { lumvex::shutdown(); });
        }
    }
    auto Init(std::shared_ptr<Context>) noexcept -> void final
    {
        auto alloc = util::alloc::Strategy{util::alloc::System(), util::alloc::System()};
        init_crypto(alloc);
        init_factory();
        util::LogConsole()("liblumvex context initialized").Flush();
    }
    auto Options() const noexcept -> const api::Options& final { return options_; }
    auto Paths() const noexcept -> const internal::Paths& final { return paths_; }
    auto Self() const noexcept -> const api::Context& final { return *this; }
    auto Shutdown() noexcept -> void final
    {
        running_->Off();
        crypto_.reset();
        factory_.reset();
        auto lock = std::lock_guard{config_lock_};
        config_.clear();
    }
    auto ZMQ() const noexcept -> const lumvex::network::zeromq::Context& final
    {
        return network_.ZeroMQ();
    }

    ContextPrivate(
        util::AsyncMonitor& monitor,
        Network& network,
        const api::Options& options) noexcept
        : monitor_(monitor)
        , network_(network)
        , options_(options)
        , paths_(factory::Paths(internal::Paths::Home(options_)))
    {
        monitor_.Start();
    }

    ~ContextPrivate() final
    {
        {
            auto lock = std::lock_guard{lock_};
            signals_.reset();
        }

        monitor_.Stop();
    }

private:
    util::AsyncMonitor& monitor_;
    Network& network_;
    const api::Options options_;
    internal::Paths paths_;
    mutable std::mutex config_lock_{};  // guards config_
    // One settings object per settings file.
    mutable std::map<std::filesystem::path, api::Settings> config_{};
    // Set by Init, released by Shutdown.
    std::shared_ptr<api::internal::Crypto> crypto_{};
    std::shared_ptr<const api::internal::Factory> factory_{};
    // The signal thread keeps its own share of the flag after we are gone.
    std::shared_ptr<Flag> running_{Flag::Factory(true)};
    mutable std::mutex lock_{};  // guards callback_, signals_
    mutable std::optional<ShutdownCallback> callback_{};
    mutable std::unique_ptr<util::Signals> signals_{};

    // The crypto service over the main settings file.
    auto init_crypto(util::alloc::Strategy& alloc) noexcept -> void
    {
        crypto_ = factory::CryptoAPI(Config(paths_.LumvexConfigFilePath()), alloc);

        if (!crypto_) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }

        paths_.Init(crypto_);
    }
    // The object factory, which completes the crypto service.
    auto init_factory() noexcept -> void
    {
        factory_ = factory::FactoryAPI(*crypto_);

        if (!factory_) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }

        crypto_->Init(factory_);
    }
};
}  // namespace

auto Context::MaxJobs() noexcept -> unsigned int { return ConfiguredMaxJobs(); }

auto Context::SetMaxJobs(const api::Options& options) noexcept -> unsigned int
{
    const auto value = options.MaxJobs();
    SetConfiguredMaxJobs(value);

    return value;
}
}  // namespace lumvex::api::internal

namespace lumvex::api::session::internal
{
auto Endpoints::ContextShutdown() noexcept -> const std::string&
{
    static const auto endpoint =
        lumvex::network::zeromq::MakeDeterministicInproc("shutdown", -1, 1);

    return endpoint;
}
}  // namespace lumvex::api::session::internal

namespace lumvex::factory
{
auto NetworkAPI(
    const api::Options& options,
    util::AsyncMonitor& zmq,
    util::AsyncMonitor& asio) noexcept -> std::unique_ptr<api::internal::Network>
{
    return std::make_unique<api::internal::NetworkPrivate>(options, zmq, asio);
}

auto Context(
    util::AsyncMonitor& monitor,
    api::internal::Network& network,
    const util::ShutdownSender&,
    const api::Options& options,
    util::PasswordCaller*) noexcept -> std::shared_ptr<api::internal::Context>
{
    return std::make_shared<api::internal::ContextPrivate>(monitor, network, options);
}
}  // namespace lumvex::factory
