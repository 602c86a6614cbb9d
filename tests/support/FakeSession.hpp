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
//
// A test that links lumvex_identity and lumvex_crypto_asymmetric also gets
// FakeNym: a nym handle over a valid nym of this session with one authority
// per list of algorithms, whose master credential holds a random encryption
// key pair of each, which unlocks session keys as a nym does and signs
// with a secp256k1 key of its own (SigningKey).

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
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
#include "lumvex/protobuf/Bip47Channel.pb.h"
#include "lumvex/protobuf/Credential.pb.h"
#include "lumvex/protobuf/HDAccount.pb.h"
#include "lumvex/protobuf/Seed.pb.h"
#include "lumvex/util/Job.hpp"
#include "lumvex/util/PasswordPrompt.hpp"
#include "lumvex/v2/api/crypto/Crypto.internal.hpp"
#include "lumvex/v2/api/factory/Factory.internal.hpp"
#include "lumvex/v2/api/paths/Paths.internal.hpp"
#include "lumvex/v2/api/session/CryptoPrivate.hpp"
#include "lumvex/v2/api/session/Endpoints.internal.hpp"
#include "lumvex/v2/api/session/FactoryPrivate.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/api/session/Storage.internal.hpp"
#include "lumvex/v2/api/session/crypto/Blockchain.internal.hpp"
#include "lumvex/v2/api/settings/Factory.hpp"
#include "test/TemporaryFolder.hpp"
#include "util/password/PasswordPrompt.internal.hpp"

#if __has_include(                                                             \
    "lumvex/v2/identity/Nym.internal.hpp") &&                                  \
    __has_include("lumvex/v2/crypto/asymmetric/Factory.hpp")
#define LUMVEX_TEST_FAKE_NYM
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/base/web_of_trust/claim/Data.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/asymmetric/Keypair.hpp"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/crypto/symmetric/Key.hpp"
#include "lumvex/identity/Authority.hpp"
#include "lumvex/identity/Nym.hpp"
#include "lumvex/identity/credential/Key.hpp"
#include "lumvex/identity/credential/Primary.hpp"
#include "lumvex/v2/identity/Credential.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/Factory.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"
#include "lumvex/v2/identity/Authority.internal.hpp"
#include "lumvex/v2/identity/Nym.internal.hpp"
#include "lumvex/v2/identity/Source.internal.hpp"
#endif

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
    // On a detached thread of its own, as a context runs jobs.
    auto RunJob(util::Job&& job, util::alloc::Default alloc) const noexcept
        -> void final
    {
        util::run_job_detached(std::move(job), alloc);
    }
    // What StartSessionEventLoop does; when unset no loop starts.
    std::function<
        bool(const api::session::EventLoopBuilder&, util::alloc::Strategy&)>
        start_event_loop_{};

    auto StartSessionEventLoop(
        const api::session::EventLoopBuilder& builder,
        util::alloc::Strategy& alloc) const noexcept -> bool final
    {
        return start_event_loop_ && start_event_loop_(builder, alloc);
    }
    // The endpoint names of a session with this session's instance number.
    [[nodiscard]] auto Endpoints() const noexcept
        -> const api::session::internal::Endpoints& final
    {
        return *endpoints_;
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
        if (const auto* other = storage_.load(); nullptr != other) {
            return *other;
        }

        return store_;
    }
    // The session's storage from now on (null: Store() again); the key
    // services keep Store().
    auto UseStorage(const api::session::internal::Storage* storage) noexcept
        -> void
    {
        storage_.store(storage);
    }
    // The shared context's data folder and path service.
    [[nodiscard]] auto DataFolder() const noexcept
        -> std::filesystem::path final
    {
        return context_->home_.path();
    }
    [[nodiscard]] auto Paths() const noexcept
        -> const api::internal::Paths& final
    {
        return context_->paths_;
    }

    // A record store in memory: seed records by identifier, with their
    // aliases and the default seed (the first one stored), and credential
    // records by the hash of their id. Refuse(true) makes every later write
    // fail, as a full disk would.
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
        [[nodiscard]] auto Load(
            const base::Identifier& id,
            protobuf::Credential& output,
            util::storage::ErrorReporting) const noexcept -> bool final
        {
            auto lock = std::lock_guard{lock_};
            const auto key = std::string{id.Bytes()};

            if (auto i = credentials_.find(key); credentials_.end() != i) {
                output = i->second;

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
                out.emplace_back(id.AsBase58(crypto_), value.second);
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

        [[nodiscard]] auto Store(
            const protobuf::Credential& data) const noexcept -> bool final
        {
            auto lock = std::lock_guard{lock_};

            if (refuse_) { return false; }

            credentials_.insert_or_assign(data.id().hash(), data);
            ++stored_;

            return true;
        }

        // HD subaccount records by their id text, the last one stored.
        [[nodiscard]] auto Store(
            const base::identifier::Nym&,
            UnitType,
            const protobuf::HDAccount& data) const noexcept -> bool final
        {
            auto lock = std::lock_guard{lock_};

            if (refuse_) { return false; }

            hd_.insert_or_assign(data.deterministic().common().id(), data);
            ++stored_;

            return true;
        }
        // Payment-code channel records by their id text, the last one
        // stored.
        [[nodiscard]] auto Store(
            const base::identifier::Nym&,
            const base::identifier::Account& channel,
            const protobuf::Bip47Channel& data) const noexcept -> bool final
        {
            auto lock = std::lock_guard{lock_};

            if (refuse_) { return false; }

            channels_.insert_or_assign(std::string{channel.Bytes()}, data);
            ++stored_;

            return true;
        }
        [[nodiscard]] auto Channels() const noexcept
            -> std::map<std::string, protobuf::Bip47Channel>
        {
            auto lock = std::lock_guard{lock_};

            return channels_;
        }
        [[nodiscard]] auto HDAccounts() const noexcept
            -> std::map<std::string, protobuf::HDAccount>
        {
            auto lock = std::lock_guard{lock_};

            return hd_;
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

        // Lists seeds by their Base58 text, as the storage tree does.
        explicit MemoryStore(const api::Crypto& crypto) noexcept
            : crypto_(crypto)
        {
        }

    private:
        const api::Crypto& crypto_;
        mutable std::mutex lock_;  // guards everything below
        mutable std::map<
            base::identifier::HDSeed,
            std::pair<protobuf::Seed, std::string>>
            seeds_;
        mutable std::map<std::string, protobuf::Credential> credentials_;
        mutable std::map<std::string, protobuf::HDAccount> hd_;
        mutable std::map<std::string, protobuf::Bip47Channel> channels_;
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

    // Gives the session its seed and asymmetric-key services, as a running
    // session has them (the test links lumvex_api_session_crypto_service,
    // which installs them); the seed service keeps its seeds in Store() and
    // announces on zmq, which must outlive the session. Call it before the
    // session is used.
    auto StartKeyServices(const network::zeromq::Context& zmq) noexcept -> void
    {
        crypto_ = lumvex::factory::SessionCryptoAPI(
            *context_->crypto_, *this, *endpoints_, *factory_, store_, zmq);
    }
    // What the session's block-chain service answers for DecodeAddress from
    // now on; every other call answers as the blank service.
    auto DecodeAddressWith(
        std::function<api::session::crypto::blockchain::DecodedAddress(
            std::string_view)> decode) noexcept -> void
    {
        class Decoder final : public api::session::crypto::internal::Blockchain
        {
        public:
            std::function<api::session::crypto::blockchain::DecodedAddress(
                std::string_view)>
                decode_;

            auto DecodeAddress(std::string_view encoded) const noexcept
                -> api::session::crypto::blockchain::DecodedAddress final
            {
                return decode_(encoded);
            }
        };

        auto decoder = std::make_shared<Decoder>();
        decoder->decode_ = std::move(decode);
        crypto_->Init(api::session::crypto::Blockchain{std::move(decoder)});
    }
    // The session's block-chain service from now on (null: the blank one).
    auto UseBlockchain(
        std::shared_ptr<api::session::crypto::internal::Blockchain>
            service) noexcept -> void
    {
        if (false == static_cast<bool>(service)) {
            service = api::session::crypto::internal::Blockchain::Null();
        }

        crypto_->Init(api::session::crypto::Blockchain{std::move(service)});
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
        , store_(*context_->crypto_)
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
    std::atomic<const api::session::internal::Storage*> storage_{nullptr};
    std::unique_ptr<api::session::internal::Endpoints> endpoints_{
        lumvex::factory::EndpointsAPI(
            *context_->crypto_,
            api::internal::Session::Instance())};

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

#ifdef LUMVEX_TEST_FAKE_NYM
namespace lumvex::test
{
class FakeNym final : public identity::Nym
{
public:
    using Algorithm = crypto::asymmetric::Algorithm;
    using Algorithms = std::vector<Algorithm>;

    // The primary-credential identifier of authority index, and its
    // encryption key pair of that algorithm (a null pair without one).
    [[nodiscard]] auto AuthorityID(std::size_t index) const
        -> const base::Identifier&
    {
        return imp_->authorities_.at(index)->id_;
    }
    [[nodiscard]] auto EncryptionKey(std::size_t index, Algorithm type) const
        -> const crypto::asymmetric::Keypair&
    {
        return imp_->authorities_.at(index)->GetKeypair(
            type, crypto::asymmetric::Role::Encrypt);
    }
    // The prompt that unlocks the nym's private keys.
    [[nodiscard]] auto KeyReason() const noexcept -> const PasswordPrompt&
    {
        return imp_->keys_;
    }
    // What the nym publishes from now on: its claims, the payment code of
    // its id source and the other ids it is known under (a nym answers
    // blank claims, a source without a code and no other ids until given
    // them). Set them before the nym is shared with other threads.
    auto SetClaims(base::web_of_trust::claim::Data claims) -> void
    {
        imp_->claims_.emplace(std::move(claims));
    }
    auto SetPaymentCode(const base::PaymentCode& code) -> void
    {
        imp_->source_ = std::make_shared<CodeSource>(code);
    }
    auto SetAlternates(identity::AlternateNymIDs ids) -> void
    {
        imp_->alternates_ = std::move(ids);
    }
    // The key the nym signs with.
    [[nodiscard]] auto SigningKey() const noexcept
        -> const crypto::asymmetric::Key&
    {
        return imp_->sign_;
    }

    // One authority per entry of authorities, with an encryption key pair of
    // each algorithm listed (ascending, as a nym reports them); an empty
    // list gives an authority that cannot encrypt.
    FakeNym(
        FakeSession& session,
        std::string_view name,
        const std::vector<Algorithms>& authorities)
        : FakeNym(std::make_shared<Imp>(session, name, authorities))
    {
    }

private:
    // The master credential of an authority, which here also holds its
    // encryption key pairs.
    struct Credential final : public identity::credential::internal::Primary
    {
        base::Identifier id_;
        std::map<Algorithm, crypto::asymmetric::Keypair> pairs_;

        [[nodiscard]] auto GetKeypair(
            Algorithm type,
            crypto::asymmetric::Role role) const noexcept(false)
            -> const crypto::asymmetric::Keypair& final
        {
            const auto pair = pairs_.find(type);

            if ((pairs_.end() == pair) ||
                (crypto::asymmetric::Role::Encrypt != role)) {
                return crypto::asymmetric::Keypair::Null();
            }

            return pair->second;
        }
        [[nodiscard]] auto ID() const noexcept -> const base::Identifier& final
        {
            return id_;
        }
    };

    struct Authority final : public identity::internal::Authority
    {
        Credential credential_;
        const base::Identifier& id_;
        Algorithms types_;
        std::map<Algorithm, crypto::asymmetric::Keypair>& pairs_;

        [[nodiscard]] auto GetKeypair(
            Algorithm type,
            crypto::asymmetric::Role role) const
            -> const crypto::asymmetric::Keypair&
        {
            return credential_.GetKeypair(type, role);
        }
        [[nodiscard]] auto GetTagCredential(Algorithm type) const
            noexcept(false) -> const identity::credential::Key& final
        {
            if (0u == pairs_.count(type)) {
                throw std::out_of_range{"no tag credential"};
            }

            return credential_;
        }
        [[nodiscard]] auto PrimaryCredential() const noexcept
            -> const identity::credential::Primary& final
        {
            return credential_;
        }

        Authority(
            FakeSession& session,
            std::string_view preimage,
            const Algorithms& types,
            const PasswordPrompt& reason)
            : credential_()
            , id_(credential_.id_)
            , types_(types)
            , pairs_(credential_.pairs_)
        {
            credential_.id_ =
                session.ContextFactory().IdentifierFromPreimage(preimage);

            using crypto::asymmetric::Role;
            using crypto::asymmetric::Subtype;

            for (const auto type : types_) {
                auto alloc = util::alloc::Strategy{};
                const auto& ecdsa =
                    session.Context().EllipticProvider(type, Subtype::none);
                auto secret = [&]() -> crypto::asymmetric::Key {
                    if (Algorithm::ED25519 == type) {
                        return lumvex::factory::Ed25519Key(
                            session.Self(), ecdsa, Subtype::none, Role::Encrypt,
                            2, reason, alloc);
                    }

                    return lumvex::factory::Secp256k1Key(
                        session.Self(), ecdsa, Subtype::none, Role::Encrypt, 2,
                        reason, alloc);
                }();
                auto pub = secret.AsPublic();
                pairs_.emplace(
                    type, lumvex::factory::Keypair(
                              Role::Encrypt, std::move(pub), std::move(secret),
                              alloc));
            }
        }
    };

    // An id source whose only content is a payment code.
    struct CodeSource final : public identity::internal::Source
    {
        base::PaymentCode code_;

        [[nodiscard]] auto PaymentCode() const noexcept
            -> const base::PaymentCode& final
        {
            return code_;
        }

        explicit CodeSource(const base::PaymentCode& code)
            : code_(code)
        {
        }
    };

    // The nym behind the handle: valid, with the authorities' encryption
    // keys, and unlocking session keys as a nym does.
    class Imp final : public identity::internal::Nym
    {
    public:
        base::identifier::Nym id_;
        // Unlocks the nym's own private keys.
        PasswordPrompt keys_;
        std::vector<std::unique_ptr<Authority>> authorities_;
        std::optional<base::web_of_trust::claim::Data> claims_{};
        std::shared_ptr<const identity::Source> source_{};
        identity::AlternateNymIDs alternates_{};

        [[nodiscard]] auto AlternateIDs() const noexcept
            -> identity::AlternateNymIDs final
        {
            return alternates_;
        }
        [[nodiscard]] auto Claims() const
            -> base::web_of_trust::claim::Data final
        {
            if (claims_.has_value()) { return *claims_; }

            return identity::internal::Nym::Claims();
        }
        [[nodiscard]] auto Source() const noexcept
            -> const identity::Source& final
        {
            if (source_) { return *source_; }

            return identity::internal::Nym::Source();
        }
        // Signs for the nym (secp256k1), naming the nym's id as credential.
        crypto::asymmetric::Key sign_;

        auto Authorities(const std::function<void(const identity::Authority&)>&
                             visitor) const noexcept -> void final
        {
            for (const auto& authority : authorities_) { visitor(*authority); }
        }
        [[nodiscard]] auto EncryptionTargets() const noexcept
            -> identity::NymKeys final
        {
            auto out = identity::NymKeys{id_, {}};

            for (const auto& authority : authorities_) {
                if (authority->types_.empty()) { continue; }

                out.second.emplace_back(authority->id_, authority->types_);
            }

            return out;
        }
        [[nodiscard]] auto ID() const noexcept
            -> const base::identifier::Nym& final
        {
            return id_;
        }
        [[nodiscard]] auto IsValid() const noexcept -> bool final
        {
            return true;
        }
        // As a nym signs: the signature's metadata first, then input's
        // bytes as they then are.
        [[nodiscard]] auto Sign(
            const google::protobuf::MessageLite& input,
            crypto::SignatureRole role,
            protobuf::Signature& signature,
            const PasswordPrompt&,
            crypto::HashType hash) const noexcept -> bool final
        {
            return sign_.Internal().Sign(
                [&] { return protobuf::to_string(input); }, role, signature,
                id_, hash, sign_.DefaultSignature(), keys_);
        }
        [[nodiscard]] auto Verify(
            ReadView preimage,
            const protobuf::Signature& signature) const noexcept -> bool final
        {
            return sign_.Internal().Verify(preimage, signature);
        }
        auto Unlock(
            const crypto::asymmetric::Key& dh,
            std::uint32_t tag,
            Algorithm type,
            const crypto::symmetric::Key& key,
            PasswordPrompt& reason) const noexcept -> bool final
        {
            for (const auto& authority : authorities_) {
                const auto pair = authority->pairs_.find(type);

                if (authority->pairs_.end() == pair) { continue; }

                const auto& secret = pair->second.SecretKey().Internal();
                auto mine = std::uint32_t{};

                if (false ==
                    secret.CalculateTag(dh, authority->id_, keys_, mine)) {
                    continue;
                }

                if (mine != tag) { continue; }

                auto password = lumvex::factory::Secret(0);

                if (false ==
                    secret.CalculateSessionPassword(dh, keys_, password)) {
                    continue;
                }

                reason.Internal().SetPassword(password);

                if (key.Unlock(reason)) { return true; }
            }

            return false;
        }

        Imp(FakeSession& session,
            std::string_view name,
            const std::vector<Algorithms>& authorities)
            : id_(session.ContextFactory().NymIDFromPreimage(name))
            , keys_(session.Prompt("fake nym", "the nym's password"))
            , authorities_()
            , sign_([&]() -> crypto::asymmetric::Key {
                using crypto::asymmetric::Subtype;
                auto alloc = util::alloc::Strategy{};

                return lumvex::factory::Secp256k1Key(
                    session.Self(),
                    session.Context().EllipticProvider(
                        Algorithm::Secp256k1, Subtype::none),
                    Subtype::none, crypto::asymmetric::Role::Sign, 2, keys_,
                    alloc);
            }())
        {
            auto index = 0;

            for (const auto& types : authorities) {
                auto preimage = std::string{name};
                preimage.append("/authority/").append(std::to_string(index++));
                authorities_.emplace_back(std::make_unique<Authority>(
                    session, preimage, types, keys_));
            }
        }
    };

    // The same nym the handle points to.
    std::shared_ptr<Imp> imp_;

    explicit FakeNym(std::shared_ptr<Imp> imp)
        : identity::Nym(imp)
        , imp_(std::move(imp))
    {
    }
};
}  // namespace lumvex::test
#endif  // LUMVEX_TEST_FAKE_NYM

#if __has_include(                                                             \
    "lumvex/v2/util/storage/plugin/PluginPrivate.hpp") &&                      \
    __has_include("lumvex/v2/util/storage/tree/Root.hpp")
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>

#include "lumvex/v2/api/session/StoragePrivate.hpp"
#include "lumvex/v2/util/storage/driver/Config.internal.hpp"
#include "lumvex/v2/util/storage/plugin/PluginPrivate.hpp"
#include "lumvex/v2/util/storage/tree/Root.hpp"
#include "lumvex/v2/util/storage/tree/Types.hpp"

namespace lumvex::test
{
// A session's storage front end as garbage collection reaches it: a real
// plugin on the drivers a copy of config names, and the root node on the best root it
// finds. Every change of the root runs under the front end's lock and is
// committed when it ends (Edit), as the session's front end does.
// RefuseStart(n) makes the next n StartGC calls fail; BeforeCopy runs at
// the start of every DoGC, on the collector's thread.
class FakeStorage final : public api::session::StoragePrivate
{
public:
    using GCParams = util::storage::tree::GCParams;

    auto DoGC(const GCParams& params) noexcept -> bool final
    {
        if (before_copy_) { before_copy_(); }

        return plugin_->DoGC(params);
    }
    auto FinishGC(bool success) noexcept -> void final
    {
        Edit([&](util::storage::tree::Root& root) { root.FinishGC(success); });
        ++finished_;
    }
    auto GCStatus() const noexcept -> GCParams final
    {
        return root_->GCStatus();
    }
    auto Start(std::shared_ptr<const api::internal::Session>) noexcept
        -> void final
    {
    }
    auto StartGC() noexcept -> std::optional<GCParams> final
    {
        if (0 < refuse_.load()) {
            --refuse_;

            return std::nullopt;
        }

        auto out = std::optional<GCParams>{};
        Edit([&](util::storage::tree::Root& root) { out = root.StartGC(); });

        return out;
    }

    // Runs change on the root under the front end's lock and commits the
    // root's new key; the commit's answer.
    auto Edit(const std::function<void(util::storage::tree::Root&)>& change)
        -> bool
    {
        auto lock = std::lock_guard{lock_};
        change(*root_);

        return plugin_->StoreRoot(
            static_cast<const util::storage::tree::Node&>(*root_).Root());
    }
    // How many cycles ended through FinishGC.
    auto Finished() const noexcept -> int { return finished_.load(); }
    auto BeforeCopy(std::function<void()> hook) -> void
    {
        before_copy_ = std::move(hook);
    }
    auto RefuseStart(int count) noexcept -> void { refuse_.store(count); }
    auto Plugin() noexcept -> util::storage::PluginPrivate& { return *plugin_; }
    auto Root() noexcept -> util::storage::tree::Root& { return *root_; }
    auto Bucket() const noexcept -> util::storage::Bucket
    {
        return bucket_.load();
    }

    FakeStorage(
        FakeSession& session,
        const util::storage::driver::Config& config,
        util::storage::tree::Root::Clock clock =
            &std::chrono::system_clock::now)
        : config_(config)
        , bucket_(util::storage::Bucket::Left)
        , plugin_(std::make_unique<util::storage::PluginPrivate>(
              session.Context(),
              session.ContextFactory(),
              bucket_,
              config_))
        , root_([&] {
            plugin_->FindBestRoot();

            return std::make_unique<util::storage::tree::Root>(
                session.Context(), session.ContextFactory(), *plugin_,
                plugin_->LoadRoot(), bucket_, std::move(clock));
        }())
    {
    }
    FakeStorage(const FakeStorage&) = delete;
    FakeStorage(FakeStorage&&) = delete;
    auto operator=(const FakeStorage&) -> FakeStorage& = delete;
    auto operator=(FakeStorage&&) -> FakeStorage& = delete;

    ~FakeStorage() final = default;

private:
    const util::storage::driver::Config config_;
    std::atomic<util::storage::Bucket> bucket_;
    std::unique_ptr<util::storage::PluginPrivate> plugin_;
    std::unique_ptr<util::storage::tree::Root> root_;
    std::mutex lock_{};  // held by every change of the root
    std::atomic<int> refuse_{0};
    std::atomic<int> finished_{0};
    std::function<void()> before_copy_{};
};
}  // namespace lumvex::test
#endif

#ifdef LUMVEX_TEST_FAKE_CLIENT
#include <mutex>
#include <optional>

#include "lumvex/api/session/Client.hpp"
#include "lumvex/api/session/client/Contacts.hpp"
#include "lumvex/api/session/Network.hpp"
#include "lumvex/api/session/Wallet.hpp"
#include "lumvex/v2/api/session/Client.internal.hpp"
#include "lumvex/v2/api/session/Wallet.internal.hpp"
#include "lumvex/v2/api/session/client/Contacts.internal.hpp"

namespace lumvex::test
{
// A client session for tests (define LUMVEX_TEST_FAKE_CLIENT before
// including this file) over a FakeSession, whose crypto, factory,
// endpoints, storage and data folder it answers with. Its network is the
// null network unless the test gives another (UseNetwork); its wallet does
// nothing. Start records the shared pointer that SharedClient answers.
class FakeClient final : public api::session::internal::Client
{
public:
    [[nodiscard]] auto AsClientPublic() const noexcept
        -> const api::session::Client& final
    {
        return client_;
    }
    // The contact book the test gave (UseContacts), else the client's own
    // that knows no contact.
    [[nodiscard]] auto Contacts() const noexcept
        -> const api::session::client::Contacts& final
    {
        return contacts_.has_value()
                   ? *contacts_
                   : api::session::internal::Client::Contacts();
    }
    [[nodiscard]] auto FirstTimeInit() const noexcept -> bool final
    {
        return false;
    }
    [[nodiscard]] auto Lock(
        const base::identifier::Nym&,
        const base::identifier::Notary&) const noexcept
        -> std::recursive_mutex& final
    {
        return nym_lock_;
    }
    using api::session::internal::Client::Lock;
    [[nodiscard]] auto Network() const noexcept
        -> const api::session::Network& final
    {
        return (nullptr == network_) ? api::session::Network::Null()
                                     : *network_;
    }
    [[nodiscard]] auto Wallet() const noexcept
        -> const api::session::Wallet& final
    {
        return wallet_;
    }
    [[nodiscard]] auto SharedClient() const noexcept
        -> std::shared_ptr<const Client> final
    {
        return self_.lock();
    }
    // What StartClientEventLoop does; when unset no loop starts.
    std::function<bool(
        const api::session::client::EventLoopBuilder&,
        util::alloc::Strategy&)>
        start_client_event_loop_{};

    auto StartClientEventLoop(
        const api::session::client::EventLoopBuilder& builder,
        util::alloc::Strategy& alloc) const noexcept -> bool final
    {
        return start_client_event_loop_ &&
               start_client_event_loop_(builder, alloc);
    }
    auto Init() noexcept -> void final {}
    auto Start(std::shared_ptr<Client> self, util::alloc::Strategy) noexcept
        -> void final
    {
        self_ = std::move(self);
    }

    [[nodiscard]] auto DataFolder() const noexcept
        -> std::filesystem::path final
    {
        return session_.DataFolder();
    }
    [[nodiscard]] auto Endpoints() const noexcept
        -> const api::session::internal::Endpoints& final
    {
        return session_.Endpoints();
    }
    [[nodiscard]] auto GetShared() const noexcept
        -> std::shared_ptr<const api::internal::Session> final
    {
        return self_.lock();
    }
    [[nodiscard]] auto Paths() const noexcept
        -> const api::internal::Paths& final
    {
        return session_.Paths();
    }
    auto RunJob(util::Job&& job, util::alloc::Default alloc) const noexcept
        -> void final
    {
        session_.RunJob(std::move(job), alloc);
    }
    [[nodiscard]] auto Self() const noexcept -> const api::Session& final
    {
        return client_;
    }
    [[nodiscard]] auto SessionCrypto() const noexcept
        -> const api::session::internal::Crypto& final
    {
        return session_.SessionCrypto();
    }
    [[nodiscard]] auto SessionFactory() const noexcept
        -> const api::session::internal::Factory& final
    {
        return session_.SessionFactory();
    }
    [[nodiscard]] auto Storage() const noexcept
        -> const api::session::internal::Storage& final
    {
        return session_.Storage();
    }

    // The session whose services this client answers with.
    [[nodiscard]] auto Session() noexcept -> FakeSession& { return session_; }
    auto UseContacts(
        util::pmr::unique_ptr<api::session::client::internal::Contacts>
            contacts) noexcept -> void
    {
        contacts_.emplace(std::move(contacts), util::alloc::Default{});
    }
    // network must outlive its use; null gives the null network back.
    auto UseNetwork(const api::session::Network* network) noexcept -> void
    {
        network_ = network;
    }

    FakeClient()
        : session_()
        , client_(this)
        , wallet_(
              util::pmr::unique_ptr<api::session::internal::Wallet>{
                  util::pmr::construct<api::session::internal::Wallet>(
                      util::alloc::Default{},
                      util::alloc::Default{})},
              util::alloc::Default{})
    {
    }
    FakeClient(const FakeClient&) = delete;
    FakeClient(FakeClient&&) = delete;
    auto operator=(const FakeClient&) -> FakeClient& = delete;
    auto operator=(FakeClient&&) -> FakeClient& = delete;

    ~FakeClient() final = default;

private:
    FakeSession session_;
    api::session::Client client_;
    api::session::Wallet wallet_;
    const api::session::Network* network_{nullptr};
    std::optional<api::session::client::Contacts> contacts_{};
    mutable std::recursive_mutex nym_lock_{};
    std::weak_ptr<Client> self_{};
};
}  // namespace lumvex::test
#endif  // LUMVEX_TEST_FAKE_CLIENT
