#pragma once

// A nym: an identity made of authorities, each with its credentials and
// keys, derived from an id source. Envelopes are sealed for nyms and opened
// with their private keys.
//
// Nym is a cheap handle: copies share one nym (the implementation behind
// Internal()), so a change made through one copy is seen through all of
// them. A default-built handle, and Null(), is the blank nym: every query
// answers empty, false, zero or a null object.

#include <compare>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "lumvex/crypto/Types.hpp"
#include "lumvex/identity/Types.hpp"
#include "lumvex/util/Allocator.hpp"
#include "lumvex/util/Bytes.hpp"

namespace lumvex
{
class PasswordPrompt;
class Writer;
using VersionNumber = std::uint32_t;
}  // namespace lumvex

namespace lumvex::base
{
class PaymentCode;
}  // namespace lumvex::base

namespace lumvex::base::identifier
{
class Nym;
class PaymentCode;
}  // namespace lumvex::base::identifier

namespace lumvex::base::web_of_trust::claim
{
class Data;
}  // namespace lumvex::base::web_of_trust::claim

namespace lumvex::blockchain::type
{
enum class Type : std::uint32_t;
}  // namespace lumvex::blockchain::type

namespace lumvex::crypto::asymmetric
{
class Key;
}  // namespace lumvex::crypto::asymmetric

namespace lumvex::crypto::symmetric
{
class Key;
}  // namespace lumvex::crypto::symmetric

namespace lumvex::identity
{
class Authority;
class Source;
}  // namespace lumvex::identity

namespace lumvex::identity::internal
{
class Nym;
}  // namespace lumvex::identity::internal

namespace lumvex::identity
{
class Nym
{
public:
    // The version of a newly created nym.
    static constexpr auto DefaultVersion() noexcept -> VersionNumber
    {
        return 6;
    }
    // The highest nym version the record validators know an id source
    // version for; 0 (after an error line) when they know none.
    static auto MaxVersion() noexcept -> VersionNumber;
    // One process-wide blank nym.
    static auto Null() noexcept -> const Nym&;

    [[nodiscard]] auto Alias() const -> std::string;
    // Calls visitor for each active authority of the nym.
    auto Authorities(const std::function<void(const Authority&)>& visitor)
        const noexcept -> void;
    [[nodiscard]] auto Claims() const -> base::web_of_trust::claim::Data;
    [[nodiscard]] auto CompareID(
        const base::identifier::Nym& rhs) const noexcept -> bool;
    [[nodiscard]] auto HasCapability(NymCapability capability) const noexcept
        -> bool;
    [[nodiscard]] auto ID() const noexcept -> const base::identifier::Nym&;
    [[nodiscard]] auto Internal() const noexcept -> const internal::Nym&;
    [[nodiscard]] auto Internal() noexcept -> internal::Nym&;
    [[nodiscard]] auto IsValid() const noexcept -> bool;
    [[nodiscard]] auto Name() const -> std::string;
    // The nym's own payment code of that id with its private keys, a copy on
    // the default resource; the blank code when the nym has none.
    [[nodiscard]] auto PaymentCodeSecret(
        const base::identifier::PaymentCode& id,
        const PasswordPrompt& reason) const -> base::PaymentCode;
    // The public key of the first authority that has one for capability
    // (of that algorithm when one is given); the null key when none has.
    [[nodiscard]] auto PublicKey(
        NymCapability capability,
        std::optional<crypto::asymmetric::Algorithm> algorithm =
            std::nullopt) const noexcept -> const crypto::asymmetric::Key&;
    [[nodiscard]] auto Revision() const noexcept -> std::uint64_t;
    [[nodiscard]] auto SecretKey(
        NymCapability capability,
        std::optional<crypto::asymmetric::Algorithm> algorithm =
            std::nullopt) const noexcept -> const crypto::asymmetric::Key&;
    // The nym's payment code to use with remote on chain (never one equal
    // to remote); throws what the nym throws when it has none to offer.
    [[nodiscard]] auto SelectLocalPaymentCode(
        blockchain::type::Type chain,
        const base::PaymentCode& remote,
        const PasswordPrompt& reason) const noexcept(false)
        -> base::PaymentCode;
    // The nym's full record as bytes.
    [[nodiscard]] auto Serialize(Writer&& destination) const noexcept -> bool;
    // Signs preimage with the nym's signing key and writes the signature
    // record's bytes into output.
    [[nodiscard]] auto SignSerialized(
        ReadView preimage,
        Writer&& output,
        const PasswordPrompt& reason,
        util::alloc::Strategy alloc) const noexcept -> bool;
    [[nodiscard]] auto Source() const noexcept -> const identity::Source&;
    // Unlocks key with the session password one of the nym's encryption keys
    // of that algorithm shares with dh, when the tag says the key was
    // wrapped for it; the password is left in reason.
    auto Unlock(
        const crypto::asymmetric::Key& dh,
        std::uint32_t tag,
        crypto::asymmetric::Algorithm type,
        const crypto::symmetric::Key& key,
        PasswordPrompt& reason) const noexcept -> bool;
    // Whether the nym's id follows from its source and every master
    // credential proves it.
    [[nodiscard]] auto VerifyPseudonym() const noexcept -> bool;

    // Orders by nym id; two handles of one nym are equivalent.
    auto operator<=>(const Nym& rhs) const noexcept -> std::strong_ordering;

    // The handle of imp; a null imp ends the process.
    explicit Nym(std::shared_ptr<internal::Nym> imp) noexcept;
    // A blank nym of its own.
    Nym() noexcept(false);
    Nym(const Nym& rhs) noexcept;
    // rhs may then only be destroyed or assigned to.
    Nym(Nym&& rhs) noexcept;
    auto operator=(const Nym& rhs) noexcept -> Nym&;
    auto operator=(Nym&& rhs) noexcept -> Nym&;

    virtual ~Nym();

private:
    std::shared_ptr<internal::Nym> imp_;
};
}  // namespace lumvex::identity
