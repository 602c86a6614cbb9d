#pragma once

// A session for tests, with the context's real crypto registry and object
// factory over a temporary data folder, and this session's factory, crypto
// services and symmetric-key service. Keys made through it ask the test's
// password callback (Answer, Fail or NoCallback, counted in Asked()) when a
// prompt carries no password.
//
// Header only, so that only the tests that use it link what it needs:
// lumvex_api_session lumvex_api_crypto lumvex_api_factory
// lumvex_api_settings lumvex_api_paths.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/Settings.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/api/session/crypto/Symmetric.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/util/PasswordPrompt.hpp"
#include "lumvex/v2/api/crypto/Crypto.internal.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/api/paths/Paths.internal.hpp"
#include "lumvex/v2/api/session/CryptoPrivate.hpp"
#include "lumvex/v2/api/session/FactoryPrivate.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/api/settings/Factory.hpp"
#include "test/TemporaryFolder.hpp"
#include "util/password/PasswordPrompt.internal.hpp"

namespace lumvex::test
{
class FakeSession final : public api::internal::Session
{
public:
    // What the password callback does when a prompt carries no password.
    enum class Callback : std::uint8_t
    {
        Answer,      // writes the password given to the session
        Fail,        // returns 0, as a user who cancels
        NoCallback,  // the session offers no callback at all
        Library,     // the library's own callback over the context's caller
    };

    [[nodiscard]] auto GetInternalPasswordCallback() const noexcept
        -> InternalPasswordCallback final
    {
        switch (callback_.load()) {
        case Callback::Answer:
        case Callback::Fail: {
            return &FakeSession::answer;
        }
        case Callback::NoCallback: {
            return nullptr;
        }
        case Callback::Library: {
            return api::internal::Session::GetInternalPasswordCallback();
        }
        }

        return nullptr;
    }
    [[nodiscard]] auto Self() const noexcept -> const api::Session& final
    {
        return self_;
    }
    [[nodiscard]] auto SessionCrypto() const noexcept
        -> const api::session::internal::Crypto& final
    {
        return *crypto_;
    }
    [[nodiscard]] auto SessionFactory() const noexcept
        -> const api::session::internal::Factory& final
    {
        return *factory_;
    }

    // The context's crypto service and object factory.
    [[nodiscard]] auto Context() const noexcept -> api::internal::Crypto&
    {
        return *context_crypto_;
    }
    [[nodiscard]] auto ContextFactory() const noexcept
        -> const api::internal::Factory&
    {
        return *context_factory_;
    }

    // How many times the session's callback was asked.
    [[nodiscard]] auto Asked() const noexcept -> int { return asked_.load(); }
    // The password the callback answers with, and what it does.
    auto SetCallback(Callback mode, std::string_view password = {}) noexcept
        -> void
    {
        {
            auto lock = std::lock_guard{lock_};
            password_ = password;
        }
        callback_.store(mode);
    }
    // A prompt of this session; it carries password when one is given.
    [[nodiscard]] auto Prompt(
        std::string_view text,
        std::string_view password = {}) const -> PasswordPrompt
    {
        auto out = factory_->PasswordPrompt(text);

        if (false == password.empty()) {
            out.Internal().SetPassword(lumvex::factory::Secret(password, true));
        }

        return out;
    }

    explicit FakeSession(
        Callback mode = Callback::Answer,
        std::string_view password = "the session's password")
        : home_()
        , paths_(lumvex::factory::Paths(home_.path()))
        , settings_(
              lumvex::factory::Settings(paths_, paths_.LumvexConfigFilePath()))
        , alloc_()
        , context_crypto_([this] {
            // The registry's start-up report is not what these tests read.
            ::testing::internal::CaptureStdout();
            ::testing::internal::CaptureStderr();
            auto out = lumvex::factory::CryptoAPI(settings_, alloc_);
            (void)::testing::internal::GetCapturedStderr();
            (void)::testing::internal::GetCapturedStdout();

            return out;
        }())
        , context_factory_(lumvex::factory::FactoryAPI(*context_crypto_))
        , self_(this)
        , factory_()
        , crypto_()
        , lock_()
        , password_(password)
        , callback_(mode)
        , asked_(0)
    {
        context_crypto_->Init(context_factory_);
        factory_ = lumvex::factory::SessionFactoryAPI(*this, *context_factory_);
        crypto_ = lumvex::factory::SessionCryptoAPI(
            *context_crypto_, *this, *factory_);
    }
    FakeSession(const FakeSession&) = delete;
    FakeSession(FakeSession&&) = delete;
    auto operator=(const FakeSession&) -> FakeSession& = delete;
    auto operator=(FakeSession&&) -> FakeSession& = delete;

    ~FakeSession() final
    {
        crypto_.reset();
        factory_.reset();
    }

private:
    TemporaryFolder home_;
    api::internal::Paths paths_;
    api::Settings settings_;
    util::alloc::Strategy alloc_;
    std::unique_ptr<api::internal::Crypto> context_crypto_;
    std::shared_ptr<api::internal::Factory> context_factory_;
    api::Session self_;
    std::unique_ptr<api::session::internal::Factory> factory_;
    std::unique_ptr<api::session::internal::Crypto> crypto_;
    mutable std::mutex lock_;  // guards password_
    std::string password_;
    std::atomic<Callback> callback_;
    mutable std::atomic<int> asked_;

    static auto answer(
        char* output,
        std::int32_t size,
        std::int32_t,
        void* prompt) noexcept -> std::int32_t
    {
        const auto& reason = *static_cast<const PasswordPrompt*>(prompt);
        const auto* session = dynamic_cast<const FakeSession*>(
            &reason.Internal().API().Internal());

        if (nullptr == session) { return 0; }

        ++session->asked_;

        if (Callback::Fail == session->callback_.load()) { return 0; }

        auto lock = std::lock_guard{session->lock_};
        const auto count = std::min<std::size_t>(
            session->password_.size(), static_cast<std::size_t>(size));
        std::memcpy(output, session->password_.data(), count);

        return static_cast<std::int32_t>(count);
    }
};
}  // namespace lumvex::test
