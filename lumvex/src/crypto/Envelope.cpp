#include "crypto/EnvelopePrivate.hpp"

#include <lumvex/protobuf/AsymmetricKey.pb.h>
#include <lumvex/protobuf/Ciphertext.pb.h>
#include <lumvex/protobuf/Envelope.pb.h>
#include <lumvex/protobuf/TaggedKey.pb.h>

#include <algorithm>
#include <cstddef>
#include <exception>
#include <stdexcept>
#include <utility>

#include "core/armored/Armored.hpp"
#include "crypto/Armored.hpp"
#include "lumvex/api/Crypto.hpp"
#include "lumvex/api/Session.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/api/session/crypto/Symmetric.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/asymmetric/Keypair.hpp"
#include "lumvex/crypto/asymmetric/key/Ed25519.hpp"
#include "lumvex/crypto/asymmetric/key/Secp256k1.hpp"
#include "lumvex/crypto/hd/Seed.hpp"
#include "lumvex/identity/Authority.hpp"
#include "lumvex/identity/credential/Key.hpp"
#include "lumvex/identity/credential/Primary.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/PasswordPrompt.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/factory/ArmoredEnvelope.hpp"
#include "lumvex/v2/api/session/Crypto.internal.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/api/session/crypto/Symmetric.internal.hpp"
#include "lumvex/v2/crypto/Translate.hpp"
#include "lumvex/v2/crypto/asymmetric/Factory.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"
#include "lumvex/v2/identity/Authority.internal.hpp"
#include "lumvex/v2/protobuf/syntax/VersionTables.hpp"
#include "crypto/symmetric/Key.internal.hpp"
#include "util/password/PasswordPrompt.internal.hpp"

namespace lumvex::crypto
{
namespace
{
using asymmetric::Algorithm;
using asymmetric::Role;

constexpr auto default_version_ = VersionNumber{2};
// Bytes of the one-time password a session key is first wrapped under.
constexpr auto one_time_password_ = std::size_t{32};

auto weight(Algorithm type) noexcept -> unsigned
{
    switch (type) {
    case Algorithm::ED25519: {
        return 1u;
    }
    case Algorithm::Secp256k1: {
        return 2u;
    }
    case Algorithm::Legacy: {
        return 4u;
    }
    case Algorithm::invalid_asymmetric_algorithm:
    case Algorithm::Null:
    case Algorithm::ML_DSA:
    case Algorithm::ML_KEM:
    case Algorithm::Curve25519: {
        return 0u;
    }
    }

    return 0u;
}

auto session_factory(const api::Session& api) noexcept
    -> const api::session::internal::Factory&
{
    return api.Internal().SessionFactory();
}

auto ecdsa(const api::Session& api, Algorithm type) noexcept
    -> const provider::EllipticCurve&
{
    return api.Internal().SessionCrypto().EllipticProvider(
        type, asymmetric::Subtype::none);
}

auto read_key(
    const api::Session& api,
    const protobuf::AsymmetricKey& record) noexcept -> asymmetric::Key
{
    auto alloc = util::alloc::Strategy{};
    const auto type = protobuf::translate(record.type());

    if (Algorithm::Secp256k1 == type) {
        return factory::Secp256k1Key(
            api, ecdsa(api, type), hd::Seed::Null(), record, alloc);
    }

    if (Algorithm::ED25519 == type) {
        return factory::Ed25519Key(
            api, ecdsa(api, type), hd::Seed::Null(), record, alloc);
    }

    util::LogError()(LVX_LOC)("unsupported dh key type").Flush();

    return asymmetric::Key{};
}

// The object factory sits below this library and reaches the armored form
// of an envelope through this hook. It is set while the program starts: a
// program that makes envelopes links this file.
[[maybe_unused]] const auto installed_ = [] {
    api::internal::armored_envelope_.store(
        static_cast<api::internal::ArmoredEnvelope>(&lumvex::Factory::Armored));

    return true;
}();

auto tagged_key_version(const symmetric::Key& key) noexcept(false)
    -> VersionNumber
{
    return protobuf::minimum_parent_version(
        protobuf::TaggedKeyAllowedSymmetricKey(), key.Version(), "TaggedKey",
        "SymmetricKey");
}
}  // namespace

auto EnvelopePrivate::Supported() noexcept -> const std::vector<Algorithm>&
{
    static const auto out = [] {
        auto supported = std::vector<Algorithm>{};

        for (const auto type :
             {Algorithm::Legacy, Algorithm::Secp256k1, Algorithm::ED25519}) {
            if (api::crypto::HaveSupport(type)) { supported.push_back(type); }
        }

        std::sort(supported.begin(), supported.end());

        return supported;
    }();

    return out;
}

auto EnvelopePrivate::Solutions() noexcept
    -> const std::map<unsigned, std::vector<Algorithm>>&
{
    static const auto out = [] {
        const auto& supported = Supported();
        auto solutions = std::map<unsigned, std::vector<Algorithm>>{};
        const auto count = std::size_t{1} << supported.size();

        for (auto mask = std::size_t{1}; mask < count; ++mask) {
            auto set = std::vector<Algorithm>{};
            auto total = 0u;

            for (auto i = std::size_t{0}; i < supported.size(); ++i) {
                if (0u != (mask & (std::size_t{1} << i))) {
                    set.push_back(supported[i]);
                    total += weight(supported[i]);
                }
            }

            solutions.try_emplace(total, std::move(set));
        }

        return solutions;
    }();

    return out;
}

EnvelopePrivate::EnvelopePrivate(const api::Session& api) noexcept
    : api_(api)
    , version_(default_version_)
    , dh_keys_()
    , session_keys_()
    , ciphertext_()
{
}

EnvelopePrivate::EnvelopePrivate(
    const api::Session& api,
    const protobuf::Envelope& record) noexcept(false)
    : api_(api)
    , version_(record.version())
    , dh_keys_()
    , session_keys_()
    , ciphertext_()
{
    for (const auto& key : record.dhkey()) {
        dh_keys_[protobuf::translate(key.type())].emplace_back(
            read_key(api_, key));
    }

    const auto& symmetric = api_.Crypto().Symmetric().InternalSymmetric();

    for (const auto& tagged : record.sessionkey()) {
        session_keys_.emplace_back(
            tagged.tag(), protobuf::translate(tagged.type()),
            symmetric.Key(
                tagged.key(), symmetric::Algorithm::ChaCha20Poly1305));
    }

    if (record.has_ciphertext()) {
        ciphertext_ =
            std::make_unique<protobuf::Ciphertext>(record.ciphertext());
    }
}

EnvelopePrivate::EnvelopePrivate(const EnvelopePrivate& rhs) noexcept
    : Envelope()
    , api_(rhs.api_)
    , version_(rhs.version_)
    , dh_keys_(rhs.dh_keys_)
    , session_keys_(rhs.session_keys_)
    , ciphertext_(
          rhs.ciphertext_
              ? std::make_unique<protobuf::Ciphertext>(*rhs.ciphertext_)
              : nullptr)
{
}

auto EnvelopePrivate::Armored(lumvex::Armored& output) const noexcept -> bool
{
    try {
        auto record = protobuf::Envelope{};

        if (false == Serialize(record)) { return false; }

        const auto bytes = session_factory(api_).Data(record, {});

        if (bytes.empty()) { return false; }

        return output.SetData(bytes, true);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto EnvelopePrivate::attach_session_keys(
    const identity::Nym& nym,
    const Solution& solution,
    const PasswordPrompt& prompt,
    const symmetric::Key& sessionKey,
    const PasswordPrompt& reason) noexcept -> bool
{
    try {
        const auto& byAuthority = solution.at(nym.ID());
        auto failure = std::exception_ptr{};
        nym.Authorities([&](const identity::Authority& authority) {
            if (failure) { return; }

            try {
                const auto& id = authority.PrimaryCredential().ID();
                const auto type = byAuthority.at(id);

                if (Algorithm::Legacy == type) {
                    throw std::runtime_error{"unsupported legacy dh key"};
                }

                const auto& keys = dh_keys_.at(type);

                if (1u != keys.size()) {
                    util::LogAbort()(LVX_LOC)("assertion failure").Abort();
                }

                const auto& dh = keys.front();
                const auto& remote = authority.Internal()
                                         .GetTagCredential(type)
                                         .GetKeypair(type, Role::Encrypt)
                                         .PublicKey();
                auto tag = std::uint32_t{};
                auto password = factory::Secret(0);

                if ((false ==
                     dh.Internal().CalculateTag(remote, id, reason, tag)) ||
                    (false == dh.Internal().CalculateSessionPassword(
                                  remote, reason, password))) {
                    throw std::runtime_error{
                        "failed to calculate session password"};
                }

                auto& [_, __, copy] =
                    session_keys_.emplace_back(tag, type, sessionKey);
                raise_version(protobuf::minimum_parent_version(
                    protobuf::EnvelopeAllowedTaggedKey(),
                    tagged_key_version(copy), "Envelope", "TaggedKey"));

                if (false == copy.ChangePassword(password, prompt)) {
                    throw std::runtime_error{"failed to lock session key"};
                }
            } catch (...) {
                failure = std::current_exception();
            }
        });

        if (failure) { std::rethrow_exception(failure); }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto EnvelopePrivate::clone() const noexcept -> std::unique_ptr<Envelope>
{
    return std::make_unique<EnvelopePrivate>(*this);
}

auto EnvelopePrivate::empty() noexcept -> void
{
    ciphertext_.reset();
    session_keys_.clear();
    dh_keys_.clear();
}

auto EnvelopePrivate::find_solution(
    const std::vector<const identity::Nym*>& nyms,
    Solution& solution) noexcept -> const std::vector<Algorithm>*
{
    try {
        auto requirements = Requirements{};

        for (const auto* nym : nyms) {
            auto targets = nym->Internal().EncryptionTargets();

            if (targets.second.empty()) {
                util::LogError()(LVX_LOC)("Invalid recipient nym ")(
                    nym->ID().AsHex())
                    .Flush();

                throw std::runtime_error{"Invalid recipient nym"};
            }

            requirements.emplace_back(std::move(targets));
        }

        for (const auto& [weight, candidate] : Solutions()) {
            if (test_solution(candidate, requirements, solution)) {
                return &candidate;
            }
        }
    } catch (...) {
    }

    solution.clear();

    return nullptr;
}

auto EnvelopePrivate::make_dh_key(
    Algorithm type,
    const PasswordPrompt& reason) noexcept -> bool
{
    try {
        auto alloc = util::alloc::Strategy{};
        auto key = [&]() -> asymmetric::Key {
            if (Algorithm::Secp256k1 == type) {
                return factory::Secp256k1Key(
                    api_, ecdsa(api_, type), asymmetric::Subtype::none,
                    Role::Encrypt, asymmetric::Key::DefaultVersion(), reason,
                    alloc);
            }

            if (Algorithm::ED25519 == type) {
                return factory::Ed25519Key(
                    api_, ecdsa(api_, type), asymmetric::Subtype::none,
                    Role::Encrypt, asymmetric::Key::DefaultVersion(), reason,
                    alloc);
            }

            throw std::runtime_error{"unsupported dh key type"};
        }();

        if (false == key.IsValid()) {
            throw std::runtime_error{"invalid dh key"};
        }

        if ((type != key.Type()) || (Role::Encrypt != key.Role())) {
            util::LogAbort()(LVX_LOC)("assertion failure").Abort();
        }

        raise_version(protobuf::minimum_parent_version(
            protobuf::EnvelopeAllowedAsymmetricKey(), key.Version(), "Envelope",
            "AsymmetricKey"));
        dh_keys_[type].emplace_back(std::move(key));

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)("Failed to generate DH key: ")(e.what())
            .Flush();

        return false;
    }
}

auto EnvelopePrivate::Open(
    const identity::Nym& nym,
    Writer&& plaintext,
    const PasswordPrompt& reason) const noexcept -> bool
{
    if (!ciphertext_) {
        util::LogError()(LVX_LOC)("Nothing to decrypt").Flush();

        return false;
    }

    // Sealing makes one DH key of each algorithm (Legacy aside, one per
    // authority) and the record's validator refuses more, but bytes are read
    // unchecked: every session key would be tried against every DH key of
    // its algorithm, a cost that grows with their product.
    for (const auto& [type, keys] : dh_keys_) {
        if ((Algorithm::Legacy != type) && (1u < keys.size())) {
            util::LogError()(LVX_LOC)("Duplicate dh key type").Flush();

            return false;
        }
    }

    try {
        auto prompt = session_factory(api_).PasswordPrompt(reason);
        const auto& key = [&]() -> const symmetric::Key& {
            try {
                return unlock_session_key(nym, prompt);
            } catch (const std::exception& e) {
                util::LogVerbose()(LVX_LOC)("No session keys for this nym")
                    .Flush();

                throw;
            }
        }();

        return key.Internal().Decrypt(
            *ciphertext_, std::move(plaintext), prompt);
    } catch (...) {
        return false;
    }
}

auto EnvelopePrivate::raise_version(VersionNumber version) noexcept -> void
{
    version_ = std::max(version_, version);
}

auto EnvelopePrivate::Seal(
    const Recipients& recipients,
    ReadView plaintext,
    const PasswordPrompt& reason) noexcept -> bool
{
    return seal({recipients.begin(), recipients.end()}, plaintext, reason);
}

auto EnvelopePrivate::Seal(
    const identity::Nym& recipient,
    ReadView plaintext,
    const PasswordPrompt& reason) noexcept -> bool
{
    return seal({&recipient}, plaintext, reason);
}

auto EnvelopePrivate::seal(
    const std::vector<const identity::Nym*>& nyms,
    ReadView plaintext,
    const PasswordPrompt& reason) noexcept -> bool
{
    if (ciphertext_) {
        util::LogError()(LVX_LOC)("Envelope has already been sealed").Flush();

        return false;
    }

    if (nyms.empty()) {
        util::LogVerbose()(LVX_LOC)("No recipients").Flush();

        return false;
    }

    util::LogVerbose()(LVX_LOC)(nyms.size())(" recipient(s)").Flush();

    for (const auto* nym : nyms) {
        if ((nullptr == nym) || (false == nym->IsValid())) {
            util::LogAbort()(LVX_LOC)("assertion failure").Abort();
        }
    }

    auto solution = Solution{};
    const auto* algorithms = find_solution(nyms, solution);

    if (nullptr == algorithms) {
        util::LogError()(LVX_LOC)(
            "A recipient requires an unsupported key type")
            .Flush();

        return false;
    }

    util::LogVerbose()(LVX_LOC)(algorithms->size())(" dhkeys will be created")
        .Flush();
    const auto sealed = [&] {
        try {
            for (const auto type : *algorithms) {
                if (Algorithm::Legacy == type) { continue; }
                if (false == make_dh_key(type, reason)) { return false; }
            }

            auto prompt = session_factory(api_).PasswordPrompt(reason);
            auto password = factory::Secret(0);

            if (false == password.Randomize(one_time_password_)) {
                return false;
            }

            prompt.Internal().SetPassword(password);
            const auto sessionKey = api_.Crypto().Symmetric().Key(prompt);

            if (false == sessionKey.IsValid()) { return false; }

            ciphertext_ = std::make_unique<protobuf::Ciphertext>();

            if (false == sessionKey.Internal().Encrypt(
                             plaintext, *ciphertext_, prompt, false)) {
                util::LogError()(LVX_LOC)("Failed to encrypt plaintext")
                    .Flush();

                return false;
            }

            for (const auto* nym : nyms) {
                if (false == attach_session_keys(
                                 *nym, solution, prompt, sessionKey, reason)) {
                    return false;
                }
            }

            return true;
        } catch (const std::exception& e) {
            util::LogError()(LVX_LOC)(e.what()).Flush();

            return false;
        }
    }();

    if (false == sealed) { empty(); }

    return sealed;
}

auto EnvelopePrivate::Serialize(Writer&& output) const noexcept -> bool
{
    auto record = protobuf::Envelope{};

    if (false == Serialize(record)) { return false; }

    return protobuf::write(record, std::move(output));
}

auto EnvelopePrivate::Serialize(protobuf::Envelope& output) const noexcept
    -> bool
{
    try {
        output.Clear();
        output.set_version(version_);

        for (const auto& [type, keys] : dh_keys_) {
            for (const auto& key : keys) {
                const auto pub = key.AsPublic();

                if (false == pub.Internal().Serialize(*output.add_dhkey())) {
                    return false;
                }
            }
        }

        for (const auto& [tag, type, key] : session_keys_) {
            auto& tagged = *output.add_sessionkey();
            tagged.set_version(tagged_key_version(key));
            tagged.set_tag(tag);
            tagged.set_type(asymmetric::translate(type));

            if (false == key.Internal().Serialize(*tagged.mutable_key())) {
                return false;
            }
        }

        if (ciphertext_) { *output.mutable_ciphertext() = *ciphertext_; }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto EnvelopePrivate::test_solution(
    const std::vector<Algorithm>& candidate,
    const Requirements& requirements,
    Solution& solution) noexcept -> bool
{
    solution.clear();

    for (const auto& [nym, authorities] : requirements) {
        auto& chosen = solution[nym];

        for (const auto& [authority, types] : authorities) {
            if (types.empty()) { return false; }

            for (const auto type : types) {
                if (candidate.end() ==
                    std::find(candidate.begin(), candidate.end(), type)) {
                    return false;
                }
            }

            chosen.try_emplace(authority, types.front());
        }
    }

    return true;
}

auto EnvelopePrivate::unlock_session_key(
    const identity::Nym& nym,
    PasswordPrompt& prompt) const noexcept(false) -> const symmetric::Key&
{
    for (const auto& [tag, type, key] : session_keys_) {
        const auto dh = dh_keys_.find(type);

        if (dh_keys_.end() == dh) { throw std::runtime_error{"Missing dhkey"}; }

        for (const auto& dhKey : dh->second) {
            if (nym.Unlock(dhKey, tag, type, key, prompt)) { return key; }
        }
    }

    throw std::runtime_error{"No session key usable by this nym"};
}

EnvelopePrivate::~EnvelopePrivate() = default;
}  // namespace lumvex::crypto

namespace lumvex::factory
{
auto Envelope(const api::Session& api) noexcept(false)
    -> std::unique_ptr<crypto::Envelope>
{
    return std::make_unique<crypto::EnvelopePrivate>(api);
}

auto Envelope(
    const api::Session& api,
    const protobuf::Envelope& record) noexcept(false)
    -> std::unique_ptr<crypto::Envelope>
{
    return std::make_unique<crypto::EnvelopePrivate>(api, record);
}

auto Envelope(const api::Session& api, ReadView bytes) noexcept(false)
    -> std::unique_ptr<crypto::Envelope>
{
    auto record = protobuf::Envelope{};

    if ((bytes.size() > protobuf::max_record_size_) ||
        (false ==
         record.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())))) {
        util::LogError()(LVX_LOC)("invalid envelope record").Flush();

        return std::make_unique<crypto::EnvelopePrivate>(api);
    }

    return std::make_unique<crypto::EnvelopePrivate>(api, record);
}
}  // namespace lumvex::factory
