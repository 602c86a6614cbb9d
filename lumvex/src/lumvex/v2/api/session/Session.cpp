#include "lumvex/api/Session.hpp"

#include <atomic>
#include <climits>
#include <cstring>
#include <limits>
#include <utility>

#include "crypto/symmetric/Password.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/PasswordCaller.hpp"
#include "lumvex/util/PasswordPrompt.hpp"
#include "lumvex/v2/api/session/Crypto.internal.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/api/session/Storage.internal.hpp"
#include "util/password/PasswordPrompt.internal.hpp"

namespace lumvex::api::session
{
namespace
{
// The context's caller: every session of the process records the same one.
std::atomic<util::PasswordCaller*> password_caller_{nullptr};

auto session_password_callback(const api::Session& session) noexcept
    -> InternalPasswordCallback
{
    return session.Internal().GetInternalPasswordCallback();
}
}  // namespace

auto SetPasswordCaller(util::PasswordCaller* caller) noexcept -> void
{
    password_caller_.store(caller);
}

auto internal_password_cb(
    char* output,
    std::int32_t size,
    std::int32_t flag,
    void* prompt) noexcept -> std::int32_t
{
    if ((nullptr == prompt) || (nullptr == password_caller_.load())) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    const auto& reason = *static_cast<const PasswordPrompt*>(prompt);

    try {
        const auto& session = reason.Internal().API().Internal();
        auto lock = api::internal::Session::MasterKeyLock{session.Lock()};
        auto secret = session.Factory().Secret(0);

        if (false == session.GetSecret(lock, secret, reason, 1 == flag)) {
            util::LogError()(LVX_LOC)("Callback error").Flush();

            return 0;
        }

        const auto length = secret.size();

        if (length >= static_cast<std::size_t>(
                          std::numeric_limits<std::int32_t>::max())) {
            util::LogError()(LVX_LOC)("Secret too big").Flush();

            return 0;
        }

        const auto count = std::min(static_cast<std::int32_t>(length), size);

        if (0 >= count) {
            util::LogError()(LVX_LOC)("Callback error").Flush();

            return 0;
        }

        std::memcpy(output, secret.data(), static_cast<std::size_t>(count));

        return count;
    } catch (...) {
        util::LogError()(LVX_LOC)("Callback error").Flush();

        return 0;
    }
}

auto PasswordCaller() noexcept -> util::PasswordCaller*
{
    return password_caller_.load();
}
}  // namespace lumvex::api::session

namespace lumvex::api::internal
{
auto Session::Crypto() const noexcept -> const api::session::Crypto&
{
    return SessionCrypto();
}

auto Session::Factory() const noexcept -> const api::session::Factory&
{
    return SessionFactory().SessionPublic();
}

auto Session::Endpoints() const noexcept
    -> const api::session::internal::Endpoints&
{
    util::LogAbort()(LVX_LOC)("assertion failure").Abort();
}

auto Session::GetSecret(
    const MasterKeyLock&,
    base::Secret& secret,
    const PasswordPrompt& reason,
    bool twice,
    std::string_view key) const noexcept -> bool
{
    auto* caller = api::session::PasswordCaller();

    if (nullptr == caller) { return false; }

    try {
        if (twice) {
            caller->AskTwice(reason, secret, key);
        } else {
            caller->AskOnce(reason, secret, key);
        }

        return true;
    } catch (...) {
        return false;
    }
}

auto Session::GetShared() const noexcept -> std::shared_ptr<const Session>
{
    return {};
}

auto Session::GetInternalPasswordCallback() const noexcept
    -> InternalPasswordCallback
{
    return &api::session::internal_password_cb;
}

auto Session::DataFolder() const noexcept -> std::filesystem::path
{
    return {};
}

auto Session::Paths() const noexcept -> const api::internal::Paths&
{
    util::LogAbort()(LVX_LOC)("assertion failure").Abort();
}

auto Session::Instance() const noexcept -> int
{
    return std::numeric_limits<int>::min();
}

auto Session::Lock() const noexcept -> std::mutex&
{
    // Sessions without a master key of their own share this one.
    static auto lock = std::mutex{};

    return lock;
}

auto Session::RunJob(util::Job&&, util::alloc::Default) const noexcept -> void
{
}

auto Session::SetMasterKeyTimeout(std::chrono::seconds) const noexcept -> void
{
}

auto Session::ShuttingDown() const noexcept -> bool
{
    return false;
}

auto Session::StartSessionEventLoop(
    const api::session::EventLoopBuilder&,
    util::alloc::Strategy&) const noexcept -> bool
{
    return false;
}

auto Session::SessionCrypto() const noexcept
    -> const api::session::internal::Crypto&
{
    util::LogAbort()(LVX_LOC)("assertion failure").Abort();
}

auto Session::SessionFactory() const noexcept
    -> const api::session::internal::Factory&
{
    util::LogAbort()(LVX_LOC)("assertion failure").Abort();
}

auto Session::Stop(util::alloc::Strategy) noexcept -> std::shared_future<void>
{
    auto done = std::promise<void>{};
    done.set_value();

    return done.get_future().share();
}

auto Session::Storage() const noexcept -> const api::session::internal::Storage&
{
    return api::session::internal::Storage::Blank();
}
}  // namespace lumvex::api::internal

namespace lumvex::api
{
Session::Session(const internal::Session* imp) noexcept
    : imp_(imp)
{
    util::Expects(nullptr != imp_);
    // Keys reach a session's password callback through this lookup; the key
    // library lies below this one.
    lumvex::crypto::symmetric::SetSessionPasswordCallback(
        &session::session_password_callback);
}

auto Session::Crypto() const noexcept -> const session::Crypto&
{
    return imp_->Crypto();
}

auto Session::Factory() const noexcept -> const session::Factory&
{
    return imp_->Factory();
}

auto Session::DataFolder() const noexcept -> std::filesystem::path
{
    return imp_->DataFolder();
}

auto Session::Instance() const noexcept -> int
{
    return imp_->Instance();
}

auto Session::Internal() const noexcept -> const internal::Session&
{
    return *imp_;
}

auto Session::RunJob(util::Job&& job, util::alloc::Default alloc) const noexcept
    -> void
{
    imp_->RunJob(std::move(job), alloc);
}

auto Session::SetMasterKeyTimeout(std::chrono::seconds timeout) const noexcept
    -> void
{
    imp_->SetMasterKeyTimeout(timeout);
}

Session::~Session() = default;
}  // namespace lumvex::api
