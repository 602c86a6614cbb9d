// Notifications: a sender blinds its own code with a mask only the recipient
// can recompute from its notification key, and the recipient unblinds it.

#include <array>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "lumvex/api/Session.hpp"
#include "lumvex/api/crypto/Hash.hpp"
#include "lumvex/api/session/Crypto.hpp"
#include "lumvex/base/Secret.hpp"
#include "lumvex/crypto/Provider.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/util/Bytes.hpp"
#include "lumvex/util/Logger.hpp"
#include "lumvex/util/Writer.hpp"
#include "lumvex/v2/api/session/Crypto.internal.hpp"
#include "lumvex/v2/api/session/Factory.internal.hpp"
#include "lumvex/v2/api/session/Session.internal.hpp"
#include "lumvex/v2/base/paymentcode/Factory.hpp"
#include "lumvex/v2/base/paymentcode/Notification.hpp"
#include "lumvex/v2/base/paymentcode/PaymentCodePrivate.hpp"
#include "lumvex/v2/base/paymentcode/Secrets.hpp"
#include "lumvex/v2/crypto/asymmetric/Factory.hpp"

namespace lumvex::base
{
namespace
{
constexpr auto oldest_obpp_ = paymentcode::Version{3};
constexpr auto padding_size_ = std::size_t{16};

auto is_v1(paymentcode::Version version) noexcept -> bool
{
    return (1U == version) || (2U == version);
}

// The x coordinate both sides of a notification agree on.
auto shared_x(
    const crypto::asymmetric::key::EllipticCurve& local,
    const crypto::asymmetric::key::EllipticCurve& remote,
    const PasswordPrompt& reason) noexcept(false) -> base::Secret
{
    auto x = lumvex::factory::Secret(0);
    auto alloc = util::alloc::Strategy{};

    if (false == local.SharedSecret(
                     crypto::SecretStyle::X_only, remote, reason, x, alloc)) {
        throw std::runtime_error{"Failed to calculate shared secret"};
    }

    return x;
}
}  // namespace

auto PaymentCodePrivate::BlindBIP(
    const api::Session& session,
    const base::PaymentCode& recipient,
    const crypto::asymmetric::key::EllipticCurve& blindingKey,
    ReadView outpoint,
    Writer&& destination,
    const PasswordPrompt& reason) const noexcept -> bool
{
    try {
        const auto notify =
            notification_key(session, recipient, blindingKey, false, reason);

        const auto mask = paymentcode::BipMask(
            session.Crypto(), outpoint,
            shared_x(blindingKey, notify, reason).Bytes());
        auto preimage = binary();
        preimage.ApplyMask(mask.Bytes());
        util::copy_or_throw(preimage.Bytes(), std::move(destination));

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto PaymentCodePrivate::BlindOBPP(
    const api::Session& session,
    const base::PaymentCode& recipient,
    const crypto::asymmetric::key::EllipticCurve& blindingKey,
    Writer&& destination,
    const PasswordPrompt& reason) const noexcept -> bool
{
    try {
        const auto notify =
            notification_key(session, recipient, blindingKey, true, reason);

        const auto mask = paymentcode::ObppMask(
            session.Crypto(), shared_x(blindingKey, notify, reason).Bytes(),
            blindingKey.PublicKey());

        if (is_v1(version_)) {
            auto preimage = binary();
            preimage.ApplyMask(mask.Bytes());
            util::copy_or_throw(preimage.Bytes(), std::move(destination));
        } else {
            auto preimage = paymentcode::BinaryPreimage_3{version_, key_};
            preimage.ApplyMask(mask.Bytes());
            util::copy_or_throw(preimage.KeyField(), std::move(destination));
        }

        return true;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return false;
    }
}

auto PaymentCodePrivate::DecodeNotificationElements(
    const api::Session& session,
    paymentcode::Version version,
    std::span<const std::pmr::string> elements,
    const PasswordPrompt& reason,
    util::alloc::Default alloc) const noexcept -> base::PaymentCode
{
    try {
        if (oldest_obpp_ > version_) {
            throw std::runtime_error{"Payment code version too low"};
        }

        constexpr auto count = std::size_t{3};

        if (count != elements.size()) {
            throw std::runtime_error{"Wrong number of elements"};
        }

        const auto& A = elements[0];
        const auto& F = elements[1];
        const auto& G = elements[2];

        if (paymentcode::ExpectedPubkeySize(version) != A.size()) {
            throw std::runtime_error{
                "Invalid elementA (" + std::to_string(A.size()) + ") bytes"};
        }

        const auto mine = locator(session.Crypto(), version);

        if (false == paymentcode::MatchLocator(version, F, mine)) {
            throw std::runtime_error{"Invalid locator"};
        }

        const auto blinded = paymentcode::BlindedFromElements(version, F, G);
        const auto sender = public_key(session, A, reason);

        return UnblindOBPP(session, version, blinded, sender, reason, alloc);
    } catch (const std::exception& e) {
        util::LogVerbose()(LVX_LOC)(e.what()).Flush();

        return {base::PaymentCode::Null(), alloc};
    }
}

auto PaymentCodePrivate::GenerateNotificationElements(
    const api::Session& session,
    const base::PaymentCode& recipient,
    const crypto::asymmetric::key::EllipticCurve& blindingKey,
    const PasswordPrompt& reason,
    util::alloc::Default alloc) const noexcept
    -> std::pmr::vector<std::pmr::string>
{
    auto out = std::pmr::vector<std::pmr::string>{alloc};

    try {
        if (false == recipient.IsValid()) {
            throw std::runtime_error{"remote payment code key is invalid"};
        }

        if (oldest_obpp_ > recipient.Version()) {
            throw std::runtime_error{"Recipient payment code version too low"};
        }

        auto blinded = std::string{};

        if (false == BlindOBPP(
                         session, recipient, blindingKey, util::writer(blinded),
                         reason)) {
            throw std::runtime_error{"Failed to blind payment code"};
        }

        const auto& other =
            dynamic_cast<const PaymentCodePrivate&>(recipient.Internal());
        const auto locator = other.locator(session.Crypto(), version_);
        auto padding = std::string{};

        if (is_v1(version_)) {
            padding.resize(padding_size_);

            if (false == session.Crypto().Util().RandomizeMemory(
                             padding.data(), padding.size())) {
                throw std::runtime_error{"Failed to generate padding"};
            }
        }

        auto [F, G] = paymentcode::NotificationElements(
            version_, locator, blinded, padding);
        out.emplace_back(blindingKey.PublicKey());
        out.emplace_back(F);
        out.emplace_back(G);

        return out;
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();
        out.clear();

        return out;
    }
}

auto PaymentCodePrivate::notification_key(
    const api::Session& session,
    const base::PaymentCode& recipient,
    const crypto::asymmetric::key::EllipticCurve& blindingKey,
    bool obpp,
    const PasswordPrompt& reason) const noexcept(false)
    -> crypto::asymmetric::key::EllipticCurve
{
    if (false == recipient.IsValid()) {
        throw std::runtime_error{"remote payment code key is invalid"};
    }

    if (blindingKey.PublicKey() == ReadView{key_}) {
        throw std::runtime_error{
            "A payment code may not be used as its own blinding key"};
    }

    if (obpp && (oldest_obpp_ > recipient.Version())) {
        throw std::runtime_error{"Recipient payment code version too low"};
    }

    if ((false == obpp) && (oldest_obpp_ <= recipient.Version())) {
        throw std::runtime_error{"Recipient payment code version too high"};
    }

    const auto& other =
        dynamic_cast<const PaymentCodePrivate&>(recipient.Internal());
    auto out = other.DHKey(session, 0, reason);

    if (false == out.IsValid()) {
        throw std::runtime_error{"Failed to derive remote notification key"};
    }

    return out;
}

auto PaymentCodePrivate::own_notification_key(
    const api::Session& session,
    const PasswordPrompt& reason) const noexcept(false)
    -> crypto::asymmetric::key::EllipticCurve
{
    if (false == key_object_.HasPrivate()) {
        throw std::runtime_error{"Missing private key"};
    }

    auto out = DHKey(session, 0, reason);

    if (false == out.IsValid()) {
        throw std::runtime_error{"Failed to derive notification key"};
    }

    return out;
}

auto PaymentCodePrivate::public_key(
    const api::Session& session,
    ReadView bytes,
    const PasswordPrompt& reason) const noexcept(false)
    -> crypto::asymmetric::key::EllipticCurve
{
    using crypto::asymmetric::Algorithm;
    using crypto::asymmetric::Subtype;
    const auto& crypto = session.Internal().SessionCrypto();
    auto strategy = util::alloc::Strategy{};
    auto out = [&]() -> crypto::asymmetric::key::EllipticCurve {
        if (ed25519_ == version_) {
            return lumvex::factory::Ed25519Key(
                session,
                crypto.EllipticProvider(Algorithm::ED25519, Subtype::none), {},
                bytes, {}, {}, {}, Subtype::none,
                crypto::asymmetric::Role::Sign,
                crypto::asymmetric::Key::MaxVersion(), reason, strategy);
        }

        return lumvex::factory::Secp256k1Key(
            session,
            crypto.EllipticProvider(Algorithm::Secp256k1, Subtype::none), {},
            bytes, {}, {}, {}, Subtype::none, crypto::asymmetric::Role::Sign,
            crypto::asymmetric::Key::MaxVersion(), reason, strategy);
    }();

    if (false == out.IsValid()) {
        throw std::runtime_error{"Failed to instantiate public key"};
    }

    return out;
}

auto PaymentCodePrivate::UnblindBIP(
    const api::Session& session,
    ReadView blinded,
    const crypto::asymmetric::key::EllipticCurve& senderKey,
    ReadView outpoint,
    const PasswordPrompt& reason,
    util::alloc::Default alloc) const noexcept -> base::PaymentCode
{
    try {
        if (oldest_obpp_ <= version_) {
            throw std::runtime_error{"Payment code version too high"};
        }

        const auto notify = own_notification_key(session, reason);
        const auto mask = paymentcode::BipMask(
            session.Crypto(), outpoint,
            shared_x(notify, senderKey, reason).Bytes());

        if (paymentcode::BinaryPreimage::size_ != blinded.size()) {
            throw std::runtime_error{"Invalid blinded payment code"};
        }

        auto preimage = paymentcode::BinaryPreimage{blinded};
        preimage.ApplyMask(mask.Bytes());
        auto strategy = util::alloc::Strategy{alloc};
        const auto& xpub = preimage.Xpub();
        const auto node = public_node(
            session.Crypto(), version_, xpub.Key(version_),
            xpub.Chaincode(version_), strategy);

        return lumvex::factory::PaymentCode(
            session, preimage, node, reason, strategy);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {base::PaymentCode::Null(), alloc};
    }
}

auto PaymentCodePrivate::UnblindOBPP(
    const api::Session& session,
    paymentcode::Version version,
    ReadView blinded,
    const crypto::asymmetric::key::EllipticCurve& senderKey,
    const PasswordPrompt& reason,
    util::alloc::Default alloc) const noexcept -> base::PaymentCode
{
    try {
        if (oldest_obpp_ > version_) {
            throw std::runtime_error{"Local payment code version too low"};
        }

        const auto notify = own_notification_key(session, reason);
        const auto mask = paymentcode::ObppMask(
            session.Crypto(), shared_x(notify, senderKey, reason).Bytes(),
            senderKey.PublicKey());
        const auto& crypto = session.Crypto();
        (void)paymentcode::ExpectedPubkeySize(version);
        auto strategy = util::alloc::Strategy{alloc};

        if (is_v1(version)) {
            if (paymentcode::BinaryPreimage::size_ != blinded.size()) {
                throw std::runtime_error{"Invalid blinded payment code (v1)"};
            }

            auto preimage = paymentcode::BinaryPreimage{blinded};
            preimage.ApplyMask(mask.Bytes());
            const auto& xpub = preimage.Xpub();
            const auto node = public_node(
                crypto, version, xpub.Key(1), xpub.Chaincode(1), strategy);

            return lumvex::factory::PaymentCode(
                session, preimage, node, reason, strategy);
        }

        if (paymentcode::key_field_size_ != blinded.size()) {
            throw std::runtime_error{
                "wrong size for blinded payment code (v3): " +
                std::to_string(blinded.size()) + " bytes , vs expected " +
                std::to_string(paymentcode::key_field_size_) + " bytes"};
        }

        auto preimage = paymentcode::BinaryPreimage_3{version, blinded};
        preimage.ApplyMask(mask.Bytes());
        auto chaincode = std::string{};
        auto hasher = crypto.Hash().HasherBasic(
            lumvex::crypto::HashType::Sha256D, strategy);

        if ((false == hasher(preimage.KeyField(), util::writer(chaincode))) ||
            (paymentcode::chain_code_size_ != chaincode.size())) {
            throw std::runtime_error{"Failed to calculate chain code"};
        }

        const auto node =
            public_node(crypto, version, preimage.Key(), chaincode, strategy);

        return lumvex::factory::PaymentCode(
            session, preimage, node, chaincode, reason, strategy);
    } catch (const std::exception& e) {
        util::LogError()(LVX_LOC)(e.what()).Flush();

        return {base::PaymentCode::Null(), alloc};
    }
}
}  // namespace lumvex::base
