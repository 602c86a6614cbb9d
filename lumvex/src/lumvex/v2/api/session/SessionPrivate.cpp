#include "lumvex/v2/api/session/SessionPrivate.hpp"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/api/Context.hpp"
#include "lumvex/api/Factory.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/api/session/crypto/Seed.hpp"
#include "lumvex/api/session/crypto/Symmetric.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/network/zeromq/Context.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/PasswordCallback.hpp"
#include "lumvex/util/PasswordCaller.hpp"
#include "lumvex/util/PasswordPrompt.hpp"
#include "lumvex/v2/api/session/Checkpoints.hpp"
#include "lumvex/v2/api/session/Crypto.internal.hpp"
#include "lumvex/v2/api/session/CryptoPrivate.hpp"
#include "lumvex/v2/api/session/Endpoints.internal.hpp"
#include "lumvex/v2/api/session/EventLoop.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/Storage.internal.hpp"
#include "lumvex/v2/api/session/eventloop/Processor.hpp"
#include "network/zeromq/context/Context.internal.hpp"
#include "util/ShutdownSenderPrivate.hpp"
#include "util/Timer.hpp"
#include "crypto/symmetric/Key.internal.hpp"
#include "util/password/PasswordPrompt.internal.hpp"

namespace lumvex::api
{
namespace
{
using lumvex::crypto::symmetric::Algorithm;

constexpr auto master_secret_size_ = std::size_t{32};
constexpr auto password_size_ = std::size_t{256};
constexpr auto master_algorithm_ = Algorithm::ChaCha20Poly1305;
constexpr auto no_timeout_ = std::chrono::seconds{-1};

auto make_endpoints(const api::Crypto& crypto, int instance) noexcept
    -> std::unique_ptr<session::internal::Endpoints>
{
    auto out = factory::EndpointsAPI(crypto, instance);

    if (!out) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }

    return out;
}

auto shutdown_name(int instance) -> std::string
{
    return "api instance " + std::to_string(instance);
}
}  // namespace

SessionPrivate::SessionPrivate(
    const session::Parent& parent,
    api::Options&& options,
    api::Crypto& crypto,
    const api::Settings& settings,
    std::filesystem::path dataFolder,
    int instance,
    bool firstTime,
    std::unique_ptr<session::internal::Factory> factory,
    const session::StorageMaker& storage) noexcept
    : instance_(instance)
    , endpoints_(make_endpoints(crypto, instance_))
    , parent_(parent)
    , settings_(settings)
    , options_(std::move(options))
    , data_folder_(std::move(dataFolder))
    , first_time_(firstTime)
    , storage_config_(parent_.paths_, settings_, options_, data_folder_)
    , factory_(std::move(factory))
    , storage_([&]() -> std::shared_ptr<session::internal::Storage> {
        if (!factory_ || !storage) {
            util::LogAbort()(LVX_LOC)("assertion failure").Abort();
        }

        return storage(storage_config_);
    }())
    , crypto_(factory::SessionCryptoAPI(
          crypto,
          *this,
          *endpoints_,
          *factory_,
          *storage_,
          parent_.zmq_))
    , storage_key_(std::nullopt)
    , shutdown_sender_(
          endpoints_->Shutdown(),
          util::ShutdownSenderPrivate::Factory(
              static_cast<void*>(parent_.zmq_.Internal()),
              factory::Timer(parent_.asio_),
              endpoints_->Shutdown(),
              shutdown_name(instance_)))
    , master_key_lock_()
    , encrypted_secret_()
    , master_secret_(std::nullopt)
    , master_key_(std::nullopt)
    , timeout_(no_timeout_)
    , last_used_()
    , self_lock_()
    , self_()
    , started_()
    , started_future_(started_.get_future())
    , shutdown_()
    , shutdown_future_(shutdown_.get_future())
    , shutdown_completed_(false)
    , expiry_(-1)
{
    if (!storage_ || !crypto_) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    util::Expects(nullptr != parent_.password_);
    session::SetPasswordCaller(parent_.password_);

    if (blockchain::Profile::server == options_.BlockchainProfile()) {
        static_cast<void>(
            session::internal::WriteCheckpoints(parent_.paths_, data_folder_));
    }
}

auto SessionPrivate::ask(
    const PasswordPrompt& reason,
    base::Secret& password,
    std::string_view key,
    bool twice) const noexcept -> void
{
    const auto& caller = *parent_.password_;

    if (false == caller.HaveCallback()) {
        util::LogError()(LVX_LOC)(
            "no password callback is set: using the default password")
            .Flush();
        password.AssignText(std::string_view{lumvex::DefaultPassword()});

        return;
    }

    if (twice) {
        caller.AskTwice(reason, password, key);
    } else {
        caller.AskOnce(reason, password, key);
    }
}

auto SessionPrivate::Cancel(TaskID task) const noexcept -> bool
{
    return parent_.context_.Cancel(task);
}

auto SessionPrivate::cleanup() noexcept -> void
{
    if (0 <= expiry_) {
        // Waits for a check that is running.
        parent_.context_.Cancel(expiry_);
        expiry_ = -1;
    }

    {
        auto lock = std::lock_guard{master_key_lock_};
        master_secret_.reset();
        master_key_.reset();
    }

    if (crypto_) { crypto_->Cleanup(); }

    // The store's garbage collector holds the store: stopping it lets the
    // store go with the session.
    if (storage_) { storage_->Stop(); }

    crypto_.reset();
    factory_.reset();
}

auto SessionPrivate::Config() const noexcept -> const api::Settings&
{
    return settings_;
}

auto SessionPrivate::DataFolder() const noexcept -> std::filesystem::path
{
    return data_folder_;
}

auto SessionPrivate::derive_storage_key() noexcept -> void
{
    const auto& crypto = parent_.context_.Crypto();
    const auto& seeds = crypto_->Seed();
    const auto [id, count] = seeds.DefaultSeed();

    if (id.empty()) {
        util::LogError()(LVX_LOC)("No default seed.").Flush();

        return;
    }

    const auto text = id.AsBase58(crypto);
    util::LogError()(LVX_LOC)("Default seed is: ")(text)(".").Flush();

    try {
        const auto& factory = factory_->SessionPublic();
        const auto reason =
            factory.PasswordPrompt("initializing storage encryption");
        auto alloc = util::alloc::Strategy{};
        const auto seed = seeds.Load(id);
        auto key = seed.DeriveStorageKey(
            Self(), lumvex::crypto::hd::Algorithm::bip32, reason, alloc);

        if (key.IsValid()) {
            util::LogDetail()(LVX_LOC)("Obtained storage key ")(
                key.ID(reason).AsBase58(crypto))
                .Flush();
            storage_key_.emplace(std::move(key));
        } else {
            util::LogError()(LVX_LOC)("Failed to load storage key ")(text)(".")
                .Flush();
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)("Failed to load storage key ")(text)(": ")(
            e.what())
            .Flush();
    }
}

auto SessionPrivate::Endpoints() const noexcept
    -> const session::internal::Endpoints&
{
    return *endpoints_;
}

auto SessionPrivate::expire_secret() const noexcept -> void
{
    auto lock = std::lock_guard{master_key_lock_};

    if ((no_timeout_ >= timeout_) || (false == master_secret_.has_value())) {
        return;
    }

    if ((std::chrono::system_clock::now() - last_used_) >= timeout_) {
        forget();
    }
}

auto SessionPrivate::forget() const noexcept -> void
{
    // Secrets live in wiped memory: dropping one wipes it. The key goes too,
    // so that the next use needs the password again.
    master_secret_.reset();
    master_key_.reset();
}

auto SessionPrivate::FirstTimeInit() const noexcept -> bool
{
    return first_time_;
}

auto SessionPrivate::GetSecret(
    const MasterKeyLock& lock,
    base::Secret& secret,
    const PasswordPrompt& reason,
    bool twice,
    std::string_view key) const noexcept -> bool
{
    const auto now = std::chrono::system_clock::now();

    if (master_secret_.has_value() && (no_timeout_ < timeout_) &&
        ((now - last_used_) >= timeout_)) {
        forget();
    }

    last_used_ = now;

    if (master_secret_.has_value()) {
        secret.Assign(*master_secret_);

        return true;
    }

    try {
        const auto& factory = factory_->SessionPublic();
        master_secret_.emplace(factory.Secret(0));
        auto prompt = factory.PasswordPrompt(reason.GetDisplayString());
        prompt.Internal().SetPassword(
            factory.SecretFromText(lumvex::DefaultPassword()));

        if (false == master_key_.has_value()) { make_master_key(lock); }

        if (false == master_key_->Unlock(prompt)) {
            auto password = factory.Secret(password_size_);
            const auto profile =
                std::string{key.empty() ? parent_.context_.ProfileId() : key};

            ask(reason, password, profile, twice);

            prompt.Internal().SetPassword(password);

            if (false == master_key_->Unlock(prompt)) {
                util::LogError()(LVX_LOC)("Failed to unlock master key")
                    .Flush();
                master_secret_.reset();

                return false;
            }
        }

        if (false ==
            master_key_->Internal().Decrypt(
                encrypted_secret_, master_secret_->WriteInto(), prompt)) {
            util::LogError()(LVX_LOC)("Failed to decrypt master secret")
                .Flush();
            master_secret_.reset();

            return false;
        }

        secret.Assign(*master_secret_);

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)("Failed to unlock master key: ")(e.what())
            .Flush();
        master_secret_.reset();

        return false;
    }
}

auto SessionPrivate::GetShared() const noexcept
    -> std::shared_ptr<const internal::Session>
{
    started_future_.wait();
    auto lock = std::lock_guard{self_lock_};

    return self_.lock();
}

auto SessionPrivate::init() noexcept -> void
{
    if (false == storage_config_.fs_encrypted_backup_directory_.empty()) {
        derive_storage_key();
    }

    // Storage always starts: only the encrypted backup needs the key.
    start();
}

auto SessionPrivate::Instance() const noexcept -> int
{
    return instance_;
}

auto SessionPrivate::Lock() const noexcept -> std::mutex&
{
    return master_key_lock_;
}

auto SessionPrivate::make_master_key(const MasterKeyLock&) const noexcept
    -> void
{
    const auto& symmetric = crypto_->Symmetric();

    if (storage_->Load(
            encrypted_secret_, util::storage::ErrorReporting::silent)) {
        auto serialized = std::string{};
        encrypted_secret_.SerializeToString(&serialized);
        master_key_.emplace(symmetric.Key(serialized, master_algorithm_));

        return;
    }

    const auto& factory = factory_->SessionPublic();
    master_secret_.emplace(factory.Secret(0));
    master_secret_->Randomize(master_secret_size_);
    auto prompt = factory.PasswordPrompt("Choose a master password");
    auto password = factory.Secret(0);
    ask(prompt, password, parent_.context_.ProfileId(), true);
    prompt.Internal().SetPassword(password);
    master_key_.emplace(symmetric.Key(master_algorithm_, prompt));
    encrypted_secret_.Clear();
    const auto encrypted = master_key_->IsValid() &&
                           master_key_->Internal().Encrypt(
                               master_secret_->Bytes(), master_algorithm_,
                               encrypted_secret_, prompt, true, {});

    if ((false == encrypted) || (false == storage_->Store(encrypted_secret_))) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }
}

auto SessionPrivate::MasterKey(const MasterKeyLock& lock) const noexcept
    -> const lumvex::crypto::symmetric::Key&
{
    if (false == master_key_.has_value()) { make_master_key(lock); }

    return *master_key_;
}

auto SessionPrivate::Options() const noexcept -> const api::Options&
{
    return options_;
}

auto SessionPrivate::Parent() const noexcept -> const api::Context&
{
    return parent_.context_;
}

auto SessionPrivate::Paths() const noexcept -> const api::internal::Paths&
{
    return parent_.paths_;
}

auto SessionPrivate::QtRootObject(QObject* parent) const noexcept -> QObject*
{
    return parent_.context_.QtRootObject(parent);
}

auto SessionPrivate::Reschedule(TaskID task, std::chrono::seconds interval)
    const noexcept -> bool
{
    return parent_.context_.Reschedule(task, interval);
}

auto SessionPrivate::RunJob(util::Job&& job, util::alloc::Default alloc)
    const noexcept -> void
{
    parent_.context_.RunJob(std::move(job), alloc);
}

auto SessionPrivate::Schedule(
    std::chrono::seconds interval,
    const SimpleCallback& task) const noexcept -> TaskID
{
    return parent_.context_.Schedule(interval, task);
}

auto SessionPrivate::Schedule(
    std::chrono::seconds interval,
    const SimpleCallback& task,
    std::chrono::seconds last) const noexcept -> TaskID
{
    return parent_.context_.Schedule(interval, task, last);
}

auto SessionPrivate::SessionCrypto() const noexcept
    -> const session::internal::Crypto&
{
    return *crypto_;
}

auto SessionPrivate::SessionFactory() const noexcept
    -> const session::internal::Factory&
{
    return *factory_;
}

auto SessionPrivate::SetMasterKeyTimeout(
    std::chrono::seconds timeout) const noexcept -> void
{
    auto lock = std::lock_guard{master_key_lock_};
    timeout_ = timeout;

    if ((no_timeout_ < timeout_) && (0 > expiry_)) {
        // Checked often enough that a secret outlives its time-out by at
        // most a minute.
        const auto interval = std::clamp(
            timeout_, std::chrono::seconds{1}, std::chrono::seconds{60});
        expiry_ =
            parent_.context_.Schedule(interval, [this] { expire_secret(); });
    }
}

auto SessionPrivate::ShuttingDown() const noexcept -> bool
{
    return shutdown_sender_.Activated();
}

auto SessionPrivate::shutdown_complete() noexcept -> void
{
    if (false == shutdown_completed_) {
        shutdown_completed_ = true;
        shutdown_.set_value();
    }
}

auto SessionPrivate::start() noexcept -> void
{
    storage_->InitBackup();

    if (storage_key_.has_value() && storage_key_->IsValid()) {
        storage_->InitEncryptedBackup(*storage_key_);
    }

    storage_->Start();
    storage_->Upgrade();
}

auto SessionPrivate::start(
    std::shared_ptr<const internal::Session> self) noexcept -> void
{
    if (!self) { util::LogAbort()(LVX_LOC)("assertion failure").Abort(); }

    {
        auto lock = std::lock_guard{self_lock_};
        self_ = self;
    }

    started_.set_value();
    storage_->Start(std::move(self));
}

auto SessionPrivate::StartSessionEventLoop(
    const session::EventLoopBuilder& builder,
    util::alloc::Strategy& alloc) const noexcept -> bool
{
    try {
        auto self = GetShared();

        if (!self) { throw std::runtime_error{"session not initialized"}; }

        if (!builder) { throw std::runtime_error{"invalid builder"}; }

        const auto& zmq = parent_.zmq_.Internal();
        const auto batch = zmq.PreallocateBatch();
        auto strategy = util::alloc::Strategy{zmq.Alloc(batch), alloc.work};
        auto loop = builder(self->Self(), strategy);

        if (!loop) { throw std::runtime_error{"invalid builder"}; }

        using Imp = session::eventloop::Processor;
        auto processor = std::allocate_shared<Imp>(
            std::pmr::polymorphic_allocator<Imp>{strategy.result},
            parent_.asio_, zmq, batch, strategy, std::move(self),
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

auto SessionPrivate::Stop(util::alloc::Strategy) noexcept
    -> std::shared_future<void>
{
    {
        auto lock = std::lock_guard{master_key_lock_};
        forget();
    }

    shutdown_sender_.Activate();

    return shutdown_future_;
}

auto SessionPrivate::Storage() const noexcept
    -> const session::internal::Storage&
{
    return *storage_;
}

SessionPrivate::~SessionPrivate()
{
    cleanup();
    shutdown_complete();
}
}  // namespace lumvex::api
