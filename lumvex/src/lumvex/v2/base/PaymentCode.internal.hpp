#pragma once

// What a payment code implementation answers. This class is also the blank
// code: not valid.

#include <cstdint>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/base/Identifier.hpp"
#include "lumvex/base/PaymentCode.hpp"
#include "lumvex/blockchain/Types.hpp"
#include "lumvex/crypto/Types.hpp"
#include "lumvex/crypto/hd/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::api
{
class Crypto;
class Session;
}  // namespace lumvex::api

namespace lumvex::crypto::asymmetric::key
{
class EllipticCurve;
class HD;
}  // namespace lumvex::crypto::asymmetric::key

namespace lumvex::crypto::hd
{
class Path;
class Seed;
}  // namespace lumvex::crypto::hd

namespace lumvex::identity
{
class Credential;
}  // namespace lumvex::identity

namespace lumvex::protobuf
{
class Credential;
class PaymentCode;
class Signature;
}  // namespace lumvex::protobuf

namespace lumvex::base::internal
{
class PaymentCode : public util::pmr::Allocated
{
public:
    // The HD algorithm codes of the version derive with: bip32 for versions
    // 0 to 4, kestrio for 5, invalid_algorithm for any other.
    static auto HDAlgorithm(unsigned int version) noexcept
        -> crypto::hd::Algorithm;
    // The key algorithm of the version: Secp256k1 for versions 0 to 4,
    // ED25519 for 5, invalid_asymmetric_algorithm (0) for any other.
    static auto KeyAlgorithm(unsigned int version) noexcept
        -> crypto::asymmetric::Algorithm;
    // The code versions of keys of these algorithms, ascending, each once:
    // secp256k1 gives 1 to 4, Ed25519 gives 5, any other nothing.
    static auto VersionsOf(
        std::span<const crypto::asymmetric::Algorithm> keys) noexcept(false)
        -> std::vector<std::uint32_t>;

    // Replaces the code's key by its private key, derived from the seed at
    // the path (PaymentCodePrivate.hpp). False for the blank code.
    [[nodiscard]] virtual auto AddPrivateKeys(
        const api::Session& session,
        const crypto::hd::Seed& seed,
        const crypto::hd::Path& path,
        const PasswordPrompt& reason) noexcept -> bool;
    // The same at the code's own path; the blank code does nothing.
    virtual auto AddPrivateKeys(
        const api::Session& session,
        const crypto::hd::Seed& seed,
        const PasswordPrompt& reason) noexcept(false) -> void;
    // The code's Base58Check text; empty for the blank code.
    [[nodiscard]] virtual auto AsBase58() const noexcept -> std::string_view;
    // The notification operations of PaymentCodePrivate.hpp. The blank code
    // blinds nothing (false) and unblinds and decodes the blank code.
    [[nodiscard]] virtual auto BlindBIP(
        const api::Session& session,
        const base::PaymentCode& recipient,
        const crypto::asymmetric::key::EllipticCurve& blindingKey,
        ReadView outpoint,
        Writer&& destination,
        const PasswordPrompt& reason) const noexcept -> bool;
    [[nodiscard]] virtual auto BlindOBPP(
        const api::Session& session,
        const base::PaymentCode& recipient,
        const crypto::asymmetric::key::EllipticCurve& blindingKey,
        Writer&& destination,
        const PasswordPrompt& reason) const noexcept -> bool;
    [[nodiscard]] virtual auto clone(allocator_type alloc) const noexcept(false)
        -> util::pmr::unique_ptr<PaymentCode>;
    [[nodiscard]] virtual auto DecodeNotificationElements(
        const api::Session& session,
        std::uint8_t version,
        std::span<const std::pmr::string> elements,
        const PasswordPrompt& reason,
        util::alloc::Default alloc = {}) const noexcept -> base::PaymentCode;
    // The key of the code's child at index (PaymentCodePrivate.hpp); the
    // blank key for the blank code.
    [[nodiscard]] virtual auto DHKey(
        const api::Session& session,
        std::uint32_t index,
        const PasswordPrompt& reason,
        util::alloc::Default alloc = {}) const noexcept(false)
        -> crypto::asymmetric::key::EllipticCurve;
    // Empty for the blank code.
    [[nodiscard]] virtual auto GenerateNotificationElements(
        const api::Session& session,
        const base::PaymentCode& recipient,
        const crypto::asymmetric::key::EllipticCurve& blindingKey,
        const PasswordPrompt& reason,
        util::alloc::Default alloc = {}) const noexcept
        -> std::pmr::vector<std::pmr::string>;
    // The nym id a code is the source of; the null id for the blank code.
    [[nodiscard]] virtual auto ID() const noexcept -> const identifier::Nym&;
    // The code's own id, made from its locator; the null id for the blank
    // code.
    [[nodiscard]] virtual auto Identifier() const noexcept
        -> const identifier::PaymentCode&;
    // The payment keys of PaymentCodePrivate.hpp; the blank key for the
    // blank code.
    [[nodiscard]] virtual auto Incoming(
        const api::Session& session,
        const base::PaymentCode& sender,
        std::uint32_t index,
        blockchain::Type chain,
        const PasswordPrompt& reason,
        util::alloc::Default alloc = {}) const noexcept
        -> crypto::asymmetric::key::EllipticCurve;
    // Finishes a code the session made: sets its own id and gives a code
    // without its key the public HD key of its key and chain code
    // (PaymentCodePrivate.hpp). The blank code does nothing.
    virtual auto Init(
        const api::Session& session,
        util::alloc::Strategy& alloc) noexcept(false) -> void;
    [[nodiscard]] virtual auto IsValid() const noexcept -> bool;
    // The code's HD key: with its private key when the code was derived from
    // a seed or given its private key; the public key of a code the session
    // made from its text or record; otherwise the blank key.
    [[nodiscard]] virtual auto Key() const noexcept
        -> const crypto::asymmetric::key::HD&;
    // Writes the locator a code of the requested version (0: the code's own)
    // looks for; false, after an error line, when it cannot be made.
    [[nodiscard]] virtual auto Locator(
        const api::Crypto& crypto,
        Writer&& destination,
        std::uint8_t version) const noexcept -> bool;
    // The same through the session's crypto service.
    [[nodiscard]] virtual auto Locator(
        const api::Session& session,
        Writer&& destination,
        std::uint8_t version,
        util::alloc::Strategy& alloc) const noexcept -> bool;
    [[nodiscard]] virtual auto Outgoing(
        const api::Session& session,
        const base::PaymentCode& recipient,
        std::uint32_t index,
        blockchain::Type chain,
        const PasswordPrompt& reason,
        util::alloc::Default alloc = {}) const noexcept
        -> crypto::asymmetric::key::EllipticCurve;
    // The path the code was derived at, or the null path.
    [[nodiscard]] virtual auto Path() const noexcept -> const crypto::hd::Path&;
    // The public record form and, when the path the code was derived at is
    // known, that path; the blank code leaves out untouched.
    virtual auto SerializePrivate(protobuf::PaymentCode& out) const noexcept
        -> void;
    // The public record form; the blank code leaves out untouched.
    virtual auto SerializePublic(protobuf::PaymentCode& out) const noexcept
        -> void;
    // Signs the unsigned public record of a nym's master credential as the
    // source the nym's id comes from, and copies the signature into out.
    // False without the code's private key or the credential's record.
    virtual auto Sign(
        const identity::Credential& credential,
        protobuf::Signature& out,
        const PasswordPrompt& reason) const noexcept -> bool;
    // Whether signature is this code's signature of the master credential's
    // record, and the credential names this code as its nym's source.
    [[nodiscard]] virtual auto Verify(
        const api::Session& session,
        const protobuf::Credential& credential,
        const protobuf::Signature& signature) const noexcept -> bool;
    [[nodiscard]] virtual auto UnblindBIP(
        const api::Session& session,
        ReadView blinded,
        const crypto::asymmetric::key::EllipticCurve& senderKey,
        ReadView outpoint,
        const PasswordPrompt& reason,
        util::alloc::Default alloc = {}) const noexcept -> base::PaymentCode;
    [[nodiscard]] virtual auto UnblindOBPP(
        const api::Session& session,
        std::uint8_t version,
        ReadView blinded,
        const crypto::asymmetric::key::EllipticCurve& senderKey,
        const PasswordPrompt& reason,
        util::alloc::Default alloc = {}) const noexcept -> base::PaymentCode;
    // 0 for the blank code.
    [[nodiscard]] virtual auto Version() const noexcept -> std::uint8_t;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    explicit PaymentCode(allocator_type alloc) noexcept;
    PaymentCode(const PaymentCode&) = delete;
    PaymentCode(PaymentCode&&) = delete;
    auto operator=(const PaymentCode&) -> PaymentCode& = delete;
    auto operator=(PaymentCode&&) -> PaymentCode& = delete;

    ~PaymentCode() override;
};
}  // namespace lumvex::base::internal
