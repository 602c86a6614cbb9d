// Keys by role and capability, signing and verifying on the nym's behalf,
// transport keys, opening session keys, payment codes, revocation and the
// authority's self-check.
//
// The master credential signs only other credentials of the nym; key
// credentials carry every other key. Maps are walked in identifier order,
// so "the first" credential that qualifies is always the same one.

#include <lumvex/protobuf/ContactData.pb.h>
#include <lumvex/protobuf/Signature.pb.h>
#include <lumvex/protobuf/Verification.pb.h>
#include <lumvex/protobuf/VerificationItem.pb.h>
#include <lumvex/protobuf/VerificationSet.pb.h>

#include <algorithm>
#include <exception>
#include <set>
#include <stdexcept>
#include <string>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Factory.hpp"
#include "lumvex/base/Data.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/asymmetric/Keypair.hpp"
#include "lumvex/crypto/asymmetric/key/HD.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/crypto/symmetric/Key.hpp"
#include "lumvex/util/Expects.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/util/PasswordPrompt.hpp"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include "lumvex/v2/base/PaymentCode.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"
#include "lumvex/v2/crypto/hd/Path.internal.hpp"
#include "lumvex/v2/identity/Nym.internal.hpp"
#include "lumvex/v2/identity/Credential.internal.hpp"
#include "lumvex/v2/identity/Source.internal.hpp"
#include "lumvex/v2/identity/nym/AuthorityPrivate.hpp"
#include "util/password/PasswordPrompt.internal.hpp"

namespace lumvex::identity
{
using crypto::asymmetric::Algorithm;
using crypto::asymmetric::Role;

namespace
{
auto to_role(protobuf::KeyRole role) noexcept -> Role
{
    switch (role) {
    case protobuf::KEYROLE_AUTH:
        return Role::Auth;
    case protobuf::KEYROLE_ENCRYPT:
        return Role::Encrypt;
    case protobuf::KEYROLE_SIGN:
        return Role::Sign;
    default:
        return Role::Error;
    }
}
}  // namespace

auto AuthorityPrivate::EncryptionTargets() const noexcept -> AuthorityKeys
{
    auto types = std::set<Algorithm>{};

    for (const auto& [_, credential] : key_credentials_) {
        util::Expects(static_cast<bool>(credential));

        if (!credential->HasCapability(NymCapability::EncryptMessage)) {
            continue;
        }

        try {
            types.emplace(
                credential->GetKeypair(Role::Encrypt).PublicKey().Type());
        } catch (...) {
        }
    }

    return {master_->ID(), {types.begin(), types.end()}};
}

auto AuthorityPrivate::GetAuthKeypair(
    NymCapability capability,
    Algorithm type,
    const SkipList* skip) const noexcept(false)
    -> const crypto::asymmetric::Keypair&
{
    return get_keypair(type, protobuf::KEYROLE_AUTH, skip, &capability);
}

auto AuthorityPrivate::GetContactData(protobuf::ContactData& out) const noexcept
    -> bool
{
    if (contact_credentials_.empty()) { return false; }

    const auto& credential = contact_credentials_.begin()->second;
    util::Expects(static_cast<bool>(credential));
    static_cast<void>(credential->GetContactData(out));

    return true;
}

auto AuthorityPrivate::GetEncrKeypair(Algorithm type, const SkipList* skip)
    const noexcept(false) -> const crypto::asymmetric::Keypair&
{
    return get_keypair(type, protobuf::KEYROLE_ENCRYPT, skip);
}

auto AuthorityPrivate::get_keypair(
    Algorithm type,
    protobuf::KeyRole role,
    const SkipList* skip,
    const NymCapability* capability) const noexcept(false)
    -> const crypto::asymmetric::Keypair&
{
    for (const auto& [id, credential] : key_credentials_) {
        util::Expects(static_cast<bool>(credential));

        if (is_revoked(id, skip)) { continue; }

        try {
            const auto& pair = credential->GetKeypair(type, to_role(role));

            if (nullptr == capability) { return pair; }

            if (pair.PublicKey().HasCapability(*capability) ||
                pair.SecretKey().HasCapability(*capability)) {
                return pair;
            }
        } catch (...) {
        }
    }

    throw std::out_of_range{"no matching keypair"};
}

auto AuthorityPrivate::GetPaymentCode(
    const base::identifier::PaymentCode& id,
    const PasswordPrompt& reason,
    util::alloc::Strategy alloc) noexcept -> const base::PaymentCode&
{
    try {
        return private_payment_code(id, reason, alloc);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return base::PaymentCode::Null();
    }
}

auto AuthorityPrivate::GetPaymentCodePublic(const base::Identifier& id) const
    noexcept(false) -> const base::PaymentCode&
{
    for (const auto& [key, code] : payment_codes_) {
        if (key == id) { return code; }
    }

    if (const auto& code = source_.PaymentCode();
        code.IsValid() && (code.Identifier() == id)) {
        return code;
    }

    throw std::invalid_argument{"payment code not found"};
}

auto AuthorityPrivate::GetPaymentCodes(
    blockchain::type::Type chain,
    const PasswordPrompt& reason,
    util::alloc::Strategy alloc,
    std::pmr::vector<base::PaymentCode>& out) noexcept(false) -> void
{
    const auto allowed = base::PaymentCode::AllowedVersions(chain);
    // private_payment_code may add the source's code to the map; walk a
    // copy of the ids.
    auto ids = std::vector<base::identifier::PaymentCode>{};
    ids.reserve(payment_codes_.size());

    for (const auto& [id, _] : payment_codes_) { ids.emplace_back(id); }

    std::sort(ids.begin(), ids.end());

    for (const auto& id : ids) {
        const auto& code = private_payment_code(id, reason, alloc);

        if (std::binary_search(
                allowed.begin(), allowed.end(), code.Version())) {
            out.emplace_back(code);
        }
    }
}

auto AuthorityPrivate::GetPrivateAuthKey(
    NymCapability capability,
    Algorithm type,
    const SkipList* skip) const noexcept(false)
    -> const crypto::asymmetric::Key&
{
    return GetAuthKeypair(capability, type, skip).SecretKey();
}

auto AuthorityPrivate::GetPrivateEncrKey(Algorithm type, const SkipList* skip)
    const noexcept(false) -> const crypto::asymmetric::Key&
{
    return GetEncrKeypair(type, skip).SecretKey();
}

auto AuthorityPrivate::GetPrivateSignKey(Algorithm type, const SkipList* skip)
    const noexcept(false) -> const crypto::asymmetric::Key&
{
    return GetSignKeypair(type, skip).SecretKey();
}

auto AuthorityPrivate::GetPublicAuthKey(
    NymCapability capability,
    Algorithm type,
    const SkipList* skip) const noexcept(false)
    -> const crypto::asymmetric::Key&
{
    return GetAuthKeypair(capability, type, skip).PublicKey();
}

auto AuthorityPrivate::GetPublicEncrKey(Algorithm type, const SkipList* skip)
    const noexcept(false) -> const crypto::asymmetric::Key&
{
    return GetEncrKeypair(type, skip).PublicKey();
}

auto AuthorityPrivate::GetPublicKeysBySignature(
    Keys& out,
    const Signature& signature,
    char type) const noexcept -> std::int32_t
{
    auto count = std::int32_t{0};

    for (const auto& [_, credential] : key_credentials_) {
        util::Expects(static_cast<bool>(credential));
        count += credential->GetPublicKeysBySignature(out, signature, type);
    }

    return count;
}

auto AuthorityPrivate::GetPublicSignKey(Algorithm type, const SkipList* skip)
    const noexcept(false) -> const crypto::asymmetric::Key&
{
    return GetSignKeypair(type, skip).PublicKey();
}

auto AuthorityPrivate::GetPublicSignKey(const base::Identifier& id) const
    noexcept(false) -> const crypto::asymmetric::Key&
{
    for (const auto& [key, code] : payment_codes_) {
        if (key == id) { return code.Key(); }
    }

    if (const auto i = key_credentials_.find(id); key_credentials_.end() != i) {
        util::Expects(static_cast<bool>(i->second));

        return i->second->GetKeypair(Role::Sign).PublicKey();
    }

    throw std::invalid_argument{"signing key not found"};
}

auto AuthorityPrivate::GetSignKeypair(Algorithm type, const SkipList* skip)
    const noexcept(false) -> const crypto::asymmetric::Keypair&
{
    return get_keypair(type, protobuf::KEYROLE_SIGN, skip);
}

auto AuthorityPrivate::GetTagCredential(Algorithm type) const noexcept(false)
    -> const credential::Key&
{
    for (const auto& [_, credential] : key_credentials_) {
        util::Expects(static_cast<bool>(credential));

        if (!credential->HasCapability(NymCapability::EncryptMessage)) {
            continue;
        }

        try {
            const auto& pair = credential->GetKeypair(Role::Encrypt);

            if (pair.PublicKey().Type() == type) { return *credential; }
        } catch (...) {
        }
    }

    throw std::out_of_range{"No matching credential"};
}

auto AuthorityPrivate::GetVerificationSet(
    protobuf::VerificationSet& out) const noexcept -> bool
{
    if (verification_credentials_.empty()) { return false; }

    const auto& credential = verification_credentials_.begin()->second;
    util::Expects(static_cast<bool>(credential));
    static_cast<void>(credential->GetVerificationSet(out));

    return true;
}

auto AuthorityPrivate::HasCapability(NymCapability capability) const noexcept
    -> bool
{
    if (NymCapability::SignCredential == capability) {
        return master_ && master_->HasCapability(capability);
    }

    for (const auto& [_, credential] : key_credentials_) {
        util::Expects(static_cast<bool>(credential));

        if (credential->HasCapability(capability)) { return true; }
    }

    return false;
}

auto AuthorityPrivate::HAsPaymentCode(const base::Identifier& id) const noexcept
    -> bool
{
    for (const auto& [key, _] : payment_codes_) {
        if (key == id) { return true; }
    }

    return false;
}

auto AuthorityPrivate::HasSigingKey(const base::Identifier& id) const noexcept
    -> bool
{
    if (HAsPaymentCode(id) || key_credentials_.contains(id)) { return true; }

    const auto& code = source_.PaymentCode();

    return code.IsValid() && (code.Identifier() == id);
}

auto AuthorityPrivate::is_revoked(
    const base::Identifier& id,
    const SkipList* skip) const noexcept -> bool
{
    if ((nullptr == skip) || skip->empty()) { return false; }

    const auto text = id.AsBase58(api_.Crypto());

    return skip->end() != std::find(skip->begin(), skip->end(), text);
}

auto AuthorityPrivate::Params(Algorithm type) const noexcept -> ReadView
{
    try {
        return GetTagCredential(type)
            .GetKeypair(type, Role::Encrypt)
            .PublicKey()
            .Internal()
            .Params();
    } catch (...) {
        util::LogError()(LVX_LOC)("Invalid credential").Flush();

        return {};
    }
}

auto AuthorityPrivate::private_payment_code(
    const base::identifier::PaymentCode& id,
    const PasswordPrompt& reason,
    util::alloc::Strategy alloc) noexcept(false) -> base::PaymentCode&
{
    auto i = payment_codes_.find(id);

    if (payment_codes_.end() == i) {
        const auto& code = source_.PaymentCode();

        if (code.IsValid() && (code.Identifier() == id)) {
            i = payment_codes_.try_emplace(id, code).first;
        } else {
            throw std::out_of_range{
                "payment code " + id.AsHex() + " not found"};
        }
    }

    auto& code = i->second;

    if (code.Key().HasPrivate()) { return code; }

    if (code.Path().IsValid()) {
        static_cast<void>(code.Internal().AddPrivateKeys(api_, reason));

        return code;
    }

    if (3U == code.Version()) {
        const auto path = crypto::hd::Path{
            source_.Path().Internal().PaymentCodeFromNym(
                blockchain::Type::Bitcoin, alloc.result),
            alloc.result};

        if (code.Internal().AddPrivateKeys(api_, path, reason)) { return code; }
    }

    throw std::runtime_error{"failed to derive private key for payment code"};
}

auto AuthorityPrivate::RevokeContactCredentials(
    std::list<base::Identifier>& out) -> void
{
    for (const auto& [id, _] : contact_credentials_) { out.emplace_back(id); }

    contact_credentials_.clear();
}

auto AuthorityPrivate::RevokeVerificationCredentials(
    std::list<base::Identifier>& out) -> void
{
    for (const auto& [id, _] : verification_credentials_) {
        out.emplace_back(id);
    }

    verification_credentials_.clear();
}

auto AuthorityPrivate::Sign(
    const GetPreimage& preimage,
    crypto::SignatureRole role,
    protobuf::Signature& signature,
    const PasswordPrompt& reason) const noexcept -> bool
{
    return Sign(
        preimage, role, Role::Sign, crypto::HashType::invalid, signature,
        reason);
}

auto AuthorityPrivate::Sign(
    const GetPreimage& preimage,
    crypto::SignatureRole role,
    crypto::HashType hash,
    protobuf::Signature& signature,
    const PasswordPrompt& reason) const noexcept -> bool
{
    return Sign(preimage, role, Role::Sign, hash, signature, reason);
}

auto AuthorityPrivate::Sign(
    const GetPreimage& preimage,
    crypto::SignatureRole role,
    Role key,
    protobuf::Signature& signature,
    const PasswordPrompt& reason) const noexcept -> bool
{
    return Sign(
        preimage, role, key, crypto::HashType::invalid, signature, reason);
}

auto AuthorityPrivate::Sign(
    const GetPreimage& preimage,
    crypto::SignatureRole role,
    Role key,
    crypto::HashType hash,
    protobuf::Signature& signature,
    const PasswordPrompt& reason) const noexcept -> bool
{
    switch (role) {
    case crypto::SignatureRole::PublicCredential: {
        if (master_->HasCapability(NymCapability::SignCredential)) {
            return master_->Internal().AsKey().Sign(
                preimage, role, signature, reason, key, hash);
        }

        return false;
    }
    case crypto::SignatureRole::PrivateCredential: {
        util::LogError()(LVX_LOC)(
            ": Private credential can not use this method.")
            .Flush();

        return false;
    }
    case crypto::SignatureRole::NymIDSource: {
        util::LogError()(LVX_LOC)(": Credentials to be signed with a nym "
                                  "source can not use this method.")
            .Flush();

        return false;
    }
    default: {
        for (const auto& [_, credential] : key_credentials_) {
            util::Expects(static_cast<bool>(credential));

            if (!credential->HasCapability(NymCapability::SignMessage)) {
                continue;
            }

            if (credential->Internal().AsKey().Sign(
                    preimage, role, signature, reason, key, hash)) {
                return true;
            }
        }

        return false;
    }
    }
}

auto AuthorityPrivate::TransportKey(
    base::Data& publicKey,
    base::Secret& privateKey,
    const PasswordPrompt& reason) const noexcept -> bool
{
    for (const auto& [_, credential] : key_credentials_) {
        util::Expects(static_cast<bool>(credential));

        if (!credential->HasCapability(NymCapability::AuthenticateConnection)) {
            continue;
        }

        if (credential->TransportKey(publicKey, privateKey, reason)) {
            return true;
        }
    }

    util::LogError()(LVX_LOC)(
        "No child credentials are capable of generating transport keys.")
        .Flush();

    return false;
}

auto AuthorityPrivate::Unlock(
    const crypto::asymmetric::Key& dh,
    std::uint32_t tag,
    Algorithm type,
    const crypto::symmetric::Key& key,
    PasswordPrompt& reason) const noexcept -> bool
{
    const auto& master = master_->ID();

    for (const auto& [_, credential] : key_credentials_) {
        util::Expects(static_cast<bool>(credential));

        if (!credential->HasCapability(NymCapability::EncryptMessage)) {
            continue;
        }

        const auto* pair =
            static_cast<const crypto::asymmetric::Keypair*>(nullptr);

        try {
            pair = &credential->GetKeypair(Role::Encrypt);
        } catch (...) {
            continue;
        }

        const auto& secret = pair->SecretKey();

        if (secret.Type() != type) { continue; }

        auto mine = std::uint32_t{};

        if (!secret.Internal().CalculateTag(dh, master, reason, mine)) {
            util::LogTrace()(LVX_LOC)("Unable to calculate tag").Flush();

            continue;
        }

        if (mine != tag) {
            util::LogTrace()(LVX_LOC)("Session key not applicable to this nym")
                .Flush();

            continue;
        }

        auto password = api_.Factory().Secret(0);

        if (!secret.Internal().CalculateSessionPassword(dh, reason, password)) {
            util::LogError()(LVX_LOC)("Unable to calculate session password")
                .Flush();

            continue;
        }

        reason.Internal().SetPassword(password);

        if (key.Unlock(reason)) { return true; }
    }

    return false;
}

auto AuthorityPrivate::validate_credential(
    const base::Identifier& id,
    const identity::internal::Credential* credential) const noexcept -> bool
{
    if (nullptr == credential) {
        util::LogError()(LVX_LOC)("Null credential ")(id, api_.Crypto())(
            " in map")
            .Flush();

        return false;
    }

    if (!credential->Validate()) {
        util::LogError()(LVX_LOC)("Invalid credential ")(id, api_.Crypto())
            .Flush();

        return false;
    }

    return true;
}

auto AuthorityPrivate::Verify(
    ReadView plaintext,
    const protobuf::Signature& sig) const noexcept -> bool
{
    return Verify(plaintext, sig, Role::Sign);
}

auto AuthorityPrivate::Verify(
    ReadView plaintext,
    const protobuf::Signature& sig,
    Role key) const noexcept -> bool
{
    const auto id =
        api_.Internal().SessionFactory().Identifier(sig.credentialid());

    if (id == master_->ID()) {
        util::LogError()(LVX_LOC)(
            "Master credentials are only allowed to sign other credentials.")
            .Flush();

        return false;
    }

    if (const auto i = key_credentials_.find(id);
        (key_credentials_.end() != i) && i->second) {
        return i->second->Verify(plaintext, sig, key);
    }

    util::LogDebug()(LVX_LOC)("This Authority does not contain the credential "
                              "which produced the signature.")
        .Flush();

    return false;
}

auto AuthorityPrivate::Verify(
    const protobuf::VerificationItem& item) const noexcept -> bool
{
    try {
        // The signer's key comes from GetPublicSignKey, as the nym's claim
        // check finds it: payment codes sign claims too.
        // The bytes a verification is signed over: the verification record
        // of this nym as verifier, its item holding the id and the signature
        // entry without the signature bytes. Checking the item alone would
        // refuse every verification the nym made, and with them the nym.
        auto form = protobuf::Verification{};
        form.set_version(item.version());
        source_.NymID().Internal().Serialize(*form.mutable_verifier());
        auto& signed_item = *form.mutable_item();
        signed_item = item;
        const auto signature = item.sig();
        signed_item.mutable_sig()->clear_signature();
        const auto id = api_.Internal().SessionFactory().Identifier(
            signature.credentialid());
        const auto& key = GetPublicSignKey(id);
        auto bytes = std::string{};

        if (false == protobuf::write(form, util::writer(bytes))) {
            throw std::runtime_error{"failed to serialize verification item"};
        }

        return key.Internal().Verify(bytes, signature);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto AuthorityPrivate::VerifyInternally() const noexcept -> bool
{
    if (!master_) {
        util::LogConsole()(LVX_LOC)("Missing master credential.").Flush();

        return false;
    }

    if (!master_->Validate()) {
        util::LogConsole()(LVX_LOC)("Master Credential failed to verify: ")(
            master_->ID(),
            api_.Crypto())(" NymID: ")(source_.NymID(), api_.Crypto())
            .Flush();

        return false;
    }

    auto good = true;

    for (const auto& [id, credential] : key_credentials_) {
        good &= validate_credential(id, credential.get());
    }

    for (const auto& [id, credential] : contact_credentials_) {
        good &= validate_credential(id, credential.get());
    }

    for (const auto& [id, credential] : verification_credentials_) {
        good &= validate_credential(id, credential.get());
    }

    return good;
}
}  // namespace lumvex::identity
