#pragma once

// What a verification implementation answers (this class is also the blank
// verification), and the routines that fix a verification's wire forms: its
// id, what is signed, signing with a nym or a payment code, and checking a
// signature. Verification items use the same routines, so an item and a
// verification of the same values share their id and signing preimage.
//
// The forms, over verifier V, claim C, version N, verdict K, start S, end E,
// superseded ids L, id I and signature G:
//   item form:         VerificationItem{N, C, K, S, E, L}
//   verification form: Verification{N, V, item form}
//   signing form:      the verification form, its item also carrying I
//   final form:        the signing form, its item also carrying G
//   id preimage:       Verification{N, V, VerificationItem{N, C, K, start=E,
//                      L}}: the end time goes in the start field, the end
//                      field stays absent, so the start time takes no part in
//                      the id.
// Times are whole seconds, truncated toward zero.

#include <span>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/web_of_trust/Verification.hpp"
#include "lumvex/base/web_of_trust/verification/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::base
{
class PaymentCode;
}  // namespace lumvex::base

namespace lumvex::crypto::asymmetric
{
class Key;
}  // namespace lumvex::crypto::asymmetric

namespace lumvex::identity
{
class Nym;
}  // namespace lumvex::identity

namespace lumvex::protobuf
{
class Signature;
class Verification;
class VerificationItem;
}  // namespace lumvex::protobuf

namespace lumvex::base::web_of_trust::internal
{
class Verification : public util::pmr::Allocated
{
public:
    using Superscedes = std::span<const VerificationID>;

    static auto Blank(allocator_type alloc) noexcept(false)
        -> util::pmr::unique_ptr<Verification>;
    // The id of the fields; an empty id when the preimage cannot be built.
    static auto CalculateID(
        const api::Session& api,
        const base::identifier::Nym& verifier,
        const ClaimID& claim,
        VersionNumber version,
        verification::Type value,
        Time start,
        Time end,
        Superscedes superscedes,
        util::alloc::Strategy alloc) noexcept(false) -> base::Identifier;
    // The id of an item record made by verifier; the record's id and
    // signature take no part.
    static auto CalculateID(
        const api::Session& api,
        const base::identifier::Nym& verifier,
        const protobuf::VerificationItem& item,
        util::alloc::Strategy alloc) noexcept(false) -> base::Identifier;
    static auto make_signing_preimage(
        const VerificationID& id,
        const base::identifier::Nym& verifier,
        const ClaimID& claim,
        VersionNumber version,
        verification::Type value,
        Time start,
        Time end,
        Superscedes superscedes) noexcept(false) -> protobuf::Verification;
    // The item form.
    static auto Serialize(
        const ClaimID& claim,
        VersionNumber version,
        verification::Type value,
        Time start,
        Time end,
        Superscedes superscedes) noexcept(false) -> protobuf::VerificationItem;
    // The verification form.
    static auto Serialize(
        const base::identifier::Nym& verifier,
        const ClaimID& claim,
        VersionNumber version,
        verification::Type value,
        Time start,
        Time end,
        Superscedes superscedes) noexcept(false) -> protobuf::Verification;
    // The signer's signature (role Claim) over the signing form whose
    // verifier is the signer's id; throws std::runtime_error "Unable to
    // obtain signature" when the nym does not sign.
    static auto Sign(
        const identity::Nym& signer,
        const PasswordPrompt& reason,
        const VerificationID& id,
        const ClaimID& claim,
        VersionNumber version,
        verification::Type value,
        Time start,
        Time end,
        Superscedes superscedes) noexcept(false) -> protobuf::Signature;
    // The same, for verifier, made with the payment code's key and naming
    // the code's identifier as the credential.
    static auto Sign(
        const base::identifier::Nym& verifier,
        const base::PaymentCode& code,
        const PasswordPrompt& reason,
        const VerificationID& id,
        const ClaimID& claim,
        VersionNumber version,
        verification::Type value,
        Time start,
        Time end,
        Superscedes superscedes) noexcept(false) -> protobuf::Signature;
    // Returns when key verifies signature over the signing form, whose item
    // carries a copy of signature without its signature bytes (the field
    // absent, not empty). Throws std::runtime_error "failed to calculate
    // signature preimage" or "Unable to verify signature" otherwise.
    static auto Verify(
        const base::identifier::Nym& verifier,
        const VerificationID& id,
        const ClaimID& claim,
        VersionNumber version,
        verification::Type value,
        Time start,
        Time end,
        Superscedes superscedes,
        const crypto::asymmetric::Key& key,
        const protobuf::Signature& signature,
        util::alloc::Strategy alloc) noexcept(false) -> void;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<Verification>;
    [[nodiscard]] virtual auto ID() const noexcept -> const VerificationID&;
    [[nodiscard]] virtual auto IsNull() const noexcept -> bool;
    [[nodiscard]] virtual auto Item() const noexcept
        -> const verification::Item&;
    // The final form's bytes; false for the blank.
    [[nodiscard]] virtual auto Serialize(Writer&& out) const noexcept -> bool;
    // Replaces out with the final form; the blank leaves it unchanged.
    virtual auto Serialize(protobuf::Verification& out) const noexcept(false)
        -> void;
    [[nodiscard]] virtual auto Verifier() const noexcept
        -> const base::identifier::Nym&;

    explicit Verification(allocator_type alloc) noexcept;
    Verification(const Verification&) = delete;
    Verification(Verification&&) = delete;
    auto operator=(const Verification&) -> Verification& = delete;
    auto operator=(Verification&&) -> Verification& = delete;

    ~Verification() override;
};
}  // namespace lumvex::base::web_of_trust::internal
