#include "lumvex/v2/api/context/Context.internal.hpp"

#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/Factory.hpp"
#include "lumvex/api/crypto/Encode.hpp"
#include "lumvex/api/Options.hpp"
#include "lumvex/api/Settings.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/network/zeromq/Types.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Flag.hpp"
#include "lumvex/util/Job.hpp"
#include "lumvex/util/PasswordCallback.hpp"
#include "lumvex/util/PasswordCaller.hpp"
#include "lumvex/util/ShutdownSender.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Signals.hpp"
#include "lumvex/util/log/Backend.hpp"
#include "lumvex/util/log/Buffer.hpp"
#include "lumvex/v2/api/context/Environment.hpp"
#include "lumvex/v2/api/periodic/Periodic.hpp"
#include "lumvex/v2/api/crypto/Encode.internal.hpp"
#include "lumvex/v2/util/eventloop/Loop.hpp"
#include "lvx/common/String.internal.hpp"
#include "lumvex/Instance.hpp"
#include "lumvex/v2/api/context/Paths.hpp"
#include "lumvex/v2/api/crypto/Crypto.internal.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/api/settings/Factory.hpp"
#include "lumvex/v2/util/AsyncInit.internal.hpp"
#include "lumvex/v2/util/log/backend/zeromq/Sink.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "util/MaxJobs.hpp"
#include "lumvex/api/network/Asio.hpp"
#include "lumvex/api/network/ZeroMQ.hpp"
#include "lumvex/v2/api/network/Asio.internal.hpp"
#include "lumvex/v2/api/network/EventLoop.hpp"
#include "lumvex/api/session/Client.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/api/session/crypto/Seed.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/crypto/hd/seed/Types.hpp"
#include "lumvex/util/PasswordPrompt.hpp"
#include "lumvex/v2/api/session/StoragePrivate.hpp"
#include "lumvex/v2/api/session/storage/Collector.hpp"
#include "lumvex/v2/api/session/storage/Factory.hpp"
#include "lumvex/api/session/Notary.hpp"
#include "lumvex/rpc/Processor.hpp"
#include "lumvex/v2/api/session/Client.internal.hpp"
#include "lumvex/v2/api/session/Notary.internal.hpp"
#include "lumvex/v2/api/session/SessionPrivate.hpp"
#include "lumvex/v2/api/session/Sessions.hpp"
#include "lumvex/v2/api/session/Storage.internal.hpp"
#include "lumvex/v2/rpc/Processor.internal.hpp"

namespace lumvex::api::internal
{
namespace
{

class ContextPrivate final : public Context
{
public:
    auto Cancel(TaskID task) const noexcept -> bool final
    {
        return periodic().Cancel(task);
    }
    auto ClientSession(SessionIndex index) const noexcept(false)
        -> const api::session::Client& final
    {
        return registry().Client(index);
    }
    auto ClientSessionCount() const noexcept -> std::size_t final
    {
        return registry().ClientCount();
    }
    auto Config(const std::filesystem::path& path) const noexcept
        -> const api::Settings& final
    {
        auto lock = std::lock_guard{config_lock_};

        if (const auto i = config_.find(path); config_.end() != i) {
            return i->second;
        }

        const auto [i, added] =
            config_.try_emplace(path, factory::Settings(paths_, path));

        util::Expects(added);

        return i->second;
    }
    auto Crypto() const noexcept -> const api::Crypto& final
    {
        util::Expects(nullptr != crypto_);

        return *crypto_;
    }
    auto Factory() const noexcept -> const api::Factory& final
    {
        util::Expects(nullptr != factory_);

        return factory_->Self();
    }
    auto GetPasswordCaller() const noexcept -> util::PasswordCaller* final
    {
        return caller_;
    }
    auto HandleSignals(std::optional<ShutdownCallback> callback) const noexcept
        -> void final
    {
        auto lock = std::lock_guard{signal_lock_};

        if (callback.has_value()) { callback_ = std::move(*callback); }

        if (!signals_) {
            signals_ = std::make_unique<util::Signals>(
                running_, [] { lumvex::shutdown(); });
        }
    }
    auto Init(std::shared_ptr<Context> self) noexcept -> void final
    {
        auto alloc =
            util::alloc::Strategy{util::alloc::System(), util::alloc::System()};
        const auto& console = util::LogConsole();
        {
            auto lock = std::lock_guard{self_lock_};
            self_ = std::move(self);
        }
        // The lock comes first, so that a process refused here has written
        // nothing into a data folder another process is using.
        init_pid();
        // Allocation logs may be written only now that the folder is ours.
        network_.ZeroMQ().Context().Internal().PrepareAllocationLogs();
        rpc_.emplace(factory::RPC(*this, alloc), alloc.result);
        init_log_level();
        periodic_.emplace(network_.Asio().Internal().BackgroundPool());
        init_crypto(alloc);
        init_factory();
        init_profile_id();
        context::ConfigureFileDescriptorLimit(console);
        context::DisableCoreDumps();
        network_.Internal().Init(self_handle());

        if (false == rpc_->Internal().Start(*this)) {
            util::LogError()(LVX_LOC)("the RPC processor did not start")
                .Flush();
        }

        util::LogConsole()("liblumvex context initialized").Flush();
    }
    auto Instance() const noexcept -> int final { return -1; }
    auto NotarySession(SessionIndex index) const noexcept(false)
        -> const api::session::Notary& final
    {
        return registry().Notary(index);
    }
    auto NotarySessionCount() const noexcept -> std::size_t final
    {
        return registry().NotaryCount();
    }
    auto Network() const noexcept -> const api::Network& final
    {
        return network_;
    }
    auto Options() const noexcept -> const api::Options& final
    {
        return options_;
    }
    auto Paths() const noexcept -> const internal::Paths& final
    {
        return paths_;
    }
    auto ProfileId() const noexcept -> std::string_view final
    {
        auto lock = std::unique_lock{profile_lock_};
        profile_set_.wait(lock, [this] { return profile_id_.has_value(); });

        // Set once and never changed, so the text outlives the lock.
        return *profile_id_;
    }
    auto QtRootObject(QObject* parent) const noexcept -> QObject* final
    {
        // Without a parent, the thread of the options' root object counts.
        return context::QtRootObject(parent, options_.QtRootObject());
    }
    auto Reschedule(TaskID task, std::chrono::seconds interval) const noexcept
        -> bool final
    {
        return periodic().Reschedule(task, interval);
    }
    auto RPC() const noexcept -> const rpc::Processor& final
    {
        util::Expects(rpc_.has_value());

        return *rpc_;
    }
    auto RunJob(const SimpleCallback& job) const noexcept -> void final
    {
        RunJob([job](util::alloc::Strategy) { job(); }, util::alloc::Default{});
    }
    auto RunJob(util::Job&& job, util::alloc::Default alloc) const noexcept
        -> void final
    {
        util::run_job_detached(std::move(job), alloc);
    }
    auto Schedule(std::chrono::seconds interval, const SimpleCallback& task)
        const noexcept -> TaskID final
    {
        return periodic().Schedule(interval, task);
    }
    auto Schedule(
        std::chrono::seconds interval,
        const SimpleCallback& task,
        std::chrono::seconds last) const noexcept -> TaskID final
    {
        return periodic().Schedule(interval, task, last);
    }
    auto Self() const noexcept -> const api::Context& final { return *this; }
    auto ShuttingDown() const noexcept -> bool final
    {
        return shutdown_sender_.Activated();
    }
    auto Shutdown() noexcept -> void final
    {
        running_->Off();

        if (periodic_.has_value()) { periodic_->Shutdown(); }

        // Called outside the lock, so that it may register signals again.
        auto callback = [this] {
            auto lock = std::lock_guard{signal_lock_};

            return std::exchange(callback_, std::nullopt);
        }();

        if (callback.has_value() && *callback) { (*callback)(); }

        rpc_.reset();
        {
            auto lock = std::lock_guard{sessions_lock_};

            if (sessions_.has_value()) { sessions_->Clear(); }
        }

        context::ShutdownQt();
        crypto_.reset();
        factory_.reset();
        {
            auto lock = std::lock_guard{config_lock_};
            config_.clear();
        }
        auto lock = std::lock_guard{self_lock_};
        self_.reset();
    }
    // A client session's record store, with its garbage collector on the
    // network's ZeroMQ context and timers.
    auto open_storage(
        const util::storage::driver::Config& config,
        const api::context::Sessions::NewSession& next) const noexcept
        -> std::shared_ptr<api::session::internal::Storage>
    {
        auto collector = api::session::storage::Collector{};
        collector.zmq_ = &network_.ZeroMQ().Context().Internal();
        collector.timer_ = [this] {
            return network_.Asio().Internal().GetTimer();
        };

        return factory::StorageAPI(
            *crypto_, *factory_, config, next.instance_, next.alloc_,
            std::move(collector));
    }
    auto StartClientSession(SessionIndex index) const noexcept
        -> const api::session::Client& final
    {
        static const auto defaults = api::Options{};

        return StartClientSession(defaults, index);
    }
    auto StartClientSession(const api::Options& options, SessionIndex index)
        const noexcept -> const api::session::Client& final
    {
        // Sessions start only between Init and Shutdown.
        util::Expects(nullptr != self_handle());

        return registry().StartClient(
            index, paths_, [&](const api::context::Sessions::NewSession& next) {
                return factory::ClientSession(
                    session_parent(), network_.Internal(), options_ + options,
                    Config(paths_.ClientConfigFilePath(next.index_)), *crypto_,
                    next.folder_, next.instance_, next.first_time_,
                    [&](const util::storage::driver::Config& config)
                        -> std::shared_ptr<api::session::internal::Storage> {
                        return open_storage(config, next);
                    },
                    next.alloc_);
            });
    }
    auto StartClientSession(
        const api::Options& options,
        SessionIndex index,
        std::string_view words,
        std::string_view passphrase) const noexcept
        -> const api::session::Client& final
    {
        auto recovered = base::identifier::HDSeed{};

        return StartClientSession(options, index, words, passphrase, recovered);
    }
    auto StartClientSession(
        const api::Options& options,
        SessionIndex index,
        std::string_view words,
        std::string_view passphrase,
        base::identifier::HDSeed& recovered) const noexcept
        -> const api::session::Client& final
    {
        util::Expects(nullptr != self_handle());
        const auto& session = StartClientSession(options, index);
        recovered = base::identifier::HDSeed{};

        if (words.empty()) { return session; }

        try {
            const auto reason =
                session.Factory().PasswordPrompt("Recovering a BIP-39 seed");
            const auto seed = session.Crypto().Seed().ImportWords(
                factory_->Self().SecretFromText(words),
                factory_->Self().SecretFromText(passphrase),
                lumvex::crypto::hd::seed::Style::BIP39,
                lumvex::crypto::hd::seed::Language::en, reason, {}, {});

            if (seed.IsValid() && (false == seed.ID().empty())) {
                recovered = seed.ID();
            } else {
                util::LogError()(LVX_LOC)(
                    "the recovery words give no usable seed for client "
                    "session ")(session.Instance())
                    .Flush();
            }
        } catch (const std::exception& e) {
            recovered = base::identifier::HDSeed{};
            util::LogError()(LVX_LOC)(
                "seed recovery failed for client session ")(session.Instance())(
                ": ")(e.what())
                .Flush();
        }

        return session;
    }
    auto StartNotarySession(const api::Options& options, SessionIndex index)
        const noexcept -> const api::session::Notary& final
    {
        return StartNotarySession(options, nullptr, index);
    }
    auto StartNotarySession(
        const api::Options& options,
        const lumvex::crypto::Parameters* parameters,
        SessionIndex index) const noexcept -> const api::session::Notary& final
    {
        // Sessions start only between Init and Shutdown.
        util::Expects(nullptr != self_handle());

        return registry().StartNotary(
            index, paths_, [&](const api::context::Sessions::NewSession& next) {
                return factory::NotarySession(
                    session_parent(), network_.Internal(), options_ + options,
                    Config(paths_.ServerConfigFilePath(next.index_)), *crypto_,
                    next.folder_, parameters, next.instance_, next.first_time_,
                    [&](const util::storage::driver::Config& config)
                        -> std::shared_ptr<api::session::internal::Storage> {
                        return open_storage(config, next);
                    },
                    next.alloc_);
            });
    }
    auto StartNotarySession(
        const lumvex::crypto::Parameters* parameters,
        SessionIndex index) const noexcept -> const api::session::Notary& final
    {
        static const auto defaults = api::Options{};

        return StartNotarySession(defaults, parameters, index);
    }
    auto StartNotarySession(SessionIndex index) const noexcept
        -> const api::session::Notary& final
    {
        return StartNotarySession(nullptr, index);
    }
    auto StartContextEventLoop(
        const EventLoopBuilder& builder,
        util::alloc::Strategy& alloc) const noexcept -> bool final
    {
        const auto error = [&]() -> std::string_view {
            const auto self = [this] {
                auto lock = std::lock_guard{self_lock_};

                return self_;
            }();

            if (!self) { return "context not initialized"; }

            if (!builder) { return "invalid builder"; }

            const auto& zmq = network_.ZeroMQ().Context().Internal();
            const auto batch = zmq.PreallocateBatch();
            auto strategy = util::alloc::Strategy{zmq.Alloc(batch), alloc.work};
            auto loop = builder(*this, strategy);
            const auto processor = factory::ContextEventLoopProcessor(
                network_.Asio().Internal(), zmq, batch, strategy, self,
                std::move(loop), session::internal::Endpoints::ContextShutdown());

            if (!processor) {
                return "failed to allocate event loop processor";
            }

            return {};
        }();

        if (error.empty()) { return true; }

        util::LogError()(LVX_LOC)(error).Flush();

        return false;
    }
    auto ZMQ() const noexcept -> const lumvex::network::zeromq::Context& final
    {
        return network_.ZeroMQ().Context();
    }

    ContextPrivate(
        util::AsyncMonitor& monitor,
        api::Network& network,
        const util::ShutdownSender& sender,
        const api::Options& options,
        util::PasswordCaller* caller) noexcept
        : monitor_{monitor}
        , options_(options)
        , network_(network)
        , shutdown_sender_(sender)
        , caller_(nullptr == caller ? &default_caller_ : caller)
        , paths_(factory::Paths(internal::Paths::Home(options_)))
    {
        default_caller_.SetCallback(null_callback_.get());

        util::Expects((nullptr != null_callback_) && caller_->HaveCallback());

        monitor.Start();
    }

    ~ContextPrivate() final
    {
        auto lock = std::lock_guard{signal_lock_};
        signals_.reset();
    }

private:
    // Tells the library instance, waiting on the monitor, that the context
    // is gone: the last thing that happens when it is destroyed.
    struct MonitorGuard
    {
        util::AsyncMonitor& monitor_;

        ~MonitorGuard() { monitor_.Stop(); }
    };
    // Closing the descriptor releases the data folder.
    struct FolderLock
    {
        std::filesystem::path file_{};
        int fd_{-1};

        auto Replace(const std::filesystem::path& file, int fd) noexcept -> void
        {
            if (0 <= fd_) { context::UnlockDataFolder(file_, fd_); }

            file_ = file;
            fd_ = fd;
        }

        ~FolderLock() { Replace({}, -1); }
    };

    MonitorGuard monitor_;
    // The signal thread keeps its own share of the flag after we are gone.
    std::shared_ptr<Flag> running_{Flag::Factory(true)};
    const api::Options options_;
    api::Network& network_;
    const util::ShutdownSender& shutdown_sender_;
    const std::unique_ptr<util::PasswordCallback> null_callback_{
        lumvex::Factory::NullCallback()};
    util::PasswordCaller default_caller_{};
    util::PasswordCaller* const caller_;
    mutable std::mutex profile_lock_{};  // guards profile_id_
    mutable std::condition_variable profile_set_{};
    std::optional<std::string> profile_id_{};
    // Made by Init; Schedule and the rest may only be called after it.
    std::optional<api::PeriodicPrivate> periodic_{};
    internal::Paths paths_;
    mutable std::mutex config_lock_{};  // guards config_
    // One settings object per settings file.
    mutable std::map<std::filesystem::path, api::Settings> config_{};
    // Set by Init, released by Shutdown.
    std::shared_ptr<api::internal::Crypto> crypto_{};
    std::shared_ptr<const api::internal::Factory> factory_{};
    mutable std::mutex sessions_lock_{};  // guards sessions_
    // Made on first use, which binds the session-started endpoint; emptied
    // by Shutdown.
    mutable std::optional<api::context::Sessions> sessions_{};
    // Made by Init, destroyed by Shutdown.
    std::optional<rpc::Processor> rpc_{};
    FolderLock folder_lock_{};
    mutable std::mutex signal_lock_{};  // guards callback_, signals_
    mutable std::optional<ShutdownCallback> callback_{};
    mutable std::unique_ptr<util::Signals> signals_{};
    mutable std::mutex self_lock_{};  // guards self_
    // Set by Init and released by Shutdown; until then the context keeps
    // itself alive.
    std::shared_ptr<Context> self_{};

    auto registry() const noexcept -> api::context::Sessions&
    {
        auto lock = std::lock_guard{sessions_lock_};

        if (false == sessions_.has_value()) {
            sessions_.emplace(network_.ZeroMQ().Context());
        }

        return *sessions_;
    }
    // What every session of this context takes from it.
    auto session_parent() const noexcept -> api::session::Parent
    {
        return api::session::Parent{
            *this,
            paths_,
            caller_,
            *running_,
            network_.ZeroMQ().Context(),
            network_.Asio().Internal().BackgroundPool()};
    }
    auto self_handle() const noexcept -> std::shared_ptr<const api::Context>
    {
        auto lock = std::lock_guard{self_lock_};

        return self_;
    }
    auto main_settings() const noexcept -> const api::internal::Settings&
    {
        return Config(paths_.LumvexConfigFilePath()).Internal();
    }
    auto periodic() const noexcept -> const api::PeriodicPrivate&
    {
        util::Expects(periodic_.has_value());

        return *periodic_;
    }

    // The crypto service over the main settings file.
    auto init_crypto(util::alloc::Strategy& alloc) noexcept -> void
    {
        crypto_ =
            factory::CryptoAPI(Config(paths_.LumvexConfigFilePath()), alloc);

        util::Expects(nullptr != crypto_);

        paths_.Init(crypto_);
    }
    // The object factory, which completes the crypto service.
    auto init_factory() noexcept -> void
    {
        factory_ = factory::FactoryAPI(*crypto_);

        util::Expects(nullptr != factory_);

        crypto_->Init(factory_);
    }
    // The options' level is stored; a level of -2 or lower asks for the
    // stored one instead.
    auto init_log_level() noexcept -> void
    {
        const auto& settings = main_settings();
        const auto section = lvx::String::Factory("logging");
        const auto key = lvx::String::Factory("log_level");
        auto level = std::int64_t{options_.LogLevel()};
        auto changed = false;

        if (-2 >= level) {
            settings.CheckSetLong(section, key, 0, level, changed);
        } else {
            settings.SetLong(section, key, level, changed);
        }

        if (changed) { static_cast<void>(settings.Save()); }

        util::log::Buffer::SetVerbosity(
            static_cast<int>(std::clamp<std::int64_t>(
                level, std::numeric_limits<int>::min(),
                std::numeric_limits<int>::max())));
    }
    // Only one process may use a data folder.
    auto init_pid() noexcept -> void
    {
        const auto file = paths_.PIDFilePath();
        auto lock = context::LockDataFolder(file);

        if (0 > lock.fd_) {
            util::LogConsole()(lock.error_).Flush();
            util::LogAbort()(LVX_LOC)(lock.error_).Abort();
        }

        folder_lock_.Replace(file, lock.fd_);
    }
    // Kept in the main settings file; a new profile gets 20 random bytes as
    // Base58Check text.
    auto init_profile_id() noexcept -> void
    {
        const auto& settings = main_settings();
        const auto section = lvx::String::Factory("profile");
        const auto key = lvx::String::Factory("profile_id");
        auto stored = lvx::String::Factory();
        auto exists = false;
        settings.CheckStr(section, key, stored, exists);
        auto id = std::string{};

        if (exists) {
            id = stored->Get();
        } else {
            const auto nonce = crypto_->Encode().InternalEncode().Nonce(20u);
            auto changed = false;
            settings.SetStr(section, key, nonce, changed);
            static_cast<void>(settings.Save());
            id = nonce->Get();
        }

        auto lock = std::lock_guard{profile_lock_};
        profile_id_.emplace(std::move(id));
        profile_set_.notify_all();
    }
};
}  // namespace

auto Context::MaxJobs() noexcept -> unsigned int
{
    return ConfiguredMaxJobs();
}

auto Context::SetMaxJobs(const api::Options& options) noexcept -> unsigned int
{
    const auto value = options.MaxJobs();
    SetConfiguredMaxJobs(value);

    return value;
}
}  // namespace lumvex::api::internal

namespace lumvex::factory
{

auto Context(
    util::AsyncMonitor& monitor,
    api::Network& network,
    const util::ShutdownSender& shutdown,
    const api::Options& options,
    util::PasswordCaller* caller) noexcept
    -> std::shared_ptr<api::internal::Context>
{
    return std::make_shared<api::internal::ContextPrivate>(
        monitor, network, shutdown, options, caller);
}
}  // namespace lumvex::factory
