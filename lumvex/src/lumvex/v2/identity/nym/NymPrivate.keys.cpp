// A nym holds no keys itself: every key, signature and payment code
// belongs to one of its authorities, tried in identifier order.

#include <lumvex/protobuf/Signature.pb.h>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/base/Data.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/identity/credential/Primary.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/crypto/asymmetric/key/HD.hpp"
#include "lumvex/v2/blockchain/params/functions/Functions.hpp"
#include "lumvex/v2/identity/nym/NymPrivate.hpp"

namespace lumvex::identity
{
using crypto::asymmetric::Algorithm;

namespace
{
auto authority_id(
    const api::Session& api,
    const internal::Authority& authority) noexcept -> std::string
{
    return std::string{
        authority.PrimaryCredential().ID().AsBase58(api.Crypto())};
}

// True once one of the authorities signs; each one that cannot is logged.
template <typename Authorities, typename Sign>
auto sign_with_any(
    const api::Session& api,
    const Authorities& authorities,
    const Sign& sign) noexcept -> bool
{
    for (const auto& [_, authority] : authorities) {
        util::Expects(static_cast<bool>(authority));

        if (sign(*authority)) { return true; }

        util::LogError()(LVX_LOC)(": Authority ")(
            authority_id(api, *authority))(" could not sign protobuf")
            .Flush();
    }

    util::LogError()(LVX_LOC)(
        ": Did not find any authorities capable of signing on this nym")
        .Flush();

    return false;
}
}  // namespace

auto NymPrivate::EncryptionTargets() const noexcept -> NymKeys
{
    const auto lock = Lock{lock_};
    auto out = NymKeys{id_, {}};

    for (const auto& [_, authority] : data_->active_) {
        util::Expects(static_cast<bool>(authority));

        if (!authority->HasCapability(NymCapability::EncryptMessage)) {
            continue;
        }

        out.second.emplace_back(authority->EncryptionTargets());
    }

    return out;
}

auto NymPrivate::GetPublicKeysBySignature(
    Keys& out,
    const Signature& signature,
    char type) const noexcept -> std::int32_t
{
    const auto lock = Lock{lock_};
    auto count = std::int32_t{0};

    for (const auto& [_, authority] : data_->active_) {
        util::Expects(static_cast<bool>(authority));
        count += authority->GetPublicKeysBySignature(out, signature, type);
    }

    return count;
}

auto NymPrivate::HasCapability(NymCapability capability) const noexcept -> bool
{
    const auto lock = Lock{lock_};

    for (const auto& [_, authority] : data_->active_) {
        util::Expects(static_cast<bool>(authority));

        if (authority->HasCapability(capability)) { return true; }
    }

    return false;
}

auto NymPrivate::LocalPaymentCodes(
    blockchain::type::Type chain,
    const PasswordPrompt& reason,
    util::alloc::Strategy alloc) const noexcept
    -> std::pmr::vector<base::PaymentCode>
{
    auto out = std::pmr::vector<base::PaymentCode>{alloc.result};

    try {
        const auto lock = Lock{lock_};

        for (auto* set :
             {&data_->active_, &data_->unlisted_, &data_->revoked_}) {
            for (const auto& [_, authority] : *set) {
                util::Expects(static_cast<bool>(authority));
                authority->GetPaymentCodes(chain, reason, alloc, out);
            }
        }
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
    }

    return out;
}

auto NymPrivate::PaymentCodeSecret(
    const base::identifier::PaymentCode& id,
    const PasswordPrompt& reason,
    util::alloc::Strategy alloc) const noexcept -> const base::PaymentCode&
{
    try {
        const auto lock = Lock{lock_};

        for (auto* set :
             {&data_->active_, &data_->unlisted_, &data_->revoked_}) {
            for (const auto& [_, authority] : *set) {
                util::Expects(static_cast<bool>(authority));

                if (authority->HAsPaymentCode(id)) {
                    return authority->GetPaymentCode(id, reason, alloc);
                }
            }
        }

        throw std::runtime_error{
            "local payment code " + id.AsHex() + " not found"};
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return base::PaymentCode::Null();
    }
}

auto NymPrivate::PublicKey(
    NymCapability capability,
    std::optional<Algorithm> type) const noexcept
    -> const crypto::asymmetric::Key&
{
    return key(capability, type, false);
}

auto NymPrivate::SecretKey(
    NymCapability capability,
    std::optional<Algorithm> type) const noexcept
    -> const crypto::asymmetric::Key&
{
    return key(capability, type, true);
}

auto NymPrivate::key(
    NymCapability capability,
    std::optional<Algorithm> type,
    bool secret) const noexcept -> const crypto::asymmetric::Key&
{
    enum class Kind : std::uint8_t
    {
        sign,
        encrypt,
        auth
    };
    const auto kind = [&]() -> std::optional<Kind> {
        switch (capability) {
        case NymCapability::SignMessage:
        case NymCapability::SignCredential:
            return Kind::sign;
        case NymCapability::EncryptMessage:
            return Kind::encrypt;
        case NymCapability::AuthenticateConnection:
        case NymCapability::SignContract:
            return Kind::auth;
        }

        return std::nullopt;
    }();

    if (!kind.has_value()) { return crypto::asymmetric::Key::Null(); }

    const auto algorithm = type.value_or(Algorithm::Null);
    const auto lock = Lock{lock_};
    const auto* skip = &data_->revoked_ids_;

    for (const auto& [_, authority] : data_->active_) {
        util::Expects(static_cast<bool>(authority));

        try {
            // The first authority that answers decides, even with the
            // null key.
            switch (*kind) {
            case Kind::sign: {
                return secret ? authority->GetPrivateSignKey(algorithm, skip)
                              : authority->GetPublicSignKey(algorithm, skip);
            }
            case Kind::encrypt: {
                return secret ? authority->GetPrivateEncrKey(algorithm, skip)
                              : authority->GetPublicEncrKey(algorithm, skip);
            }
            case Kind::auth: {
                return secret ? authority->GetPrivateAuthKey(
                                    capability, algorithm, skip)
                              : authority->GetPublicAuthKey(
                                    capability, algorithm, skip);
            }
            }
        } catch (...) {
        }
    }

    return crypto::asymmetric::Key::Null();
}

auto NymPrivate::SelectLocalPaymentCode(
    blockchain::type::Type chain,
    const base::PaymentCode& remote,
    bool allowEqual,
    const PasswordPrompt& reason,
    util::alloc::Strategy alloc) const noexcept(false) -> base::PaymentCode
{
    if (false == remote.IsValid()) {
        throw std::runtime_error{"invalid remote payment code"};
    }

    const auto allowed = base::PaymentCode::AllowedVersions(chain);

    if (false ==
        std::binary_search(allowed.begin(), allowed.end(), remote.Version())) {
        throw std::runtime_error{
            "remote payment code not valid for " +
            std::string{blockchain::print(chain)}};
    }

    const auto type = remote.Key().Type();

    for (const auto& local : LocalPaymentCodes(chain, reason, alloc)) {
        if (local.Key().Type() != type) { continue; }

        if (allowEqual || (local != remote)) { return {local}; }
    }

    throw std::runtime_error{"unable to find compatible local payment code"};
}

auto NymPrivate::Sign(
    const google::protobuf::MessageLite& input,
    crypto::SignatureRole role,
    protobuf::Signature& signature,
    const PasswordPrompt& reason,
    crypto::HashType hash) const noexcept -> bool
{
    const auto lock = Lock{lock_};
    // The bytes are taken when the authority asks for them, after it has
    // appended its signature's metadata to the record.
    const auto preimage = [&]() -> std::string {
        auto out = std::string{};

        if (false == protobuf::write(input, util::writer(out))) {
            return std::string{};
        }

        return out;
    };

    return sign_with_any(api_, data_->active_, [&](auto& authority) {
        return authority.Sign(
            preimage, role, crypto::asymmetric::Role::Sign, hash, signature,
            reason);
    });
}

auto NymPrivate::SignProtobuf(
    ReadView preimage,
    Writer&& output,
    const PasswordPrompt& reason,
    util::alloc::Strategy) const noexcept -> bool
{
    const auto lock = Lock{lock_};
    const auto bytes = std::string{preimage};
    const auto get = [&]() -> std::string { return bytes; };

    auto signature = protobuf::Signature{};
    const auto isSigned =
        sign_with_any(api_, data_->active_, [&](auto& authority) {
            signature = protobuf::Signature{};

            return authority.Sign(
                get, crypto::SignatureRole::Unspecified,
                crypto::asymmetric::Role::Sign, crypto::HashType::invalid,
                signature, reason);
        });

    if (false == isSigned) { return false; }

    return protobuf::write(signature, std::move(output));
}

auto NymPrivate::TransportKey(
    base::Data& publicKey,
    const PasswordPrompt& reason) const noexcept -> base::Secret
{
    const auto lock = Lock{lock_};
    auto secret = api_.Factory().Secret(0);

    for (const auto& [_, authority] : data_->active_) {
        util::Expects(static_cast<bool>(authority));

        if (authority->TransportKey(publicKey, secret, reason)) {
            return secret;
        }
    }

    return api_.Factory().Secret(0);
}

auto NymPrivate::Unlock(
    const crypto::asymmetric::Key& dh,
    std::uint32_t tag,
    Algorithm type,
    const crypto::symmetric::Key& key,
    PasswordPrompt& reason) const noexcept -> bool
{
    const auto lock = Lock{lock_};

    for (auto* set : {&data_->active_, &data_->revoked_}) {
        for (const auto& [_, authority] : *set) {
            util::Expects(static_cast<bool>(authority));

            if (authority->Unlock(dh, tag, type, key, reason)) { return true; }
        }
    }

    return false;
}

auto NymPrivate::Verify(ReadView preimage, const protobuf::Signature& signature)
    const noexcept -> bool
{
    const auto lock = Lock{lock_};

    for (const auto& [_, authority] : data_->active_) {
        util::Expects(static_cast<bool>(authority));

        if (authority->Verify(preimage, signature)) { return true; }
    }

    util::LogError()(LVX_LOC)(data_->active_.size())(" authorities on nym ")(
        id_, api_.Crypto())(" failed to verify signature")
        .Flush();

    return false;
}

auto NymPrivate::verify_pseudonym(const Lock&) const noexcept -> bool
{
    if (data_->active_.empty()) {
        util::LogError()(LVX_LOC)("No credentials.").Flush();

        return false;
    }

    for (const auto& [_, authority] : data_->active_) {
        util::Expects(static_cast<bool>(authority));

        if (!authority->VerifyInternally()) {
            util::LogConsole()(LVX_LOC)("Authority (")(authority_id(
                api_, *authority))(") failed its own internal verification.")
                .Flush();

            return false;
        }
    }

    return true;
}

auto NymPrivate::VerifyPseudonym() const noexcept -> bool
{
    const auto lock = Lock{lock_};

    return verify_pseudonym(lock);
}

auto NymPrivate::WriteCredentials() const noexcept -> bool
{
    const auto lock = Lock{lock_};

    for (const auto& [_, authority] : data_->active_) {
        util::Expects(static_cast<bool>(authority));

        if (!authority->WriteCredentials()) {
            util::LogError()(LVX_LOC)("Failed to save credentials.").Flush();

            return false;
        }
    }

    return true;
}
}  // namespace lumvex::identity
