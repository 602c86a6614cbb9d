// A payment code as the source of a nym: it signs the nym's master
// credential and checks that signature.

#include "lumvex/v2/base/paymentcode/PaymentCodePrivate.hpp"

#include <lumvex/protobuf/Credential.pb.h>
#include <lumvex/protobuf/MasterCredentialParameters.pb.h>
#include <lumvex/protobuf/NymIDSource.pb.h>
#include <lumvex/protobuf/PaymentCode.pb.h>
#include <lumvex/protobuf/Signature.pb.h>

#include <exception>
#include <string>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/base/ByteArray.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/PasswordPrompt.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/base/paymentcode/Factory.hpp"
#include "lumvex/v2/crypto/asymmetric/Key.internal.hpp"
#include "lumvex/v2/identity/Credential.internal.hpp"
#include "lumvex/v2/protobuf/syntax/check/Credential.hpp"

namespace lumvex::base
{
auto PaymentCodePrivate::Sign(
    const identity::Credential& credential,
    protobuf::Signature& out,
    const PasswordPrompt& reason) const noexcept -> bool
{
    try {
        auto record = protobuf::Credential{};

        if (false == credential.Internal().Serialize(record, false, false)) {
            util::LogError()(LVX_LOC)("Failed to serialize credential").Flush();

            return false;
        }

        // The key fills the entry before it asks for the bytes, so what is
        // signed names the signer, the role, the hash and the format.
        auto& entry = *record.add_signature();
        const auto signed_ = key_object_.Internal().Sign(
            [&] { return record.SerializeAsString(); },
            crypto::SignatureRole::NymIDSource, key_object_.DefaultSignature(),
            entry, nym_id_, reason);
        out.CopyFrom(entry);

        return signed_;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto PaymentCodePrivate::Verify(
    const api::Session& session,
    const protobuf::Credential& credential,
    const protobuf::Signature& signature) const noexcept -> bool
{
    try {
        if (false == protobuf::check(
                         util::LogError(), credential, protobuf::KEYMODE_PUBLIC,
                         protobuf::CREDROLE_MASTERKEY, false)) {
            util::LogError()(LVX_LOC)("Invalid master credential syntax.")
                .Flush();

            return false;
        }

        const auto& factory = session.Internal().SessionFactory();
        const auto source = lumvex::factory::PaymentCode(
            session.Crypto(), factory,
            credential.masterdata().source().paymentcode());

        if (source.ID() != nym_id_) {
            util::LogError()(LVX_LOC)(
                "Master credential was not derived from this source.")
                .Flush();

            return false;
        }

        auto copy = protobuf::Credential{credential};
        auto& entry = *copy.add_signature();
        entry.CopyFrom(signature);
        entry.clear_signature();
        const auto bytes = factory.Data(copy, {});

        if (key_object_.IsValid()) {
            return key_object_.Internal().Verify(bytes.Bytes(), signature);
        }

        // A code made without a session holds no key object yet.
        const auto key = public_key(
            session, key_, factory.PasswordPrompt("verify master credential"));

        return key.Internal().Verify(bytes.Bytes(), signature);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}
}  // namespace lumvex::base
