#pragma once

// The payment code of each version. What every version shares lives in
// PaymentCodePrivate; V1 to V5 differ in how they make their locator and what
// size of chain code they carry.

#include <cstdint>
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/crypto/asymmetric/key/EllipticCurve.hpp"
#include "lumvex/crypto/asymmetric/key/HD.hpp"
#include "lumvex/crypto/hd/Path.hpp"
#include "lumvex/v2/base/PaymentCode.internal.hpp"
#include "lumvex/v2/base/paymentcode/Preimage.hpp"

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::api
{
class Session;
}  // namespace lumvex::api

namespace lumvex::crypto::hd
{
class Seed;
}  // namespace lumvex::crypto::hd

namespace lumvex::api::internal
{
class Factory;
}  // namespace lumvex::api::internal

namespace lumvex::base
{
class PaymentCodePrivate : public internal::PaymentCode
{
public:
    class V1;
    class V2;
    class V3;
    class V5;

    // What a code is made of. The text is computed when none is given; the
    // key, when given, is the code's own HD key with its private key, and the
    // path the one it was derived at.
    struct Fields
    {
        const crypto::asymmetric::key::HD* privateKey{};
        const crypto::hd::Path* path{};
        paymentcode::Version version{};
        ReadView key{};
        ReadView chaincode{};
        std::optional<bool> bitmessage{};
        std::optional<std::uint8_t> bitmessageVersion{};
        std::optional<std::uint8_t> bitmessageStream{};
        std::optional<std::string_view> text{};
    };

    [[nodiscard]] auto AsBase58() const noexcept -> std::string_view final;
    [[nodiscard]] auto ID() const noexcept -> const identifier::Nym& final;
    [[nodiscard]] auto Identifier() const noexcept
        -> const identifier::PaymentCode& final;
    [[nodiscard]] auto IsValid() const noexcept -> bool final;
    [[nodiscard]] auto Locator(
        const api::Crypto& crypto,
        Writer&& destination,
        std::uint8_t version) const noexcept -> bool final;
    [[nodiscard]] auto Locator(
        const api::Session& session,
        Writer&& destination,
        std::uint8_t version,
        util::alloc::Strategy& alloc) const noexcept -> bool final;
    // A path that cannot be written is logged and left out.
    auto SerializePrivate(protobuf::PaymentCode& out) const noexcept
        -> void final;
    auto SerializePublic(protobuf::PaymentCode& out) const noexcept
        -> void final;
    [[nodiscard]] auto Version() const noexcept -> std::uint8_t final;

    [[nodiscard]] auto Key() const noexcept
        -> const crypto::asymmetric::key::HD& final;
    [[nodiscard]] auto Path() const noexcept -> const crypto::hd::Path& final;
    // The key signs the credential's unsigned public record with one empty
    // signature entry appended (the entry carries its version, this code's
    // nym id, the source role, hash and format when the bytes are taken),
    // in the key's default signature format.
    auto Sign(
        const identity::Credential& credential,
        protobuf::Signature& out,
        const PasswordPrompt& reason) const noexcept -> bool final;
    // False, after an error line, when the record is not the public,
    // unsigned form of a master credential ("Invalid master credential
    // syntax."), its nym's source is not this code ("Master credential was
    // not derived from this source.") or the signature does not verify over
    // the record with the signature appended without its bytes.
    [[nodiscard]] auto Verify(
        const api::Session& session,
        const protobuf::Credential& credential,
        const protobuf::Signature& signature) const noexcept -> bool final;

    // The key of the child at index: with its private key when the code has
    // its own, otherwise the public key derived from the code's key and chain
    // code. Child 0 is the notification key. A version 5 code answers its own
    // key for every index. Throws std::runtime_error "Failed to derive child
    // key" (or what the derivation throws), and "dh keys not defined for
    // version <v>" for the blank code.
    [[nodiscard]] auto DHKey(
        const api::Session& session,
        std::uint32_t index,
        const PasswordPrompt& reason,
        util::alloc::Default alloc = {}) const noexcept(false)
        -> crypto::asymmetric::key::EllipticCurve final;
    // The public key this code pays the recipient at index on the chain.
    // Needs this code's private key. The blank key, after an error line, when
    // it cannot be made.
    [[nodiscard]] auto Outgoing(
        const api::Session& session,
        const base::PaymentCode& recipient,
        std::uint32_t index,
        blockchain::Type chain,
        const PasswordPrompt& reason,
        util::alloc::Default alloc = {}) const noexcept
        -> crypto::asymmetric::key::EllipticCurve final;
    // The private key with which this code spends what the sender paid it at
    // index on the chain. Errors as Outgoing.
    [[nodiscard]] auto Incoming(
        const api::Session& session,
        const base::PaymentCode& sender,
        std::uint32_t index,
        blockchain::Type chain,
        const PasswordPrompt& reason,
        util::alloc::Default alloc = {}) const noexcept
        -> crypto::asymmetric::key::EllipticCurve final;

    // Blinds this code for a recipient of version 1 or 2 with the mask of the
    // blinding key (the private key of the sender's designated input), the
    // recipient's notification key and the outpoint; writes the 80 blinded
    // bytes. False, after an error line, for an invalid recipient, one of
    // version 3 or more, or this code's own key as the blinding key.
    [[nodiscard]] auto BlindBIP(
        const api::Session& session,
        const base::PaymentCode& recipient,
        const crypto::asymmetric::key::EllipticCurve& blindingKey,
        ReadView outpoint,
        Writer&& destination,
        const PasswordPrompt& reason) const noexcept -> bool final;
    // As BlindBIP for a recipient of version 3 or more, the mask keyed with
    // the shared x over the blinding public key; writes 80 blinded bytes for
    // a code of version 1 or 2, its 33-byte blinded key field otherwise.
    [[nodiscard]] auto BlindOBPP(
        const api::Session& session,
        const base::PaymentCode& recipient,
        const crypto::asymmetric::key::EllipticCurve& blindingKey,
        Writer&& destination,
        const PasswordPrompt& reason) const noexcept -> bool final;
    // The sender's code from its 80 blinded bytes, the sender's blinding
    // public key and the outpoint. Needs this code's private key and a
    // version below 3; otherwise, and for blinded bytes of another size, the
    // blank code after an error line.
    [[nodiscard]] auto UnblindBIP(
        const api::Session& session,
        ReadView blinded,
        const crypto::asymmetric::key::EllipticCurve& senderKey,
        ReadView outpoint,
        const PasswordPrompt& reason,
        util::alloc::Default alloc = {}) const noexcept
        -> base::PaymentCode final;
    // The sender's code of the version from its blinded bytes (80 for
    // versions 1 and 2, 33 otherwise) and blinding public key. Needs this
    // code's private key and a version of 3 or more; errors as UnblindBIP.
    [[nodiscard]] auto UnblindOBPP(
        const api::Session& session,
        paymentcode::Version version,
        ReadView blinded,
        const crypto::asymmetric::key::EllipticCurve& senderKey,
        const PasswordPrompt& reason,
        util::alloc::Default alloc = {}) const noexcept
        -> base::PaymentCode final;
    // A, F and G of a notification from this code to a recipient of version
    // 3 or more (Notification.hpp); empty after an error line when they
    // cannot be made.
    [[nodiscard]] auto GenerateNotificationElements(
        const api::Session& session,
        const base::PaymentCode& recipient,
        const crypto::asymmetric::key::EllipticCurve& blindingKey,
        const PasswordPrompt& reason,
        util::alloc::Default alloc = {}) const noexcept
        -> std::pmr::vector<std::pmr::string> final;
    // The sender's code of the version from the three elements of a
    // notification to this code, which needs its private key and a version
    // of 3 or more. Elements that are not three, do not name this code's
    // locator or do not fit the version give the blank code after a verbose
    // line.
    [[nodiscard]] auto DecodeNotificationElements(
        const api::Session& session,
        paymentcode::Version version,
        std::span<const std::pmr::string> elements,
        const PasswordPrompt& reason,
        util::alloc::Default alloc = {}) const noexcept
        -> base::PaymentCode final;

    // Replaces the code's key by its private key, derived from the seed at
    // the path; the path the code keeps does not change. The session cannot
    // load a seed by its id, so the caller hands over the seed the path
    // derives from. False, after an error line, when nothing is derived
    // ("Failed to derive private key") or the derived public key or chain
    // code is not this code's; otherwise whether the new key is valid.
    [[nodiscard]] auto AddPrivateKeys(
        const api::Session& session,
        const crypto::hd::Seed& seed,
        const crypto::hd::Path& path,
        const PasswordPrompt& reason) noexcept -> bool final;
    // The same at the path the code was derived at. Throws
    // std::invalid_argument "payment code key path is not known" when the
    // code has none, and std::runtime_error "failed to derive payment code
    // private key" when the form above fails.
    auto AddPrivateKeys(
        const api::Session& session,
        const crypto::hd::Seed& seed,
        const PasswordPrompt& reason) noexcept(false) -> void final;
    // Signs data with the code's private key in the key's default signature
    // format: SHA-256, and for version 5 the Ed25519 key's own hash. False
    // without the private key.
    [[nodiscard]] auto Sign(
        ReadView data,
        Writer&& output,
        const PasswordPrompt& reason) const noexcept -> bool;

    // Sets the code's own id from its locator (for version 2, the locator's
    // bytes 1 to 32). Throws std::runtime_error "failed to calculate payment
    // code identifier" when there is no 32-byte locator.
    auto Init(
        const api::Crypto& crypto,
        const api::internal::Factory& factory) noexcept(false) -> void;
    // The same through the session; a code without its key first gets the
    // public HD key of its key and chain code (a version 5 code's node takes
    // a zero chain code), made by the session's asymmetric-key service.
    // Throws std::runtime_error "failed to instantiate payment code key" when
    // no valid key comes back, or what making its node throws.
    auto Init(
        const api::Session& session,
        util::alloc::Strategy& alloc) noexcept(false) -> void final;

    PaymentCodePrivate(const PaymentCodePrivate&) = delete;
    PaymentCodePrivate(PaymentCodePrivate&&) = delete;
    auto operator=(const PaymentCodePrivate&) -> PaymentCodePrivate& = delete;
    auto operator=(PaymentCodePrivate&&) -> PaymentCodePrivate& = delete;

    ~PaymentCodePrivate() override;

protected:
    const paymentcode::Version version_;
    const std::pmr::string key_;
    const std::pmr::string chaincode_;
    const std::optional<bool> bitmessage_;
    const std::optional<std::uint8_t> bitmessage_version_;
    const std::optional<std::uint8_t> bitmessage_stream_;
    const std::optional<crypto::hd::Path> path_;
    const identifier::Nym nym_id_;
    identifier::PaymentCode id_;
    const std::pmr::string text_;
    crypto::asymmetric::key::HD key_object_;

    static constexpr auto ed25519_ = paymentcode::Version{5};

    enum class Direction : std::uint8_t
    {
        outgoing = 0,
        incoming = 1
    };

    // The payment secret of a local private key and a remote public key for
    // a code of the version on the chain.
    [[nodiscard]] static auto payment_secret(
        const api::Session& session,
        const crypto::asymmetric::key::EllipticCurve& local,
        const crypto::asymmetric::key::EllipticCurve& remote,
        paymentcode::Version version,
        blockchain::Type chain,
        std::uint32_t index,
        Direction direction,
        const PasswordPrompt& reason) noexcept(false) -> base::Secret;
    // A version 5 payment secret as the 64-byte tweak of an Ed25519 key;
    // another size throws std::invalid_argument.
    [[nodiscard]] static auto tweak(const base::Secret& secret) noexcept(false)
        -> std::span<const std::byte, 64>;
    // The other party's code, checked: valid, not this code, and this code
    // with its private key.
    [[nodiscard]] auto other_party(const base::PaymentCode& other) const
        noexcept(false) -> const PaymentCodePrivate&;
    // The recipient's notification key (its child 0) for a notification
    // blinded with blindingKey, the recipient checked: valid, of version 3 or
    // more for obpp and below 3 otherwise, and not blinded with this code's
    // own key.
    [[nodiscard]] auto notification_key(
        const api::Session& session,
        const base::PaymentCode& recipient,
        const crypto::asymmetric::key::EllipticCurve& blindingKey,
        bool obpp,
        const PasswordPrompt& reason) const noexcept(false)
        -> crypto::asymmetric::key::EllipticCurve;
    // This code's own notification key with its private key ("Missing
    // private key", "Failed to derive notification key").
    [[nodiscard]] auto own_notification_key(
        const api::Session& session,
        const PasswordPrompt& reason) const noexcept(false)
        -> crypto::asymmetric::key::EllipticCurve;
    // A public key of this code's key algorithm from its bytes ("Failed to
    // instantiate public key").
    [[nodiscard]] auto public_key(
        const api::Session& session,
        ReadView bytes,
        const PasswordPrompt& reason) const noexcept(false)
        -> crypto::asymmetric::key::EllipticCurve;
    // The requested version, or this code's own for 0.
    [[nodiscard]] auto requested(std::uint8_t version) const noexcept
        -> paymentcode::Version;
    [[nodiscard]] auto binary() const noexcept -> paymentcode::BinaryPreimage;
    // The public HD key of the code's key and chain code (Init).
    [[nodiscard]] auto public_key_object(
        const api::Session& session,
        util::alloc::Strategy& alloc) const noexcept(false)
        -> crypto::asymmetric::key::HD;
    // 32; 0 for a version 5 code.
    [[nodiscard]] virtual auto expected_chain_code_size() const noexcept
        -> std::size_t;
    // The locator bytes; throws what the locator function throws.
    [[nodiscard]] virtual auto locator(
        const api::Crypto& crypto,
        std::uint8_t version) const noexcept(false) -> std::string;

    PaymentCodePrivate(
        const api::Crypto& crypto,
        const api::internal::Factory& factory,
        const Fields& fields,
        allocator_type alloc) noexcept(false);
    // A copy of rhs onto alloc.
    PaymentCodePrivate(
        const PaymentCodePrivate& rhs,
        allocator_type alloc) noexcept(false);
};
}  // namespace lumvex::base
