#pragma once

// A reusable payment code. A handle on one implementation; the blank code
// answers for a code that could not be made.

#include <compare>
#include <cstdint>
#include <memory_resource>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lumvex/blockchain/Types.hpp"
#include "lumvex/util/Allocator.hpp"

namespace lumvex
{
class Writer;
}  // namespace lumvex

namespace lumvex::api
{
class Crypto;
}  // namespace lumvex::api

namespace lumvex
{
class PasswordPrompt;
}  // namespace lumvex

namespace lumvex::api
{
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
}  // namespace lumvex::crypto::hd

namespace lumvex::base::identifier
{
class Nym;
class PaymentCode;
}  // namespace lumvex::base::identifier

namespace lumvex::base::internal
{
class PaymentCode;
}  // namespace lumvex::base::internal

namespace lumvex::base
{
class PaymentCode : public util::pmr::Allocated
{
public:
    using VersionNumber = std::uint8_t;

    // The versions a code on the chain may have, ascending: 1 to 4 when the
    // chain allows secp256k1 keys, 5 when it allows Ed25519 keys; empty for
    // a chain without parameters. Computed once per chain; the view stays
    // valid for the life of the process.
    static auto AllowedVersions(blockchain::Type chain) noexcept
        -> std::span<const std::uint32_t>;

    // 3 on a chain whose default key algorithm is secp256k1, otherwise 0 (no
    // version). Throws std::out_of_range for a chain without parameters.
    static auto DefaultVersion(blockchain::Type chain) noexcept(false)
        -> VersionNumber;
    // The chain whose unit a code of the version is filed under when its user
    // names no other: Bitcoin for versions 1 to 4, Cardano for 5,
    // UnknownBlockchain for any other.
    static auto ReferenceChain(unsigned int version) noexcept
        -> blockchain::Type;
    // One process-wide blank object.
    static auto Null() noexcept -> const PaymentCode&;

    // The code's Base58Check text, valid while the code lives; empty for the
    // blank code.
    [[nodiscard]] auto AsBase58() const noexcept -> std::string_view;
    // The sender's code of the version from the three elements of a
    // notification to this code, which needs its private key; the blank
    // code, after a verbose line, for elements that do not name this code.
    [[nodiscard]] auto DecodeNotificationElements(
        const api::Session& session,
        VersionNumber version,
        std::span<const std::pmr::string> elements,
        const PasswordPrompt& reason,
        allocator_type alloc = {}) const noexcept -> PaymentCode;
    // The elements of a notification from this code to a recipient of
    // version 3 or more, blinded with the key of the input that pays it;
    // empty, after an error line, when they cannot be made.
    [[nodiscard]] auto GenerateNotificationElements(
        const api::Session& session,
        const PaymentCode& recipient,
        const crypto::asymmetric::key::EllipticCurve& blindingKey,
        const PasswordPrompt& reason,
        allocator_type alloc = {}) const noexcept
        -> std::pmr::vector<std::pmr::string>;
    // The nym id the code is the source of, from its key and chain code.
    [[nodiscard]] auto ID() const noexcept -> const identifier::Nym&;
    // The code's own id, made from its locator.
    [[nodiscard]] auto Identifier() const noexcept
        -> const identifier::PaymentCode&;
    [[nodiscard]] auto Internal() const noexcept
        -> const internal::PaymentCode&;
    [[nodiscard]] auto Internal() noexcept -> internal::PaymentCode&;
    // The private key with which this code spends what the sender paid it
    // at index on the chain; the blank key, after an error line, without
    // this code's private key or for a sender that is not another valid
    // code.
    [[nodiscard]] auto Incoming(
        const api::Session& session,
        const PaymentCode& sender,
        std::uint32_t index,
        blockchain::Type chain,
        const PasswordPrompt& reason,
        allocator_type alloc = {}) const noexcept
        -> crypto::asymmetric::key::EllipticCurve;
    [[nodiscard]] auto IsValid() const noexcept -> bool;
    // The code's HD key: with its private key when the code was derived from
    // a seed or given its private key (a record with a path of a seed the
    // session holds gets it); the public key of a code the session made from
    // its text or record; otherwise the blank key.
    [[nodiscard]] auto Key() const noexcept
        -> const crypto::asymmetric::key::HD&;
    // Writes the locator a code of the version (0: this code's own) looks
    // for: 32 bytes, or 33 for a version 2 code. False for the blank code.
    [[nodiscard]] auto Locator(
        const api::Crypto& crypto,
        Writer&& destination,
        VersionNumber version = 0) const noexcept -> bool;
    // The same through the session's crypto service.
    [[nodiscard]] auto Locator(
        const api::Session& session,
        Writer&& destination,
        util::alloc::Strategy& alloc,
        VersionNumber version = 0) const noexcept -> bool;
    // The public key this code pays the recipient at index on the chain.
    // Errors as Incoming.
    [[nodiscard]] auto Outgoing(
        const api::Session& session,
        const PaymentCode& recipient,
        std::uint32_t index,
        blockchain::Type chain,
        const PasswordPrompt& reason,
        allocator_type alloc = {}) const noexcept
        -> crypto::asymmetric::key::EllipticCurve;
    // The path the code was derived at, or the null path.
    [[nodiscard]] auto Path() const noexcept -> const crypto::hd::Path&;
    // 0 for the blank code.
    [[nodiscard]] auto Version() const noexcept -> VersionNumber;

    // Codes compare by their nym ids: two codes with the same key and chain
    // code are equal whatever their versions.
    [[nodiscard]] auto operator==(const PaymentCode& rhs) const noexcept
        -> bool;
    [[nodiscard]] auto operator<=>(const PaymentCode& rhs) const noexcept
        -> std::strong_ordering;

    [[nodiscard]] auto get_deleter() noexcept -> util::alloc::Delete override;

    // A null imp ends the process; one built on another memory resource is
    // copied onto alloc.
    PaymentCode(
        util::pmr::unique_ptr<internal::PaymentCode> imp,
        allocator_type alloc) noexcept(false);
    // A blank object.
    explicit PaymentCode(allocator_type alloc = {}) noexcept(false);
    PaymentCode(const PaymentCode& rhs, allocator_type alloc = {}) noexcept(
        false);
    // Takes the implementation over; rhs may then only be destroyed.
    PaymentCode(PaymentCode&& rhs) noexcept;
    // Takes the implementation over when the resources match, else copies.
    PaymentCode(PaymentCode&& rhs, allocator_type alloc) noexcept(false);
    auto operator=(const PaymentCode& rhs) noexcept(false) -> PaymentCode&;
    auto operator=(PaymentCode&& rhs) noexcept(false) -> PaymentCode&;

    ~PaymentCode() override;

private:
    util::pmr::unique_ptr<internal::PaymentCode> imp_;
};
}  // namespace lumvex::base
