// The wire forms of a verification: its id, what is signed, signing with a
// nym or a payment code, and checking a signature.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/crypto/asymmetric/Key.hpp"
#include "lumvex/crypto/asymmetric/key/HD.hpp"
#include "lumvex/identity/Nym.hpp"
#include "lumvex/protobuf/Identifier.pb.h"
#include "lumvex/protobuf/Signature.pb.h"
#include "lumvex/protobuf/Types.hpp"
#include "lumvex/protobuf/Verification.pb.h"
#include "lumvex/protobuf/VerificationItem.pb.h"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/base/IdentifierPrivate.hpp"
#include "lumvex/v2/base/web_of_trust/Verification.internal.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"
#include "lumvex/v2/identity/Nym.internal.hpp"

namespace lumvex::base::web_of_trust::internal
{
namespace
{
auto seconds(Time time) noexcept -> std::int64_t
{
    // Never empty for the signed form.
    return util::seconds_since_epoch(time).value_or(0);
}

auto write_id(const base::Identifier& id, protobuf::Identifier& out) noexcept(
    false) -> void
{
    id.Internal().Serialize(out);
}
}  // namespace

auto Verification::CalculateID(
    const api::Session& api,
    const base::identifier::Nym& verifier,
    const ClaimID& claim,
    VersionNumber version,
    verification::Type value,
    Time start,
    Time end,
    Superscedes superscedes,
    util::alloc::Strategy alloc) noexcept(false) -> base::Identifier
{
    const auto item = Serialize(claim, version, value, start, end, superscedes);

    return CalculateID(api, verifier, item, alloc);
}

auto Verification::CalculateID(
    const api::Session& api,
    const base::identifier::Nym& verifier,
    const protobuf::VerificationItem& item,
    util::alloc::Strategy alloc) noexcept(false) -> base::Identifier
{
    auto preimage = protobuf::Verification{};
    preimage.set_version(item.version());
    write_id(verifier, *preimage.mutable_verifier());
    auto& copy = *preimage.mutable_item();
    copy = item;
    copy.clear_id();
    copy.clear_sig();
    // The end time stands in the start field and the end field stays
    // absent: the start time takes no part in the id. Records in the wild
    // carry ids made this way.
    copy.set_start(item.end());
    copy.clear_end();

    return api.Internal().SessionFactory().IdentifierFromPreimage(
        preimage, alloc.result);
}

auto Verification::make_signing_preimage(
    const VerificationID& id,
    const base::identifier::Nym& verifier,
    const ClaimID& claim,
    VersionNumber version,
    verification::Type value,
    Time start,
    Time end,
    Superscedes superscedes) noexcept(false) -> protobuf::Verification
{
    auto out =
        Serialize(verifier, claim, version, value, start, end, superscedes);
    write_id(id, *out.mutable_item()->mutable_id());

    return out;
}

auto Verification::Serialize(
    const ClaimID& claim,
    VersionNumber version,
    verification::Type value,
    Time start,
    Time end,
    Superscedes superscedes) noexcept(false) -> protobuf::VerificationItem
{
    auto out = protobuf::VerificationItem{};
    out.set_version(version);
    write_id(claim, *out.mutable_claim());
    out.set_kind(verification::translate(value));
    out.set_start(seconds(start));
    out.set_end(seconds(end));

    for (const auto& id : superscedes) { write_id(id, *out.add_superscedes()); }

    return out;
}

auto Verification::Serialize(
    const base::identifier::Nym& verifier,
    const ClaimID& claim,
    VersionNumber version,
    verification::Type value,
    Time start,
    Time end,
    Superscedes superscedes) noexcept(false) -> protobuf::Verification
{
    auto out = protobuf::Verification{};
    out.set_version(version);
    write_id(verifier, *out.mutable_verifier());
    *out.mutable_item() =
        Serialize(claim, version, value, start, end, superscedes);

    return out;
}

auto Verification::Sign(
    const identity::Nym& signer,
    const PasswordPrompt& reason,
    const VerificationID& id,
    const ClaimID& claim,
    VersionNumber version,
    verification::Type value,
    Time start,
    Time end,
    Superscedes superscedes) noexcept(false) -> protobuf::Signature
{
    auto preimage = make_signing_preimage(
        id, signer.ID(), claim, version, value, start, end, superscedes);
    auto& sig = *preimage.mutable_item()->mutable_sig();

    if (false == signer.Internal().Sign(
                     preimage, crypto::SignatureRole::Claim, sig, reason)) {
        throw std::runtime_error{"Unable to obtain signature"};
    }

    return sig;
}

auto Verification::Sign(
    const base::identifier::Nym& verifier,
    const base::PaymentCode& code,
    const PasswordPrompt& reason,
    const VerificationID& id,
    const ClaimID& claim,
    VersionNumber version,
    verification::Type value,
    Time start,
    Time end,
    Superscedes superscedes) noexcept(false) -> protobuf::Signature
{
    auto preimage = make_signing_preimage(
        id, verifier, claim, version, value, start, end, superscedes);
    auto& sig = *preimage.mutable_item()->mutable_sig();
    const auto& key = code.Key();
    // Called after the key has written the signature's metadata, which the
    // preimage carries.
    auto bytes = [&] { return protobuf::to_string(preimage); };

    if (false == key.Internal().Sign(
                     bytes, crypto::SignatureRole::Claim,
                     key.DefaultSignature(), sig, code.Identifier(), reason)) {
        throw std::runtime_error{"Unable to obtain signature"};
    }

    return sig;
}

auto Verification::Verify(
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
    util::alloc::Strategy) noexcept(false) -> void
{
    auto preimage = make_signing_preimage(
        id, verifier, claim, version, value, start, end, superscedes);
    auto& sig = *preimage.mutable_item()->mutable_sig();
    sig = signature;
    // Absent, not empty: the signer serialised its form before the bytes
    // existed, and an empty field would add two bytes (2a 00).
    sig.clear_signature();
    const auto bytes = protobuf::to_string(preimage);

    if (bytes.empty()) {
        throw std::runtime_error{"failed to calculate signature preimage"};
    }

    if (false == key.Internal().Verify(bytes, signature)) {
        throw std::runtime_error{"Unable to verify signature"};
    }
}

}  // namespace lumvex::base::web_of_trust::internal
