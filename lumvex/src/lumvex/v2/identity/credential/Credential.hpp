#pragma once

// The credentials of a nym's authorities: what every credential shares
// (CredentialPrivate: identity, record forms, signatures, validation and
// storage), the key credential (KeyPrivate), the master credential
// (PrimaryPrivate) and the child key credential (SecondaryPrivate).
//
// A credential's id is the hash of its id form: the record without id,
// signatures, master data and private keys, so public and private forms
// share it. A new credential is signed and stored before its constructor
// returns; a loaded one is checked against its id.

#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/web_of_trust/claim/Data.hpp"
#include "lumvex/base/web_of_trust/verification/Data.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/crypto/asymmetric/Keypair.hpp"
#include "lumvex/identity/Types.hpp"
#include "lumvex/protobuf/ContactData.pb.h"
#include "lumvex/protobuf/Credential.pb.h"
#include "lumvex/protobuf/VerificationSet.pb.h"
#include "lumvex/protobuf/SourceProof.pb.h"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/v2/base/Signable.internal.hpp"
#include "lumvex/v2/identity/Credential.internal.hpp"
#include "lumvex/v2/protobuf/syntax/check/Credential.hpp"

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::crypto
{
class Parameters;
}  // namespace lumvex::crypto

namespace lumvex::identity
{
class Source;
struct CreateVersions;

class CredentialPrivate
    : virtual public internal::Credential
    , public base::internal::Signable<base::Identifier>
{
public:
    using Record = std::shared_ptr<protobuf::Credential>;
    using Signable = base::internal::Signable<base::Identifier>;

    [[nodiscard]] auto Alias() const noexcept -> std::string final;
    [[nodiscard]] auto Alias(util::alloc::Strategy alloc) const
        -> std::pmr::string final;
    [[nodiscard]] auto AsString(bool asPrivate) const noexcept
        -> std::string final;
    [[nodiscard]] auto CredentialID() const noexcept
        -> const base::Identifier& final;
    [[nodiscard]] auto ID() const noexcept -> const base::Identifier& final;
    [[nodiscard]] auto MasterSignature() const noexcept
        -> contract::Signature final;
    [[nodiscard]] auto Mode() const noexcept -> crypto::asymmetric::Mode final;
    [[nodiscard]] auto Name() const noexcept -> std::string_view final;
    [[nodiscard]] auto Private() const noexcept -> bool final;
    [[nodiscard]] auto Role() const noexcept -> CredentialRole final;
    [[nodiscard]] auto Save() const noexcept -> bool final;
    [[nodiscard]] auto SelfSignature(crypto::asymmetric::Mode mode)
        const noexcept -> contract::Signature final;
    [[nodiscard]] auto Serialize(Writer&& destination) const noexcept
        -> bool final;
    [[nodiscard]] auto Serialize(
        protobuf::Credential& out,
        bool asPrivate,
        bool asSigned) const noexcept -> bool final;
    [[nodiscard]] auto Signer() const noexcept -> const identity::Nym& final;
    [[nodiscard]] auto SourceSignature() const noexcept
        -> contract::Signature final;
    [[nodiscard]] auto Terms() const noexcept -> std::string_view final;
    [[nodiscard]] auto TransportKey(
        base::Data& publicKey,
        base::Secret& privateKey,
        const PasswordPrompt& reason) const noexcept -> bool override;
    [[nodiscard]] auto Type() const noexcept -> CredentialType final;
    [[nodiscard]] auto Validate() const noexcept -> bool final;
    [[nodiscard]] auto Verify(
        const protobuf::Credential& credential,
        CredentialRole role,
        const base::Identifier& masterID,
        const protobuf::Signature& masterSignature) const noexcept
        -> bool override;
    [[nodiscard]] auto Version() const noexcept -> VersionNumber final;

    // The master id a child record names, which must be master's id; throws
    // std::runtime_error "Attempting to load credential for incorrect
    // authority" otherwise.
    static auto get_master_id(
        const protobuf::Credential& record,
        const credential::internal::Primary& master) noexcept(false)
        -> const base::Identifier&;

    ~CredentialPrivate() override = default;

protected:
    const identity::internal::Authority& parent_;
    const identity::Source& source_;
    const base::identifier::Nym nym_id_;
    const base::Identifier master_id_;
    const CredentialType type_;
    const CredentialRole role_;
    const crypto::asymmetric::Mode mode_;

    // The record the id is calculated from; null when it cannot be built.
    [[nodiscard]] virtual auto id_form() const noexcept -> Record;
    // The record with private keys when asPrivate and signatures when
    // asSigned; null when there is no such form.
    [[nodiscard]] virtual auto serialize(bool asPrivate, bool asSigned)
        const noexcept -> Record;
    [[nodiscard]] virtual auto verify_internally() const noexcept -> bool;
    // Signs a new credential: the master signature unless this is a master.
    virtual auto sign(
        const credential::internal::Primary& master,
        const PasswordPrompt& reason,
        Signatures& out) noexcept(false) -> void;

    [[nodiscard]] auto calculate_id() const -> base::Identifier final;
    [[nodiscard]] auto validate() const noexcept -> bool final;

    // Signs and stores a new credential; throws std::runtime_error when it
    // cannot be stored.
    auto init(
        const credential::internal::Primary& master,
        const PasswordPrompt& reason) noexcept(false) -> void;
    [[nodiscard]] auto bytes(const protobuf::Credential& record) const
        noexcept(false) -> std::string;

    // A new credential.
    CredentialPrivate(
        const api::Session& api,
        const identity::internal::Authority& parent,
        const identity::Source& source,
        CredentialRole role,
        crypto::asymmetric::Mode mode,
        const base::Identifier& masterID,
        const crypto::Parameters& parameters,
        const CreateVersions& versions) noexcept(false);
    // A loaded credential; throws std::runtime_error when the record names
    // another nym.
    CredentialPrivate(
        const api::Session& api,
        const identity::internal::Authority& parent,
        const identity::Source& source,
        const protobuf::Credential& record,
        const base::Identifier& masterID) noexcept(false);
    // A copy of rhs bound to another authority and source.
    CredentialPrivate(
        const identity::internal::Authority& parent,
        const identity::Source& source,
        const CredentialPrivate& rhs) noexcept(false);

private:
    auto add_master_signature(
        const credential::internal::Primary& master,
        const PasswordPrompt& reason,
        Signatures& out) const noexcept(false) -> void;
    [[nodiscard]] auto find(
        protobuf::SignatureRole role,
        const base::Identifier& credential) const noexcept
        -> contract::Signature;
    [[nodiscard]] auto is_valid(Record& out) const noexcept -> bool;
    [[nodiscard]] auto verify_master_signature() const noexcept -> bool;
};
}  // namespace lumvex::identity

namespace lumvex::identity::credential
{
class KeyPrivate
    : virtual public internal::Key
    , public CredentialPrivate
{
public:
    [[nodiscard]] auto AsKey() const noexcept -> const internal::Key& final
    {
        return *this;
    }
    // For HD credentials: the payment codes the parameters ask for, derived
    // from the nym's path for the signing key's algorithm (or taken from the
    // codes the parameters prepared), each filed once in codes, claimed in
    // the parameters' claim data and verified by the nym itself there.
    auto DerivePaymentCodes(
        const api::Session& api,
        const identity::Source& source,
        const CreateVersions& versions,
        const PasswordPrompt& reason,
        crypto::Parameters& parameters,
        PaymentCodes& codes) noexcept(false) -> void final;
    [[nodiscard]] auto GetKeypair(
        crypto::asymmetric::Algorithm type,
        crypto::asymmetric::Role role) const noexcept(false)
        -> const crypto::asymmetric::Keypair& final;
    [[nodiscard]] auto GetKeypair(crypto::asymmetric::Role role) const
        noexcept(false) -> const crypto::asymmetric::Keypair& final;
    [[nodiscard]] auto GetPublicKeysBySignature(
        Keys& out,
        const Signature& signature,
        char type) const noexcept -> std::int32_t final;
    [[nodiscard]] auto HasCapability(NymCapability capability) const noexcept
        -> bool override;
    [[nodiscard]] auto Sign(
        const std::function<std::string()>& preimage,
        crypto::SignatureRole role,
        protobuf::Signature& signature,
        const PasswordPrompt& reason,
        crypto::asymmetric::Role key,
        crypto::HashType hash) const noexcept -> bool final;
    [[nodiscard]] auto TransportKey(
        base::Data& publicKey,
        base::Secret& privateKey,
        const PasswordPrompt& reason) const noexcept -> bool final;
    [[nodiscard]] auto Verify(
        std::string_view plaintext,
        const protobuf::Signature& signature,
        crypto::asymmetric::Role key) const noexcept -> bool final;
    using CredentialPrivate::Verify;
    [[nodiscard]] auto AsKey() noexcept -> internal::Key& final
    {
        return *this;
    }

    ~KeyPrivate() override = default;

protected:
    const VersionNumber subversion_;
    const crypto::asymmetric::Keypair signing_key_;
    const crypto::asymmetric::Keypair authentication_key_;
    const crypto::asymmetric::Keypair encryption_key_;

    [[nodiscard]] auto id_form() const noexcept -> Record override;
    [[nodiscard]] auto serialize(bool asPrivate, bool asSigned) const noexcept
        -> Record override;
    [[nodiscard]] auto verify_internally() const noexcept -> bool override;
    auto sign(
        const credential::internal::Primary& master,
        const PasswordPrompt& reason,
        Signatures& out) noexcept(false) -> void override;

    // A new key credential; with useProvided the signing pair is the one
    // the parameters hold.
    KeyPrivate(
        const api::Session& api,
        const identity::internal::Authority& parent,
        const identity::Source& source,
        CredentialRole role,
        const base::Identifier& masterID,
        crypto::Parameters& parameters,
        const CreateVersions& versions,
        const PasswordPrompt& reason,
        util::alloc::Strategy alloc,
        bool useProvided) noexcept(false);
    KeyPrivate(
        const api::Session& api,
        const identity::internal::Authority& parent,
        const identity::Source& source,
        const protobuf::Credential& record,
        const base::Identifier& masterID) noexcept(false);
    KeyPrivate(
        const identity::internal::Authority& parent,
        const identity::Source& source,
        const KeyPrivate& rhs) noexcept(false);

private:
    [[nodiscard]] auto add_keys(protobuf::Credential& record, bool asPrivate)
        const noexcept -> bool;
    [[nodiscard]] auto pair(crypto::asymmetric::Role role) const noexcept(false)
        -> const crypto::asymmetric::Keypair&;
    [[nodiscard]] auto verify_sig(
        const protobuf::Signature& signature,
        bool asPrivate) const noexcept -> bool;
};

class PrimaryPrivate final
    : public internal::Primary
    , public KeyPrivate
{
public:
    [[nodiscard]] auto CloneBase(
        identity::internal::Authority& authority,
        const identity::Source& source) const noexcept(false)
        -> std::unique_ptr<identity::internal::Credential> final;
    [[nodiscard]] auto HasCapability(NymCapability capability) const noexcept
        -> bool final;
    [[nodiscard]] auto Verify(
        const protobuf::Credential& credential,
        CredentialRole role,
        const base::Identifier& masterID,
        const protobuf::Signature& masterSignature) const noexcept
        -> bool final;
    using KeyPrivate::Verify;

    PrimaryPrivate(
        const api::Session& api,
        const identity::internal::Authority& parent,
        const identity::Source& source,
        crypto::Parameters& parameters,
        const CreateVersions& versions,
        const PasswordPrompt& reason,
        util::alloc::Strategy alloc) noexcept(false);
    PrimaryPrivate(
        const api::Session& api,
        const identity::internal::Authority& parent,
        const identity::Source& source,
        const protobuf::Credential& record) noexcept(false);
    PrimaryPrivate(
        const identity::internal::Authority& parent,
        const identity::Source& source,
        const PrimaryPrivate& rhs) noexcept(false);

    ~PrimaryPrivate() final = default;

private:
    const protobuf::SourceProof source_proof_;

    [[nodiscard]] auto serialize(bool asPrivate, bool asSigned) const noexcept
        -> Record final;
    [[nodiscard]] auto verify_internally() const noexcept -> bool final;
    auto sign(
        const credential::internal::Primary& master,
        const PasswordPrompt& reason,
        Signatures& out) noexcept(false) -> void final;
    [[nodiscard]] auto verify_against_source() const noexcept -> bool;
};

class SecondaryPrivate final
    : public internal::Secondary
    , public KeyPrivate
{
public:
    [[nodiscard]] auto CloneBase(
        identity::internal::Authority& authority,
        const identity::Source& source) const noexcept(false)
        -> std::unique_ptr<identity::internal::Credential> final;
    [[nodiscard]] auto clone(
        identity::internal::Authority& authority,
        const identity::Source& source) const noexcept(false)
        -> std::unique_ptr<internal::Secondary> final;

    SecondaryPrivate(
        const api::Session& api,
        const identity::internal::Authority& parent,
        const identity::Source& source,
        const internal::Primary& master,
        crypto::Parameters& parameters,
        const CreateVersions& versions,
        const PasswordPrompt& reason,
        util::alloc::Strategy alloc) noexcept(false);
    SecondaryPrivate(
        const api::Session& api,
        const identity::internal::Authority& parent,
        const identity::Source& source,
        const internal::Primary& master,
        const protobuf::Credential& record) noexcept(false);
    SecondaryPrivate(
        const identity::internal::Authority& parent,
        const identity::Source& source,
        const SecondaryPrivate& rhs) noexcept(false);

    ~SecondaryPrivate() final = default;

private:
    [[nodiscard]] auto id_form() const noexcept -> Record final;
    [[nodiscard]] auto serialize(bool asPrivate, bool asSigned) const noexcept
        -> Record final;
};
// Role Contact: no keys, the nym's published claims, signed by the master.
class ContactPrivate final
    : public internal::Contact
    , public CredentialPrivate
{
public:
    [[nodiscard]] auto CloneBase(
        identity::internal::Authority& authority,
        const identity::Source& source) const noexcept(false)
        -> std::unique_ptr<identity::internal::Credential> final;
    [[nodiscard]] auto clone(
        identity::internal::Authority& authority,
        const identity::Source& source) const noexcept(false)
        -> std::unique_ptr<internal::Contact> final;
    [[nodiscard]] auto GetContactData(
        protobuf::ContactData& output) const noexcept -> bool final;

    ContactPrivate(
        const api::Session& api,
        const identity::internal::Authority& parent,
        const identity::Source& source,
        const internal::Primary& master,
        crypto::Parameters& parameters,
        const CreateVersions& versions,
        const PasswordPrompt& reason) noexcept(false);
    ContactPrivate(
        const api::Session& api,
        const identity::internal::Authority& parent,
        const identity::Source& source,
        const internal::Primary& master,
        const protobuf::Credential& record) noexcept(false);
    ContactPrivate(
        const identity::internal::Authority& parent,
        const identity::Source& source,
        const ContactPrivate& rhs) noexcept(false);

    ~ContactPrivate() final = default;

private:
    const base::web_of_trust::claim::Data data_;
    const std::shared_ptr<const protobuf::ContactData> record_;

    [[nodiscard]] auto id_form() const noexcept -> Record final;
    [[nodiscard]] auto serialize(bool asPrivate, bool asSigned) const noexcept
        -> Record final;
};

// Role Verify: no keys, the nym's verifications of claims, signed by the
// master; the items the nym made itself must verify with its authority.
class VerificationPrivate final
    : public internal::Verification
    , public CredentialPrivate
{
public:
    [[nodiscard]] auto CloneBase(
        identity::internal::Authority& authority,
        const identity::Source& source) const noexcept(false)
        -> std::unique_ptr<identity::internal::Credential> final;
    [[nodiscard]] auto clone(
        identity::internal::Authority& authority,
        const identity::Source& source) const noexcept(false)
        -> std::unique_ptr<internal::Verification> final;
    [[nodiscard]] auto Data() const noexcept
        -> const base::web_of_trust::verification::Data& final;
    [[nodiscard]] auto GetVerificationSet(
        protobuf::VerificationSet& output) const noexcept -> bool final;

    VerificationPrivate(
        const api::Session& api,
        const identity::internal::Authority& parent,
        const identity::Source& source,
        const internal::Primary& master,
        crypto::Parameters& parameters,
        const CreateVersions& versions,
        const PasswordPrompt& reason) noexcept(false);
    VerificationPrivate(
        const api::Session& api,
        const identity::internal::Authority& parent,
        const identity::Source& source,
        const internal::Primary& master,
        const protobuf::Credential& record) noexcept(false);
    VerificationPrivate(
        const identity::internal::Authority& parent,
        const identity::Source& source,
        const VerificationPrivate& rhs) noexcept(false);

    ~VerificationPrivate() final = default;

private:
    const base::web_of_trust::verification::Data data_;
    const std::shared_ptr<const protobuf::VerificationSet> record_;

    [[nodiscard]] auto id_form() const noexcept -> Record final;
    [[nodiscard]] auto serialize(bool asPrivate, bool asSigned) const noexcept
        -> Record final;
    [[nodiscard]] auto verify_internally() const noexcept -> bool final;
};

// Child records carry the master signature last; without it the record
// stays as it is and the fault is logged.
auto append_master(
    CredentialPrivate::Record out,
    const contract::Signature& master) noexcept -> CredentialPrivate::Record;

// The makers behind the factory functions: a new credential throws
// std::runtime_error "failed to create <kind> credential: " and the cause; a
// stored one that does not load is null, with the cause logged.
template <typename Credential, typename... Args>
auto create_credential(std::string_view kind, Args&&... args) noexcept(false)
    -> std::unique_ptr<Credential>
{
    try {
        return std::make_unique<Credential>(std::forward<Args>(args)...);
    } catch (const std::exception& e) {
        throw std::runtime_error{
            std::string{"failed to create "}.append(kind).append(
                " credential: ") +
            e.what()};
    }
}

template <typename Credential, typename... Args>
auto load_credential(Args&&... args) noexcept -> std::unique_ptr<Credential>
{
    try {
        return std::make_unique<Credential>(std::forward<Args>(args)...);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)("Failed to deserialize credential: ")(
            e.what())
            .Flush();

        return {};
    }
}
}  // namespace lumvex::identity::credential

namespace lumvex::factory
{
// A new contact credential of the parameters' claims; throws
// std::runtime_error "failed to create contact credential: " and the cause.
auto ContactCredential(
    const api::Session& api,
    const identity::internal::Authority& parent,
    const identity::Source& source,
    const identity::credential::internal::Primary& master,
    crypto::Parameters& parameters,
    const identity::CreateVersions& versions,
    const PasswordPrompt& reason) noexcept(false)
    -> std::unique_ptr<identity::credential::internal::Contact>;
// A stored contact credential; null after "Failed to deserialize
// credential: " and the cause.
auto ContactCredential(
    const api::Session& api,
    const identity::internal::Authority& parent,
    const identity::Source& source,
    const identity::credential::internal::Primary& master,
    const protobuf::Credential& record) noexcept
    -> std::unique_ptr<identity::credential::internal::Contact>;
// A new verification credential of the parameters' verifications; throws
// std::runtime_error "failed to create verification credential: " and the
// cause.
auto VerificationCredential(
    const api::Session& api,
    const identity::internal::Authority& parent,
    const identity::Source& source,
    const identity::credential::internal::Primary& master,
    crypto::Parameters& parameters,
    const identity::CreateVersions& versions,
    const PasswordPrompt& reason) noexcept(false)
    -> std::unique_ptr<identity::credential::internal::Verification>;
// A stored verification credential; null after "Failed to deserialize
// credential: " and the cause.
auto VerificationCredential(
    const api::Session& api,
    const identity::internal::Authority& parent,
    const identity::Source& source,
    const identity::credential::internal::Primary& master,
    const protobuf::Credential& record) noexcept
    -> std::unique_ptr<identity::credential::internal::Verification>;
// A new master credential; throws std::runtime_error "failed to create
// master credential: " and the cause.
auto PrimaryCredential(
    const api::Session& api,
    const identity::internal::Authority& parent,
    const identity::Source& source,
    crypto::Parameters& parameters,
    const identity::CreateVersions& versions,
    const PasswordPrompt& reason,
    util::alloc::Strategy alloc) noexcept(false)
    -> std::unique_ptr<identity::credential::internal::Primary>;
// A stored master credential; null after "Failed to deserialize
// credential: " and the cause.
auto PrimaryCredential(
    const api::Session& api,
    const identity::internal::Authority& parent,
    const identity::Source& source,
    const protobuf::Credential& record) noexcept
    -> std::unique_ptr<identity::credential::internal::Primary>;
// A new child key credential; throws std::runtime_error "failed to create
// secondary credential: " and the cause.
auto SecondaryCredential(
    const api::Session& api,
    const identity::internal::Authority& parent,
    const identity::Source& source,
    const identity::credential::internal::Primary& master,
    crypto::Parameters& parameters,
    const identity::CreateVersions& versions,
    const PasswordPrompt& reason,
    util::alloc::Strategy alloc) noexcept(false)
    -> std::unique_ptr<identity::credential::internal::Secondary>;
// A stored child key credential; null after "Failed to deserialize
// credential: " and the cause.
auto SecondaryCredential(
    const api::Session& api,
    const identity::internal::Authority& parent,
    const identity::Source& source,
    const identity::credential::internal::Primary& master,
    const protobuf::Credential& record) noexcept
    -> std::unique_ptr<identity::credential::internal::Secondary>;

// A new child credential of kind Item (Secondary, Contact or Verification);
// the kind's maker throws on any failure. A result of another role than
// asked for ends the process.
template <typename Item>
auto Credential(
    const api::Session& api,
    identity::internal::Authority& parent,
    const identity::Source& source,
    const identity::credential::internal::Primary& master,
    protobuf::CredentialRole role,
    crypto::Parameters& parameters,
    const identity::CreateVersions& versions,
    const PasswordPrompt& reason,
    util::alloc::Strategy alloc) noexcept(false) -> std::unique_ptr<Item>
{
    auto out = [&]() -> std::unique_ptr<Item> {
        if constexpr (std::is_same_v<
                          Item, identity::credential::internal::Secondary>) {
            return SecondaryCredential(
                api, parent, source, master, parameters, versions, reason,
                alloc);
        } else if constexpr (std::is_same_v<
                                 Item,
                                 identity::credential::internal::Contact>) {
            return ContactCredential(
                api, parent, source, master, parameters, versions, reason);
        } else {
            static_assert(std::is_same_v<
                          Item, identity::credential::internal::Verification>);

            return VerificationCredential(
                api, parent, source, master, parameters, versions, reason);
        }
    }();

    if (!out || (out->Role() != protobuf::translate(role))) {
        util::LogAbort()(LVX_LOC)("assertion failure").Abort();
    }

    return out;
}

// A stored child credential of kind Item; null when the record fails its
// check for the key mode and role, does not load, holds another role or does
// not validate.
template <typename Item>
auto Credential(
    const api::Session& api,
    identity::internal::Authority& parent,
    const identity::Source& source,
    const identity::credential::internal::Primary& master,
    const protobuf::Credential& record,
    protobuf::KeyMode mode,
    protobuf::CredentialRole role) noexcept -> std::unique_ptr<Item>
{
    if (false == protobuf::check(util::LogError(), record, mode, role, true)) {
        util::LogError()(LVX_LOC)("Invalid serialized credential.").Flush();

        return {};
    }

    auto out = [&]() -> std::unique_ptr<Item> {
        if constexpr (std::is_same_v<
                          Item, identity::credential::internal::Secondary>) {
            return SecondaryCredential(api, parent, source, master, record);
        } else if constexpr (std::is_same_v<
                                 Item,
                                 identity::credential::internal::Contact>) {
            return ContactCredential(api, parent, source, master, record);
        } else {
            static_assert(std::is_same_v<
                          Item, identity::credential::internal::Verification>);

            return VerificationCredential(api, parent, source, master, record);
        }
    }();

    if (!out || (out->Role() != protobuf::translate(record.role())) ||
        (false == out->Validate())) {
        return {};
    }

    return out;
}
}  // namespace lumvex::factory
