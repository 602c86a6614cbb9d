#pragma once

// A session for tests, with a context's real crypto registry and object
// factory over a temporary data folder (shared by the sessions alive at the
// same time), and this session's factory, crypto services and symmetric-key
// service. Keys made through it ask the password callback the test chose
// (Callback, counted in Asked()) when a prompt carries no password.
//
// Its storage keeps seed records in memory, as copies, for the life of the
// session (Store); each save is counted and the seed service's news of it
// goes nowhere.
//
// Building one captures standard output and error for a moment (the
// registry's start-up report), so a test builds it outside its own capture.
//
// Header only, so that only the tests that use it link what it needs:
// lumvex_api_session lumvex_api_crypto lumvex_api_factory
// lumvex_api_settings lumvex_api_paths lumvex_protobuf_schema.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/Settings.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/api/session/crypto/Symmetric.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/protobuf/Seed.pb.h"
#include "lumvex/util/PasswordPrompt.hpp"
#include "lumvex/v2/api/crypto/Crypto.internal.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/api/paths/Paths.internal.hpp"
#include "lumvex/v2/api/session/CryptoPrivate.hpp"
#include "lumvex/v2/api/session/FactoryPrivate.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/api/session/Storage.internal.hpp"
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
    [[nodiscard]] auto Storage() const noexcept
        -> const api::session::internal::Storage& final
    {
        return store_;
    }

    // A record store in memory: seed records by identifier, with their
    // aliases and the default seed (the first one stored). Refuse(true)
    // makes every later write fail, as a full disk would.
    class MemoryStore final : public api::session::internal::Storage
    {
    public:
        [[nodiscard]] auto DefaultSeed() const noexcept
            -> base::identifier::HDSeed final
        {
            auto lock = std::lock_guard{lock_};

            return default_;
        }
        [[nodiscard]] auto Load(
            const base::identifier::HDSeed& id,
            protobuf::Seed& output,
            std::string& alias,
            util::storage::ErrorReporting) const noexcept -> bool final
        {
            auto lock = std::lock_guard{lock_};

            if (auto i = seeds_.find(id); seeds_.end() != i) {
                output = i->second.first;
                alias = i->second.second;

                return true;
            }

            return false;
        }
        [[nodiscard]] auto SeedList() const noexcept
            -> api::session::ObjectList final
        {
            auto lock = std::lock_guard{lock_};
            auto out = api::session::ObjectList{};

            for (const auto& [id, value] : seeds_) {
                out.emplace_back(id.AsHex(), value.second);
            }

            return out;
        }
        [[nodiscard]] auto SetDefaultSeed(
            const base::identifier::HDSeed& id) const noexcept -> bool final
        {
            auto lock = std::lock_guard{lock_};

            if (refuse_ || (false == seeds_.contains(id))) { return false; }

            default_ = id;

            return true;
        }
        [[nodiscard]] auto Store(
            const base::identifier::HDSeed& id,
            const protobuf::Seed& data,
            std::string_view alias) const noexcept -> bool final
        {
            auto lock = std::lock_guard{lock_};

            if (refuse_) { return false; }

            seeds_.insert_or_assign(
                id, std::make_pair(data, std::string{alias}));

            if (default_.empty()) { default_ = id; }

            ++stored_;

            return true;
        }

        // How many writes succeeded.
        [[nodiscard]] auto Stored() const noexcept -> int
        {
            auto lock = std::lock_guard{lock_};

            return stored_;
        }
        auto Refuse(bool value) noexcept -> void
        {
            auto lock = std::lock_guard{lock_};
            refuse_ = value;
        }

    private:
        mutable std::mutex lock_;  // guards everything below
        mutable std::map<
            base::identifier::HDSeed,
            std::pair<protobuf::Seed, std::string>>
            seeds_;
        mutable base::identifier::HDSeed default_;
        mutable int stored_{0};
        bool refuse_{false};
    };

    [[nodiscard]] auto Store() noexcept -> MemoryStore& { return store_; }
    [[nodiscard]] auto Store() const noexcept -> const MemoryStore&
    {
        return store_;
    }

    // The context's crypto service and object factory.
    [[nodiscard]] auto Context() const noexcept -> api::internal::Crypto&
    {
        return *context_->crypto_;
    }
    [[nodiscard]] auto ContextFactory() const noexcept
        -> const api::internal::Factory&
    {
        return *context_->factory_;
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
        : context_(shared_context())
        , self_(this)
        , factory_(
              lumvex::factory::SessionFactoryAPI(*this, *context_->factory_))
        , crypto_(lumvex::factory::SessionCryptoAPI(
              *context_->crypto_,
              *this,
              *factory_))
        , lock_()
        , password_(password)
        , callback_(mode)
        , asked_(0)
        , store_()
    {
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
    // What a library context holds: a data folder with its settings file,
    // the crypto registry and the object factory. A process has one context
    // at a time (a provider refuses a second), so the sessions alive
    // together share one, as the sessions of a context do.
    struct Shared
    {
        TemporaryFolder home_{};
        api::internal::Paths paths_{lumvex::factory::Paths(home_.path())};
        api::Settings settings_{
            lumvex::factory::Settings(paths_, paths_.LumvexConfigFilePath())};
        util::alloc::Strategy alloc_{};
        std::unique_ptr<api::internal::Crypto> crypto_{[this] {
            // The registry's start-up report is not what these tests read.
            ::testing::internal::CaptureStdout();
            ::testing::internal::CaptureStderr();
            auto out = lumvex::factory::CryptoAPI(settings_, alloc_);
            (void)::testing::internal::GetCapturedStderr();
            (void)::testing::internal::GetCapturedStdout();

            return out;
        }()};
        std::shared_ptr<api::internal::Factory> factory_{
            lumvex::factory::FactoryAPI(*crypto_)};

        Shared() { crypto_->Init(factory_); }
    };

    static auto shared_context() -> std::shared_ptr<Shared>
    {
        static auto lock = std::mutex{};  // guards current
        static auto current = std::weak_ptr<Shared>{};
        const auto guard = std::lock_guard{lock};

        if (auto out = current.lock(); out) { return out; }

        auto out = std::make_shared<Shared>();
        current = out;

        return out;
    }

    std::shared_ptr<Shared> context_;
    api::Session self_;
    std::unique_ptr<api::session::internal::Factory> factory_;
    std::unique_ptr<api::session::internal::Crypto> crypto_;
    mutable std::mutex lock_;  // guards password_
    std::string password_;
    std::atomic<Callback> callback_;
    mutable std::atomic<int> asked_;
    MemoryStore store_;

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
